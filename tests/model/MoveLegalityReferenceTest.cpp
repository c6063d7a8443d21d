// The human's moves against an independent brute force of the standard rules: over seeded random
// positions and all 21 rolls, with and without the five-men rule, the complete plays the drops can build
// (until the move is complete) are exactly the standard plays, every single drop is a standard move of
// the dice it uses, click-to-move only ever makes one of those drops, and with several men in hand at
// once (method 3) the completed plays are the standard ones too.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/EngineEntry.h"
#include "engine/EngineRecords.h"
#include "model/ClickToMove.h"
#include "model/EndOfGame.h"
#include "model/SignedBoard.h"
#include "tests/model/MoveLegalityFixture.h"

namespace {

// own[1..24] the mover's points, own[25] its bar, own[0] borne off; opp[1..24] and opp[0] its bar.
struct Pos {
    std::array<std::int8_t, 26> own{};
    std::array<std::int8_t, 25> opp{};
    int compare(const Pos& o) const
    {
        const int c = std::memcmp(own.data(), o.own.data(), own.size());
        return c != 0 ? c : std::memcmp(opp.data(), o.opp.data(), opp.size());
    }
    friend bool operator<(const Pos& a, const Pos& b) { return a.compare(b) < 0; }
    friend bool operator==(const Pos& a, const Pos& b) { return a.compare(b) == 0; }
};

std::string describe(const Pos& p)
{
    std::string text = "own:";
    for (int i = 25; i >= 0; --i)
        if (p.own[i] != 0) text += " " + std::to_string(i) + "x" + std::to_string(p.own[i]);
    text += " opp:";
    for (int i = 0; i <= 24; ++i)
        if (p.opp[i] != 0) text += " " + std::to_string(i) + "x" + std::to_string(p.opp[i]);
    return text;
}

// One standard checker move of die d from `from`; false when the rules forbid it.
bool standardMove(const Pos& p, int from, int d, bool fiveMen, Pos& out)
{
    if (p.own[from] == 0 || from == 0) return false;
    if (p.own[25] > 0 && from != 25) return false;
    const int to = from - d;
    out = p;
    --out.own[from];
    if (to >= 1) {
        if (p.opp[to] >= 2) return false;
        if (fiveMen && p.own[to] >= 5) return false;
        if (p.opp[to] == 1) {
            out.opp[to] = 0;
            ++out.opp[0];
        }
        ++out.own[to];
        return true;
    }
    for (int i = 7; i <= 25; ++i)
        if (p.own[i] > 0) return false;
    if (to < 0)
        for (int i = from + 1; i <= 6; ++i)
            if (p.own[i] > 0) return false;
    ++out.own[0];
    return true;
}

struct Terminal {
    Pos pos;
    int pips;
};

void playDice(const Pos& p, const std::vector<int>& dice, std::size_t next, int pips, bool fiveMen,
              std::vector<Terminal>& out)
{
    bool moved = false;
    if (next < dice.size()) {
        for (int from = 25; from >= 1; --from) {
            Pos after;
            if (!standardMove(p, from, dice[next], fiveMen, after)) continue;
            moved = true;
            playDice(after, dice, next + 1, pips + dice[next], fiveMen, out);
        }
    }
    if (!moved) out.push_back({p, pips});
}

// The standard plays of a roll: the most dice that can be played, the larger die when only one can;
// both come to the most pips. Returns the distinct resulting positions and sets the pips they use.
std::set<Pos> standardPlays(const Pos& p, int a, int b, bool fiveMen, int& pips)
{
    std::vector<Terminal> all;
    if (a == b) {
        playDice(p, {a, a, a, a}, 0, 0, fiveMen, all);
    } else {
        playDice(p, {a, b}, 0, 0, fiveMen, all);
        playDice(p, {b, a}, 0, 0, fiveMen, all);
    }
    pips = 0;
    for (const Terminal& t : all) pips = std::max(pips, t.pips);
    std::set<Pos> plays;
    for (const Terminal& t : all)
        if (t.pips == pips) plays.insert(t.pos);
    return plays;
}

// Can exactly `count` standard single-die moves with `count` of the given dice, in any order, reach `goal`.
bool reaches(const Pos& p, const std::vector<int>& dice, int count, bool fiveMen, const Pos& goal)
{
    if (count == 0) return p == goal;
    for (std::size_t k = 0; k < dice.size(); ++k) {
        if (k > 0 && dice[k] == dice[k - 1]) continue;
        std::vector<int> rest = dice;
        rest.erase(rest.begin() + static_cast<long>(k));
        for (int from = 25; from >= 1; --from) {
            Pos after;
            if (standardMove(p, from, dice[k], fiveMen, after) && reaches(after, rest, count - 1, fiveMen, goal))
                return true;
        }
    }
    return false;
}

// Can one man go from `from` to `target` (26: off) with some of the dice, one at a time by the standard
// rules, stopping on no place that holds opposing men before the target: a drop the tests must accept.
bool manReaches(const Pos& p, int from, int target, const std::vector<int>& dice, bool fiveMen)
{
    for (std::size_t k = 0; k < dice.size(); ++k) {
        if (k > 0 && dice[k] == dice[k - 1]) continue;
        Pos after;
        if (!standardMove(p, from, dice[k], fiveMen, after)) continue;
        const int to = from - dice[k];
        if (to == target || (target == places::_tray0 && to <= 0)) return true;
        if (to < 1 || (target != places::_tray0 && to <= target) || p.opp[to] != 0) continue;
        std::vector<int> rest = dice;
        rest.erase(rest.begin() + static_cast<long>(k));
        if (manReaches(after, to, target, rest, fiveMen)) return true;
    }
    return false;
}

Pos readBoard()
{
    Pos p;
    for (int i = 1; i <= 25; ++i)
        if (gPoints[i].count > 0 && gPoints[i].owner == 0) p.own[i] = static_cast<std::int8_t>(gPoints[i].count);
    p.own[0] = static_cast<std::int8_t>(gPoints[26].count);
    for (int i = 0; i <= 24; ++i)
        if (gPoints[i].count > 0 && gPoints[i].owner == 1) p.opp[i] = static_cast<std::int8_t>(gPoints[i].count);
    return p;
}

// Random positions of three kinds: contact, bearing off, and the last men coming home.
Pos randomPosition(std::mt19937& rng, int kind, bool fiveMen)
{
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const int cap = fiveMen ? 5 : 8;
    Pos p;
    int own = 15;
    if (kind == 0) {
        const int bar = pick(0, 5) == 0 ? pick(1, 3) : 0;
        p.own[25] = static_cast<std::int8_t>(bar);
        own -= bar;
    }
    if (kind != 0) {
        const int off = pick(0, kind == 1 ? 13 : 9);
        p.own[0] = static_cast<std::int8_t>(off);
        own -= off;
    }
    while (own > 0) {
        int point = kind == 0 ? pick(1, 24) : pick(1, 6);
        if (kind == 2 && pick(0, 5) == 0) point = pick(7, 12);
        if (p.own[point] >= cap) continue;
        ++p.own[point];
        --own;
    }
    int opp = 15;
    if (pick(0, 4) == 0) {
        p.opp[0] = static_cast<std::int8_t>(pick(1, 2));
        opp -= p.opp[0];
    }
    // Opposing blots among the mover's home points, then the opponent's men in its home board (19..24)
    // and, in contact, anywhere: points and blots.
    int tries = 0;
    if (kind != 0 && pick(0, 1) == 0) {
        for (int blots = pick(1, 2); blots > 0 && tries++ < 20;) {
            const int point = pick(1, 6);
            if (p.own[point] > 0 || p.opp[point] > 0) continue;
            p.opp[point] = 1;
            --opp;
            --blots;
        }
    }
    while (opp > 0 && tries++ < 200) {
        const int point = kind == 0 ? pick(1, 24) : (pick(0, 2) == 0 ? pick(1, 12) : pick(19, 24));
        if (p.own[point] > 0 || p.opp[point] >= cap) continue;
        const int men = std::min(opp, pick(1, 3));
        p.opp[point] = static_cast<std::int8_t>(p.opp[point] + men);
        opp -= men;
    }
    return p;
}

struct Snapshot {
    decltype(gPoints) points = gPoints;
    decltype(gPieces) pieces = gPieces;
    decltype(gDice) dice = gDice;
    decltype(gTurnSteps) steps = gTurnSteps;
    std::int16_t inHand = gMenInHand;
    TurnRec turn = gTurns[gGame.turnIndex];
    std::int16_t moveIndex = gGame.moveIndex;
    std::int16_t pipsMoved = gPipsMovedThisTurn;

