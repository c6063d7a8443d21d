/*
 * Builds the preferences window with its five tabbed panes, keeps boxes that depend on each other
 * in step, and applies the settings on OK. The panes are all built and filled at the start, and
 * changing tabs only hides and shows them. Clicks change controls, not settings, until OK reads
 * them back; the exception is the voice, which is selected at once and so must be given back by
 * Cancel. After OK, the cube, the drawer and speech recognition are brought into line with the new
 * settings.
 */
#include "dialogs/PreferencesDialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "dialogs/DialogBranches.h"
#include "dialogs/DialogFrame.h"
#include "dialogs/DialogHooks.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Menus.h"
#include "platform/gui/Windows.h"
#include "speech/SpeechCode.h"
#include "speech/SpeechRecognition.h"

namespace {

constexpr int W = dlg::_preferencesWindow;
constexpr int kWidth = 540;
constexpr int kHeight = 325;
constexpr int kPaneTextSize = 13;

// The pop-ups' menus that no menu bar brings along.
void ensureMenu(int menu, std::string_view title, std::string_view items)
{
    // A menu that already exists is left alone, so opening the dialog again doesn't append its
    // items a second time.
    if (platform::menuExists(menu)) return;
    platform::createMenu(menu, title);
    platform::appendMenuItems(menu, items);
}

int labelWidth(int message) { return dlg::textWidthAt(dlg::msg(message), kPaneTextSize); }

// Controls are placed in the window's coordinates; the panes' layouts are given from the pane's corner.
constexpr int kPaneLeft = 10;
constexpr int kPaneTop = 40;
// Sizes pass through unchanged and only the corner moves: (10, 100) in a pane becomes (20, 140) in
// the window.
platform::Box at(int x, int y, int width, int height) { return platform::Box(x + kPaneLeft, y + kPaneTop, width, height); }

// The box starts unticked, and its real value comes from the filling step. The last argument is
// the parent control, which can also be a group box, as it is for boxes 45 and 46.
void checkBox(int id, int message, int x, int y, int width, int pane)
{
    platform::createCheckBox(W, id, at(x, y, width, 18), dlg::msg(message), 0, pane);
}

// A pop-up with its label: the label's width plus `extra` for the menu part.
void popup(int id, int menu, int message, int x, int y, int extra, int pane)
{
    // The menu part gets `extra` less the 8 pixels of gap, but never under 60. An extra of 145
    // therefore gives a menu of 137, whatever the length of the label.
    const int width = labelWidth(message) + extra;
    const int labelPart = labelWidth(message) + 8;
    // The label takes the pop-up's number plus 1000, so pop-up 60 has label 1060. It sits 4 pixels
    // lower to line up with the text in the taller pop-up.
    platform::createStaticText(W, id + 1000, at(x, y + 4, labelPart, 18), dlg::msg(message),
                               platform::TextStyle{0, kPaneTextSize}, pane);
    platform::createPopup(W, id, at(x + labelPart, y, std::max(60, width - labelPart), 25), menu, 1, pane);
}

// The group must have been created already, since the button is added to it by number.
void radio(int group, int id, std::string_view title, int x, int y, int width, int height)
{
    platform::addRadioButton(W, group, id, at(x, y, width, height), title);
}

int valueOf(int id) { return platform::getControlValue(W, id); }

} // namespace

// Compared with the setting once OK has read the controls; only a difference starts or stops the
// recognizer.
Flag gSpeechRecognitionWas = kFalse;

namespace {
// The voice in force when the dialog opened: a voice tried in the pop-up is given back by Cancel.
std::int16_t gVoiceItemWas = 0;
platform::Str63 gVoiceNameWas;
// Set by a choice in pop-up 36. While it is false, Cancel leaves the voice untouched.
bool gVoiceTried = false;
} // namespace

