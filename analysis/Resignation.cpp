/*
 * Weighs resignations by comparing the rolls the losing side needs with the rolls the winner has
 * left. checkOfferConcession decides what the analysed side offers, and does so in a race;
 * concedeAnalysis decides what the analysed side accepts, with contact too. Both depend on the
 * globals of a preceding analyzePosition, and both cut a gammon to a single game when the Jacoby
 * rule applies with the cube at 1.
 */
#include "analysis/Resignation.h"

#include <limits>

#include "analysis/PositionFacts.h"
#include "model/GameState.h"
#include "model/Places.h"
#include "model/Players.h"
#include "model/Settings.h"

namespace {

// Rounds up, so 5 men at 4 a roll take 2 rolls; perRoll must not be zero.
int ceilingDivide(int men, int perRoll) { return men / perRoll + (men % perRoll != 0 ? 1 : 0); }

} // namespace

std::int16_t checkOfferConcession(int cubeValue)
{
    if (gRacePhase == 0) return resign::_none;
    const SignedBoard& b = gAnalysisBoard;
    std::int16_t kind = resign::_none;
    float behind = 0.0f;
    if (gMenLeft[1] == 15) {
        // Rolls to come home and bear off a first man, less the opponent's remaining rolls. With
        // 40 pips to home, 6 men outside and 3 opposing rolls: 4.9 + 0.4 + 2 - 3 = 4.3, above the
        // limit of 3.3, so a gammon.
        behind = static_cast<float>(gMoverPipsToHome / 8.17 + gMoverMenNotHome / 15.0 + 2.0 - gRemainingRolls[0]);
        if (behind > 3.0 + gRemainingRolls[0] / 10.0) kind = resign::_gammon;
        std::int16_t s = 0;
        for (int p = 7; p <= 24; ++p)
            if (b[p] < 0) s = static_cast<std::int16_t>(s + ((p - 6) / 6.0 + 0.99) * -b[p]);
        // Four crossings a roll, plus one for the first man off, against three pips a roll. If s
        // is 7 and the opponent has 6 pips, both sides come to 2 and the gammon drops to a single.
        // This also turns no offer into a single, which the test further down can withdraw.
        if (static_cast<int>((s + 1) / 4.0 + 0.99) <= static_cast<int>(gOpponentPips / 3.0 + 0.99))
            kind = resign::_single;
    }
    const int c4 = ceilingDivide(gMenLeft[1], 4);
    const int c2 = ceilingDivide(gMenLeft[0], 2);
    const double rollsBehind = static_cast<double>(gRemainingRolls[1]) - gRemainingRolls[0];
    if (kind == resign::_none && (gMenLeft[1] < 15 || behind < 0.0f)) {
        if (rollsBehind > 3.0 + gRemainingRolls[0] / 5.0) kind = resign::_single;
        // Compares four men off every roll, the most possible, with two a roll for the opponent: 9
        // men against 4 gives 3 rolls against 2, so a single is offered.
        if (gMenLeft[1] > 4 && c2 < c4) kind = resign::_single;
    }
    // Withdraws a single while large doubles could still cover the race, 24 pips being the most
    // one roll gives. With 2 opposing rolls the reach is 72 pips, so 60 pips play on and 80 do
    // not.
    if (kind == resign::_single && rollsBehind < 6.0 && (gRemainingRolls[0] + 1.0) * 24 > gMoverPips)
        kind = resign::_none;
    // Comes after the withdrawal, so a gammon reduced here is still offered as a single.
    if (kind == resign::_gammon && cubeValue == 1 && gRules.jacobyRule != 0) kind = resign::_single;
    if (kind != resign::_none) gGame.engineOffersConcession = kTrue;
    return kind;
}

std::int16_t concedeAnalysis(int r, const SignedBoard& board)
{
    if (gCube.value == 1 && gRules.jacobyRule != 0) return resign::_single;
    std::int16_t level = gRules.noBackgammons != 0 ? resign::_gammon : resign::_backgammon;
    // The winner is the analysed side whichever side resigns: its rolls are entry 1, the resigning
    // side's entry 0, and its borne-off men lie in its own tray.
    const int winner = r == 0 ? 1 : 0;
    const int winnerTray = gPlayers[winner].direction == 1 ? places::_tray1 : places::_tray0;
    const int menLeftWinner = 15 - gPoints[winnerTray].count;
    const float resigningRolls = gRemainingRolls[0];
    const float winnerRolls = gRemainingRolls[1];
    auto o = [&](int p) { return board[p] > 0 ? board[p] : 0; };
    const int oBar = o(25);

    if (gRacePhase != 0) {
        int s = 0;
        int n = 0;
        for (int p = 1; p <= 6; ++p) {
            s += o(p) * (7 - p);
            n += o(p);
        }
        // Caps the level at a gammon when few men remain in the winner's home board or they are
        // nearly out. Men on points 5 and 6 give s = 3 with n = 2, which is capped.
        if (n < 2) level = resign::_gammon;
        if (n < 3 && menLeftWinner > 4) level = resign::_gammon;
        if (s < 4 && n < 3) level = resign::_gammon;
        if (n > 0 && menLeftWinner < 5) return level;
        if (resigningRolls - winnerRolls < 1.0f) return resign::_single;
        int h = 0;
        int m = 0;
        for (int p = 1; p <= 18; ++p) {
            h += o(p) * (19 - p);
            m += o(p);
        }
        // No man is outside the resigning side's home board; leaving here also avoids dividing by
        // zero below.
        if (h == 0) return resign::_single;
        const float e = static_cast<float>(h / 8.17 + 3.0 * m / h + 1.0);
        return e > winnerRolls ? resign::_gammon : resign::_single;
    }

    // A man on the bar counts 19 pips to reach home, one more than a man on point 1.
    int h = 19 * oBar;
    int m = oBar;
    int n = oBar;
    for (int p = 1; p <= 18; ++p) {
        h += o(p) * (19 - p);
        m += o(p);
        if (p <= 6) n += o(p);
    }
    double e = std::numeric_limits<double>::infinity();
    if (h > 0) {
        e = h / 8.17 + 3.0 * m / h;
        if (oBar > 0) {
            int open = 0;
            for (int p = 1; p <= 6; ++p)
                if (board[p] >= 0) ++open;
            // Entering costs extra rolls, for example one more for two men on the bar and two open
            // points. With no open point the estimate is infinite, which rules out the first
            // single exit below.
            e = open == 0 ? std::numeric_limits<double>::infinity() : e + static_cast<double>(oBar) / open;
        }
        e += 1.0;
    }
    if (n < 2 && winnerRolls > static_cast<float>(e)) return resign::_single;
    if (gMoverPips > 75 && gOpponentPips - gMoverPips < 40 && !(cblock > 3 && gOpponentBehindBlock != 0))
        return resign::_single;
    int s = 7 * oBar;
    for (int p = 1; p <= 6; ++p) s += o(p) * (7 - p);
    // Estimates the rolls needed to clear the winner's home board: s = 20 and n = 4 give 4.9, so a
    // winner needing 4 rolls gets the full level.
    const float bEstimate = static_cast<float>(s / 8.17 + n / 2.0 + 0.5);
    if (bEstimate > winnerRolls) return level;
    if (n > 3 && gOpponentBehindBlock != 0) return level;
    return resign::_gammon;
}
