/*
 * Carries out the commands chosen from the menus. dispatchMenuCommand notes the chosen item,
 * handles what may run at any time, drops the rest while the board is busy, and passes the item's
 * position to the handler of its menu. The handlers mostly call through a shared table of actions
 * that other code fills in, and an action not set is skipped. The longer commands, loading a board
 * and changing the language, are worked out here; both alter shared globals first and redraw
 * afterwards, so the order of their steps matters.
 */
#include "shell/MenuCommands.h"

#include <filesystem>
#include <optional>
#include <string>

#include "board/BoardImageSet.h"
#include "board/BoardLoading.h"
#include "files/SavedGame.h"
#include "files/SettingsFile.h"
#include "flow/ButtonCode.h"
#include "flow/FlowRecords.h"
#include "model/DiceReports.h"
#include "model/DiceTable.h"
#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/MatchPlay.h"
#include "model/MatchState.h"
#include "model/MessageTable.h"
#include "model/Places.h"
#include "model/Players.h"
#include "model/ProgramConstants.h"
#include "model/RunFlags.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "platform/core/Log.h"
#include "platform/gui/FilePanels.h"
#include "platform/gui/Menus.h"
#include "platform/gui/ToolkitLanguage.h"
#include "shell/BoardPicture.h"
#include "shell/DragDrop.h"
#include "shell/FullScreen.h"
#include "shell/Help.h"
#include "shell/MenuBar.h"
#include "shell/Startup.h"
#include "shell/MenuState.h"
#include "shell/Sounds.h"
#include "shell/Splash.h"
#include "shell/UpdateCheck.h"
#include "shell/WebPages.h"
#include "platform/gui/WebAccess.h"

using namespace menus;

// Set by dispatchMenuCommand and menuCallback before they call a handler; a handler called with
// `given` false reads its item from here.
int gLastChosenMenuItem = 0;

namespace {

// The one table of actions, filled through menuActions(). After resetMenuActions every entry is
// empty again and must be set before its command does anything.
MenuActions gActions;

constexpr std::uint32_t kAbout = platform::fourCharCode("abou");
constexpr std::uint32_t kPreferences = platform::fourCharCode("pref");
constexpr int kHelpFileMenu = 40;
constexpr int kHelpEditMenu = 41;
constexpr int kPlaySingle = 1;
constexpr int kPlayMatch = 2;
// The three kinds equal the File menu items that ask for them, 3 to 5; boardFolderPanelTitle
// relies on this when it reads the text of item 3.
constexpr int kKindBoardFile = 3;
constexpr int kKindMedium = 4;
constexpr int kKindSmall = 5;
// A value for gBoardKind, not one of the command kinds above, although it equals kKindSmall. The
// built-in boards set gBoardKind to 0 or 1.
constexpr int kBoardFileNotRead = 5;

template <typename F, typename... Args>
void run(const std::function<F>& action, Args&&... args)
{
    // An empty action is skipped and a result is discarded. Callers that depend on success, as for
    // loadBoardGraphics, test and call the action themselves.
    if (action) action(std::forward<Args>(args)...);
}

int chosen(int item, bool given)
{
    return given ? item : gLastChosenMenuItem;
}

// The board is drawn again around a newly loaded board picture.
void redrawAroundNewBoard()
{
    run(gActions.eraseControlStrip);
    run(gActions.updateLastTurn, false);
    run(gActions.relayoutBoardControls);
    run(gActions.recreateBoardButtons);
    // The drawing comes last, after the controls have been laid out and made again. redrawBoard
    // stands in when no action is set.
    if (gActions.redrawBoardWindow) gActions.redrawBoardWindow();
    else redrawBoard();
}

} // namespace

MenuActions& menuActions()
{
    return gActions;
}

void resetMenuActions()
{
    gActions = {};
}

