/*
 * Drives the running program through simulated input and tests its state after the steps.
 * playUntil repeats act, which looks at the front window and the game state, picks one response
 * and sends it through click, key, boardClick or moveMen. These end in check, which gathers the
 * faults of the invariant functions into one failure. Failures do not unwind the callers, so the
 * loops ask HasFailure before going on. The counters steps and ways and the generator choices
 * carry over from one action to the next.
 */
#include "tests/acceptance/AcceptanceFixture.h"

#include <algorithm>

#include "board/BoardGeometry.h"
#include "engine/EngineRecords.h"
#include "flow/ButtonCode.h"
#include "flow/FlowRecords.h"
#include "model/Dice.h"
#include "model/EndOfGame.h"
#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/Players.h"
#include "model/RunFlags.h"
#include "platform/core/Random.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Windows.h"

#include <QKeySequence>
#include <QTest>

namespace acceptance {

namespace {

// Compares with gMustUsePips rather than looking for unused dice. Fifteen men on point 26 end the
// roll whatever the pips say.
bool rollPlayedOut() { return gPipsMovedThisTurn >= gMustUsePips || gPoints[26].count == 15; }

// The pictures of a stale board outlive the run, which takes its scratch folders away: a folder for each
// failing step of the test, whose earlier runs' pictures go at its first.
std::string failurePictureFolder(int step)
{
    static std::string emptied;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    // Parameterised test names contain slashes, which would otherwise split the name into nested
    // folders.
    std::replace(name.begin(), name.end(), '/', '-');
    name = "acceptance/" + name;
    if (emptied != name) bgtest::makeKeptFolder(name);
    emptied = name;
    return bgtest::makeKeptFolder(name + "/step-" + std::to_string(step));
}

bool shownOnBoard(int id) { return platform::isControlShown(kBoard, id) && platform::isControlEnabled(kBoard, id); }

} // namespace

void AcceptanceTest::SetUp()
{
    ProgramTest::SetUp();
    clickThroughSplash = true;
}

void AcceptanceTest::TearDown()
{
    ProgramTest::TearDown();
}

void AcceptanceTest::startAs(const std::vector<std::string>& preferences, std::uint32_t seed)
{
    startAsUsual(preferences);
    // The dice from here on, and the user's choices, follow the scenario's seed.
    platform::seedRandom(seed);
    fillDicePool();
    // The person's choices have their own generator, so drawing one does not shift the sequence
    // the dice come from.
    choices.seed(seed);
    check("start-up");
}

// A failed assertion returns from this function only, so a caller that goes on must look at
// HasFailure itself.
void AcceptanceTest::shareTheBoardWith(const std::string& name)
{
    constexpr int kTwoHumansItem = 9, kSecondName = 12;
    choose(kGameMenu, kTwoHumansItem);
    ASSERT_EQ(front(), kTwoHumans);
    typeInto(kTwoHumans, kSecondName, name);
    confirm();
    ASSERT_TRUE(isSet(gGame.twoHumans));
    ASSERT_EQ(gPlayers[1].kind, players::_human);
}

// Runs the whole set of checks before reporting, so one failure message shows everything wrong
// after the step. The step number is raised first because it also names the picture folder.
void AcceptanceTest::check(const std::string& step)
{
    ++steps;
    std::vector<std::string> faults;
    const auto add = [&faults](std::vector<std::string> more) {
        faults.insert(faults.end(), more.begin(), more.end());
    };
    add(menFaults());
    add(recordFaults());
    // Asked first without a folder and again with one only when there are faults, so a step with a
    // correct picture creates no folder.
    add(pictureFaults().empty() ? std::vector<std::string>{} : pictureFaults(failurePictureFolder(steps)));
    add(colourFaults());
    add(buttonFaults());
    add(controlRowFaults());
    add(drawerFaults());
    add(boardMarkFaults());
    add(layoutFaults());
    add(pipsFaults());
    add(frontWindowTextFaults(watch));
    add(statusFaults(watch));
    add(waitingFaults());
    add(focusFaults());
    add(turnFaults());
    if (faults.empty()) return;
    std::string text;
    for (const std::string& f : faults) text += "\n  " + f;
    ADD_FAILURE() << "after step " << steps << " (" << step << "), turn " << gGame.turnIndex << ":" << text;
}

// Settles before checking, so the checks see the program's answer to the input and not a state
// halfway through it.
void AcceptanceTest::stepDone(const std::string& step)
{
    settle();
    check(step);
}

void AcceptanceTest::click(int window, int id)
{
    QWidget* w = platform::controlWidget(window, id);
    ASSERT_NE(w, nullptr) << "control " << id << " of window " << window;
    // Tested before the click so that a hidden or disabled control fails here by number.
    ASSERT_TRUE(w->isVisible() && w->isEnabled()) << "control " << id << " of window " << window << " cannot be clicked";
    clickControl(window, id);
    check("click on control " + std::to_string(id) + " of window " + std::to_string(window));
}

void AcceptanceTest::choose(int menu, int item)
{
    chooseMenuItem(menu, item);
    check("menu " + std::to_string(menu) + " item " + std::to_string(item));
}

void AcceptanceTest::key(Qt::Key k, Qt::KeyboardModifiers mods)
{
    // With no front window the key goes to the board.
    QWidget* target = platform::windowContent(front() > 0 ? front() : kBoard);
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, k, mods);
    stepDone("key " + QKeySequence(static_cast<int>(k) | static_cast<int>(mods)).toString().toStdString());
}

