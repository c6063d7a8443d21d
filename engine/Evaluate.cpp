/*
 * Scores the position after one legal play and hands the result to the best-move tables.
 * evaluateCandidatePlay clears the components, takes bit masks of the board, gathers facts, sets
 * the phase flags and then runs the terms that suit a race, a bear-off or a contact position. The
 * steps pass data through globals, so their order matters: the facts add to starting values left
 * by the reset, and the phase flags compare rear points found among the facts. On the board the
 * mover's men are negative and move down towards 1, the opponent's are positive and move up
 * towards 24.
 */
#include "engine/Evaluate.h"

#include <array>
#include <bit>

#include "engine/BoardMasks.h"
#include "engine/Combiner.h"
#include "engine/EngineRecords.h"
#include "engine/EvaluationFactors.h"
#include "analysis/Analysis.h"
#include "engine/ScoreBackGame.h"
#include "engine/ScoreBlocks.h"
#include "engine/ScoreBlots.h"
#include "engine/ScoreBuilders.h"
#include "engine/ScoreCheckerMoves.h"
#include "engine/ScoreDistribution.h"
#include "engine/ScoreMath.h"
#include "engine/ScorePoints.h"
#include "engine/ScorePrimes.h"
#include "engine/ScoreRace.h"
#include "engine/ScoreRaceCloseness.h"

using namespace scoring;

float blotScore = 0;
float blockScore = 0;
float distrScore = 0;
float pointsScore = 0;
float barScore = 0;
float menOutOfPlayScore = 0;
float miscScore = 0;

float gRollsAhead = 0;
std::int16_t gOppRearPoint = 0;
std::int16_t gOppPointsInMoverHome = 0;
std::int16_t gOppOuterPoints = 0;
std::int16_t gOppOuterMen = 0;
std::int16_t gOppBlotCount = 0;
platform::BoundedArray<std::int16_t, 1, 15> gOppBlotPoints;
std::int16_t gBlotHitters = 0;
std::int16_t gOppPipsAfter = 0;
std::int16_t gMoverPointCount = 0;
std::int16_t gMoverMenInOppHome = 0;
std::int16_t gMoverBlotsInOppHome = 0;
std::int16_t gMoverOppHomeDepth = 0;
std::int16_t gMoverLowPoint = 0;
std::int16_t gMoverRearPoint = 0;
std::int16_t gMaxGap = 0;
std::int16_t gMaxHomeGap = 0;
std::int16_t gMoverPipsAfter = 0;
std::int16_t gMoverMenOutside = 0;
std::int16_t gHomePointsAfter = 0;
std::int16_t gHomePointsSquared = 0;
std::int16_t gOppHomeBlotsBefore = 0;
std::int16_t gPipLeadAfter = 0;

std::int16_t gHomeOccupiedPoints = 0;
std::int16_t gHighestHomePoint = 0;
std::int16_t gHomeGaps = 0;
std::int16_t gExposedHomeBlots = 0;
std::int16_t gMenBorneOff = 0;
Flag gHomeBoardScanned = kFalse;

float gPointsFactor = 0;

ScoringTraceHook gScoringTrace = nullptr;

