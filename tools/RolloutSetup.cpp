/*
 * Collects the settings of a position rollout in a dialog and, once they are confirmed, brings the
 * game to the position in question and starts the run. The dialog is built empty, filled from
 * gRolloutSetup, gRollout and the rules in force, and read back on OK. Confirmation then branches
 * on the type: three types go straight to startRollout, while a best-move rollout only arms itself
 * and waits for the user's move on the board. The window has to be read before it closes, and the
 * take-backs made here have to come before startRollout saves the game.
 */
#include "tools/RolloutSetup.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "files/SavedGame.h"
#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/MatchState.h"
#include "model/ProgramConstants.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "platform/core/NumberText.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Drawing.h"
#include "platform/gui/ModalDialog.h"
#include "platform/gui/Windows.h"
#include "tools/RolloutRecords.h"
#include "tools/RolloutRun.h"
#include "tools/ToolHooks.h"
#include "tools/ToolWindows.h"

namespace {

constexpr int kWindow = rollout::_rolloutSetupWindow;
constexpr int kTakeBackCubeButton = 5;

void buildSetupWindow()
{
    using namespace platform;
    createWindow(kWindow, WindowClass::movableModal, "Position Rollout", platform::Extent(420, 330));
    createStaticText(kWindow, 20, platform::Box(20, 14, 160, 18), "Games to roll out:");
    createEditField(kWindow, rollout::_setupGamesField, platform::Box(190, 12, 80, 22), "");
    createRadioGroup(kWindow, rollout::_setupTypeGroup, platform::Box(20, 44, 380, 96));
    // The group's value is stored unchanged as the rollout type, so the order of these titles has
    // to agree with the type constants. The rows start at 48, 70, 92 and 114; the last ends at
    // 134, inside the group box that ends at 140.
    const char* titles[] = {"Which move is best?", "Accept a double?", "Should you double?", "Which player is ahead?"};
    for (int i = 0; i < 4; ++i)
        addRadioButton(kWindow, rollout::_setupTypeGroup, 40 + i, platform::Box(30, 48 + 22 * i, 360, 20), titles[i]);
    createCheckBox(kWindow, rollout::_setupShowGamesBox, platform::Box(20, 146, 300, 20), "Show the games on the board");
    createCheckBox(kWindow, rollout::_setupJacobyBox, platform::Box(20, 168, 300, 20), "Jacoby rule");
    createCheckBox(kWindow, rollout::_setupBackgammonsBox, platform::Box(20, 190, 300, 20), "Backgammons count");
    createStaticText(kWindow, 21, platform::Box(20, 218, 240, 18), "Games before highs and lows count:");
    createEditField(kWindow, rollout::_setupMinGamesField, platform::Box(270, 216, 80, 22), "");
    createStaticText(kWindow, 22, platform::Box(20, 246, 80, 18), "Comment:");
    createEditField(kWindow, rollout::_setupCommentField, platform::Box(100, 244, 300, 22), "");
    createPushButton(kWindow, rollout::_setupHelpButton, platform::Box(20, 290, 70, 20), "Help");
    createPushButton(kWindow, rollout::_setupCancel, platform::Box(220, 290, 80, 20), "Cancel");
    createPushButton(kWindow, rollout::_setupOk, platform::Box(315, 290, 80, 20), "OK");
    setDefaultButton(kWindow, rollout::_setupOk);
}

// The value of a field's text as a whole number, held at the ends of the field's range rather than
// wrapping; text that is not a number reads as 0.
double fieldNumber(int id, double highest)
{
    const std::string text = platform::getControlText(kWindow, id);
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // strtod leaves end at the start when it finds no number. A number followed by other text
    // still counts, so "12abc" gives 12.
    if (end == text.c_str() || std::isnan(value)) return 0.0;
    // The fraction is dropped before the clamp: "500.9" gives 500, "-3" gives 0, and "1e12" in the
    // games field gives 2147483647.
    return std::clamp(std::trunc(value), 0.0, highest);
}

// Always returns true, so a caller can show the message and report the refusal in one return
// statement. The set-up window is already closed by then, and the menus it disabled have to be
// opened again here.
bool refuse(std::string_view text)
{
    showInformationMessage(text);
    if (auto& h = tools::toolHooks().enableMenus) h();
    if (auto& h = tools::toolHooks().updateBoardCursor) h();
    return true;
}

// saveGame is given no name: the file is chosen through gSaveFileName, which therefore has to be
// set first.
void saveRestoreGame()
{
    gSaveFileName = gRolloutRestoreName;
    saveGame(kFalse, kFalse, kFalse);
}

} // namespace

