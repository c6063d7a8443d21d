/*
 * Shows the program's informational windows and a few small choices: messages, about and credits,
 * turning speech off, swapping the opening dice and the notice of a newer version. Opening
 * functions measure their text, create the controls and set the flags of buttons 1 and 2, and the
 * branch functions apply the answer and close the window. Only the dice question records the
 * previous dialog. It and the version notice install a speech model of their own, which the other
 * windows here do not.
 */
#include "dialogs/InfoDialogs.h"

#include <algorithm>

#include "board/BoardCoordinates.h"
#include "dialogs/DialogBranches.h"
#include "dialogs/DialogFrame.h"
#include "dialogs/DialogHooks.h"
#include "model/GameState.h"
#include "model/ProgramConstants.h"
#include "model/Settings.h"
#include "platform/core/Clock.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Windows.h"
#include "speech/SpeechRecognition.h"

namespace {

const platform::TextStyle kCentred14{0, 14, false, platform::Justification::centre};

void okButton(int window, int width, int top, int extra, int minimum)
{
    // The button grows with its label but never falls below the minimum, so a short label still
    // gives a comfortable target.
    const int buttonWidth = std::max(minimum, dlg::textWidthAt(dlg::msg(dlg::_okMessage), 12) + extra);
    platform::createPushButton(window, 1, platform::Box((width - buttonWidth) / 2, top, buttonWidth, 20),
                               dlg::msg(dlg::_okMessage));
    platform::setDefaultButton(window, 1);
}

} // namespace

void oneLineDialog(std::string_view line1, std::string_view line2)
{
    constexpr int W = dlg::_oneLineWindow;
    const std::string first(line1);
    const std::string second(line2);
    // Measured with the same font number and size as the text style used below; changing one
    // without the other could cut the lines off.
    const int widest = std::max(dlg::textWidthAt(first, 14, 1), dlg::textWidthAt(second, 14, 1));
    const int width = std::max(100, widest + 40);
    // The second line is optional. Without it the window is 40 shorter and the text box is only
    // one line high, so the trailing line breaks in the text take no visible room.
    const int height = second.empty() ? 100 : 140;
    const std::string text = first + "\r\r" + second;
    gActiveDialog = W;
    if (!dlg::createDialogWindow(W, "Information", width, height)) return;
    const int buttonWidth = std::max(50, dlg::textWidthAt(dlg::msg(dlg::_okMessage), 14) + 28);
    platform::createPushButton(W, 1, platform::Box((width - buttonWidth) / 2, height - 30, buttonWidth, 20),
                               dlg::msg(dlg::_okMessage));
    platform::setDefaultButton(W, 1);
    gDialogButtonLive[1] = kTrue;
    gDialogButtonLive[2] = kFalse;
    // A static text breaks its lines at each "\r" itself.
    platform::createStaticText(W, 3, platform::Box(0, 25, width, second.empty() ? 19 : 60), text,
                               platform::TextStyle{1, 14, false, platform::Justification::centre});
    dlg::finishDialog(W);
}

std::string buildVersionString() { return "Version " + gVersionText.str(); }

void aboutDialog()
{
    constexpr int W = dlg::_aboutWindow;
    // Opens only from the board, so it cannot replace another dialog that is still waiting for an
    // answer.
    if (gActiveDialog != dlg::_boardWindow) return;
    const bool boardLines = !gBoardInfoName.empty();
    constexpr int width = 320;
    // The two board lines add 28 and 22 to the running top, exactly the 50 by which the taller
    // window differs. The last line then starts at 175 instead of 125, and the button stays 33
    // below it in both cases.
    const int height = boardLines ? 238 : 188;
    gActiveDialog = W;
    if (!dlg::createDialogWindow(W, "", width, height)) return;
    const platform::Box line(1, 0, width - 2, 19);
    platform::createStaticText(W, 10, platform::Box(1, 15, width - 2, 29), gProductName.view(),
                               platform::TextStyle{0, 18, true, platform::Justification::centre});
    platform::createStaticText(W, 11, platform::Box(1, 47, width - 2, 19), buildVersionString(), kCentred14);
    int top = 47 + 28;
    platform::createStaticText(W, 12, line.translated(0, top), dlg::msg(95), kCentred14);
    if (boardLines) {
        top += 28;
        platform::createStaticText(W, 13, line.translated(0, top),
                                   std::string(dlg::msg(346)) + gBoardInfoName.str(), kCentred14);
        top += 22;
        platform::createStaticText(W, 14, line.translated(0, top),
                                   std::string(dlg::msg(347)) + gBoardInfoAuthor.str(), kCentred14);
    }
    top += 28;
    platform::createStaticText(W, 15, line.translated(0, top), gSupportEmail.view(), kCentred14);
    top += 22;
    platform::createStaticText(W, 16, line.translated(0, top), gHomePageUrl.view(), kCentred14);
    okButton(W, width, height - 30, 35, 72);
    gDialogButtonLive[1] = kTrue;
    gDialogButtonLive[2] = kFalse;
    dlg::finishDialog(W);
}