namespace {

// The mover's one- and three-man points that can hit the opponent's blot on p.
int countBlotHitters(const BoardMasks& m, int p, int oppBar)
{
    // The mover moves down, so a hitter stands above p, at most six points away and never beyond
    // 24.
    const int limit = p + 6 < 24 ? p + 6 : 24;
    // With an opponent's man on the bar, three-man points count anywhere in reach but single men
    // only from 7 up. For p = 3 that means three-man points on 4 to 9 and single men on 7 to 9.
    if (oppBar > 0)
        return countPoints((m.moverThree & pointSpan(p + 1, limit)) |
                           (m.moverBlot & pointSpan(p + 1 > 7 ? p + 1 : 7, limit)));
    // With nobody on the bar, only hitters on 19 or higher count, which is why p starts at 13. For
    // p = 15 the points looked at are 19 to 21.
    if (p >= 13 && p <= 23)
        return countPoints((m.moverBlot | m.moverThree) & pointSpan(p + 1 > 19 ? p + 1 : 19, limit));
    return 0;
}

#if defined(__x86_64__) && defined(__GNUC__)
bool asksProcessorForBitCount()
{
    // The processor data must be set up before it is queried, and this call happens while globals
    // are still being initialised.
    __builtin_cpu_init();
    return __builtin_cpu_supports("popcnt") != 0;
}
#else
bool asksProcessorForBitCount() { return false; }
#endif

// Weights by board index for the sums of men in gatherPositionFacts.
constexpr std::array<std::int16_t, 32> weightsOf(int low, int high, int base, int step)
{
    // Indexes outside low..high keep weight 0, so men there, including men on a bar, add nothing
    // to the sum.
    std::array<std::int16_t, 32> w{};
    for (int p = low; p <= high; ++p) w[static_cast<std::size_t>(p)] = static_cast<std::int16_t>(base + step * p);
    return w;
}
// An opponent's man moves up and leaves the board at 25, so on point 20 it has 5 pips to go.
alignas(16) constexpr auto kPipsToGo = weightsOf(1, 24, 25, -1);      // an opponent's man on p
alignas(16) constexpr auto kPointNumber = weightsOf(1, 24, 0, 1);     // a mover's man on p
alignas(16) constexpr auto kInOppHome = weightsOf(19, 24, 1, 0);
// Gives 1 on point 19 up to 6 on point 24.
alignas(16) constexpr auto kOppHomeDepth = weightsOf(19, 24, -18, 1);
alignas(16) constexpr auto kOutfieldPoint = weightsOf(7, 18, 0, 1);
alignas(16) constexpr auto kOutside = weightsOf(7, 24, 1, 0);

// The race lead in rolls after the roll, the same for every candidate of a search: its division is
// done again only when the lead before the roll or the dice change.
float rollsAheadAfterRoll()
{
    static std::uint32_t startBits = 0;
    static int dice = -1;
    static float value = 0;
    // The dice start at -1, a total no roll has, so the first call computes. Comparing the bits
    // asks for exactly the same stored lead.
    if (dice != gDiceTotal || startBits != std::bit_cast<std::uint32_t>(RollsAheadStart)) {
        dice = gDiceTotal;
        startBits = std::bit_cast<std::uint32_t>(RollsAheadStart);
        // With a lead of 2 and a roll of 11 pips the result is 2 + 11 / 8.17, about 3.35. The sum
        // is done in double and rounded once.
        value = static_cast<float>(dbl(RollsAheadStart) + gDiceTotal / 8.17);
    }
    return value;
}

// These masks serve as long as a CandidateMasksTaken object lives; gBoardMasksNow serves callers
// outside that time.
BoardMasks gCandidateMasks;
bool gCandidateMasksTaken = false;
BoardMasks gBoardMasksNow;

} // namespace

const bool scoring::gOneStepBitCount = asksProcessorForBitCount();

const BoardMasks& scoring::candidateMasks()
{
    if (gCandidateMasksTaken) return gCandidateMasks;
    // Outside a held snapshot the masks are rebuilt on every call, and the next such call
    // overwrites what the returned reference shows.
    gBoardMasksNow = masksOf(gAnalysisBoard);
    return gBoardMasksNow;
}

// Takes a snapshot that all terms of one candidate share. A change to gAnalysisBoard during the
// object's life would not show in the masks.
scoring::CandidateMasksTaken::CandidateMasksTaken()
{
    gCandidateMasks = masksOf(gAnalysisBoard);
    gCandidateMasksTaken = true;
}

// Ends the snapshot on every way out of the evaluation, the early return for races included.
// Objects must not be nested, since the inner one would end the outer one's snapshot.
scoring::CandidateMasksTaken::~CandidateMasksTaken() { gCandidateMasksTaken = false; }