void openRolloutSetupDialog()
{
    if (platform::frontWindow() != platform::windownum::board) return;
    if (platform::windowExists(kWindow)) platform::closeWindow(kWindow);
    buildSetupWindow();
    platform::showWindow(kWindow);
    platform::selectWindow(kWindow);
    fillRolloutSetupDialog();
    // The menus stay disabled past the closing of the window on OK. A refusal or the end of the
    // run opens them again, as does a best-move set-up that hands the board back to the user.
    services::disableMenus();
    if (auto& h = tools::toolHooks().setPreviousDialog) h(1);
    services::setActiveDialog(kWindow);
    platform::setProgramCursor(QCursor(Qt::ArrowCursor));
}

void fillRolloutSetupDialog()
{
    // A count of 0 stands for "not set", so a field left empty or unreadable shows the default the
    // next time the window opens.
    if (gRolloutSetup.games == 0) gRolloutSetup.games = rollout::_defaultGames;
    if (gRolloutSetup.minGames == 0) gRolloutSetup.minGames = rollout::_defaultMinGames;
    platform::setControlText(kWindow, rollout::_setupGamesField, platform::numToString(gRolloutSetup.games));
    platform::setControlText(kWindow, rollout::_setupMinGamesField, platform::numToString(gRolloutSetup.minGames));
    platform::setControlText(kWindow, rollout::_setupCommentField, gRollout.comment.view());
    platform::setControlValue(kWindow, rollout::_setupShowGamesBox, isSet(gRolloutSetup.showGames) ? 1 : 0);
    // Both rule boxes start from the game's own rules, not from the last set-up. The backgammon
    // box is the inverse of its rule flag.
    platform::setControlValue(kWindow, rollout::_setupJacobyBox, isSet(gRules.jacobyRule) ? 1 : 0);
    platform::setControlValue(kWindow, rollout::_setupBackgammonsBox, isSet(gRules.noBackgammons) ? 0 : 1);
    // The preset follows the position: dice showing suggest the best-move question, and a double
    // offered on the previous turn suggests accepting it. At turn 7 without dice, record 6 is
    // examined; the test for turn 0 keeps the index from becoming -1. The last type used matters
    // only after these, and only for "Which player is ahead?".
    int preset = rollout::_rolloutShouldDouble;
    if (isSet(gGame.diceShowing)) preset = rollout::_rolloutBestMove;
    else if (gGame.turnIndex > 0 && isSet(gTurns[gGame.turnIndex - 1].doubleOffered))
        preset = rollout::_rolloutAcceptDouble;
    else if (gRolloutSetup.type == rollout::_rolloutWhoIsAhead) preset = rollout::_rolloutWhoIsAhead;
    platform::setControlValue(kWindow, rollout::_setupTypeGroup, preset);
}

void readRolloutSetupDialog()
{
    clearRolloutTallies();
    // The upper bounds here and on the next line are the largest values of the target types, so
    // neither cast can overflow.
    gRolloutSetup.games = static_cast<std::int32_t>(fieldNumber(rollout::_setupGamesField, 2147483647.0));
    gRolloutSetup.minGames = static_cast<std::int16_t>(fieldNumber(rollout::_setupMinGamesField, 32767.0));
    gRollout.comment = platform::getControlText(kWindow, rollout::_setupCommentField);
    gRolloutSetup.showGames = toFlag(platform::getControlValue(kWindow, rollout::_setupShowGamesBox) != 0);
    gRolloutSetup.jacoby = toFlag(platform::getControlValue(kWindow, rollout::_setupJacobyBox) != 0);
    gRolloutSetup.backgammons = toFlag(platform::getControlValue(kWindow, rollout::_setupBackgammonsBox) != 0);
    gRolloutSetup.type = static_cast<std::int16_t>(platform::getControlValue(kWindow, rollout::_setupTypeGroup));
}

bool openRolloutBestMoveDialog()
{
    constexpr int notice = rollout::_rolloutBestMoveWindow;
    // When another window is in front the notice is skipped and the answer counts as OK, so the
    // caller still arms the rollout.
    if (platform::frontWindow() != platform::windownum::board) return true;
    platform::createWindow(notice, platform::WindowClass::applicationModal, "Which move is best?", platform::Extent(400, 130));
    platform::createStaticText(notice, 3, platform::Box(20, 14, 360, 60),
                               "Play the move you want rolled out on the board, then press Done.");
    platform::createPushButton(notice, 2, platform::Box(190, 95, 90, 20), "Cancel");
    platform::createPushButton(notice, 1, platform::Box(295, 95, 90, 20), "OK");
    platform::setDefaultButton(notice, 1);
    platform::showWindow(notice);
    const bool ok = platform::runModalDialog(notice) == 255;
    platform::closeWindow(notice);
    services::setActiveDialog(1);
    if (auto& h = tools::toolHooks().setPreviousDialog) h(0);
    platform::setProgramCursor(QCursor(Qt::ArrowCursor));
    return ok;
}

