// The whole program played as a person plays it: started as main starts it, then driven only by mouse
// presses on the board where its men are drawn, clicks on buttons by their control ids, menu choices
// and keys. The computer plays as in the program. After every step the fixture checks what must hold in
// every state of the program (Invariants.h) and fails at the first step that breaks it.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "tests/acceptance/Invariants.h"
#include "tests/support/BoardInput.h"
// Last: it brings in Qt.
#include "tests/support/ProgramFixture.h"

namespace acceptance {

// Window numbers the scenarios meet.
inline constexpr int kBoard = 1;
inline constexpr int kDrawer = 6;
inline constexpr int kPreferences = 222;
inline constexpr int kSetupWindow = 223;
inline constexpr int kEndOfGame = 227;
inline constexpr int kNames = 229;
inline constexpr int kSuggestions = 233;
inline constexpr int kDoubleOffered = 234;
inline constexpr int kConcede = 235;
inline constexpr int kConcedeHowMuch = 236;
inline constexpr int kSwapDice = 245;
inline constexpr int kResignationOffered = 246;
inline constexpr int kTwoHumans = 247;
inline constexpr int kQuestion = 249;
inline constexpr int kNewMatch = 254;
inline constexpr int kComment = 255;
inline constexpr int kRolloutProgress = 256;
inline constexpr int kRolloutSetup = 257;

// Menus by id, as the menu files number them.
inline constexpr int kFileMenu = 1;
inline constexpr int kEditMenu = 2;
inline constexpr int kGameMenu = 3;
inline constexpr int kBoardMenu = 4;
inline constexpr int kStatsMenu = 5;
inline constexpr int kHelpMenu = 6;

// Board controls by id.
inline constexpr int kRoll = 3;
inline constexpr int kTakeBackMove = 4;
inline constexpr int kTakeBackCube = 5;
inline constexpr int kUndoRoll = 6;
inline constexpr int kDouble = 8;
inline constexpr int kSuggestionsButton = 10;
inline constexpr int kInfo = 13;
inline constexpr int kDone = 14;
inline constexpr int kDrawerReplay = 17;
inline constexpr int kDrawerPipCount = 18;
inline constexpr int kDrawerRollsLeft = 19;
inline constexpr int kDrawerClose = 22;

// How the person plays: the move method, when to double, how to answer the windows that ask.
struct Habits {
    int method = 2;
    // Asked before each roll while the Double button is offered.
    std::function<bool()> doubles = [] { return false; };
    // The computer doubles: 1 take, 16 beaver, 2 pass.
    std::function<int()> answerDouble = [] { return 1; };
    // The computer offers to resign: 1 accept, 2 decline.
    std::function<int()> answerResignation = [] { return 2; };
    // How often the best play is not the one chosen: 0 always the best, 1 any legal play alike.
    double wanderings = 0.5;
    // How the dice are rolled, by turns: the Roll button, the space key, a click on the board.
    int rollWays = 3;
};

class AcceptanceTest : public bgtest::ProgramTest {
protected:
    Habits habits;
    boardinput::Player player;
    std::mt19937 choices{1};
    Watch watch;
    int steps = 0;
    int ways = 0;   // turns the ways of rolling and of ending a move

    void SetUp() override;
    void TearDown() override;

    // A returning user's program (startAsUsual) with these preference lines, the dice and the human's
    // choices seeded.
    void startAs(const std::vector<std::string>& preferences, std::uint32_t seed);

    // Game > Two Humans Play, the second player's name typed and the window confirmed by Return.
    void shareTheBoardWith(const std::string& name);

    // The fixture's checks after a step of the user's; fails the test at the first that breaks.
    void check(const std::string& step);
    // The user's step, the program's answer to it, then the checks.
    void stepDone(const std::string& step);

    // One thing the user does next in the game as it stands, as Habits say; false when the game is over
    // or nothing can be done (the checks say why).
    bool act();
    // Plays on until `done` holds; false when it never did within the steps.
    bool playUntil(const std::function<bool()>& done, int maxSteps = 3000);
    bool playToEndOfGame(int maxSteps = 3000) { return playUntil([] { return endOfGameShown(); }, maxSteps); }
    // Only as far as the human's roll is on the board and the first man may be moved.
    bool playUntilHumanMoves(int maxSteps = 600);

    // The human's current roll made through the mouse: the play chosen among the legal ones, or the one
    // the engine lists at `rank`.
    void moveMen(int rank = -1);
    int chosenRank();

    // Input the user gives.
    void click(int window, int id);
    void choose(int menu, int item);
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier);
    void typeText(const std::string& text);
    // Return or Escape to the window in front, as the dialogs take them.
    void confirm() { key(Qt::Key_Return); }
    void dismiss() { key(Qt::Key_Escape); }
    void boardClick(boardinput::Point at);

    static bool endOfGameShown() { return platform::windowExists(kEndOfGame) && platform::isWindowVisible(kEndOfGame); }
    static bool humanMoving();
    static bool humanToRoll();
    static int front() { return platform::frontWindow(); }
};

} // namespace acceptance