    void restore() const
    {
        gPoints = points;
        gPieces = pieces;
        gDice = dice;
        gTurnSteps = steps;
        gMenInHand = inHand;
        gTurns[gGame.turnIndex] = turn;
        gGame.moveIndex = moveIndex;
        gPipsMovedThisTurn = pipsMoved;
    }
};

struct Reference : legaltest::Board {
    bool fiveMen = false;
    bool clickMethods = false;  // the man is tested while still standing on its place
    std::set<Pos> finals;
    std::set<std::pair<Pos, int>> visited;
    std::vector<std::string> faults;

    static std::vector<int> unplayedDice()
    {
        std::vector<int> dice;
        for (int k = 0; k <= 3; ++k)
            if (!isSet(gDice[k].used) && gDice[k].value != 0) dice.push_back(gDice[k].value);
        std::sort(dice.begin(), dice.end());
        return dice;
    }
    static int usedMask()
    {
        int mask = 0;
        for (int k = 0; k <= 3; ++k)
            if (isSet(gDice[k].used)) mask |= 1 << k;
        return mask;
    }

    void setBoard(const Pos& p)
    {
        clearBoard();
        for (int i = 1; i <= 25; ++i) addPiecesToPoint(0, i, p.own[i]);
        addPiecesToPoint(0, places::_tray0, p.own[0]);
        int opp = 0;
        for (int i = 0; i <= 24; ++i) {
            addPiecesToPoint(1, i, p.opp[i]);
            opp += p.opp[i];
        }
        addPiecesToPoint(1, places::_tray1, 15 - opp);
    }

