/*
 * Builds the dialogs that interrupt play and acts on their answers. Each opening function records
 * the active dialog, sizes its window from measured text, creates the controls and sets the live
 * flags of buttons 1 and 2. A matching branch function later receives the id of the control used,
 * closes the dialog and passes the decision on through the hooks. The resignation path runs from
 * the level selection to the offer window, with the chosen level kept in the game record. The
 * question dialog instead remembers a question id, and that id decides what yes and no do.
 */
#include "dialogs/GameDialogs.h"

#include <algorithm>

#include "dialogs/DialogBranches.h"
#include "dialogs/DialogFrame.h"
#include "dialogs/DialogHooks.h"
#include "files/SavedGame.h"
#include "flow/FlowRecords.h"
#include "model/GameRecord.h"
#include "model/GameResult.h"
#include "model/GameState.h"
#include "model/MatchPlay.h"
#include "model/MatchState.h"
#include "model/Players.h"
#include "model/ProgramConstants.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "platform/core/NumberText.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Windows.h"
#include "shell/UpdateCheck.h"
#include "speech/SpeechRecognition.h"

std::int16_t gQuestionId = 0;

namespace {

const platform::TextStyle kCentred14{0, 14, false, platform::Justification::centre};
constexpr int _resignationDeclinedMessage = 128;

int widerOf(int a, int b, int size) { return std::max(dlg::textWidthAt(dlg::msg(a), size), dlg::textWidthAt(dlg::msg(b), size)); }

// Take/resign/yes on the right of the centre line, pass/cancel/no on its left.
void answerButtons(int window, int windowWidth, int windowHeight, int acceptMessage, int declineMessage,
                   int buttonWidth)
{
    // The two buttons keep a 50 pixel gap around the centre line. In a window 260 wide with
    // buttons of 80, the declining one spans 25 to 105 and the accepting one 155 to 235.
    const int top = windowHeight - 30;
    platform::createPushButton(window, 2, platform::Box(windowWidth / 2 - 25 - buttonWidth, top, buttonWidth, 20),
                               dlg::msg(declineMessage));
    platform::createPushButton(window, 1, platform::Box(windowWidth / 2 + 25, top, buttonWidth, 20), dlg::msg(acceptMessage));
    platform::setDefaultButton(window, 1);
}

void centredButton(int window, int id, int message, int windowWidth, int top, int extra, int size, int height)
{
    // The measuring size should match the size the label is drawn in; extra is the total padding,
    // shared by both sides.
    const int width = dlg::textWidthAt(dlg::msg(message), size) + extra;
    platform::createPushButton(window, id, platform::Box((windowWidth - width) / 2, top, width, height), dlg::msg(message));
}

std::string pointsTail(int points)
{
    // Picks the wording by count: 1 point takes message 331, 2 or more take message 89.
    return platform::numToString(points) + " " + std::string(dlg::msg(points > 1 ? 89 : 331));
}

// Kinds 0 to 3 map to messages 84 to 87, so kind 2 gives 86. Clamping keeps an out-of-range kind
// from reaching unrelated messages.
int kindMessage(int kind) { return 84 + std::clamp(kind, 0, 3); }

} // namespace

namespace dlg {

std::string concedeText(int concessionKind, int cubeValue)
{
    // Resigning for nothing would still lose a single game: the computer declines instead.
    if (concessionKind <= 0) return std::string(msg(_resignationDeclinedMessage));
    // The game and the points the result will count, which the rules may make less than the level.
    const int kind = resignedResultKind(concessionKind);
    // The loss is the counted kind times the cube: kind 2 on a cube of 4 ends in "-8" and the
    // plural word.
    return std::string(msg(114)) + " " + std::string(msg(kindMessage(kind))) + " " + std::string(msg(88)) + " -" +
           pointsTail(kind * cubeValue);
}

// Same calculation as the confirmation text, phrased as a question. It has no wording for a
// declined resignation, so a kind of 0 or less is not turned away here.
std::string concessionOfferText(int concessionKind, int cubeValue)
{
    const int kind = resignedResultKind(concessionKind);
    return std::string(msg(202)) + " " + std::string(msg(kindMessage(kind))) + " " + std::string(msg(330)) + " -" +
           pointsTail(kind * cubeValue) + "?";
}

} // namespace dlg