// Per-candidate code: placed together in the hot text section, so the whole path stays in the instruction cache.
[[gnu::hot]]
void resetScoreAccumulators(std::int16_t oppBar, std::int16_t moverBar)
{
    blotScore = blockScore = distrScore = pointsScore = barScore = menOutOfPlayScore = miscScore = 0;
    gPointsFactor = PFactStart;

    gRollsAhead = 0;
    // The search for the lowest opponent point starts at 24 and works down; a man on the bar is
    // already at 0, which no point can undercut.
    gOppRearPoint = oppBar > 0 ? 0 : 24;
    gOpponentShooterCount = 0;
    gOppPointsInMoverHome = 0;
    gOppOuterPoints = gOppOuterMen = 0;
    gOppBlotCount = 0;
    gBlotHitters = 0;
    // Each man on the bar still has 25 pips to go. gatherPositionFacts adds the men on the points
    // to this.
    gOppPipsAfter = static_cast<std::int16_t>(25 * oppBar);
    gMoverBlotCount = 0;
    gMoverPointCount = 0;
    // moverBar is the board's own negative count, so it is negated here: -2 gives two men, and
    // below 50 pips.
    gMoverMenInOppHome = gMoverMenOutside = static_cast<std::int16_t>(-moverBar);
    gMoverBlotsInOppHome = 0;
    gMoverOppHomeDepth = 0;
    gMoverLowPoint = gMoverRearPoint = 0;
    gMaxGap = gMaxHomeGap = 0;
    gMoverPipsAfter = static_cast<std::int16_t>(25 * -moverBar);
    gMoverOutfieldPips = 0;
    gHomePointsAfter = gHomePointsSquared = 0;
    gOppHomeBlotsBefore = 0;
    gPipLeadAfter = 0;

    gHomeOccupiedPoints = gHighestHomePoint = gHomeGaps = gExposedHomeBlots = gMenBorneOff = 0;
    gHomeBoardScanned = kFalse;

    // The terms' own accumulators.
    gOuterBuilders = 0;
    gHomeSpareCount = 0;
    gOppOuterStragglers = 0;
    gOppMenInContact = oppBar;
    // The distribution pass counts it only with contact; a race candidate, which skips that pass, reads
    // the count of a position without contact, not one left by an earlier candidate or request.
    gOppAdvancedCount = 0;
    gMoverPointValues = 0;
    gHighestBlot = 0;
    gExposedBlotCount = 0;
    gHomeBlotCount = 0;
    gSafeBlotValue = 0;
    gMoverBlockLength = gBlockStart = gBlockEnd = 0;
    gMenHit = 0;
    gAlmostRunning = kFalse;
    gBlockadeSum = 0;
    gHomeBlotPoint = gEmptyHomePoint = 0;
    gHomeBlotExposed = kFalse;
    gRunningAhead = kFalse;
}