// Opens only from the board: with another dialog active the call is ignored.
void preferencesDialog()
{
    if (gActiveDialog != dlg::_boardWindow) return;
    gPreviousDialog = 0;
    gActiveDialog = W;
    if (!dlg::createDialogWindow(W, dlg::msg(42), kWidth, kHeight)) return;

    const int buttonWidth =
        std::max(dlg::textWidthAt(dlg::msg(dlg::_okMessage), 12), dlg::textWidthAt(dlg::msg(dlg::_cancelMessage), 12)) +
        23;
    const int top = kHeight - 28;
    platform::createPushButton(W, 1, platform::Box(kWidth / 2 + 25, top, buttonWidth, 20), dlg::msg(dlg::_okMessage));
    platform::createPushButton(W, 2, platform::Box(kWidth / 2 - 25 - buttonWidth, top, buttonWidth, 20),
                               dlg::msg(dlg::_cancelMessage));
    platform::setDefaultButton(W, 1);
    gDialogButtonLive[1] = kTrue;
    gDialogButtonLive[2] = kTrue;

    // The tab control ends at 285, above the buttons at 297. The panes lie inside it, 519 wide and
    // ending at 281.
    const platform::Box tabs(5, 10, kWidth - 10, kHeight - 40 - 10);
    platform::createTabControl(W, 3, tabs,
                               {std::string(dlg::msg(43)), std::string(dlg::msg(44)), std::string(dlg::msg(45)),
                                std::string(dlg::msg(333)), std::string(dlg::msg(46))});
    const platform::Box pane(10, 40, kWidth - 11 - 10, kHeight - 44 - 40);
    // Pane numbers are the tab number plus 3, so tab 1 shows pane 4 and tab 5 shows pane 8. All
    // start hidden, and the call for tab 1 further down reveals the first.
    for (int id = 4; id <= 8; ++id) {
        platform::createUserPane(W, id, pane, 3);
        platform::hideControl(W, id);
    }
    buildRulesPane();
    buildSoundSpeechPane();
    buildMovingPane();
    buildTutorPane();
    buildOptionsPane();
    // Comes after all five panes, since the values can only go into controls that exist.
    fillPreferencesDialog();
    gVoiceItemWas = gSoundSpeech.voiceMenuItem;
    gVoiceNameWas = gSoundSpeech.voiceName;
    // A voice chosen before an earlier OK leaves this true, so each opening starts it afresh.
    gVoiceTried = false;
    showPreferencesTab(1, 5);
    dlg::finishDialog(W);
}

// Widths beyond the rules' own where a translation needs them; every pane's controls stay inside its
// 519 pixels.
void buildRulesPane()
{
    constexpr int pane = 4;
    ensureMenu(prefs::_skillLevelMenu, "Skill Level", "1;2;3;4;5");
    ensureMenu(prefs::_personalityMenu, "Personality", "1;2;3;4");
    // Items count from 1, and "none" is the first, so the item number is one more than the figure
    // shown: "3" is item 4.
    ensureMenu(prefs::_autoDoublesMenu, "Automatic Doubles", "none;1;2;3;4;5;6;7");
    popup(60, prefs::_skillLevelMenu, 104, 10, 5, 145, pane);
    popup(61, prefs::_personalityMenu, 182, 10, 35, 130, pane);
    popup(15, prefs::_autoDoublesMenu, 49, 10, 65, dlg::textWidthAt("5", kPaneTextSize) + 40 + 40, pane);
    platform::createGroupBox(W, 16, at(10, 100, 276, 88), dlg::msg(50), pane);
    // The radio group lies just within the frame of group box 16, which is its parent.
    platform::createRadioGroup(W, 17, at(13, 120, 270, 64), 16);
    radio(17, 18, dlg::msg(51), 15, 122, 260, 18);
    radio(17, 19, dlg::msg(52), 15, 142, 260, 18);
    radio(17, 20, dlg::msg(235), 15, 162, 260, 18);
    // The two arrays run in parallel, number beside label, and their order is the order down the
    // pane. The last of the six boxes is at 5 + 28 * 5 = 145.
    const int ids[] = {10, 21, 11, 12, 13, 14};
    const int labels[] = {47, 53, 48, 177, 204, 339};
    for (int k = 0; k < 6; ++k) checkBox(ids[k], labels[k], 320, 5 + 28 * k, 195, pane);
}

void buildMovingPane()
{
    constexpr int pane = 5;
    ensureMenu(prefs::_pieceSpeedMenu, "Piece Speed", "1;2;3;4;5;6;7;8;9;10;20");
    ensureMenu(prefs::_moveDelayMenu, "Move Delay", "0;.00;.25;.50;.75;1.0;2.0;3.0");
    checkBox(38, 63, 10, 5, 250, pane);
    checkBox(41, 65, 10, 27, 250, pane);
    checkBox(42, 100, 10, 49, 250, pane);
    checkBox(43, 221, 10, 71, 250, pane);
    popup(39, prefs::_pieceSpeedMenu, 64, 10, 95, dlg::textWidthAt("20", kPaneTextSize) + 40 + 30, pane);
    popup(40, prefs::_moveDelayMenu, 312, 10, 125, dlg::textWidthAt("3.0", kPaneTextSize) + 40 + 30, pane);
    platform::createGroupBox(W, 44, at(10, 160, 312, 63), dlg::msg(67), pane);
    // These two boxes have group box 44 as their parent, yet their positions are still counted
    // from the pane's corner.
    checkBox(45, 68, 18, 180, 295, 44);
    checkBox(46, 69, 18, 200, 295, 44);
    platform::createGroupBox(W, 50, at(265, 5, 245, 140), dlg::msg(74), pane);
    platform::createRadioGroup(W, 51, at(270, 23, 235, 120), 50);
    // The buttons are numbered 52 to 57 in the order of these labels. The last starts at 25 + 19 *
    // 5 = 120 and ends at 138, inside the group's lower edge at 143.
    const int labels[] = {70, 75, 76, 66, 283, 348};
    for (int k = 0; k < 6; ++k) radio(51, 52 + k, dlg::msg(labels[k]), 272, 25 + 19 * k, 230, 18);
}