// Prefers the widget with the focus and falls back to the front window's content. It settles but
// runs no checks; they come with the next step that makes them.
void AcceptanceTest::typeText(const std::string& text)
{
    QWidget* target = QApplication::focusWidget();
    if (!target) target = platform::windowContent(front());
    ASSERT_NE(target, nullptr);
    QTest::keyClicks(target, QString::fromStdString(text));
    settle();
}

void AcceptanceTest::boardClick(boardinput::Point at)
{
    player.plainClick(at);
    stepDone("a click on the board at " + std::to_string(at.x) + "," + std::to_string(at.y));
}

bool AcceptanceTest::humanMoving()
{
    return front() == kBoard && gPlayers[gGame.sideToMove].kind == players::_human && isSet(gGame.diceShowing) &&
           !isSet(gGame.gameOver) && !rollPlayedOut() && !isSet(gClickToContinue);
}

bool AcceptanceTest::humanToRoll()
{
    return front() == kBoard && gPlayers[gGame.sideToMove].kind == players::_human && !isSet(gGame.diceShowing) &&
           !isSet(gGame.gameOver) && shownOnBoard(kRoll);
}

int AcceptanceTest::chosenRank()
{
    int held = 0;
    while (held < 7 && holdsPlay(bestMovesDisplay[held])) ++held;
    if (held <= 1) return 0;
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    if (chance(choices) >= habits.wanderings) return 0;
    return std::uniform_int_distribution<int>(0, held - 1)(choices);
}