void gatherPositionFacts()
{
    // The board after the play as bit masks: each fact visits only the points that hold what it counts,
    // in ascending order, in locals stored once at the end.
    const std::int16_t* B = gAnalysisBoard.data();
    // The board as it stood before the play, needed for the one fact that looks back.
    const std::int16_t* A = gBoardBeforePlay.data();
    gRollsAhead = rollsAheadAfterRoll();
    const BoardMasks& m = candidateMasks();
    // Cuts the bar positions out of the masks, so men on the bar enter only through the starting
    // values and the explicit bar tests.
    const std::uint32_t points = pointSpan(1, 24);
    const std::uint32_t opp = m.opp & points;
    const std::uint32_t mover = m.mover & points;
    const std::uint32_t moverBlotSet = m.moverBlot & points;
    // The lists hold 15 entries, as many as a side has men.
    constexpr int listSize = 15;

    const int oppBar = B[25];
    std::int16_t* shooterList = gOpponentShooters.data();   // entry k at k - 1
    int shooters = 0;
    // A man on the bar comes first in the list as point 0, which keeps the list ascending. Several
    // men there still make one entry.
    if (oppBar > 0) shooterList[shooters++] = 0;
    int oppRear = gOppRearPoint;
    for (std::uint32_t set = opp; set != 0 && shooters < listSize; set &= set - 1)
        shooterList[shooters++] = static_cast<std::int16_t>(lowestPoint(set));
    const SideMen oppMen(gAnalysisBoard, SideMen::Side::opponent);
    const int oppPips = gOppPipsAfter + oppMen.weighted(kPipsToGo.data());
    if (opp != 0 && lowestPoint(opp) < oppRear) oppRear = lowestPoint(opp);
    const int oppInHome = countPoints(opp & pointSpan(1, 6));
    // The opponent's points and men from 13 up to below its block (the men sums run over 1..24 at most).
    const int blockLow = gOpponentBlockLowPoint < 13 ? 13 : (gOpponentBlockLowPoint > 25 ? 25 : gOpponentBlockLowPoint);
    // With a block starting at 18 this covers 13 to 17. A block starting at 13 or lower leaves no
    // points, and the two sums below then cancel to 0.
    const int outerPoints = countPoints(opp & pointSpan(13, blockLow - 1));
    const int outerMen = oppMen.weighted(kPointsBelow[static_cast<std::size_t>(blockLow)].data()) -
                         oppMen.weighted(kPointsBelow[13].data());
    int oppBlots = 0, hitters = 0;
    for (std::uint32_t set = m.oppBlot & points; set != 0; set &= set - 1) {
        const int p = lowestPoint(set);
        if (oppBlots < listSize) gOppBlotPoints.data()[oppBlots++] = static_cast<std::int16_t>(p);
        // Hitters are added up per blot, so one mover's point counts again for each blot it can
        // reach: a single man on 20 counts twice against blots on 14 and 15.
        hitters += countBlotHitters(m, p, oppBar);
    }

    int moverBlots = 0;
    for (std::uint32_t set = moverBlotSet; set != 0; set &= set - 1) {
        const int p = lowestPoint(set);
        if (moverBlots < listSize) gMoverBlotList.data()[moverBlots++] = static_cast<std::int16_t>(p);
        // The shot records are cleared only where the mover now has a blot. Entries for other
        // points may be left from an earlier candidate and must not be read for this one.
        gPointOnRolls.data()[p - 1] = 0;
        gTargetHasShot.data()[p - 1] = 0;
        gTargetHasCombination.data()[p - 1] = 0;
    }
    const SideMen moverMen(gAnalysisBoard, SideMen::Side::mover);
    const int inOppHome = gMoverMenInOppHome + moverMen.weighted(kInOppHome.data());
    const int depth = moverMen.weighted(kOppHomeDepth.data());
    const int moverPips = gMoverPipsAfter + moverMen.weighted(kPointNumber.data());
    const int outfield = moverMen.weighted(kOutfieldPoint.data());
    const int outside = gMoverMenOutside + moverMen.weighted(kOutside.data());
    // The widest gaps between the mover's points, and between those of its home board.
    int maxGap = 0, maxHomeGap = 0;
    if (mover != 0) {
        // Gaps are differences of point numbers, so neighbouring points give 1. With men on 3, 6
        // and 13 the gaps are 3 and 7: maxGap becomes 7, while maxHomeGap stays 3 because 13 lies
        // outside the home board. A single point gives 0 for both.
        int previous = lowestPoint(mover);
        for (std::uint32_t set = mover & (mover - 1); set != 0; set &= set - 1) {
            const int p = lowestPoint(set);
            const int gap = p - previous;
            maxGap = gap > maxGap ? gap : maxGap;
            maxHomeGap = p <= 6 && gap > maxHomeGap ? gap : maxHomeGap;
            previous = p;
        }
    }
    const int moverPoints = countPoints(mover);
    const int blotsInOppHome = countPoints(moverBlotSet & pointSpan(19, 24));
    const int lowPoint = mover != 0 ? lowestPoint(mover) : 0;
    int rearPoint = mover != 0 ? highestPoint(mover) : 0;
    const int homePoints = countPoints(m.moverMade & pointSpan(1, 6));
    int oppHomeBlots = 0;
    // Reads the board before the play, because a blot that this play hits is no longer on its
    // point afterwards.
    for (int p = 19; p <= 24; ++p)
        if (A[p] == 1) ++oppHomeBlots;
    // A man on the bar is further back than any point, so it overrides the highest point found.
    if (B[0] < 0) rearPoint = 25;

    auto s16 = [](int v) { return static_cast<std::int16_t>(v); };
    gOpponentShooterCount = s16(shooters);
    gOppRearPoint = s16(oppRear);
    gOppPointsInMoverHome = s16(oppInHome);
    gOppOuterPoints = s16(outerPoints);
    gOppOuterMen = s16(outerMen);
    gOppBlotCount = s16(oppBlots);
    gBlotHitters = s16(hitters);
    gOppPipsAfter = s16(oppPips);
    gMoverBlotCount = s16(moverBlots);
    gMoverPointCount = s16(moverPoints);
    gMoverMenInOppHome = s16(inOppHome);
    gMoverBlotsInOppHome = s16(blotsInOppHome);
    gMoverOppHomeDepth = s16(depth);
    gMoverLowPoint = s16(lowPoint);
    gMoverRearPoint = s16(rearPoint);
    gMaxGap = s16(maxGap);
    gMaxHomeGap = s16(maxHomeGap);
    gMoverPipsAfter = s16(moverPips);
    gMoverOutfieldPips = s16(outfield);
    gMoverMenOutside = s16(outside);
    gHomePointsAfter = s16(homePoints);
    gHomePointsSquared = s16(homePoints * homePoints);
    gOppHomeBlotsBefore = s16(oppHomeBlots);
    // Positive when the opponent has more pips left than the mover.
    gPipLeadAfter = s16(oppPips - moverPips);
}