void doFileMenu(int item, bool given)
{
    // The numbers are positions in the menu, and separators count as positions. Adding or removing
    // a described item therefore means renumbering the cases after it.
    switch (chosen(item, given)) {
    case 3: handleLoadNewBoard(kKindBoardFile, false); break;
    case 4: handleLoadNewBoard(kKindMedium, false); break;
    case 5: handleLoadNewBoard(kKindSmall, false); break;
    case 7: run(gActions.loadGame, std::string_view(), false); break;
    case 8:
        // Ctrl+O is itself made with Command: only Command held while choosing with the mouse holds it back.
        if (platform::menuItemChosenByKey() || !isModifierKeyDown(services::Modifier::command))
            run(gActions.loadGame, std::string_view(), true);
        break;
    case 9:
    case 10:
        // Items 9 and 10 differ only in the first argument of saveGame, which is true for 10. The
        // name of the saved game is set before either.
        run(gActions.setSaveFileName, gSavedGameName.view());
        run(gActions.saveGame, chosen(item, given) == 10, true, true);
        break;
    case 12: run(gActions.printGame); break;
    case 13: saveBoardPicture(); break;
    case 15: run(gActions.endSession); break;
    default: break;
    }
}

void doEditMenu(int item, bool given)
{
    switch (chosen(item, given)) {
    case 1: {
        // The kind of undo is read after this call, so a change it makes to the turn's record is
        // taken into account. A kind not listed below undoes nothing.
        run(gActions.updateUndoMenuItem);
        switch (gTurns[gGame.turnIndex].undoKind) {
        case record::_undoKindTurn: run(gActions.takeBackTurn, false); break;
        case record::_undoKindCube: run(gActions.takeBackCube); break;
        case record::_undoKindRoll: run(gActions.undoRoll); break;
        case record::_undoKindMove: run(gActions.takeBackMove, 0); break;
        default: break;
        }
        break;
    }
    case 3: run(gActions.preferencesDialog); break;
    default: break;
    }
}

void doGameMenu(int item, bool given)
{
    switch (chosen(item, given)) {
    case 1:
        // A new game starts at once only while nothing much has happened: at move index 1 with no
        // dice showing it starts, but with dice showing, or from index 2 on, the command goes to
        // abandonGame.
        if (gGame.moveIndex <= 1 && gGame.diceShowing == kFalse) run(gActions.startNewGame, true);
        else run(gActions.abandonGame);
        break;
    case 2: services::questionDialog(messageText(238), 2); break;
    case 4:
        if (gPlayType == kPlayMatch) endMatch();
        else run(gActions.newMatchDialog);
        break;
    case 5:
        // The game is loaded only if the match could be resumed. Failure of either step, or no
        // loadGame action, leads to the same end: single play and a cleared match, so no
        // half-resumed match remains.
        if (resumeMatchPlay(true) && gActions.loadGame && gActions.loadGame("", false)) {
            showStatusMessage(messageText(295), true);
        } else {
            showInformationMessage(messageText(294));
            gPlayType = kPlaySingle;
            resetMatch();
        }
        break;
    case 7: run(gActions.concedeGame); break;
    case 9: run(gActions.toggleHumanPlay); break;
    case 11: run(gActions.openRolloutSetupDialog); break;
    default: break;
    }
}

void doBoardMenu(int item, bool given)
{
    switch (chosen(item, given)) {
    case 2: toggleFullScreen(); break;
    case 4: run(gActions.toggleDirection); break;
    case 5: run(gActions.swapPieceColors, true); break;
    case 6:
        run(gActions.switchSides, true);
        run(gActions.composeBoard);
        break;
    case 8: toggleManualDice(); break;
    case 10: run(gActions.enterBoardSetup, false); break;
    case 11: run(gActions.enterBoardSetup, true); break;
    case 13: run(gActions.startAutoFinish); break;
    case 15: run(gActions.takeBackTurn, false); break;
    default: break;
    }
}

void doStatsMenu(int item, bool given)
{
    switch (chosen(item, given)) {
    case 1:
        if (gGame.twoHumans != kFalse) run(gActions.humanPlayDialog);
        else run(gActions.enterNameDialog);
        break;
    case 2: run(gActions.gameStatsDialog); break;
    case 3: run(gActions.sessionStatsDialog); break;
    case 4: run(gActions.totalStatsDialog); break;
    case 5: run(gActions.diceRollsDialog, 0); break;
    case 6: run(gActions.diceRollsDialog, 1); break;
    // Unlike its neighbours, this writes an analysis from the roll counts and opens no dialog
    // here.
    case 7: writeDiceRollsAnalysis(gDiceRollCounts); break;
    case 8: run(gActions.rolloutStatsDialog); break;
    default: break;
    }
}