void cubeDoubleDialog(std::string_view text)
{
    constexpr int W = dlg::_cubeDoubleWindow;
    // The previous dialog must be saved before the active one is overwritten, or the window to
    // come back to would be lost.
    gPreviousDialog = gActiveDialog;
    gActiveDialog = W;
    // A beaver is offered only when the rules allow it and the cube is still below its maximum.
    // This choice decides the width and the button row as well.
    const bool beaver = isSet(gRules.beaversAllowed) && gCube.value < gCube.maximum;
    int answerWidth = widerOf(110, 111, 12);
    if (beaver) answerWidth = std::max(answerWidth, dlg::textWidthAt(dlg::msg(176), 12));
    answerWidth += 25;
    const int textWidth = dlg::textWidthAt(text, 14) + 4;
    // The question is never cut off: the window grows to hold it with a margin.
    const int width = std::max(beaver ? 4 * 20 + 3 * answerWidth : 260, textWidth + 40);
    constexpr int height = 150;
    if (!dlg::createDialogWindow(W, dlg::msg(112), width, height)) return;
    centredButton(W, 12, 8, width, 4, 25, 14, 19);
    centredButton(W, 13, 4, width, 31, 25, 14, 19);
    centredButton(W, 14, 118, width, 58, 25, 14, 19);
    platform::createStaticText(W, 10, platform::Box((width - textWidth) / 2, 91, textWidth, 20), text, kCentred14);
    if (beaver) {
        // Three equal buttons share the row with four equal gaps. With buttons of 80 the width is
        // at least 320, giving gaps of 20 and left edges at 20, 120 and 220; a longer question
        // widens the gaps instead of the buttons.
        const int gap = (width - 3 * answerWidth) / 4;
        const int top = height - 30;
        platform::createPushButton(W, 2, platform::Box(gap, top, answerWidth, 20), dlg::msg(111));
        platform::createPushButton(W, 16, platform::Box(answerWidth + 2 * gap, top, answerWidth, 20), dlg::msg(176));
        platform::createPushButton(W, 1, platform::Box(2 * answerWidth + 3 * gap, top, answerWidth, 20), dlg::msg(110));
        platform::setDefaultButton(W, 1);
    } else {
        answerButtons(W, width, height, 110, 111, answerWidth);
    }
    gDialogButtonLive[1] = kTrue;
    gDialogButtonLive[2] = kTrue;
    dlg::finishDialog(W);
    dlg::installDialogModel(srmodel::_complexDialogModel);
}

bool cubeDoubleBranch(int event, int id)
{
    (void)event;
    dialogs::Hooks& h = dialogs::hooks();
    // The spoken Beaver is the button, while the dialog shows it.
    if (id == dlg::_beaverBtn) {
        if (!platform::isControlShown(dlg::_cubeDoubleWindow, 16)) return false;
        id = 16;
    }
    switch (id) {
    case 1:
    case 16:
        // Closing comes before the hook, so a dialog the hook opens is not the one that gets
        // closed.
        closeActiveDialog();
        // The id goes along because both answers accept the double: 1 is a plain take, 16 a
        // beaver.
        dialogs::call(h.humanTakesDouble, id);
        break;
    case 2:
        closeActiveDialog();
        dialogs::call(h.humanDropsDouble);
        break;
    // The three information buttons leave the dialog open, since the double still has to be
    // answered.
    case 12: dialogs::call(h.showPipCount); break;
    case 13: dialogs::call(h.showRollsLeft); break;
    case 14: dialogs::call(h.showCubeAdvice, -1); break;
    default: break;
    }
    return false;
}