void setPhaseFlags()
{
    // Starts again from the phase before the play, because evaluateCandidatePlay may have switched
    // the previous candidate to a race.
    gRacePhase = gRacePhaseBeforePlay;
    // Otherwise the sides have passed each other when the opponent's lowest man is not below the
    // mover's highest: 20 against 18 is a race, 10 against 18 is contact. A man on either bar
    // gives 0 or 25 and so keeps contact while the other side has men in play.
    if (isSet(gRacePhase))
        gPureRace = kTrue;
    else
        gPureRace = gOppRearPoint >= gMoverRearPoint ? kTrue : kFalse;
}

void scanHomeBoard()
{
    traceScoringTerm("scanHomeBoard");
    const SignedBoard& B = gAnalysisBoard;
    gHomeBoardScanned = kTrue;
    gHomeOccupiedPoints = gHighestHomePoint = gHomeGaps = gExposedHomeBlots = gMenBorneOff = 0;
    int highestOccupied = 0;
    // Going down from 6 makes the first occupied point the highest, and only points below it can
    // count as gaps. With two men on 5 and one on 3, two points are occupied, the highest held is
    // 5, and 4, 2 and 1 are the three gaps.
    for (int p = 6; p >= 1; --p) {
        if (B[p] < 0) {
            ++gHomeOccupiedPoints;
            if (highestOccupied == 0) highestOccupied = p;
            if (gHighestHomePoint == 0 && B[p] <= -2) gHighestHomePoint = static_cast<std::int16_t>(p);
        } else if (highestOccupied != 0) {
            ++gHomeGaps;
        }
        // The opponent moves up, so it can only hit a single man that stands above its own
        // rearmost man.
        if (B[p] == -1 && p > gOppRearPoint) ++gExposedHomeBlots;
    }
    gMenBorneOff = static_cast<std::int16_t>(gMenLeftBeforePlay[1] - gMenLeft[1]);
}