    // Every drop the tests accept from this state, followed to the end of the move.
    void explore()
    {
        const Pos here = readBoard();
        if (!visited.insert({here, usedMask()}).second) return;
        if (checkMoveComplete()) {
            finals.insert(here);
            return;
        }
        std::set<std::pair<int, int>> accepted;
        for (int from = 25; from >= 1; --from) {
            gRuleViolated = kFalse;
            if (!checkPickUp(from, 0)) continue;
            const Snapshot beforePickUp;
            const int piece = clickMethods ? hold(from) : lift(from);
            for (int to = from - 1; to >= 0; --to) {
                const int target = to == 0 ? places::_tray0 : to;
                gDiceUsedByMove = 0;
                const bool accept = findListedMoveForPoint(target) == 1;
                if (accept != manReaches(here, from, target, unplayedDice(), fiveMen))
                    faults.push_back(std::string(accept ? "accepted " : "refused ") + std::to_string(from) + "/" +
                                     std::to_string(target) + (clickMethods ? " (click)" : " (drag)") + " with " +
                                     std::to_string(unplayedDice().size()) + " dice left, roll " +
                                     std::to_string(gDice[0].value) + "-" + std::to_string(gDice[1].value) + ", " +
                                     describe(here));
                if (accept) {
                    const Snapshot before;
                    accepted.insert({from, target});
                    const std::vector<int> dice = unplayedDice();
                    const int pips = gPipsMovedThisTurn;
                    const int diceUsed = gDiceUsedByMove;
                    putDown(from, target, piece);
                    if (!reaches(here, dice, diceUsed, fiveMen, readBoard()))
                        faults.push_back("drop " + std::to_string(from) + "/" + std::to_string(target) + " with " +
                                         std::to_string(diceUsed) + " dice from " + describe(here));
                    if (diceUsed < 1 || gPipsMovedThisTurn - pips <= 0)
                        faults.push_back("no dice used by " + std::to_string(from) + "/" + std::to_string(target));
                    else
                        explore();
                    before.restore();
                }
            }
            beforePickUp.restore();
        }
        if (clickMethods) checkClicks(accepted);
    }