// Follows a listed play step by step, comparing the board after each with what the step should
// give. When there is no plan, or it has been dropped or used up, any click that moves a man will
// do, until the turn passes on.
void AcceptanceTest::moveMen(int rank)
{
    using namespace boardinput;
    const int side = gGame.sideToMove;
    const int turn = gGame.turnIndex;
    const int method = habits.method;
    std::vector<Step> rest;
    // The plan is taken only at the start of a turn, because the steps of a listed play begin from
    // the position before any man has moved.
    if (gTurns[turn].diceMovesUsed == 0) rest = stepsOf(bestMovesDisplay[rank >= 0 ? rank : chosenRank()], side);
    bool followingPlan = !rest.empty();
    const auto sameTurn = [&] { return gGame.turnIndex == turn && gGame.sideToMove == side && humanMoving(); };
    // The limit of 40 attempts stops a turn that never completes; the assertion after the loop
    // then reports it.
    for (int attempt = 0; attempt < 40 && sameTurn(); ++attempt) {
        const Snapshot before = snapshot();
        if (followingPlan && !rest.empty()) {
            // Two outcomes are predicted from the same snapshot: next has only the first remaining
            // step applied, whole has them all.
            Snapshot next = before;
            applyStep(next, side, rest.front().from, rest.front().to);
            Snapshot whole = before;
            for (const Step& s : rest) applyStep(whole, side, s.from, s.to);
            player.makeStep(method, side, rest);
            const Snapshot after = snapshot();
            const std::string step = "method " + std::to_string(method) + ", " + std::to_string(rest.front().from) +
                                     "/" + std::to_string(rest.front().to);
            // Tested in this order because with one step left next and whole are equal, and
            // erasing that step empties the plan just as well.
            if (after == next) {
                rest.erase(rest.begin());
            } else if (rest.size() == 1 && !sameTurn()) {
                rest.clear();   // the last step ended the turn, and two humans' board turned for the other
            } else if (after == whole) {
                rest.clear();   // Command took the man the whole way at once
            } else {
                // The methods that leave the choice of man or die to the rules may play another legal play.
                ASSERT_GE(method, 4) << "the mouse did not make the step " << step << ":" << describe(before)
                                     << " ->" << describe(after) << "; dice " << gDice[0].value << "-" << gDice[1].value
                                     << (isSet(gDice[0].used) ? " (first used)" : "") << (isSet(gDice[1].used) ? " (second used)" : "")
                                     << ", status \"" << statusLine() << "\"";
                followingPlan = false;
            }
            stepDone(step);
            if (::testing::Test::HasFailure()) return;
            // A changed board starts a new attempt with a fresh snapshot. An unchanged one falls
            // through to a click that moves any man, so the attempt still makes progress.
            if (after != before) continue;
        }
        if (!sameTurn()) break;
        const bool moved = player.anyMovingClick(method, side);
        stepDone("a click that moves some man");
        ASSERT_TRUE(moved) << "no click moves a man:" << describe(snapshot());
        if (::testing::Test::HasFailure()) return;
    }
    ASSERT_FALSE(sameTurn()) << "the move did not complete:" << describe(snapshot());
}

// Performs at most one action, though moving the men may take the whole roll. The order of the
// tests matters: questions in front come before the board, and a pending click to continue before
// rolling, where the Double button might be used instead. A window not listed here fails the test.
bool AcceptanceTest::act()
{
    if (::testing::Test::HasFailure()) return false;
    switch (front()) {
    case kEndOfGame: return false;
    case kDoubleOffered: click(kDoubleOffered, habits.answerDouble()); return true;
    case kResignationOffered: click(kResignationOffered, habits.answerResignation()); return true;
    case kSwapDice: click(kSwapDice, 2); return true;
    case kBoard: break;
    default:
        ADD_FAILURE() << "window " << front() << " \"" << platform::windowTitle(front()) << "\" waits for an answer";
        return false;
    }
    if (isSet(gClickToContinue) && shownOnBoard(kRoll)) {
        click(kBoard, kRoll);
        return true;
    }
    if (humanToRoll()) {
        if (shownOnBoard(kDouble) && habits.doubles()) {
            click(kBoard, kDouble);
            return true;
        }
        // The counter cycles through the ways of rolling; rollWays must not be 0. With 1 only the
        // Roll button is used, with 2 the space key joins it, and with 3 the board click as well.
        switch (ways++ % habits.rollWays) {
        case 0: click(kBoard, kRoll); break;
        case 1: key(Qt::Key_Space); break;
        default: boardClick(boardinput::pressPointOf(gPlayingAreaRect)); break;
        }
        return true;
    }
    if (shownOnBoard(kDone)) {
        if (ways++ % 2 == 0) click(kBoard, kDone);
        else key(Qt::Key_Space);
        return true;
    }
    if (humanMoving()) {
        moveMen();
        return !::testing::Test::HasFailure();
    }
    return false;
}

// Tests done before each action, so a condition that already holds costs no step. When act has
// nothing to do, the checks run once more to say why, and done decides the result, which lets a
// finished game count as success.
bool AcceptanceTest::playUntil(const std::function<bool()>& done, int maxSteps)
{
    for (int k = 0; k < maxSteps; ++k) {
        if (done()) return true;
        if (!act()) {
            if (!::testing::Test::HasFailure()) check("waiting");
            return done();
        }
    }
    ADD_FAILURE() << "the scenario did not reach its end in " << maxSteps << " steps";
    return false;
}

// Running out of steps only returns false here, without recording a failure as playUntil does, so
// the caller must test the result.
bool AcceptanceTest::playUntilHumanMoves(int maxSteps)
{
    for (int k = 0; k < maxSteps; ++k) {
        if (humanMoving()) return true;
        if (!act()) return false;
    }
    return false;
}

} // namespace acceptance