// Runs the terms whose choice depends on the phase. It serves both the race path and the contact
// path, so gPureRace is tested again here: it can be set while gRacePhase is not.
[[gnu::hot]]
void runScoringTerms(std::int16_t player, std::int16_t skill, std::int16_t cubeValue, std::int16_t personality)
{
    joinCheckerMoves();
    scoreZoneProgress();
    if (isSet(gPureRace)) {
        scoreMovement();
        scoreRace();
    } else {
        scoreBlots();
        scoreCheckerMoves();
        // In the bear-off one term takes the place of the seven used for other contact positions.
        if (isSet(gBearOffPhase)) {
            scoreBearOffContact();
        } else {
            scoreHitBonus();
            scoreBlockade();
            scorePrimes();
            scoreBuilders();
            scoreTrappedBackMen();
            scoreBlockedBackMen(player);
            scoreBackGameWhenActive(skill);
        }
        // Only contact positions reach this scaling, after their other terms have run.
        scaleDistrScore();
    }
    scoreRaceCloseness(cubeValue, personality);
}

namespace {
// Must come last for a candidate, because the components are recorded as they stand at that
// moment.
void recordCandidate(std::int16_t skill, std::int16_t personality)
{
    traceScoringTerm("recordMoveScore");
    recordMoveScore(skill, personality);
}
} // namespace

// A candidate takes one of three paths: a bear-off race needs two terms, another race goes through
// runScoringTerms without a distribution score, and the rest get the full set. Each path ends by
// recording the play.
[[gnu::hot]]
void evaluateCandidatePlay(std::int16_t player, std::int16_t skill, std::int16_t personality,
                           std::int16_t cubeValue)
{
    resetScoreAccumulators(gAnalysisBoard[25], gAnalysisBoard[0]);
    // Must be built after gAnalysisBoard holds the play and before the facts are gathered, which
    // read the masks.
    const CandidateMasksTaken masks;
    gatherPositionFacts();
    setPhaseFlags();

    // A play that breaks contact when the race is wanted is scored as a race.
    if (!isSet(gRacePhase) && isSet(gRaceWanted) && isSet(gPureRace)) {
        // The bonus has to follow the reset, which zeroes miscScore. The changed phase lasts for
        // this candidate only, as setPhaseFlags restores it for the next.
        add(miscScore, 60);
        gRacePhase = kTrue;
    }
    // Outside the bear-off the home-board facts stay at the zeros of the reset and
    // gHomeBoardScanned stays unset.
    if (isSet(gBearOffPhase)) scanHomeBoard();

    if (isSet(gRacePhase)) {
        if (isSet(gBearOffPhase)) {
            scoreDistribution();
            scoreBearOffRace();
        } else {
            distrScore = 0;
            runScoringTerms(player, skill, cubeValue, personality);
        }
        recordCandidate(skill, personality);
        return;
    }

    if (!isSet(gBackGameMode)) scoreMenOutOfPlay();
    scoreDistribution();
    if (!isSet(gPureRace)) {
        scoreAlmostRunningGame();
        // In the bear-off, blocks are scored only while an opponent's man is on the bar.
        if (!(isSet(gBearOffPhase) && gAnalysisBoard[25] <= 0)) scoreBlocks();
        scoreAnchors();
        scoreBar();
    }
    runScoringTerms(player, skill, cubeValue, personality);
    // Plays in the race phase have returned by now and never get this term.
    scorePoints();
    recordCandidate(skill, personality);
}

void resetScoringRecords()
{
    // Called with empty bars for the bulk of the work; the lines after it replace starting values
    // meant for a candidate, such as 24 and PFactStart, with 0.
    resetScoreAccumulators(0, 0);
    gOppRearPoint = 0;
    gOppMenInContact = 0;
    gPointsFactor = 0;
    gOppBlotPoints.fill(0);
    gHomeRunLowPoint = 0;
    gOppAdvancedCount = 0;
    gJoinedFrom.fill(0);
    gJoinedTo.fill(0);
    gStepFrom.fill(0);
    gBackGameOutFactor = 0;
    // The one record here whose start-up value is neither 0 nor null.
    gEngineMoverSide = 1;
    gScoringTrace = nullptr;
}