void concedeDialog()
{
    constexpr int W = dlg::_concedeWindow;
    // This hook has to run before concessionKind is read: the text, the result kind and the choice
    // of buttons below are all built from that value.
    dialogs::call(dialogs::hooks().answerConcession, static_cast<int>(gGame.sideToMove));
    gGame.resultKind = gGame.concessionKind;
    const std::string text = dlg::concedeText(gGame.concessionKind, gCube.value);
    gPreviousDialog = gActiveDialog;
    gActiveDialog = W;
    const int width = dlg::textWidthAt(text, 14) + 40;
    constexpr int height = 125;
    if (!dlg::createDialogWindow(W, dlg::msg(113), width, height)) return;
    centredButton(W, 12, 8, width, 4, 18, 12, 20);
    centredButton(W, 13, 4, width, 32, 18, 12, 20);
    platform::createStaticText(W, 11, platform::Box(0, 65, width, 20), text, kCentred14);
    // The same test as in concedeText, so the declining text and the lone Cancel button go
    // together.
    const bool declined = gGame.concessionKind <= 0;
    if (declined) {
        // Nothing to resign on: Cancel alone, and Return answers it.
        const int buttonWidth = dlg::textWidthAt(dlg::msg(dlg::_cancelMessage), 12) + 18;
        platform::createPushButton(W, 2, platform::Box((width - buttonWidth) / 2, height - 30, buttonWidth, 20),
                                   dlg::msg(dlg::_cancelMessage));
        platform::setDefaultButton(W, 2);
    } else {
        answerButtons(W, width, height, 110, 111, widerOf(110, 111, 12) + 18);
    }
    // When the resignation is declined no button 1 is created, so its flag is cleared as well.
    gDialogButtonLive[1] = toFlag(!declined);
    gDialogButtonLive[2] = kTrue;
    dlg::finishDialog(W);
    dlg::installDialogModel(srmodel::_complexDialogModel);
}

bool concedeBranch(int event, int id)
{
    (void)event;
    dialogs::Hooks& h = dialogs::hooks();
    // A resignation the computer declines cannot be confirmed: Return then cancels.
    if (id == 1 && gGame.concessionKind <= 0) id = 2;
    switch (id) {
    case 1:
        closeActiveDialog();
        dialogs::call(h.concedeToComputer);
        break;
    case 2:
        closeActiveDialog();
        dlg::restorePreviousModel();
        break;
    case 12: dialogs::call(h.showPipCount); break;
    case 13: dialogs::call(h.showRollsLeft); break;
    default: break;
    }
    return false;
}

void concedeSelectionDialog()
{
    constexpr int W = dlg::_concedeSelectionWindow;
    gPreviousDialog = gActiveDialog;
    gActiveDialog = W;
    const int buttonWidth = std::max(widerOf(85, 86, 13), dlg::textWidthAt(dlg::msg(87), 13)) + 18;
    // Three buttons and four margins of 20. With buttons of 100 the window is 380 wide and the
    // left edges are 20, 140 and 260.
    const int width = 3 * buttonWidth + 80;
    if (!dlg::createDialogWindow(W, dlg::msg(217), width, 60)) return;
    for (int k = 0; k < 3; ++k)
        platform::createPushButton(W, 116 + k, platform::Box(20 + k * (buttonWidth + 20), 20, buttonWidth, 20),
                                   dlg::msg(85 + k));
    // The window has no button 1 or 2; its choices are 116 to 118, so both flags are off.
    gDialogButtonLive[1] = kFalse;
    gDialogButtonLive[2] = kFalse;
    dlg::finishDialog(W);
    dlg::installDialogModel(srmodel::_concedeMultipleModel);
}

bool concedeSelectionBranch(int event, int id)
{
    (void)event;
    if (id < dlg::_concedeSingle || id > dlg::_concedeTriple) return false;
    // The position in the id range becomes the level: the first id gives 1, the next 2, the last
    // 3. The range check above keeps other ids from being stored.
    gGame.concessionKind = static_cast<std::int16_t>(id - dlg::_concedeSingle + 1);
    // The selection window closes first, because displayConcedeDialog saves the active dialog as
    // the previous one and then takes its place.
    closeActiveDialog();
    displayConcedeDialog();
    return false;
}

