// Every answer of the engine depends only on its own request: asked after a full reset, or in the middle
// of a run of other requests as the program asks them, it is the same bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/EngineEntry.h"
#include "engine/EngineRecords.h"
#include "model/GameState.h"
#include "model/MatchState.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "model/Stats.h"
#include "tests/engine/ReferencePlays.h"
#include "tests/engine/SelfPlayHarness.h"
#include "tests/support/Reset.h"

namespace {

using bgtest::Position;

// What a caller sets before a request: the request itself and the game facts the engine reads.
struct Request {
    std::int16_t action = engine::_engineMove;
    SignedBoard board;
    EngineStateRec state;
    std::int16_t player = 1;
    std::uint8_t advice = 0;
    std::int16_t skill = 5;
    std::int16_t personality = 2;
    std::int16_t decidingSide = 1;
    std::uint8_t playType = play::_moneyGame;
    std::int32_t ownScore = 0;
    std::int32_t otherScore = 0;
    Flag noBackgammons = kFalse;
    Flag jacoby = kFalse;
    Flag fiveMen = kFalse;
    std::int16_t bookDraw = 1;
};

struct Answer {
    BestMoveTable moves;
    BestMoveTable display;
    std::int16_t doubles = 0;
    Flag takes = 0;
    std::int16_t concession = 0;
    Flag offers = 0;
};

void ask(const Request& r)
{
    gPlayType = r.playType;
    gMatchLength = 5;
    gSessionStats.pointsWon[1] = r.ownScore;
    gSessionStats.pointsWon[0] = r.otherScore;
    gRules.noBackgammons = r.noBackgammons;
    gRules.jacobyRule = r.jacoby;
    gRules.fiveMenPerPoint = r.fiveMen;
    // The book's variant is drawn once per game on purpose: part of the game, not of the request.
    gGame.bookDrawMade = kTrue;
    gGame.bookDraw = r.bookDraw;
    makeComputerDecision(r.action, r.board, r.state, r.player, r.advice, r.skill, r.personality, r.decidingSide);
}

Answer answerOf(const Request& r)
{
    // Only what the action answers: the other fields keep the answers of earlier requests on purpose.
    Answer a;
    switch (r.action) {
    case engine::_engineMove:
        a.moves = bestMoves;
        a.display = bestMovesDisplay;
        break;
    case engine::_engineDouble: a.doubles = gGame.engineDoubles; break;
    case engine::_engineTake: a.takes = gGame.engineTakes; break;
    case engine::_engineConcede: a.concession = gGame.concessionKind; break;
    case engine::_engineOfferConcession:
        a.concession = gGame.concessionKind;
        a.offers = gGame.engineOffersConcession;
        break;
    default: break;
    }
    return a;
}

bool sameEntry(const BestMoveRec& a, const BestMoveRec& b)
{
    auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
    if (a.diceUsed != b.diceUsed || a.pipsPlayed != b.pipsPlayed || bits(a.totalScore) != bits(b.totalScore) ||
        bits(a.barScore) != bits(b.barScore) || bits(a.miscScore) != bits(b.miscScore) ||
        bits(a.blockScore) != bits(b.blockScore) || bits(a.blotScore) != bits(b.blotScore) ||
        bits(a.distrScore) != bits(b.distrScore) || bits(a.pointsScore) != bits(b.pointsScore) ||
        bits(a.menOutOfPlayScore) != bits(b.menOutOfPlayScore))
        return false;
    for (int s = 0; s <= 4; ++s) {
        const BestMoveStepRec& x = a.steps[s];
        const BestMoveStepRec& y = b.steps[s];
        if (x.fromPoint != y.fromPoint || x.toPoint != y.toPoint || x.hit != y.hit || x.dieIndex != y.dieIndex)
            return false;
    }
    return true;
}

// Empty when the two answers agree, else what differs.
std::string difference(const Answer& fresh, const Answer& later)
{
    std::ostringstream out;
    for (int k = 0; k <= 5; ++k) {
        if (!sameEntry(fresh.moves[k], later.moves[k]))
            out << " bestMoves[" << k << "] " << fresh.moves[k].totalScore << " / " << later.moves[k].totalScore;
        if (!sameEntry(fresh.display[k], later.display[k]))
            out << " bestMovesDisplay[" << k << "] " << fresh.display[k].totalScore << " / "
                << later.display[k].totalScore;
    }
    if (fresh.doubles != later.doubles) out << " double " << fresh.doubles << " / " << later.doubles;
    if (fresh.takes != later.takes) out << " take " << int(fresh.takes) << " / " << int(later.takes);
    if (fresh.concession != later.concession) out << " concession " << fresh.concession << " / " << later.concession;
    if (fresh.offers != later.offers) out << " offer " << int(fresh.offers) << " / " << int(later.offers);
    return out.str();
}

std::string describe(const Request& r)
{
    std::ostringstream out;
    out << "action " << r.action << " board";
    for (int i = 0; i <= 25; ++i) out << ' ' << r.board[i];
    out << " roll " << r.state.die1 << "-" << r.state.die2 << " skill " << r.skill << " personality "
        << r.personality << " advice " << int(r.advice) << " cube " << r.state.cubeValue << "/" << r.state.cubeOwner;
    return out.str();
}

// The positions of a few seeded games of the engine against itself, each seen by the side to move.
std::vector<Position> gamePositions(int skill, int games)
{
    std::vector<Position> out;
    for (int g = 0; g < games; ++g) {
        std::mt19937 dice(static_cast<std::uint32_t>(500 * skill + g));
        std::uniform_int_distribution<int> die(1, 6);
        Position position = bgtest::startPosition();
        for (int turn = 0; turn < 300 && selfplay::menOnBoard(position) > 0; ++turn) {
            EngineStateRec state;
            state.cubeValue = 1;
            state.cubeOwner = 2;
            state.die1 = static_cast<std::int16_t>(die(dice));
            state.die2 = static_cast<std::int16_t>(die(dice));
            makeComputerDecision(engine::_engineMove, bgtest::toBoard(position), state, 1, 0,
                                 static_cast<std::int16_t>(skill), 2);
            const Position next = holdsPlay(bestMoves[0]) ? selfplay::applyPlay(position, bestMoves[0]) : position;
            if (selfplay::menOnBoard(next) == 0) break;
            position = selfplay::turned(next);
            out.push_back(position);
        }
    }
    return out;
}

// The requests of one shard: moves at the shard's skill for every personality, and the cube and
// resignation requests the program makes around them, over positions of real games and random
// positions of every kind.
std::vector<Request> requestsOf(int skill, int count, std::mt19937& rng)
{
    const std::vector<Position> games = gamePositions(skill, 6);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const bgtest::Kind kinds[] = {bgtest::Kind::middleGame, bgtest::Kind::bar, bgtest::Kind::bearOff,
                                  bgtest::Kind::blocked};
    const std::int16_t actions[] = {engine::_engineMove, engine::_engineMove, engine::_engineMove,
                                    engine::_engineMove, engine::_engineDouble, engine::_engineTake,
                                    engine::_engineConcede, engine::_engineOfferConcession};
    std::vector<Request> list;
    for (int n = 0; n < count; ++n) {
        Request r;
        Position p = n % 40 == 0   ? bgtest::startPosition()
                     : n % 3 == 0  ? games[static_cast<std::size_t>(pick(0, static_cast<int>(games.size()) - 1))]
                                   : bgtest::randomPosition(rng, kinds[n % 4]);
        r.board = bgtest::toBoard(p);
        r.action = actions[pick(0, 7)];
        r.state.die1 = static_cast<std::int16_t>(pick(1, 6));
        r.state.die2 = static_cast<std::int16_t>(pick(1, 6));
        r.state.cubeValue = static_cast<std::int16_t>(1 << pick(0, 2));
        r.state.cubeOwner = static_cast<std::int16_t>(pick(0, 2));
        r.state.firstMove = n % 40 == 0 ? -1 : 0;
        r.player = static_cast<std::int16_t>(pick(0, 1));
        r.advice = pick(0, 3) == 0 ? 255 : 0;
        r.skill = static_cast<std::int16_t>(skill);
        r.personality = static_cast<std::int16_t>(pick(1, 3));
        r.decidingSide = static_cast<std::int16_t>(pick(0, 1));
        r.playType = pick(0, 4) == 0 ? play::_matchPlay : play::_moneyGame;
        r.ownScore = pick(0, 4);
        r.otherScore = pick(0, 4);
        r.noBackgammons = pick(0, 3) == 0 ? kTrue : kFalse;
        r.jacoby = pick(0, 3) == 0 ? kTrue : kFalse;
        r.fiveMen = pick(0, 9) == 0 ? kTrue : kFalse;
        r.bookDraw = static_cast<std::int16_t>(pick(1, 4));
        list.push_back(r);
    }
    return list;
}

class RequestIndependence : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        bgtest::resetAllRecords();
        services::hooks().showInformationMessage = [](std::string_view) {};
        services::hooks().showStatusMessage = [](std::string_view, bool) {};
    }
    void TearDown() override { bgtest::resetAllRecords(); }
};

