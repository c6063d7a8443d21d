/*
 * Turns the pip counts of the analysed position into the adjusted pip lead used for cube
 * decisions. computePipDeltaAdj carries one factor through many small steps, which weigh features
 * of both sides against each other, and then divides the side's pips by it, so a factor above 1
 * improves the lead. The helpers measure those features on gAnalysisBoard, where the side's men
 * are negative with their bar at 0 and the opponent's are positive with theirs at 25.
 * evaluateDoublerPosition takes a short way for a pure race. The position facts must be up to date
 * before either is called.
 */
#include "analysis/DoublingValue.h"

#include <algorithm>
#include <cstdlib>

#include "analysis/CubeBlotRisk.h"
#include "analysis/PositionFacts.h"
#include "analysis/ShotsAndTiming.h"
#include "engine/EvaluationFactors.h"

float PipCountFactor = 0.0f;
float PipDeltaAdj = 0.0f;
Flag gGoodBackGame = kFalse;

namespace {

// A step's divisor or multiplier never falls below this: the factor stays positive and finite even where
// a difference outgrows its scale (two men on the bar against a five-point board).
constexpr double kSmallestStep = 0.1;

const SignedBoard& b() { return gAnalysisBoard; }
int sideMen(int p) { return b()[p] < 0 ? -b()[p] : 0; }
int opponentMen(int p) { return b()[p] > 0 ? b()[p] : 0; }
bool sideMade(int p) { return b()[p] <= -2; }
bool opponentMade(int p) { return b()[p] >= 2; }

std::int16_t s16(int v) { return static_cast<std::int16_t>(v); }

// The lower limit bounds a single step: a division raises the value at most tenfold, and a
// multiplication leaves at least a tenth. The value returns to float after each step, so
// reordering steps can change the last digits.
struct Factor {
    float value;
    void divide(double divisor) { value = static_cast<float>(value / std::max(divisor, kSmallestStep)); }
    void multiply(double by) { value = static_cast<float>(value * std::max(by, kSmallestStep)); }
};

// Longest run of made points starting on 1..6 upward (the side) or on 24..19 downward (the opponent).
int primeRun(bool side)
{
    // Six starts of up to seven points each let a run reach beyond the home board, to point 12 for
    // the side and 13 for the opponent.
    int best = 0;
    for (int k = 0; k < 6; ++k) {
        const int start = side ? 1 + k : 24 - k;
        int run = 0;
        for (int n = 0; n < 7; ++n) {
            const int p = side ? start + n : start - n;
            if (p < 1 || p > 24 || !(side ? sideMade(p) : opponentMade(p))) break;
            ++run;
        }
        best = std::max(best, run);
    }
    return best;
}

// Counts spare men ready to make points. On 3..6 only a third man is spare; on 8..12 a bare pair
// counts half, while a single man or three and more count full.
float sideBuilders(bool takerView)
{
    float count = 0.0f;
    for (int p = 3; p <= 6; ++p)
        if (sideMen(p) >= 3) count += 1.0f;
    for (int p = 7; p <= 12; ++p) {
        const int men = sideMen(p);
        if (men == 0) continue;
        // An opposing man on point 1 stands six pips from point 7, so fewer than three men there
        // then count nothing.
        if (p == 7)
            count += (opponentMen(1) == 0 || men >= 3) ? 1.0f : 0.0f;
        else
            count += men == 2 ? 0.5f : 1.0f;
    }
    if (takerView) {
        // The taker's count is reduced: by 8 percent with an empty bar, otherwise by the men on
        // the bar and the opponent's board. One man against three points gives 1 - 0.0088 * 19,
        // about 0.83.
        const int bar = sideMen(0);
        if (bar == 0)
            count = static_cast<float>(count * 0.92);
        else
            count = static_cast<float>(
                count * (1.0 - 0.0088 * (10 + bar * gOpponentInnerPoints * gOpponentInnerPoints)));
    }
    return count;
}

// Mirrors sideBuilders with point p read as 25 - p, but has no reduction for a taker's view.
float opponentBuilders()
{
    float count = 0.0f;
    for (int p = 22; p >= 19; --p)
        if (opponentMen(p) >= 3) count += 1.0f;
    for (int p = 18; p >= 13; --p) {
        const int men = opponentMen(p);
        if (men == 0) continue;
        if (p == 18)
            count += (sideMen(24) == 0 || men >= 3) ? 1.0f : 0.0f;
        else
            count += men == 2 ? 0.5f : 1.0f;
    }
    return count;
}

// Rates the first made point from 19 up: 9 for point 19 down to 4 for point 24. Points 23 and 24
// lose 2 when the opponent holds the point six pips in front; 0 means no anchor.
int sideAnchorValue()
{
    for (int p = 19; p <= 24; ++p)
        if (sideMade(p)) return 28 - p - ((p >= 23 && opponentMade(p - 6)) ? 2 : 0);
    return 0;
}

// The same scale from the other end: 9 for point 6 down to 4 for point 1, with the same loss of 2
// on the two deepest points.
int opponentAnchorValue()
{
    for (int p = 6; p >= 1; --p)
        if (opponentMade(p)) return p + 3 - ((p <= 2 && sideMade(p + 6)) ? 2 : 0);
    return 0;
}

// The two blocked-men measures, in 16-bit integer arithmetic that truncates toward zero.
void blockedMen(int& xm, int& xo)
{
    xm = 0;
    // Counts the occupied points met so far, not their final number, so the scan order affects the
    // result: later points are divided by a larger n.
    int n = 0;
    for (int p = 24; p >= 19; --p) {
        if (b()[p] >= 0) continue;
        ++n;
        int k = 0;
        for (int q = p - 1; q >= 16; --q)
            if (opponentMade(q)) ++k;
        // Two men on 24 facing four made points between 16 and 23 give 16 * -2 = -32; divided by
        // 30 - 24 and cut toward zero this is -5, which adds 5 to xm.
        const std::int16_t share = s16(s16(k * k * b()[p]) / n);
        xm = s16(xm - s16(share / (30 - p)));
    }
    // Men on the bar weigh with the square of the block against them; the divisor is at least 1
    // because there may be no occupied point in the range.
    xm = s16(xm - s16(b()[0] * hblock * hblock) / std::max(n, 1));

    xo = 0;
    n = 0;
    for (int p = 1; p <= 6; ++p) {
        if (b()[p] <= 0) continue;
        ++n;
        int k = 0;
        for (int q = p + 1; q <= 9; ++q)
            if (sideMade(q)) ++k;
        const std::int16_t share = s16(s16(k * k * b()[p]) / n);
        xo = s16(xo + s16(share / (p + 5)));
    }
    xo = s16(xo + s16(b()[25] * cblock * cblock) / std::max(n, 1));
}

// Empty home points behind a side's first occupied home point, for the low-pip-count step.
void emptyHomePoints(int& he, int& me)
{
    // An opponent with men on 19 and 21 only gets 4, for the empty points 20, 22, 23 and 24. With
    // no man on 19..23 the count stays 0.
    int hp = 0;
    for (int p = 19; p <= 23 && hp == 0; ++p)
        if (opponentMen(p) > 0) hp = p;
    he = 0;
    if (hp > 0)
        for (int p = hp; p <= 24; ++p)
            if (opponentMen(p) == 0) ++he;
    int mp = 0;
    for (int p = 6; p >= 2 && mp == 0; --p)
        if (sideMen(p) > 0) mp = p;
    me = 0;
    if (mp > 0)
        for (int p = mp; p >= 1; --p)
            if (sideMen(p) == 0) ++me;
}

// Demands two held points deep in the opponent's home, few men out of play, enough men still
// behind the opponent's rearmost man, and at least one made home point.
bool isGoodBackGame()
{
    if (testOpponentHighPoints() == 0) return false;
    int madeHigh = 0;
    for (int p = 20; p <= 24; ++p)
        if (sideMade(p)) ++madeHigh;
    if (madeHigh < 2) return false;
    // Men on point 2 count only when point 1 is made as well. Two men on point 1 are still
    // accepted; a third, or a made point 2 beside them, is too many.
    int outOfPlay = 0;
    if (sideMade(1)) {
        outOfPlay = sideMen(1);
        if (sideMade(2)) outOfPlay += sideMen(2);
    }
    if (outOfPlay > 2) return false;
    // With a man on the bar the opponent's rear is 0, so all the side's men on the board count as
    // still in contact.
    int rear = 24;
    if (b()[25] > 0) {
        rear = 0;
    } else {
        for (int p = 1; p <= 24; ++p)
            if (opponentMen(p) > 0) {
                rear = p;
                break;
            }
    }
    // At least nine men on three useful points are needed; a bare pair on 21..24 adds its men but
    // not a point.
    int men = 0;
    int rows = 0;
    for (int p = rear + 1; p <= 24; ++p) {
        const int a = sideMen(p);
        men += a;
        if (a > 0 && (p < 21 || a == 1 || a >= 3)) ++rows;
    }
    if (men < 9 || rows < 3) return false;
    for (int p = 1; p <= 6; ++p)
        if (sideMade(p)) return true;
    return false;
}

} // namespace