void displayConcedeDialog()
{
    constexpr int W = dlg::_concessionOfferWindow;
    gGame.resultKind = gGame.concessionKind;
    const std::string text = dlg::concessionOfferText(gGame.concessionKind, gCube.value);
    const bool twoHumans = isSet(gGame.twoHumans);
    gPreviousDialog = gActiveDialog;
    gActiveDialog = W;
    // Measured in the font the offer is drawn in, so that the points and the "?" are seen.
    const int textWidth = dlg::textWidthAt(text, 14);
    const int width = std::max(350, textWidth + 40);
    constexpr int height = 125;
    if (!dlg::createDialogWindow(W, dlg::msg(205), width, height)) return;
    const int textTop = twoHumans ? 45 : 20;
    // Centres the text box, which is 4 wider than the text. A text of 400 gives a window of 440
    // and a left edge of 18.
    const int textLeft = std::max(0, (width - textWidth - 4) / 2);
    if (twoHumans) {
        // The offer is put to the opponent of the side to move, so that player's name heads the
        // window.
        const int asked = gGame.sideToMove == 0 ? 1 : 0;
        platform::createStaticText(W, 15, platform::Box(0, 20, width, 20), gPlayers[asked].name.view(), kCentred14);
    }
    platform::createStaticText(W, 11, platform::Box(textLeft, textTop, textWidth + 4, 20), text, kCentred14);
    // The check box to stop further offers exists only against the computer; concessionOfferBranch
    // looks for it under id 500.
    if (!twoHumans) {
        platform::createCheckBox(W, 500, platform::Box(textLeft, textTop + 35, 375, 18), dlg::msg(203));
        platform::setControlStyle(W, 500, platform::TextStyle{0, 10});
    }
    answerButtons(W, width, height, 110, 111, widerOf(110, 111, 12) + 28);
    gDialogButtonLive[1] = kTrue;
    gDialogButtonLive[2] = kTrue;
    dlg::finishDialog(W);
    // In two-human play the model saved by the selection window stays the one to come back to.
    if (twoHumans) dlg::installModel(srmodel::_complexDialogModel);
    else dlg::installDialogModel(srmodel::_complexDialogModel);
}

bool concessionOfferBranch(int event, int id)
{
    (void)event;
    constexpr int W = dlg::_concessionOfferWindow;
    dialogs::Hooks& h = dialogs::hooks();
    if (id == 1) {
        closeActiveDialog();
        dialogs::call(h.sideToMoveConcedes);
        // Accepting the offer is the one answer for which a branch function here returns true.
        return true;
    }
    if (id == 2) {
        const bool twoHumans = isSet(gGame.twoHumans);
        // The check box must be read before the window closes. It counts only when the offer is
        // refused; accepting ignores it.
        if (!twoHumans && platform::controlExists(W, 500) && platform::getControlValue(W, 500) == 1)
            gGame.concessionOffersAllowed = kFalse;
        closeActiveDialog();
        dlg::restorePreviousModel();
        // Against the computer, play goes on with its roll once the offer is refused. Between two
        // humans the side to move simply carries on.
        if (!twoHumans) dialogs::call(h.computerRollsAndMoves);
    }
    return false;
}

void questionDialog(std::string_view text, int questionId)
{
    constexpr int W = dlg::_questionWindow;
    // The id is stored because the answer arrives later, in a separate call that carries only yes
    // or no.
    gQuestionId = static_cast<std::int16_t>(questionId);
    gPreviousDialog = gActiveDialog;
    gActiveDialog = W;
    const int textWidth = dlg::textWidthAt(text, 13);
    const int width = std::max(260, textWidth + 40);
    constexpr int height = 100;
    if (!dlg::createDialogWindow(W, "", width, height)) return;
    platform::createStaticText(W, 10, platform::Box((width - textWidth - 4) / 2, 25, textWidth + 4, 20), text,
                               platform::TextStyle{0, 13, false, platform::Justification::centre});
    answerButtons(W, width, height, dlg::_yesMessage, dlg::_noMessage,
                  std::max(75, widerOf(dlg::_yesMessage, dlg::_noMessage, 12) + 25));
    gDialogButtonLive[1] = kTrue;
    gDialogButtonLive[2] = kTrue;
    dlg::finishDialog(W);
    dlg::installDialogModel(srmodel::_simpleDialogModel);
}