    // A click on each target makes, at most, one of the drops the tests accept here.
    void checkClicks(const std::set<std::pair<int, int>>& accepted)
    {
        for (int target = 1; target <= places::_tray0; ++target) {
            const Snapshot before;
            gRuleViolated = kFalse;
            const int source = clickTarget(target);
            before.restore();
            gRuleViolated = kFalse;
            if (source != kNone && !accepted.contains({source, target}))
                faults.push_back("click on " + std::to_string(target) + " moved from " + std::to_string(source) +
                                 " in " + describe(readBoard()));
        }
    }

    // Runs one position and roll; the must-use pips come from the caller (the reference or the engine).
    void compare(const Pos& p, int a, int b, int mustUsePips, const std::set<Pos>& plays)
    {
        SetUp();
        gRules.fiveMenPerPoint = toFlag(fiveMen);
        setBoard(p);
        roll(a, b);
        gMustUsePips = static_cast<std::int16_t>(mustUsePips);
        gPipsMovedThisTurn = 0;
        method(clickMethods ? 4 : 1);
        finals.clear();
        visited.clear();
        explore();
        if (finals != plays) {
            std::string text = "roll " + std::to_string(a) + "-" + std::to_string(b) + (fiveMen ? " five-men" : "") +
                               (clickMethods ? " click" : " drag") + " " + describe(p) + ": " +
                               std::to_string(finals.size()) + " plays built, " + std::to_string(plays.size()) +
                               " standard";
            for (const Pos& f : finals)
                if (!plays.contains(f)) text += "\n  extra " + describe(f);
            for (const Pos& s : plays)
                if (!finals.contains(s)) text += "\n  missing " + describe(s);
            faults.push_back(text);
        }
    }

    // Method 3: up to two men in hand at once, dropped in any order; the plays completed are compared.
    std::set<std::pair<Pos, std::vector<int>>> visitedHands;

    static Pos boardWithHand()
    {
        Pos p = readBoard();
        for (int k = 1; k <= 4; ++k)
            if (gTurnSteps[k].piece != kNone) ++p.own[gTurnSteps[k].from];
        return p;
    }

    void exploreSeveralInHand()
    {
        std::vector<int> hand;
        for (int k = 1; k <= 4; ++k) hand.push_back(gTurnSteps[k].piece == kNone ? 0 : gTurnSteps[k].from);
        hand.push_back(usedMask());
        if (!visitedHands.insert({readBoard(), hand}).second) return;
        if (gPipsMovedThisTurn >= gMustUsePips && checkMoveComplete()) {
            finals.insert(boardWithHand());
            return;
        }
        int first = 0;
        for (int k = 1; k <= 4 && first == 0; ++k)
            if (gTurnSteps[k].piece != kNone) first = k;
        for (int from = 25; from >= 1 && gMenInHand < 2; --from) {
            gRuleViolated = kFalse;
            const bool may = first == 0 ? checkPickUp(from, 0) : canPickUpPiece(from, gTurnSteps[first].piece);
            if (!may) continue;
            const Snapshot before;
            lift(from);
            exploreSeveralInHand();
            before.restore();
        }
        if (first == 0) return;
        for (int target = 24; target >= 0; --target) {
            const int place = target == 0 ? places::_tray0 : target;
            gRuleViolated = kFalse;
            const int k = findListedMoveForPoint(place);
            if (k == 0 || gTurnSteps[k].from == place) continue;
            const Snapshot before;
            putDown(gTurnSteps[k].from, place, gTurnSteps[k].piece);
            exploreSeveralInHand();
            before.restore();
        }
    }

