/*
 * Asks for the players' names and switches between play against the computer and play between two
 * humans. Switching on saves the players, tutor state, statistics and first-roll setting, then
 * opens the names window; the mode itself begins only with that window's OK. Until then a pending
 * flag marks the half-made switch, so that it can be undone. Switching off and undoing both go
 * through restoreAfterHumanPlay, which relies on the saved records having been filled first.
 */
#include "dialogs/NameDialogs.h"

#include <algorithm>

#include "dialogs/DialogBranches.h"
#include "dialogs/DialogFrame.h"
#include "dialogs/DialogHooks.h"
#include "model/GameState.h"
#include "model/ProgramConstants.h"
#include "model/RunFlags.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "platform/core/Log.h"
#include "platform/core/ShortString.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Menus.h"
#include "platform/gui/Windows.h"

platform::BoundedArray<PlayerRec, 0, 1> gSavedPlayers{};
StatsRec gSavedSessionStats{};

namespace {
// The state of the mode has been saved and window 247 waits for the names that start the mode.
bool gTwoHumansPending = false;
} // namespace

namespace {

constexpr int kGameMenu = 3;
constexpr int kTwoHumansItem = 9;
constexpr int kBoardMenu = 4;
constexpr int kTakeBackTurnItem = 15;

// Shared by both names windows. The width follows the translated label, and the flag of button 2
// is cleared because neither window has a second button.
void createOkButton(int window, int windowWidth, int top)
{
    const int width = dlg::textWidthAt(dlg::msg(dlg::_okMessage), 12) + 45;
    platform::createPushButton(window, 1, platform::Box((windowWidth - width) / 2, top, width, 20),
                               dlg::msg(dlg::_okMessage));
    platform::setDefaultButton(window, 1);
    gDialogButtonLive[1] = kTrue;
    gDialogButtonLive[2] = kFalse;
}

// The caller's extra pixels are slack around the measured text, so that the centred prompt isn't
// cut at its edges.
void createPrompt(int window, int windowWidth, int extra)
{
    const int width = dlg::textWidthAt(dlg::msg(94), 13) + extra;
    platform::createStaticText(window, 10, platform::Box((windowWidth - width) / 2, 15, width, 17), dlg::msg(94),
                               platform::TextStyle{0, 13, false, platform::Justification::centre});
}

// A menu that doesn't exist is passed over, so callers need no check of their own.
void setMenuItem(int menu, int item, bool enabled)
{
    if (!platform::menuExists(menu)) return;
    if (enabled) platform::enableMenuItem(menu, item);
    else platform::disableMenuItem(menu, item);
}

} // namespace

namespace dlg {

// Walks the text one character at a time, taking each length from the lead byte. For the bytes C3
// A9 31 and a count of 1, the first step moves k to 2 and the next pass stops, so both bytes of
// the accented letter are kept. A count of 0 gives an empty text.
std::string firstCharacters(std::string_view text, std::size_t count)
{
    std::size_t k = 0;
    std::size_t seen = 0;
    while (k < text.size()) {
        const auto lead = static_cast<unsigned char>(text[k]);
        // A stray continuation byte, 0x80 to 0xBF, counts as one character, so the walk always
        // moves forward.
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (seen == count) break;
        // A sequence cut short at the end of the text would carry k past it; the limit holds k at
        // the text's size.
        k = std::min(text.size(), k + length);
        ++seen;
    }
    return std::string(text.substr(0, k));
}

std::string cleanedName(std::string_view text)
{
    // A tab or other control character would reach the drawer, speech and the preferences line.
    return platform::oneLineText(text, players::_nameLimit);
}

} // namespace dlg