void handleQuestionAnswer(int answer)
{
    // Once the dialog has been closed, a second answer finds another active window and does
    // nothing.
    if (gActiveDialog != dlg::_questionWindow) return;
    closeActiveDialog();
    dialogs::Hooks& h = dialogs::hooks();
    const bool yes = answer != 0;
    switch (gQuestionId) {
    case 1:
        if (yes) {
            dialogs::call(h.checkEndOfMove, 0);
        } else {
            // No to question 1 undoes the whole turn: the dice show again and every move made is
            // taken back.
            gGame.diceShowing = kTrue;
            // Counted first: each take-back lowers the turn's count of moves made.
            const int moves = gTurns[gGame.turnIndex].movesMade;
            for (int k = 0; k < moves; ++k) dialogs::call(h.takeBackOneMove);
        }
        break;
    case 2:
        if (yes) {
            // A new session starts after any yes; this only decides whether the current game is
            // first abandoned. Shift, a pending opening roll, or first-roll rule 2 or 3 with a
            // turn index below 3 skips that. Under those two rules index 2 is exempt and index 3
            // is not.
            const bool exempt = isModifierKeyDown(services::Modifier::shift) || isSet(gGame.openingRollPending) ||
                                ((gRules.whoRollsFirst == 2 || gRules.whoRollsFirst == 3) && gGame.turnIndex < 3);
            if (!exempt) dialogs::call(h.abandonGame);
            services::startNewSession();
        }
        // Runs after either answer, so the board is redrawn even when the session continues.
        redrawBoard();
        break;
    case 4:
        if (yes) checkForUpdatesWithoutHostTest();
        break;
    case 5:
        if (yes) {
            // The order matters: the saved game is loaded only if the match itself could be
            // resumed. Failure of either step leads to the fallback below, which resets the match
            // and starts a new game.
            if (resumeMatchPlay(false) && isSet(loadGame("", kFalse))) {
                // The match game is the run's first: the next new game clears the status line as usual.
                gGameStartedThisRun = kTrue;
                showStatusMessage(dlg::msg(295), true);
            } else {
                showInformationMessage(dlg::msg(294));
                gPlayType = 1;
                resetMatch();
                // Start-up left the first game to this answer: without one the board would stay empty.
                dialogs::call(h.startNewGame, false);
            }
        } else {
            // Declining the match also resets it, but additionally puts the output window, title
            // and menus back to ordinary play before the new game starts.
            gPlayType = 1;
            resetMatch();
            services::useBoardWindowForOutput();
            updateBoardWindowTitle();
            setMenusForOrdinaryPlay();
            dialogs::call(h.startNewGame, false);
        }
        break;
    default: break;
    }
}

bool questionBranch(int event, int id)
{
    (void)event;
    if (id != 1 && id != 2) return false;
    // The answer is handled before the speech model is restored, and gQuestionId is still readable
    // afterwards because closing the dialog does not clear it.
    handleQuestionAnswer(id == 1 ? -1 : 0);
    dlg::restorePreviousModel();
    if (gQuestionId == 5) {
        dialogs::Hooks& h = dialogs::hooks();
        // The check is due unless the user suppressed the notice; a suppressed one becomes due
        // again when the hook reports 90 days passed. Without that hook, suppression holds.
        const bool due = !isSet(gDontShowNewerVersion) || (h.daysPassedSinceLastShown && h.daysPassedSinceLastShown(90));
        // The host is pinged first and the version check follows only on success. A missing ping
        // hook therefore means no check.
        if (due && h.pingHost && h.pingHost(gUpdateHost.view(), 4)) dialogs::call(h.checkLatestVersion, 0);
    }
    return false;
}

void resetGameDialogsRecords() { gQuestionId = 0; }