void buildSoundSpeechPane()
{
    constexpr int pane = 6;
    // If the menu doesn't exist yet, it is created without items; the loop below then finds none,
    // and the width of "Good News" stands.
    if (!platform::menuExists(prefs::_voicesMenu)) platform::createMenu(prefs::_voicesMenu, "Voices");
    checkBox(22, 55, 18, 5, 200, pane);
    checkBox(23, 56, 36, 25, 200, pane);
    checkBox(24, 57, 36, 45, 200, pane);
    checkBox(25, 311, 36, 65, 200, pane);
    checkBox(26, 58, 18, 88, 120, pane);
    // As wide as the longest voice the system lists ("English (America, New York City)"), within the pane.
    int voice = dlg::textWidthAt("Good News", kPaneTextSize);
    for (int item = 1; item <= platform::countMenuItems(prefs::_voicesMenu); ++item)
        voice = std::max(voice, dlg::textWidthAt(platform::menuItemText(prefs::_voicesMenu, item), kPaneTextSize));
    constexpr int voiceLeft = 150;
    // The cap keeps label and menu together within 359 pixels, so the pop-up ends at 509, 10 short
    // of the pane's edge. With a label of 40 the cap is 319, and a voice 300 wide, which asks for
    // 350, is held to that.
    popup(36, prefs::_voicesMenu, 62, voiceLeft, 85, std::min(voice + 50, kWidth - 21 - 10 - voiceLeft - labelWidth(62)), pane);
    checkBox(27, 222, 36, 110, 220, pane);
    checkBox(28, 354, 36, 130, 220, pane);
    // Boxes 30, 29 and 31 are set further in to show that they belong under box 28. Ticking 28 can
    // tick 29 and 30 as well.
    checkBox(30, 355, 54, 150, 220, pane);
    checkBox(29, 356, 54, 170, 220, pane);
    checkBox(31, 357, 54, 190, 220, pane);
    checkBox(37, 179, 18, 215, 260, pane);
    platform::createGroupBox(W, 32, at(295, 5, 185, 66), dlg::msg(59), pane);
    platform::createRadioGroup(W, 33, at(300, 22, 170, 46), 32);
    radio(33, 34, dlg::msg(60), 305, 24, 160, 18);
    radio(33, 35, dlg::msg(61), 305, 46, 160, 18);
}

void buildTutorPane()
{
    constexpr int pane = 7;
    checkBox(62, 183, 30, 5, 250, pane);
    platform::createGroupBox(W, 67, at(30, 47, 480, 129), dlg::msg(334), pane);
    platform::createRadioGroup(W, 68, at(35, 65, 470, 108), 67);
    radio(68, 69, dlg::msg(335), 40, 67, 460, 18);
    // The second choice repeats the first one's text and adds message 343 after a dash, so that
    // the two can be told apart.
    radio(68, 70, std::string(dlg::msg(335)) + " - " + std::string(dlg::msg(343)), 40, 88, 460, 18);
    radio(68, 71, dlg::msg(336), 40, 109, 460, 18);
    radio(68, 72, dlg::msg(337), 40, 130, 460, 18);
    radio(68, 73, dlg::msg(338), 40, 151, 460, 18);
}

void buildOptionsPane()
{
    constexpr int pane = 8;
    const int ids[] = {47, 48, 63, 64, 65, 58, 74};
    const int labels[] = {71, 72, 184, 198, 196, 327, 362};
    // Box 64 is set further in because it depends on box 63 directly above it.
    for (int k = 0; k < 7; ++k) checkBox(ids[k], labels[k], ids[k] == 64 ? 40 : 15, 5 + 25 * k, 375, pane);
}

// Hides the other panes before showing the chosen one, so two are never left on top of each other.
// For tab 2 of 5 it hides panes 4, 6, 7 and 8 and shows 5. A tab outside 1 to 5 shows none.
void showPreferencesTab(int tab, int count)
{
    for (int i = 1; i <= count; ++i)
        if (i != tab && platform::controlExists(W, i + 3)) platform::hideControl(W, i + 3);
    if (tab >= 1 && tab <= 5) platform::showControl(W, tab + 3);
}

void clickSoundBox() {}

// Box 27 follows box 26 both ways: ticking 26 ticks it, and clearing 26 clears it.
void clickSpeechBox() { platform::setControlValue(W, 27, valueOf(26) == 1 ? 1 : 0); }