void doHelpMenu(int item, bool given)
{
    // The second number passed to showHelpTopic is the item itself; the first differs for three
    // items: 5 passes 6, 6 passes 5 and 9 passes 11. Items from 9 on are those completeHelpMenu
    // appends.
    int n = chosen(item, given);
    switch (n) {
    case 1:
    case 2:
    case 3:
    case 4: showHelpTopic(n, n); break;
    case 5: showHelpTopic(6, 5); break;
    case 6: showHelpTopic(5, 6); break;
    case 7: openWebPage(gOtherBoardsUrl); break;
    case 9: showHelpTopic(11, 9); break;
    case 11: openWebPage(gContactPageUrl); break;
    case 13: checkForUpdates(); break;
    case 14: openWebPage(gHomePageUrl); break;
    case 15: openWebPage(gStorePageUrl); break;
    default: break;
    }
}

void doSoundLevelMenu(int item, bool given)
{
    int n = chosen(item, given);
    // Levels count from 0 and items from 1, so the first item sets level 0. Without a chosen item
    // the level stays as it is.
    if (n >= 1) setSoundLevel(n - 1, true);
}

void doAppleMenu(int item, bool given)
{
    switch (chosen(item, given)) {
    case 1: run(gActions.aboutDialog); break;
    case 2: run(gActions.creditsDialog); break;
    default: break;
    }
}

// Returns true for Preferences, About and the File menu and false otherwise, even when a command
// was carried out; it is not a sign of success.
bool dispatchMenuCommand(int menu, int item, unsigned command)
{
    gLastChosenMenuItem = item;
    // These two are known by their command code, not their position, because movePreferencesItem
    // and the building of the application menu decide where they stand. They work even while the
    // board is busy.
    if (command == kPreferences) {
        run(gActions.preferencesDialog);
        return true;
    }
    if (command == kAbout) {
        run(gActions.aboutDialog);
        return true;
    }
    if (menu == kHelpFileMenu || menu == kHelpEditMenu) {
        handleHelpMenuCommand(menu, item, command);
        return false;
    }
    // A command given while the board is busy is dropped, not kept for later. Preferences, About
    // and the help window's menus have been dealt with above.
    if (gBoardBusy != kFalse) return false;
    // The id is 0 until the menus are built, so the test for 0 keeps an event without a menu from
    // matching it.
    if (menu != 0 && menu == gLanguageMenu) {
        // The map is needed because languages not offered were deleted from the menu: if language
        // 2 is missing, item 2 is language 3.
        if (item >= 1 && item <= 10) changeLanguage(gLanguageItemMap[item]);
        // changeLanguage rebuilds the menus, and finishMenuSetup leaves them disabled, so they are
        // enabled again here.
        enableMenus();
        return false;
    }
    if (menu != 0 && menu == gSoundLevelMenu) {
        doSoundLevelMenu(item, true);
        return false;
    }
    switch (menu) {
    case _fileMenu: doFileMenu(item, true); return true;
    case _editMenu: doEditMenu(item, true); break;
    case _gameMenu: doGameMenu(item, true); break;
    case _boardMenu: doBoardMenu(item, true); break;
    case _statsMenu: doStatsMenu(item, true); break;
    case _helpMenu: doHelpMenu(item, true); break;
    // With `given` false the item comes from gLastChosenMenuItem, set at the top to this same
    // item.
    case _applicationMenu: doAppleMenu(item, false); break;
    default: break;
    }
    return false;
}

void installMenuCommandHandler()
{
    platform::setMenuCommandHandler(
        [](int menu, int item, std::uint32_t command) { dispatchMenuCommand(menu, item, command); });
}

namespace {

// What a board load changes before it knows whether the new board loads; put back when it does not.
struct BoardChoice {
    // The members copy the globals at the moment the object is made, so it must be declared before
    // the first change. Another global that a board load changes needs a member here and a line in
    // restore().
    std::int16_t kind = gBoardKind;
    std::int16_t shadows = gPieceShadows;
    std::int16_t preferred = gPreferredDefaultBoard;
    platform::Str63 name = gBoardName;
    std::string url = gBoardFileUrl;
    std::string path = gBoardFilePath;
    std::string spec = gBoardFileSpec;