// Opens the window with the present names in fields 11 and 12; enterNameBranch takes the answer.
// The active dialog is noted as the previous one before it is replaced.
void enterNameDialog()
{
    constexpr int W = dlg::_enterNameWindow;
    constexpr int width = 270;
    gPreviousDialog = gActiveDialog;
    gActiveDialog = W;
    if (!dlg::createDialogWindow(W, "", width, 150)) return;
    createOkButton(W, width, 120);
    createPrompt(W, width, 6);
    const int labels = std::max(dlg::textWidthAt(dlg::msg(27), 13), dlg::textWidthAt(dlg::msg(28), 13)) + 2;
    // Label, gap of 8 and field of 95 are centred as one block. Labels 60 wide put the left edge
    // at (270 - 163) / 2 = 53 and the fields at 121.
    const int left = (width - (labels + 8 + 95)) / 2;
    const platform::TextStyle style{0, 13};
    platform::createStaticText(W, 13, platform::Box(left, 45, labels, 17), dlg::msg(27), style);
    platform::createEditField(W, 11, platform::Box(left + labels + 8, 45, 95, 17), gPlayers[0].name.view(), false, style);
    platform::createStaticText(W, 14, platform::Box(left, 75, labels, 17), dlg::msg(28), style);
    platform::createEditField(W, 12, platform::Box(left + labels + 8, 75, 95, 17), gPlayers[1].name.view(), false, style);
    dlg::finishDialog(W);
    platform::focusControl(W, 11);
}

// Needs window 229 still open, since it reads the fields directly. A field that is empty after
// cleaning takes the default name, so no player is left nameless by it.
void readPlayerNames()
{
    constexpr int W = dlg::_enterNameWindow;
    platform::setCurrentOutputWindow(W);
    gPlayers[0].name = dlg::cleanedName(platform::getControlText(W, 11));
    gPlayers[1].name = dlg::cleanedName(platform::getControlText(W, 12));
    if (gPlayers[0].name.empty()) gPlayers[0].name = gDefaultPlayerNames[0].view();
    if (gPlayers[1].name.empty()) gPlayers[1].name = gDefaultPlayerNames[1].view();
    // Compared after the defaults are filled in, so leaving the first field empty gives no
    // greeting.
    if (gPlayers[0].name.view() != gDefaultPlayerNames[0].view())
        showStatusMessage(std::string(dlg::msg(109)) + " " + gPlayers[0].name.str(), isSet(gSoundSpeech.speech));
    refreshDrawer();
}

// Acts on OK alone and returns true once the window has closed. During start-up the names are what
// the program waits for, so the remaining start-up steps are called from here.
bool enterNameBranch(int event, int id)
{
    (void)event;
    if (id != dlg::_okBtn) return false;
    readPlayerNames();
    closeActiveDialog();
    if (isSet(gStartingUp)) {
        platform::devLog("names given: start-up goes on");
        dialogs::call(dialogs::hooks().finishStartup);
    }
    return true;
}

// Switching off takes effect at once and starts a new game. Switching on only prepares the mode:
// gGame.twoHumans stays false until humanPlayBranch accepts the names. The menu item changes its
// text in both cases, even while the names are still awaited.
void toggleHumanPlay()
{
    std::string text;
    if (isSet(gGame.twoHumans)) {
        text = dlg::firstCharacters(dlg::msg(219), 63);
        gGame.twoHumans = kFalse;
        gPlayers[1].kind = 1;
        setMenuItem(kBoardMenu, kTakeBackTurnItem, true);
        restoreAfterHumanPlay();
        dialogs::call(dialogs::hooks().startNewGame, true);
    } else {
        text = dlg::firstCharacters(dlg::msg(218), 63);
        setMenuItem(kBoardMenu, kTakeBackTurnItem, false);
        // Against the computer the board shows the user's direction, even when it was turned while the
        // computer was the side to move (which notes it in the computer's record).
        gPlayers[0].boardDirection = gMoving.playDirection;
        // Both records are copied after the direction is noted and before the second player's name
        // and kind are overwritten below; a later copy would lose the computer's record.
        gSavedPlayers[0] = gPlayers[0];
        gSavedPlayers[1] = gPlayers[1];
        gTutor.tutorActiveBeforeTwoHumans = gTutor.tutorActive;
        gTutor.tutorActive = kFalse;
        gGame.savedWhoRollsFirst = static_cast<std::uint8_t>(gRules.whoRollsFirst);
        gGame.savedPreviousWinner = static_cast<std::int16_t>(gSessionStats.header);
        // With the name emptied, the names window opens with a blank second field ready for
        // typing.
        gPlayers[1].name.clear();
        gPlayers[1].kind = 0;
        gSavedSessionStats = gSessionStats;
        gTwoHumansPending = true;
        humanPlayDialog();
    }
    if (platform::menuExists(kGameMenu)) {
        platform::setMenuItemText(kGameMenu, kTwoHumansItem, text);
        platform::enableMenuItem(kGameMenu, kTwoHumansItem);
    }
}

