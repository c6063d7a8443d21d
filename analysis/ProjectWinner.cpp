/*
 * Projects a winner for the analysed side against the other, stores it in gProjectedWinner and
 * shows a status message. analyzePosition has to run first, because the later steps read the
 * globals it fills. A race is then judged by finishing rolls and remaining rolls, a contact
 * position by PipDeltaAdj. Back-game and six-point-block checks may overrule that result before it
 * is stored and put into words.
 */
#include "analysis/ProjectWinner.h"

#include <algorithm>
#include <string>

#include "analysis/BearOffAnalysis.h"
#include "analysis/DoublingValue.h"
#include "analysis/PositionFacts.h"
#include "engine/EngineRecords.h"
#include "engine/Evaluate.h"
#include "model/GameState.h"
#include "model/MessageTable.h"
#include "model/Players.h"
#include "model/Services.h"

std::int16_t gProjectedWinner = projection::_open;

namespace {

constexpr int kWinnerMessage = 169;
constexpr int kLoserMessage = 170;
constexpr int kOpenMessage = 171;
constexpr int kNamedWinnerMessage = 223;
// A side needing fewer rolls than this is projected to win. The analysed side is tested first, so
// it gets the projection when both are below the limit.
constexpr float kLastRolls = 1.7f;

std::int16_t raceProjection(int side, int other)
{
    std::int16_t projected = projection::_open;
    if (gMoverPips < 60) {
        calcOdds();
        if (gOwnFinishingRolls == bearoff::_notCounted) gOwnFinishingRolls = 0;
        if (gOtherFinishingRolls == bearoff::_notCounted) gOtherFinishingRolls = 0;
        // At this point a zero means no finishing rolls were counted. The last branch is reached
        // with the other side holding 1 to 17 of them and the analysed side none.
        if (gOwnFinishingRolls + gOtherFinishingRolls > 0) {
            if (gOwnFinishingRolls >= 18)
                projected = static_cast<std::int16_t>(side);
            else if (gOtherFinishingRolls >= 18)
                projected = static_cast<std::int16_t>(other);
            else if (gOwnFinishingRolls == 0)
                projected = static_cast<std::int16_t>(other);
        }
    }
    gDiceTotal = 0;
    if (projected == projection::_open) {
        const double shorter = std::min(gRemainingRolls[0], gRemainingRolls[1]);
        // The lead required grows with the race: with 10.2 rolls for the shorter side the margin
        // is 2.4.
        const double margin = shorter / 20.4 * 3.8 + 0.5;
        // Before the dice are thrown the analysed side is credited with one roll. At margin 2.4 it
        // then needs RollsAheadStart above 1.4, while the other side needs it below -2.4.
        gRollsAhead = gGame.diceShowing != 0 ? RollsAheadStart : static_cast<float>(RollsAheadStart + 1.0);
        if (gRemainingRolls[1] < kLastRolls)
            projected = static_cast<std::int16_t>(side);
        else if (gRemainingRolls[0] < kLastRolls)
            projected = static_cast<std::int16_t>(other);
        else if (gRollsAhead > margin)
            projected = static_cast<std::int16_t>(side);
        else if (1.0 - gRollsAhead > margin)
            projected = static_cast<std::int16_t>(other);
    }
    // With a roll on the table and at most four men left, the actual dice are tried. The globals
    // are the inputs, gBearOffFinished must be cleared beforehand, and a finish overrides every
    // projection made above.
    if (gGame.diceShowing != 0 && gMenLeft[1] < 5) {
        gBearOffMaxPoint = gMoverBackPoint;
        gBearOffMenCount = gMenLeft[1];
        for (int i = 0; i <= 3; ++i) gBearOffDice[i] = gDice[i].value;
        gBearOffUseMirror = kFalse;
        gBearOffFinished = kFalse;
        analyzeBearOffMoves();
        if (gBearOffFinished != 0) projected = static_cast<std::int16_t>(side);
    }
    return projected;
}

} // namespace

int projectWinner(int player)
{
    const int side = 1 - player;
    const int other = player;
    std::int16_t projected = projection::_open;
    analyzePosition(side, 5);
    if (gRacePhase != 0) {
        projected = raceProjection(side, other);
    } else {
        evaluateDoublerPosition(5, 255);
        // The two limits are uneven: with a base of 10, above 10 favours the analysed side, but
        // the other side needs less than -18.1667. Between them the projection stays open.
        if (PipDeltaAdj > gPipDeltaMinBase)
            projected = static_cast<std::int16_t>(side);
        else if (PipDeltaAdj < -gPipDeltaMinBase - 8.1667)
            projected = static_cast<std::int16_t>(other);
    }
    if (gBackGameMode != 0) projected = static_cast<std::int16_t>(other);
    // Men held behind a full six-point block withdraw a projected win to open; a projected loss
    // stands.
    if (hblock == 6 && gMoverBehindBlock != 0 && projected == side) projected = projection::_open;
    gProjectedWinner = projected;

    std::string text;
    if (projected == projection::_open) {
        text = std::string(messageText(kOpenMessage));
    } else if (gGame.twoHumans != 0) {
        // For the name, the analysed side is taken to be the side to move.
        const int named = projected == side ? gGame.sideToMove : 1 - gGame.sideToMove;
        text = gPlayers[named == 0 ? 0 : 1].name.str() + " " + std::string(messageText(kNamedWinnerMessage));
    } else {
        text = std::string(messageText(projected == side ? kWinnerMessage : kLoserMessage));
    }
    showStatusMessage(text, true);
    return 0;
}