    // Puts back the settings only; the board's pictures are not loaded again.
    void restore() const
    {
        gBoardKind = kind;
        gPieceShadows = shadows;
        gPreferredDefaultBoard = preferred;
        gBoardName = name;
        gBoardFileUrl = url;
        gBoardFilePath = path;
        gBoardFileSpec = spec;
    }
};

// The board file named by gBoardFileUrl (the preferences' at start-up, a dropped or chosen folder after).
bool loadBoardFileNow()
{
    // Both values are set before the load and stay changed when it fails. The callers hold a
    // BoardChoice and restore it on false.
    gPieceShadows = 0;
    gBoardKind = kBoardFileNotRead;
    platform::devLog("handleLoadNewBoard - _loadNewBoard");
    if (!gActions.loadBoardGraphics || !gActions.loadBoardGraphics()) return false;
    // During start-up the load is all that is done: no redraw, no splash and no window selection.
    if (gStartingUp != kFalse) return true;
    redrawAroundNewBoard();
    run(gActions.restoreStatusText);
    showBoardLoadingSplash();
    // The active dialog is closed only if the splash was really shown; otherwise some other dialog
    // could be closed in its place.
    if (gBoardSplashShown != kFalse) {
        pauseSeconds(2.0);
        services::closeActiveDialog();
    }
    run(gActions.selectBoardWindow);
    return true;
}

// The panel's title is the menu item that opens it, without its dots.
std::string boardFolderPanelTitle()
{
    std::string title = platform::menuItemText(_fileMenu, kKindBoardFile);
    while (!title.empty() && (title.back() == '.' || title.back() == ' ')) title.pop_back();
    // The ellipsis character takes several bytes in UTF-8, so the loop above, which looks at one
    // char at a time, cannot remove it. "Load Board..." and "Load Board…" both give "Load Board".
    const std::string ellipsis = "\u2026";
    if (title.size() >= ellipsis.size() && title.compare(title.size() - ellipsis.size(), ellipsis.size(), ellipsis) == 0)
        title.erase(title.size() - ellipsis.size());
    return title;
}

} // namespace

// Returns true only when the folder's board was loaded; otherwise the former board's settings are
// back in place.
bool openBoardFolder(const std::string& folder)
{
    // A board that could not be found again at the next start is not taken at all.
    if (!settingsTextFits(folder)) {
        showInformationMessage(
            boardLoadingText(_boardPathNotKeptMessage, std::filesystem::path(folder).filename().string()));
        return false;
    }
    const BoardChoice before;
    gBoardFileSpec = folder;
    // The board is named after the last part of the path: /Boards/Oak gives Oak.
    gBoardName = std::filesystem::path(folder).filename().string();
    gBoardFileUrl = folder;
    gBoardFilePath = folder;
    // The flag is up only during the load and is cleared whether or not it succeeds, so the next
    // board command asks for a folder again.
    gFileDropped = kTrue;
    const bool loaded = loadBoardFileNow();
    gFileDropped = kFalse;
    if (!loaded) before.restore();
    return loaded;
}

void handleLoadNewBoard(int kind, bool dropped)
{
    // Option is not looked at: nothing describes a one-image board, so no command may switch to one.
    if (kind == kKindBoardFile) {
        if (dropped) return;
        // At start-up, or while a folder is being loaded, gBoardFileUrl already names the board
        // and no panel is shown. A cancelled panel changes nothing.
        if (gStartingUp == kFalse && gFileDropped == kFalse) {
            // After start-up the command asks for the board's folder, which loads as a dropped one does.
            const std::optional<std::string> folder = platform::chooseFolder(boardFolderPanelTitle());
            if (folder && !folder->empty()) openBoardFolder(*folder);
            return;
        }
        const BoardChoice before;
        if (!loadBoardFileNow()) before.restore();
        return;
    }
    if (kind != kKindMedium && kind != kKindSmall) return;
    // Taken before gPieceShadows is set on the next line, so each early exit below that restores
    // it also puts the shadows back.
    const BoardChoice before;
    gPieceShadows = kind == kKindMedium ? -1 : 0;
    // At start-up the load runs without a check of the current name, a redraw or a restore.
    if (gStartingUp != kFalse) {
        run(gActions.loadBoardGraphics);
        return;
    }
    const auto& builtIn = kind == kKindMedium ? gMediumBoardName : gSmallBoardName;
    // The board is already the one in use, so nothing is loaded; only the shadows changed above
    // need putting back.
    if (gBoardName == builtIn.view()) {
        before.restore();
        return;
    }
    gBoardKind = kind == kKindMedium ? 0 : 1;
    // The small board's name is set by its loader; the medium board's is set here.
    if (kind == kKindMedium) gBoardName = gMediumBoardName.view();
    gPreferredDefaultBoard = kind == kKindMedium ? 1 : 2;
    // A missing action counts as a failed load, so the settings never name a board that was not
    // read.
    if (!gActions.loadBoardGraphics || !gActions.loadBoardGraphics()) {
        before.restore();
        return;
    }
    redrawAroundNewBoard();
}