// Looks at the negative side's made points on 21..24, and answers -1 from two points on.
int testOpponentHighPoints()
{
    int held = 0;
    for (int p = 21; p <= 24; ++p)
        if (sideMade(p)) ++held;
    return held >= 2 ? -1 : 0;
}

void computePipDeltaAdj(int skill, std::uint8_t adviceMode, std::uint8_t doublerView)
{
    const bool doubler = doublerView != 0;
    const bool taker = !doubler;
    // determineCubeBlotRisk grows more negative with the risk. The sign is turned here, so larger
    // means more exposed: side 0 for the opponent's blots, side 1 for the side's own.
    const double hBlotRisk = -determineCubeBlotRisk(gAnalysisBoard, 0);
    const double cBlotRisk = -determineCubeBlotRisk(gAnalysisBoard, 1);
    const int aBarSigned = b()[0];   // the side's bar, negative
    const int oBar = b()[25];

    Factor f{1.0f};
    f.value = static_cast<float>(1.0 / std::max(1.0 - (static_cast<double>(gOpponentDistribution) - gMoverDistribution) / Dblfact1,
                                                kSmallestStep));
    // With a positive scale, an advantage of the side makes the divisor less than 1 and so raises
    // the factor; the later steps of this form work alike.
    f.divide(1.0 - (gMoverPointValues - gOpponentPointValues) / static_cast<double>(Dblfact2));

    if (gBackGameMode == 0) {
        if (doubler && gMoverBackPoint < 19) f.multiply(Dblfact37);
        f.multiply(1.0 - (primeRun(false) - primeRun(true)) * static_cast<double>(Dblfact38));
        const int backA = gMoverBackPoint >= 19 ? 1 : 0;
        const int backB = gOpponentBackPoint <= 6 ? 1 : 0;
        f.multiply(1.0 - (backA - backB) / static_cast<double>(Dblfact39));
        f.divide(1.0 - (static_cast<double>(sideBuilders(taker)) - opponentBuilders()) * Dblfact40);

        const int ownAnchor = sideAnchorValue();
        // An anchor on point 20 is worth 8 and gives the taker 1.08 here, before the comparison
        // with the opponent's anchor below.
        if (taker && ownAnchor != 0) f.multiply(1.0 + ownAnchor / 100.0);
        f.multiply(1.0 + (ownAnchor - opponentAnchorValue()) / 100.0 * Dblfact41);

        if (taker) {
            // Men sunk on the lowest points cost 2 percent each. The first point that is not made
            // is still added before the loop stops: 2, 2 and 1 men on points 1 to 3 make m = 5 and
            // a step of 0.90.
            int m = 0;
            for (int p = 1; p <= 3; ++p) {
                m -= b()[p];
                if (!sideMade(p)) break;
            }
            f.multiply((100.0 - 2 * m) / 100.0);
            // Applies only against a weak board and block. The 2 in the divisor below keeps it
            // above zero when the opponent holds no inner point and no block.
            const int c = gOpponentInnerPoints + hblock / 2.0 < 4 ? 1 : 0;
            f.divide(1.0 - c * static_cast<double>(Dblfact3) /
                               (gOpponentInnerPoints * gOpponentInnerPoints + 2 + hblock));
        }

        // Blots count for more behind a strong board and less with men on one's own bar. The bar
        // count is squared, so its sign does not matter: one man takes off 2, two take off 8.
        const double hGain = (hBlotRisk + 2 * gMoverInnerPointsSqr + cblock - 2 * aBarSigned * aBarSigned) / 100.0;
        const double cLoss = (cBlotRisk + 2 * gOpponentInnerPointsSqr + hblock - 2 * oBar * oBar) / 100.0;
        if (doubler) {
            if (hBlotRisk > 0) f.multiply(1.0 + hGain * Dblfact43);
            if (cBlotRisk > 0) f.multiply(1.0 - cLoss * Dblfact43);
        } else {
            if (cBlotRisk > 0) f.multiply(1.0 - cLoss * Dblfact44);
            if (hBlotRisk > 0) f.multiply(1.0 + hGain * Dblfact45);
        }

        const int blockA = gMoverLowGap > 0 ? cblock : 0;
        const int blockB = gOpponentLowGap > 0 ? hblock : 0;
        f.divide(1.0 - (blockA - blockB) / static_cast<double>(Dblfact5));
        f.divide(1.0 - (gMoverInnerPointsValue - gOpponentInnerPointsValue) / static_cast<double>(Dblfact6));
        f.divide(1.0 - (gMoverInnerPointsSqr - gOpponentInnerPointsSqr) / static_cast<double>(Dblfact7));

        int xm = 0;
        int xo = 0;
        blockedMen(xm, xo);
        // The pip scale in floating point: integer division would make it 0 below 170 pips.
        const double pipScale = (gOpponentPips + 100) / 270.0 * Dblfact8;
        f.divide(1.0 - (xo - xm) / pipScale);

        // A man on the bar weighs more against a stronger board: one opponent against a
        // gMoverInnerPointsSqr of 16 gives 21. Own men on the bar enter with a minus, since
        // aBarSigned is negative.
        int v = s16(oBar * (gMoverInnerPointsSqr + 5) + aBarSigned * (gOpponentInnerPointsSqr + 5));
        // The clearing below skill 4 has to follow this call, so that the back-game records end up
        // off at those levels whatever it finds.
        checkBackGame();
        if (skill < 4) {
            // Back-game play stays off below skill 4, as the analysis left it.
            gBackGameMode = kFalse;
            gBackGameTendency = kFalse;
            gCloseBoardWanted = 0;
            gNoBackGame = kTrue;
        }
        // Against a full block and with poor timing, hitting is worth much less: hblock 6 leaves
        // 0.28 of v, so 21 becomes 5 after the cut to an integer.
        if (gMoverBehindBlock != 0 && hblock > 5 && oBar > 0 && gMoverPoorTiming != 0)
            v = s16(static_cast<int>(v * (1.0 - hblock * hblock / 50.0)));
        f.divide(1.0 - v / static_cast<double>(Dblfact9));

        f.divide(1.0 - ((-aBarSigned) * gOpponentOpen56 - oBar * gMoverOpen56) / static_cast<double>(Dblfact10));
        f.divide(1.0 - (gMoverPrimeValue - gOpponentPrimeValue) / static_cast<double>(Dblfact11));
        f.divide(1.0 - (gMenLeft[0] - gMenLeft[1]) / static_cast<double>(Dblfact12));
    }

    if (taker && cblock > 5 && gOpponentBehindBlock != 0) f.multiply(Dblfact13);
    if (gMoverPips < Dblfact14) {
        int he = 0;
        int me = 0;
        emptyHomePoints(he, me);
        f.divide(1.0 - (he - me) / static_cast<double>(Dblfact15));
    }
    f.divide(1.0 - ((-aBarSigned) * gMoverAnchors - oBar * gOpponentAnchors) / static_cast<double>(Dblfact16));
    f.divide(1.0 - (static_cast<double>(gMoverTiming) - gOpponentTiming) / Dblfact17);
    // Advice is given as at skill 5, where the next step is exactly 1; skill 1 gives 20 / 24,
    // about 0.83. The skill must stay below 25.
    const int s = adviceMode != 0 ? 5 : skill;
    f.multiply(20.0 / (25 - s));
    // A product, so it vanishes as soon as one of its three conditions is absent.
    const double opponentStuck = gOpponentMenOutOfPlay * gOpponentMenNotHome * gOpponentHomeGaps / 10.0;
    const double sideStuck = gMoverMenOutOfPlay * gMoverMenNotHome * gMoverHomeGaps / 10.0;
    f.divide(1.0 - (opponentStuck - sideStuck) / Dblfact18);

    // The doubler's view always clears this, so a value from a taker's view does not outlive it.
    gGoodBackGame = (taker && isGoodBackGame()) ? kTrue : kFalse;
    PipCountFactor = f.value;
    // Written for this position in a sound back game too: the take then goes without it, but the move
    // search that follows reads it, and a value left by another position would decide its race terms.
    const float pd = static_cast<float>(gOpponentPips - gMoverPips / static_cast<double>(PipCountFactor));
    // Strengthens the correction as the race shortens. With 100 pips against 110 and a factor of
    // 1.25, pd is 110 - 80 = 30 against a raw lead of 10, so Dblfact47 / 100 of the difference of
    // 20 is added. At zero pips the division is avoided.
    const double extra = gMoverPips > 0 ? Dblfact47 / static_cast<double>(gMoverPips) *
                                              (pd - static_cast<double>(gOpponentPips - gMoverPips))
                                        : 0.0;
    PipDeltaAdj = static_cast<float>(pd + extra);
}

void evaluateDoublerPosition(int skill, std::uint8_t adviceMode)
{
    if (gPureRace != 0) {
        // In a race the contact features have no meaning, so the distribution of the men alone
        // corrects the pips, on a scale of its own.
        PipCountFactor = static_cast<float>(
            1.0 / std::max(1.0 - (static_cast<double>(gOpponentDistribution) - gMoverDistribution) / Dblfact32,
                           kSmallestStep));
        PipDeltaAdj = static_cast<float>(gOpponentPips - gMoverPips / static_cast<double>(PipCountFactor));
        return;
    }
    computePipDeltaAdj(skill, adviceMode, doubling::_doublerView);
}

void resetDoublingValueRecords()
{
    PipCountFactor = 0.0f;
    PipDeltaAdj = 0.0f;
    gGoodBackGame = kFalse;
}