void creditsDialog()
{
    constexpr int W = dlg::_creditsWindow;
    if (gActiveDialog != dlg::_boardWindow) return;
    constexpr int width = 400;
    constexpr int height = 340;
    gActiveDialog = W;
    if (!dlg::createDialogWindow(W, dlg::msg(206), width, height)) return;
    // The first entry gets a taller box of its own; the other twelve form the regular list below
    // it.
    constexpr int lines[] = {207, 208, 209, 210, 211, 212, 266, 298, 310, 329, 363, 364, 370};
    const platform::TextStyle style{0, 12};
    platform::createStaticText(W, 3, platform::Box(25, 15, 350, 35), dlg::msg(lines[0]), style);
    // The bound 13 is the length of the array and has to change with it. Entries 1 to 12 start at
    // 55 to 275 and take ids 5 to 16. The last ends at 294, just above the button at 305, so
    // another line also needs a taller window.
    for (int k = 1; k < 13; ++k)
        platform::createStaticText(W, k + 4, platform::Box(25, 55 + 20 * (k - 1), 350, 19), dlg::msg(lines[k]), style);
    okButton(W, width, height - 35, 33, 72);
    gDialogButtonLive[1] = kTrue;
    gDialogButtonLive[2] = kFalse;
    dlg::finishDialog(W);
}

// Serves both the about and the credits window, as each has OK as its only button.
bool aboutCreditsBranch(int event, int id)
{
    (void)event;
    if (id == dlg::_okBtn) closeActiveDialog();
    return false;
}

void turnSpeechOffDialog()
{
    constexpr int W = dlg::_turnSpeechOffWindow;
    // The 65 added here exceeds the 28 added to the button labelled with message 168, so that
    // button always fits inside the window.
    const int width = std::max(100, std::max(dlg::textWidthAt(dlg::msg(167), 13), dlg::textWidthAt(dlg::msg(168), 13)) + 65);
    gActiveDialog = W;
    if (!dlg::createDialogWindow(W, "", width, 130)) return;
    platform::createStaticText(W, 3, platform::Box(0, 15, width, 19), dlg::msg(167),
                               platform::TextStyle{0, 13, false, platform::Justification::centre});
    const int keepWidth = std::max(50, dlg::textWidthAt(dlg::msg(168), 13) + 28);
    platform::createPushButton(W, 2, platform::Box((width - keepWidth) / 2, 55, keepWidth, 20), dlg::msg(168));
    const int okWidth = std::max(100, dlg::textWidthAt(dlg::msg(dlg::_okMessage), 13) + 28);
    platform::createPushButton(W, 1, platform::Box((width - okWidth) / 2, 90, okWidth, 20), dlg::msg(dlg::_okMessage));
    platform::setDefaultButton(W, 1);
    gDialogButtonLive[1] = kTrue;
    gDialogButtonLive[2] = kTrue;
    dlg::finishDialog(W);
}

bool turnSpeechOffBranch(int event, int id)
{
    (void)event;
    if (id == 1) {
        // Only button 1 changes the setting; button 2 closes the window and leaves speech as it
        // was.
        gSoundSpeech.speech = kFalse;
        closeActiveDialog();
    } else if (id == 2) {
        closeActiveDialog();
    }
    return false;
}

void askSwapDice()
{
    constexpr int W = dlg::_swapDiceWindow;
    constexpr int width = 260;
    constexpr int height = 100;
    // Saved before the active dialog is overwritten, so that the window underneath is still known.
    gPreviousDialog = gActiveDialog;
    gActiveDialog = W;
    if (!dlg::createDialogWindow(W, "", width, height)) return;
    platform::createStaticText(W, 10, platform::Box(0, 25, width, 20), dlg::msg(199), kCentred14);
    const int buttonWidth = std::max(dlg::textWidthAt(dlg::msg(dlg::_yesMessage), 12),
                                     dlg::textWidthAt(dlg::msg(dlg::_noMessage), 12)) + 25;
    platform::createPushButton(W, 2, platform::Box(width / 2 - 25 - buttonWidth, height - 30, buttonWidth, 20),
                               dlg::msg(dlg::_noMessage));
    platform::createPushButton(W, 1, platform::Box(width / 2 + 25, height - 30, buttonWidth, 20), dlg::msg(dlg::_yesMessage));
    platform::setDefaultButton(W, 1);
    gDialogButtonLive[1] = kTrue;
    gDialogButtonLive[2] = kTrue;
    dlg::finishDialog(W);
    dlg::installDialogModel(srmodel::_simpleDialogModel);
}