void useToolkitLanguageOfInterface()
{
    // Qt's names for the languages of gLanguages, in their order; English needs none.
    static constexpr const char* kCodes[8] = {"", "fr", "de", "it", "nl", "es", "el", "tr"};
    // Languages count from 1 and the table from 0: language 3 takes entry 2, "de". A number
    // outside 1 to 8 is treated like English.
    const char* code = gLanguage >= 1 && gLanguage <= 8 ? kCodes[gLanguage - 1] : "";
    if (!platform::useToolkitLanguage(code))
        platform::devLog(std::string("no translation of Qt's own windows for \"") + code + "\"; they stay English");
}

void changeLanguage(int language)
{
    if (language == gLanguage) return;
    bool defaultName[2];
    // Compared before the new messages are loaded, while messageText still answers in the old
    // language. A name equal to the old default is replaced by the new one further down; a name
    // the user typed stays.
    defaultName[0] = gPlayers[0].name == messageText(messages::_humanDefaultNameMessage);
    defaultName[1] = gPlayers[1].name == messageText(messages::_computerDefaultNameMessage);
    gLanguage = static_cast<std::int16_t>(language);
    // Must come before rebuildMenus, which takes menu text from the messages and picks its
    // description by gLanguage.
    loadMessagesAndDefaultNames();
    useToolkitLanguageOfInterface();
    rebuildMenus();
    if (language >= 1 && language <= 8 && gLanguages[language].finished == kFalse) {
        std::string notice = gLanguages[language].name.str();
        notice += " is not finished yet. If you would like to help finish it, please contact me at ";
        notice += gSupportEmail.str();
        showInformationMessage(notice);
    }
    if (defaultName[0]) gPlayers[0].name = messageText(messages::_humanDefaultNameMessage);
    if (defaultName[1]) gPlayers[1].name = messageText(messages::_computerDefaultNameMessage);
    // The turn's buttons are rebuilt below, which would lose Button help and Done: both come back as
    // they were, so a move waiting for Done can still be finished.
    const bool helpShown = isButtonShown(flow::_buttonHelpButton);
    const bool doneShown = isButtonShown(flow::_doneButton);
    refreshDrawer();
    // The last turn's lines are composed again, as after a board load: their words are messages too.
    run(gActions.updateLastTurn, false);
    run(gActions.setStatusTextSize);
    run(gActions.clearStatusLine);
    services::hideRollButtons();
    services::hideMoveButtons();
    run(gActions.recreateBoardButtons);
    run(gActions.relayoutBoardControls);
    run(gActions.updateBoardWindowTitle);
    placeFullScreenHint();
    // The buttons for the turn are set after the old ones were hidden and made again, and the two
    // remembered above are added last because this call would otherwise decide over them.
    services::setButtonsForTurn();
    if (helpShown) services::setButton(flow::_buttonHelpButton, true);
    if (doneShown) services::setButton(flow::_doneButton, true);
    // Offered only when the new language is not English and speech is on.
    if (language != messages::_englishLanguage && gSoundSpeech.speech != kFalse) run(gActions.turnSpeechOffDialog);
}

void resetMenuCommandRecords()
{
    gLastChosenMenuItem = 0;
    resetMenuActions();
}

// Resets the records of the menus, help, sounds, splash, update check, drag and drop and web
// access together. The actions are emptied too, so they have to be filled in again before commands
// work.
void resetShellMenuRecords()
{
    resetMenuCommandRecords();
    resetMenuBarRecords();
    resetHelpRecords();
    resetSoundRecords();
    resetSplashRecords();
    resetUpdateCheckRecords();
    resetDragDropRecords();
    platform::resetWebAccessRecords();
}

// A narrower way in than dispatchMenuCommand: it serves only the application menu and the help
// window's menus, with no test for command codes or a busy board. The item is stored first because
// doAppleMenu is told to read it from there.
void menuCallback(int menu, int item, unsigned command)
{
    gLastChosenMenuItem = item;
    if (menu == _applicationMenu) doAppleMenu(item, false);
    else if (menu == kHelpFileMenu || menu == kHelpEditMenu) handleHelpMenuCommand(menu, item, command);
}