// Each request asked once after a full reset, then again in a shuffled run of them all, each time after
// one to three other requests (the other side's move, a hint, a winner projection) on other positions.
TEST_P(RequestIndependence, EveryAnswerIsTheSameAfterAResetAndAfterOtherRequests)
{
    const int skill = GetParam();
    std::mt19937 rng(static_cast<std::uint32_t>(9100 + skill));
    const std::vector<Request> requests = requestsOf(skill, 1000, rng);

    std::vector<Answer> fresh;
    for (const Request& r : requests) {
        bgtest::resetCoreRecords();
        services::hooks().showStatusMessage = [](std::string_view, bool) {};
        ask(r);
        fresh.push_back(answerOf(r));
    }

    std::vector<std::size_t> order(requests.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::shuffle(order.begin(), order.end(), rng);
    int differing = 0;
    for (std::size_t i : order) {
        const int others = std::uniform_int_distribution<int>(1, 3)(rng);
        for (int k = 0; k < others; ++k) {
            Request other = requests[std::uniform_int_distribution<std::size_t>(0, requests.size() - 1)(rng)];
            other.skill = static_cast<std::int16_t>(std::uniform_int_distribution<int>(1, 5)(rng));
            if (k == 0 && std::uniform_int_distribution<int>(0, 3)(rng) == 0) {
                other.action = engine::_engineProjectWinner;
                other.advice = 255;
            }
            // The same position with another roll, as the games of a rollout ask one after another.
            if (k == others - 1 && std::uniform_int_distribution<int>(0, 2)(rng) == 0) {
                other = requests[i];
                other.action = engine::_engineMove;
                other.state.die1 = static_cast<std::int16_t>(std::uniform_int_distribution<int>(1, 6)(rng));
                other.state.die2 = static_cast<std::int16_t>(std::uniform_int_distribution<int>(1, 6)(rng));
            }
            ask(other);
        }
        ask(requests[i]);
        const std::string diff = difference(fresh[i], answerOf(requests[i]));
        if (!diff.empty() && ++differing <= 5) ADD_FAILURE() << describe(requests[i]) << ":" << diff;
    }
    EXPECT_EQ(differing, 0) << "answers that depended on the requests before them";
}

// A mover far behind in the race, on the bar against an opponent with five men left: it goes for the
// hit because of its own race standing, first request or not.
TEST_F(RequestIndependence, TheRaceStandingThatSendsTheMoverForHitsIsThatOfItsOwnPosition)
{
    // As the mover sees it, its men positive: the bar, 7 men on 7, 2 on 13, 1 on 15, 2 on 19, 2 on 24;
    // the opponent's blot on 16 and 4 men on 18.
    const int seen[26] = {1, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0, 0, 0, 2, 0, 1, -1, 0, -4, 2, 0, 0, 0, 0, 2, 0};
    Request trailing;
    for (int i = 0; i <= 25; ++i) trailing.board[i] = static_cast<std::int16_t>(-seen[i]);
    trailing.state.cubeValue = 1;
    trailing.state.cubeOwner = 2;
    trailing.state.die1 = 3;
    trailing.state.die2 = 4;
    Request level = trailing;   // the starting position: level in the race
    level.board = bgtest::toBoard(bgtest::startPosition());
    level.advice = 255;

    auto play = [] {
        std::string text;
        for (int k = 1; k <= bestMoves[0].diceUsed; ++k) {
            const BestMoveStepRec& step = bestMoves[0].steps[k];
            text += std::to_string(step.fromPoint) + "/" + std::to_string(step.toPoint) + (step.hit ? "* " : " ");
        }
        return text;
    };
    ask(trailing);
    EXPECT_EQ(play(), "25/21 19/16* ") << "asked first";
    ask(level);
    ask(trailing);
    EXPECT_EQ(play(), "25/21 19/16* ") << "asked after a level position";
    ask(trailing);
    EXPECT_EQ(play(), "25/21 19/16* ") << "asked again";
}

INSTANTIATE_TEST_SUITE_P(Skills, RequestIndependence, ::testing::Values(1, 2, 3, 4, 5),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Skill" + std::to_string(info.param);
                         });

} // namespace