// The focus goes to field 12, the second player's, which is blank when the mode is being switched
// on. The fields are 105 wide, so a left edge of 82 centres them in 270.
void humanPlayDialog()
{
    constexpr int W = dlg::_humanPlayWindow;
    constexpr int width = 270;
    constexpr int height = 140;
    gActiveDialog = W;
    if (!dlg::createDialogWindow(W, "", width, height)) return;
    createOkButton(W, width, height - 30);
    createPrompt(W, width, 3);
    const platform::TextStyle style{0, 13};
    platform::createEditField(W, 11, platform::Box(82, 45, 105, 17), dlg::firstCharacters(gPlayers[0].name.view(), 63),
                              false, style);
    platform::createEditField(W, 12, platform::Box(82, 75, 105, 17), dlg::firstCharacters(gPlayers[1].name.view(), 63),
                              false, style);
    dlg::finishDialog(W);
    platform::focusControl(W, 12);
}

// Must run before the window closes. Empty names become messages 214 and 215 rather than the
// default names used by readPlayerNames.
void readTwoPlayerNames()
{
    constexpr int W = dlg::_humanPlayWindow;
    gPlayers[0].name = dlg::cleanedName(platform::getControlText(W, 11));
    gPlayers[1].name = dlg::cleanedName(platform::getControlText(W, 12));
    if (gPlayers[0].name.empty()) gPlayers[0].name = dlg::msg(214);
    if (gPlayers[1].name.empty()) gPlayers[1].name = dlg::msg(215);
}

bool humanPlayBranch(int event, int id)
{
    (void)event;
    if (id != dlg::_okBtn) return false;
    readTwoPlayerNames();
    closeActiveDialog();
    // With the mode not yet on, this OK completes the switch, and the flag is set before the new
    // session starts. With the mode already on, only the names have changed and the drawer is
    // redrawn.
    if (!isSet(gGame.twoHumans)) {
        gTwoHumansPending = false;
        gGame.twoHumans = kTrue;
        services::startNewSession();
    } else {
        refreshDrawer();
    }
    return true;
}

void restoreAfterHumanPlay()
{
    // The board is drawn in the direction of whoever moved last: the user's own comes back, laid out
    // afresh (the switch mirrors the geometry, rebuilds the picture and keeps the setting with it).
    if (gMoving.playDirection != gSavedPlayers[0].boardDirection) dialogs::call(dialogs::hooks().toggleDirection);
    // After the switch, which notes the direction in the record of the side to move.
    gPlayers[0] = gSavedPlayers[0];
    gPlayers[1] = gSavedPlayers[1];
    // Taken from the record just restored, so it has to follow the copying of the players.
    gMoving.moveMethod = static_cast<std::uint8_t>(gPlayers[0].moveMethod);
    gTutor.tutorActive = gTutor.tutorActiveBeforeTwoHumans;
    gSessionStats = gSavedSessionStats;
    gRules.whoRollsFirst = gGame.savedWhoRollsFirst;
    // The copy of the whole statistics record also sets this field, so the separately saved winner
    // is written after it.
    gSessionStats.header = gGame.savedPreviousWinner;
    refreshDrawer();
}

// Does nothing unless the switch is pending and the mode is still off. Clearing the flag first
// makes a second call harmless. Besides the saved state, it takes back the two menu changes made
// by toggleHumanPlay.
void abandonTwoHumansSwitch()
{
    if (!gTwoHumansPending || isSet(gGame.twoHumans)) return;
    gTwoHumansPending = false;
    restoreAfterHumanPlay();
    setMenuItem(kBoardMenu, kTakeBackTurnItem, true);
    if (platform::menuExists(kGameMenu))
        platform::setMenuItemText(kGameMenu, kTwoHumansItem, dlg::firstCharacters(dlg::msg(219), 63));
}

// With the pending flag cleared, abandonTwoHumansSwitch returns early and can't copy these blank
// records over the players.
void resetNameDialogsRecords()
{
    gTwoHumansPending = false;
    gSavedPlayers.fill(PlayerRec{});
    gSavedSessionStats = StatsRec{};
}
