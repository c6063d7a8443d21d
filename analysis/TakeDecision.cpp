/*
 * Decides whether the analysed side takes a double. checkAcceptDouble analyses the position, then
 * works through a chain of tests in which the first match settles the answer. gTakeDecision starts
 * false, so a plain return means a pass and take() has to be called to accept. Pure races with few
 * pips left go to endGameDoubleCheck2, whose answer comes back through gEndGameTake.
 */
#include "analysis/TakeDecision.h"

#include "analysis/BearOffAnalysis.h"
#include "analysis/DoublingValue.h"
#include "analysis/PipCount.h"
#include "analysis/PositionFacts.h"
#include "engine/EngineTables.h"
#include "model/MatchState.h"
#include "model/Stats.h"

Flag gTakeDecision = kFalse;
// Raised in match play when losing at the doubled cube would give the doubler the match.
Flag gDoubleDecidesMatch = kFalse;
Flag gEndGameTake = kFalse;

namespace {

void take() { gTakeDecision = kTrue; }
int opponentMen(int p) { return gAnalysisBoard[p] > 0 ? gAnalysisBoard[p] : 0; }

} // namespace

void evaluateAcceptingPosition(int skill, std::uint8_t adviceMode)
{
    // Skipped in a pure race, where checkAcceptDouble returns before it reads PipDeltaAdj.
    if (gPureRace == 0) computePipDeltaAdj(skill, adviceMode, doubling::_takerView);
}

void endGameDoubleCheck2()
{
    gEndGameTake = kFalse;
    calcOdds();
    int m = gOwnFinishingRolls;
    int o = gOtherFinishingRolls;
    // The doubler rolls next: when every roll bears all its men off, the side cannot win.
    if (o == 36) return;
    if (gMenLeft[0] < 3) {
        if (o + m >= 100) return;
        const double threshold = gDoubleDecidesMatch != 0 ? 0.5 : 0.25;
        // The doubler must miss and the side must then finish. With o = 20 and m = 30 this is
        // 16/36 * 30/36 = 0.37: a take at 0.25, the usual break-even chance, but a pass at 0.5.
        double p = (36.0 - o) / 36.0 * m / 36.0;
        const int shownPips = gPipCounts[0] + gPipCounts[1];
        if (shownPips > 26) p += shownPips / 160.0;
        if (p > threshold) gEndGameTake = kTrue;
        return;
    }
    // The doubler can finish at once and the side has no finishing roll, so the double is passed.
    if (o >= 1 && o <= 99 && (m == 0 || m == bearoff::_notCounted)) return;
    if (m == bearoff::_notCounted) m = 0;
    if (o == bearoff::_notCounted) o = 0;
    if (m > 0) {
        if (o > 27) return;
        // More than 9 own finishing rolls against 10 to 27 for the doubler match no case here and
        // fall through to the comparison of remaining rolls.
        if (m > 9 && o < 10) {
            gEndGameTake = kTrue;
            return;
        }
        if (m < 10) {
            if (!(o > 3 && gRemainingRolls[0] < 2.0f)) gEndGameTake = kTrue;
            return;
        }
    }
    if (gRemainingRolls[0] - gRemainingRolls[1] > 0.06) gEndGameTake = kTrue;
}

void checkAcceptDouble(int skill, int cubeValue, int personality, std::uint8_t adviceMode, int decidingSide)
{
    analyzePosition(1, skill);
    gTakeDecision = kFalse;
    gDoubleDecidesMatch = kFalse;
    evaluateAcceptingPosition(skill, adviceMode);

    if (gPlayType == play::_matchPlay) {
        const int doubler = decidingSide == 0 ? 1 : 0;
        const int doublerScore = gSessionStats.pointsWon[doubler];
        // cubeValue is the doubled value, so half of it is what a pass costs. In a match to 7 with
        // the doubler on 5 and cubeValue 4, passing already loses the match. On 4 it does not, but
        // losing after a take does.
        if (doublerScore + cubeValue / 2 >= gMatchLength) {
            take();
            return;
        }
        if (doublerScore + cubeValue >= gMatchLength) gDoubleDecidesMatch = kTrue;
    }

    if (gMenLeft[0] - gMenLeft[1] > 7) {
        take();
        return;
    }
    if (gPureRace != 0 && gMenLeft[1] - gMenLeft[0] > 12) return;
    // The doubler has one man left against nine or more, so the side passes.
    if (gMenLeft[0] == 1 && gMenLeft[1] > 8) return;

    const double column = gPersonalityFactors[personality][5];
    PipDeltaMinAdj = static_cast<float>(static_cast<double>(gPipDeltaMinBase) * 1.1 * column);
    PipDeltaMaxAdj = static_cast<float>(static_cast<double>(gPipDeltaMaxBase) * 1.2 * column);

    if (gPureRace != 0) {
        // Ahead in pips with ten men or more each and no more men to bear off than the doubler: never far
        // enough behind to pass, whatever the estimates say.
        if (CpipAdvantageStart > 0 && gMenLeft[1] >= 10 && gMenLeft[0] >= 10 && gMenLeft[1] <= gMenLeft[0]) {
            take();
            return;
        }
        if (gMoverPips < 40 || gOpponentPips < 40) {
            endGameDoubleCheck2();
            gTakeDecision = gEndGameTake;
            return;
        }
        // The deficit allowed grows with the race: at 85 pips the side may be just under 0.7 rolls
        // behind.
        if (RollsAheadStart > -(gMoverPips / 170.0 + 0.2)) take();
        return;
    }

    // Trapped behind a six-point block means a pass, unless the doubler is held behind one as
    // well.
    if (hblock > 5 && gMoverBehindBlock != 0 && (cblock < 6 || gOpponentBehindBlock == 0)) return;
    int inContact = 0;
    // Counts the doubler's men still within reach of the rearmost man, leaving out both bar
    // indexes. With one or two of them, a side at 85 pips passes once it is more than 1.1 rolls
    // behind.
    for (int p = gOpponentBackPoint; p <= gMoverBackPoint && p <= 24; ++p)
        if (p >= 1) inContact += opponentMen(p);
    if ((inContact == 1 || inContact == 2) && RollsAheadStart < -(gMoverPips / 170.0 + 0.6)) return;
    // Placed after the trap and contact passes, which therefore outrank it, but ahead of the pip
    // test, which it bypasses.
    if (gGoodBackGame != 0) {
        take();
        return;
    }
    // A PipDeltaAdj of -12 is a take when the scaled limit is 15, and a pass when it is 12 or
    // less.
    if (-PipDeltaAdj < PipDeltaMaxAdj) take();
}

void resetTakeDecisionRecords()
{
    gTakeDecision = kFalse;
    gDoubleDecidesMatch = kFalse;
    gEndGameTake = kFalse;
}