bool confirmRolloutSetup()
{
    // A set-up confirmed while a best-move rollout waits for its move takes that one's place.
    cancelBestMoveRollout();
    auto& h = tools::toolHooks();
    // Men already moved with the dice showing go back first, so the question starts from the whole
    // roll. With two moves made, the hook runs twice.
    if (isSet(gGame.diceShowing) && h.takeBackOneMove) {
        // Each take-back lowers the count; the bound guards a hook that takes nothing back.
        for (int guard = 0; gTurns[gGame.turnIndex].movesMade > 0 && guard < 8; ++guard) h.takeBackOneMove();
    }
    switch (gRolloutSetup.type) {
    case rollout::_rolloutBestMove:
        if (!isSet(gGame.diceShowing)) return refuse("You haven't rolled the dice yet");
        // startRollout skips this save for a best-move rollout, so it happens here, before the
        // user moves. The snapshot also holds the dice and board that bestMoveRolloutMayStart
        // later compares with the roll being played.
        saveBeforeRollout();
        saveRestoreGame();
        // Cancelled, nothing was forced and the kind of play never changed; set up, the user plays the
        // move on the board. Either way the board and every menu are the user's again.
        if (openRolloutBestMoveDialog()) {
            // This has to follow saveBeforeRollout, which records the kind of play that
            // cancelBestMoveRollout puts back.
            gPlayType = play::_rolloutPlay;
            gBestMoveRolloutPending = kTrue;
        }
        if (h.enableMenus) h.enableMenus();
        if (h.updateBoardCursor) h.updateBoardCursor();
        return false;
    case rollout::_rolloutAcceptDouble:
        if (gGame.moveIndex < 2) return refuse("Nothing has happended yet");
        // Two humans keep their game as it stands: the rollout takes the double's turn back on its own copy.
        if (!isSet(gGame.twoHumans)) {
            // Against the computer the real game itself goes back, in the reverse order of play:
            // roll, cube, then turn. startRollout saves it afterwards, so the game resumes from
            // before the double.
            if (isSet(gGame.diceShowing) && h.undoRoll) h.undoRoll();
            if (h.isButtonShown && h.isButtonShown(kTakeBackCubeButton) && h.takeBackCube) h.takeBackCube();
            if (h.takeBackTurn) h.takeBackTurn(kTrue);
            // The doubler rolls afresh after the rollout, and that roll counts as the game's own.
            forgetTurnRoll(gTurns[gGame.turnIndex]);
            // Side 1 is the computer, the doubler here. When the rollout is released,
            // continueRolloutPlay sees a side other than 0 and posts the computer's turn.
            gGame.sideToMove = 1;
        }
        saveRestoreGame();
        startRollout();
        return false;
    case rollout::_rolloutShouldDouble:
        // Only the opponent's ownership refuses: if side 0 asks, owner 1 is turned away and any
        // other value passes.
        if (gCube.owner == 1 - rolloutAskingSide(gGame)) return refuse("You can't double. Your opponent owns the cube");
        // Doubling is decided before rolling, so a roll on the board is undone. This happens
        // before the save, so the real game also comes back without that roll.
        if (isSet(gGame.diceShowing) && h.undoRoll) h.undoRoll();
        if (h.isButtonShown && h.isButtonShown(kTakeBackCubeButton) && h.takeBackCube) h.takeBackCube();
        saveRestoreGame();
        startRollout();
        return false;
    // Nothing more is undone: dice that show stay part of the position, and startRollout forgets
    // only the rolls of later turns.
    case rollout::_rolloutWhoIsAhead:
        saveRestoreGame();
        startRollout();
        return false;
    default:
        showStatusMessage("something is wrong with rollout type", true);
        return false;
    }
}

// The fields live in the window's controls, so they are read before it closes. Confirmation comes
// last because it may open the notice, which needs the board in front.
bool okRolloutSetup()
{
    readRolloutSetupDialog();
    platform::closeWindow(kWindow);
    services::setActiveDialog(1);
    return confirmRolloutSetup();
}

bool handleRolloutSetupCommand(int item)
{
    switch (item) {
    case rollout::_setupOk:
        // The result is dropped because a refused set-up has still been handled.
        okRolloutSetup();
        return true;
    case rollout::_setupCancel:
        closeToolWindow(kWindow);
        return true;
    case rollout::_setupHelpButton:
        if (auto& h = tools::toolHooks().largeMessageDone) {
            h("Position Rollout Help",
              "Select at least 500 games to get a good answer.\r\rIf the results are close after 500 rollouts, it is "
              "recommended that you input a larger number then do another rollout.\r\rRead Rollout Position Help "
              "in the English Information folder in the game folder.");
        }
        return true;
    default:
        return false;
    }
}