    void compareSeveralInHand(const Pos& p, int a, int b, int mustUsePips, const std::set<Pos>& plays)
    {
        SetUp();
        gRules.fiveMenPerPoint = toFlag(fiveMen);
        setBoard(p);
        roll(a, b);
        gMustUsePips = static_cast<std::int16_t>(mustUsePips);
        method(3);
        gMoving.moveMethod = 3;
        finals.clear();
        visitedHands.clear();
        exploreSeveralInHand();
        if (finals != plays) {
            std::string text = "method 3, roll " + std::to_string(a) + "-" + std::to_string(b) +
                               (fiveMen ? " five-men " : " ") + describe(p);
            for (const Pos& f : finals)
                if (!plays.contains(f)) text += "\n  extra " + describe(f);
            for (const Pos& s : plays)
                if (!finals.contains(s)) text += "\n  missing " + describe(s);
            faults.push_back(text);
        }
    }

    // Every roll of `perKind` random positions of each kind, with and without five men a point: `check`
    // gets the position, the dice (a <= b), the position's number, the rule, the standard plays' pips and
    // the plays. It stops at the first fatal failure, and at the faults gathered for a position.
    // Every position of the seeded series is drawn; with shards, only those whose running number the shard
    // owns (number % shards == shard) are checked, so that the shards together check the whole series.
    template <typename Check>
    void forEachRandomRoll(unsigned seed, int perKind, Check check, int shard = 0, int shards = 1)
    {
        std::mt19937 rng(seed);
        int number = 0;
        for (bool rule : {false, true}) {
            for (int kind = 0; kind <= 2; ++kind) {
                for (int n = 0; n < perKind; ++n) {
                    const Pos p = randomPosition(rng, kind, rule);
                    if (number++ % shards != shard) continue;
                    for (int a = 1; a <= 6; ++a) {
                        for (int b = a; b <= 6; ++b) {
                            int pips = 0;
                            const std::set<Pos> plays = standardPlays(p, a, b, rule, pips);
                            check(p, a, b, n, rule, pips, plays);
                            if (HasFatalFailure()) return;
                        }
                    }
                    ASSERT_TRUE(faults.empty()) << faults.size() << " faults, first: " << faults.front();
                }
            }
        }
    }
};

// The two slowest series run in shards that ctest runs side by side.
constexpr int kShards = 6;
struct ReferenceShards : Reference, ::testing::WithParamInterface<int> {};
INSTANTIATE_TEST_SUITE_P(Shard, ReferenceShards, ::testing::Range(0, kShards));

TEST_P(ReferenceShards, DropsBuildExactlyTheStandardPlays)
{
    forEachRandomRoll(
        20261219, 20,
        [&](const Pos& p, int a, int b, int n, bool rule, int pips, const std::set<Pos>& plays) {
            for (bool click : {false, true}) {
                fiveMen = rule;
                clickMethods = click;
                if ((a + b + n) % 2 == 0)
                    compare(p, b, a, pips, plays);
                else
                    compare(p, a, b, pips, plays);
            }
        },
        GetParam(), kShards);
}

// The move ends when the pips moved reach those of the engine's best play for the roll.
TEST_F(Reference, MoveCompletesAtThePipsOfTheEnginesBestPlay)
{
    forEachRandomRoll(7, 5, [&](const Pos& p, int a, int b, int, bool rule, int pips,
                                    const std::set<Pos>& plays) {
        SetUp();
        gRules.fiveMenPerPoint = toFlag(rule);
        setBoard(p);
        convertBoardRowsForEngine(0, gPlayers[0].direction);
        EngineStateRec state;
        state.cubeValue = 1;
        state.cubeOwner = 2;
        state.die1 = static_cast<std::int16_t>(b);
        state.die2 = static_cast<std::int16_t>(a);
        makeComputerDecision(engine::_engineMove, gEngineInputBoard, state, 0, kTrue, 5, 2);
        const int enginePips = holdsPlay(bestMovesDisplay[0]) ? bestMovesDisplay[0].pipsPlayed : 0;
        ASSERT_EQ(enginePips, pips) << "roll " << b << "-" << a << " " << describe(p);
        fiveMen = rule;
        clickMethods = false;
        compare(p, b, a, enginePips, plays);
    });
}

} // namespace