bool swapDiceBranch(int event, int id)
{
    (void)event;
    if (id == 1) {
        gGame.swapOpeningDiceOnce = kTrue;
        closeActiveDialog();
    } else if (id == 2) {
        // No is written explicitly, so a yes left over from an earlier question cannot swap the
        // dice.
        gGame.swapOpeningDiceOnce = kFalse;
        closeActiveDialog();
    }
    dlg::restorePreviousModel();
    return false;
}

// Turns each two-character mark, a backslash followed by the letter r, into one carriage return,
// which static texts break at.
std::string splitTextLines(std::string_view text)
{
    std::string result;
    std::size_t scan = 0;
    while (true) {
        const std::size_t mark = text.find("\\r", scan);
        if (mark == std::string_view::npos) {
            result.append(text.substr(scan));
            return result;
        }
        result.append(text.substr(scan, mark - scan));
        result.push_back('\r');
        // Skips both characters of the mark. In "one\rtwo" the mark is found at 3 and the scan
        // resumes at 5. After a mark at the very end the scan equals the length, and the last
        // append adds nothing.
        scan = mark + 2;
    }
}

std::string newerVersionBody(std::string_view text)
{
    auto& noteHook = dialogs::hooks().latestVersionNote;
    // A missing hook and an empty note are treated alike: message 374 then opens the body.
    const std::string note = noteHook ? noteHook() : std::string();
    std::string body = note.empty() ? std::string(dlg::msg(374)) : note;
    body += "\r\r";
    body += text;
    body += "\r\r";
    // Only this message has its written marks converted; the note and the caller's text go in
    // unchanged.
    body += splitTextLines(dlg::msg(368));
    return body;
}

void newerVersionDialog(std::string_view text)
{
    constexpr int W = dlg::_newerVersionWindow;
    // At least as wide as the check box and the body's margins: a short first line must not cut it off.
    constexpr int kBoxLeft = 40;
    constexpr int kBoxWidth = 375;
    // The check box sets the floor: 40 + 375 + 37 = 452. A text 500 wide needs 580 and wins. Only
    // the caller's text is measured, since the rest of the body wraps.
    const int width = std::max({100, dlg::textWidthAt(text, 14, 1) + 80, kBoxLeft + kBoxWidth + 37});
    constexpr int height = 280;
    gActiveDialog = W;
    if (!dlg::createDialogWindow(W, "Information", width, height)) return;
    const std::string body = newerVersionBody(text);
    // The body is wrapped to its box and broken at each "\r"; id 3 is free in this window.
    platform::createStaticText(W, 3, platform::Box(40, 15, std::max(10, width - 37 - 40), 255), body,
                               platform::TextStyle{1, 14});
    const int webWidth = std::max(50, dlg::textWidthAt(dlg::msg(369), 12) + 28);
    platform::createPushButton(W, 126, platform::Box((width - webWidth) / 2, height - 100, webWidth, 20), dlg::msg(369));
    platform::createCheckBox(W, 500, platform::Box(kBoxLeft, height - 60, kBoxWidth, 18), dlg::msg(367));
    platform::setControlStyle(W, 500, platform::TextStyle{0, 10});
    okButton(W, width, height - 30, 28, 50);
    gDialogButtonLive[1] = kTrue;
    gDialogButtonLive[2] = kFalse;
    dlg::finishDialog(W);
    dlg::installDialogModel(srmodel::_newerVersionModel);
}

bool newerVersionBranch(int event, int id)
{
    (void)event;
    constexpr int W = dlg::_newerVersionWindow;
    dialogs::Hooks& h = dialogs::hooks();
    // Stamped for whichever control is used, before the id is examined, not only when the window
    // closes.
    gLastShownDate = platform::todayText();
    if (id == 1 || id == dlg::_goToGamesWebsite) {
        // Read before closing, while the check box still exists. Both ways out of the window store
        // the choice, including an unticked box, which clears an earlier suppression.
        gDontShowNewerVersion = toFlag(platform::getControlValue(W, 500) == 1);
        closeActiveDialog();
        // If no game has been started yet in this run, leaving the notice starts it and then marks
        // it as started. A missing hook counts as not started.
        if (!(h.firstGameStarted && h.firstGameStarted())) {
            dialogs::call(h.startFirstGame);
            dialogs::call(h.setFirstGameStarted);
        }
        // The page opens last, after the window is closed and the first game is under way.
        if (id == dlg::_goToGamesWebsite) dialogs::call(h.openWebPage, gHomePageUrl.view());
    } else if (id == dlg::_doNotShowAgain) {
        // Toggles the box without closing the window; the new value is stored only when the user
        // leaves through one of the two buttons.
        platform::setControlValue(W, 500, platform::getControlValue(W, 500) == 1 ? 0 : 1);
    }
    dialogs::call(h.selectSpeechModelForButtons);
    return false;
}