// Ticking 27 brings 26 along, because 27 isn't left on without it. Clearing 27 leaves 26 as it is.
void clickSpeakMoveErrorsBox()
{
    if (valueOf(27) == 1) platform::setControlValue(W, 26, 1);
}

// Ticking 28 with both 29 and 30 off would choose nothing to speak, so both are ticked. If either
// is already on, the user's selection is kept.
void clickSpeakDiceBox()
{
    if (valueOf(28) == 1 && valueOf(29) != 1 && valueOf(30) != 1) {
        platform::setControlValue(W, 29, 1);
        platform::setControlValue(W, 30, 1);
    }
}

// Returns true when OK or Cancel has closed the dialog, and false for every other control, which
// leaves it open.
bool preferencesBranch(int event, int id)
{
    (void)event;
    switch (id) {
    case 1: {
        // The controls are read before the window closes; everything after that works from the
        // settings.
        readPreferencesDialog();
        closeActiveDialog();
        dialogs::Hooks& h = dialogs::hooks();
        if (isSet(gRules.cubeUsed)) dialogs::call(h.drawCube);
        else dialogs::call(h.eraseCube);
        // The drawer is shown or hidden to match its setting, and button 21 follows the use of the
        // cube. The board is then made the current output window again.
        if (platform::windowExists(dlg::_drawerWindow)) {
            if (isSet(gDrawerOpen)) platform::showWindow(dlg::_drawerWindow);
            else platform::hideWindow(dlg::_drawerWindow);
            services::setDrawerButton(21, isSet(gRules.cubeUsed));
            platform::setCurrentOutputWindow(dlg::_boardWindow);
        }
        // An unchanged setting skips all of this, so a running recognizer isn't restarted by each
        // OK.
        if (gSoundSpeech.speechRecognition != gSpeechRecognitionWas) {
            if (isSet(gSoundSpeech.speechRecognition)) {
                if (isSet(isSpeechRecognitionAvailable())) {
                    if (openSpeechRecognizer() != 0) {
                        // Left on, the box would stay ticked and the next OK would never try again.
                        gSoundSpeech.speechRecognition = kFalse;
                        closeSpeechRecognition();
                        showInformationMessage("Speech Recognition could not be started (error " +
                                               std::to_string(gSpeechErrorCode) + ": " + gSpeechErrorText.str() +
                                               ")");
                    } else {
                        pauseSeconds(1.0);
                        // Opening the recognizer and turning it on are separate steps, and either
                        // can fail. A failure here also clears the setting and closes what was
                        // opened.
                        if (speechRecognitionOn() != 0) {
                            gSoundSpeech.speechRecognition = kFalse;
                            closeSpeechRecognition();
                        }
                    }
                } else {
                    gSoundSpeech.speechRecognition = kFalse;
                    showInformationMessage(speechRecognitionUnavailableText());
                }
            } else {
                closeSpeechRecognition();
            }
            if (platform::windowExists(dlg::_boardWindow)) platform::setCurrentOutputWindow(dlg::_boardWindow);
        }
        return true;
    }
    case 2:
        // Nothing is read from the controls, so the settings stay as they were, and only a voice
        // tried in the pop-up has to be undone.
        closeActiveDialog();
        if (gVoiceTried) {
            selectVoice(gVoiceItemWas);
            // Item number and name are put back together, so that both describe the voice just
            // reselected.
            gSoundSpeech.voiceMenuItem = gVoiceItemWas;
            gSoundSpeech.voiceName = gVoiceNameWas;
        }
        return true;
    case 3: showPreferencesTab(valueOf(3), 5); break;
    case 22: clickSoundBox(); break;
    case 26: clickSpeechBox(); break;
    case 27: clickSpeakMoveErrorsBox(); break;
    case 28: clickSpeakDiceBox(); break;
    // This case and the next keep one rule: box 64 is ticked only while 63 is. Clearing 63 clears
    // 64, and ticking 64 ticks 63.
    case 63:
        if (valueOf(63) != 1) platform::setControlValue(W, 64, 0);
        break;
    case 64:
        if (valueOf(64) == 1) platform::setControlValue(W, 63, 1);
        break;
    case 36:
        // The user hears the voice at once; OK keeps it, Cancel gives the earlier one back.
        gVoiceTried = true;
        selectVoice(valueOf(36));
        break;
    default: break;
    }
    return false;
}

// Returns the remembered values to their starting state; the voice records are filled again at the
// next opening of the dialog.
void resetPreferencesRecords()
{
    gSpeechRecognitionWas = kFalse;
    gVoiceItemWas = 0;
    gVoiceNameWas.clear();
    gVoiceTried = false;
}