namespace {

struct MoveComplete : legaltest::Board {
    // The pips of the engine's best play for the roll, as the human's roll sets them.
    static int enginePips(int die0, int die1)
    {
        convertBoardRowsForEngine(0, gPlayers[0].direction);
        EngineStateRec state;
        state.cubeValue = 1;
        state.cubeOwner = 2;
        state.die1 = static_cast<std::int16_t>(die0);
        state.die2 = static_cast<std::int16_t>(die1);
        makeComputerDecision(engine::_engineMove, gEngineInputBoard, state, 0, kTrue, 5, 2);
        return holdsPlay(bestMovesDisplay[0]) ? bestMovesDisplay[0].pipsPlayed : 0;
    }
};

// 6-5 with the 6 blocked everywhere: the best play uses the 5 alone, and the move ends after it.
TEST_F(MoveComplete, OneDieWhenOnlyOneCanBePlayed)
{
    position({{13, 0, 2}, {7, 1, 2}, {2, 1, 2}, {26, 0, 13}, {24, 1, 4}, {27, 1, 7}});
    roll(6, 5);
    gMustUsePips = static_cast<std::int16_t>(enginePips(6, 5));
    ASSERT_EQ(gMustUsePips, 5);
    gGame.openingRollPending = kTrue;
    gTutor.tutorActive = kTrue;
    int graded = 0;
    services::hooks().gradeHumanMove = [&graded] { ++graded; };

    EXPECT_FALSE(checkMoveComplete());
    const int piece = lift(13);
    EXPECT_FALSE(isLegalMove(13, 7, piece));
    ASSERT_TRUE(isLegalMove(13, 8, piece));
    putDown(13, 8, piece);
    EXPECT_TRUE(checkMoveComplete());
    EXPECT_EQ(gGame.openingRollPending, kFalse);
    EXPECT_EQ(graded, 1);
}

// Either die alone but not both: the larger must be played. After the smaller the move cannot be
// completed and nothing more may be dropped until the man is dragged back.
TEST_F(MoveComplete, TheSmallerDieAloneNeverCompletesTheMove)
{
    // A lone man on 13 with 6-4: 13-10 = 3 is closed, the men on 1 cannot bear off while 13 is out.
    position({{13, 0, 1}, {1, 0, 14}, {3, 1, 2}, {24, 1, 4}, {27, 1, 9}});
    roll(6, 4);
    gMustUsePips = static_cast<std::int16_t>(enginePips(6, 4));
    ASSERT_EQ(gMustUsePips, 6);

    const int piece = lift(13);
    ASSERT_TRUE(isLegalMove(13, 9, piece));
    putDown(13, 9, piece);
    EXPECT_FALSE(checkMoveComplete());
    const int again = lift(9);
    EXPECT_FALSE(isLegalMove(9, 3, again));
    EXPECT_EQ(takeRuleError(), 78);
    // Dragging it back is the way out: a take-back.
    EXPECT_TRUE(isLegalMove(9, 13, again));
}

} // namespace

namespace {

TEST_P(ReferenceShards, SeveralMenInHandBuildExactlyTheStandardPlays)
{
    forEachRandomRoll(
        424242, 5,
        [&](const Pos& p, int a, int b, int, bool rule, int pips, const std::set<Pos>& plays) {
            fiveMen = rule;
            compareSeveralInHand(p, b, a, pips, plays);
        },
        GetParam(), kShards);
}

} // namespace
