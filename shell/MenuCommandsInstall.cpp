// Joins the menus, help, sounds, splash, full screen and update check to start-up's table and to the
// subsystems their commands call.
#include "shell/MenuCommands.h"

#include "board/BoardDrawing.h"
#include "board/BoardFilePictures.h"
#include "board/BoardGeometry.h"
#include "board/BoardLoading.h"
#include "board/BoardWindow.h"
#include "board/DiceDrawing.h"
#include "board/ScoreDrawer.h"
#include "dialogs/DialogDispatcher.h"
#include "dialogs/DialogHooks.h"
#include "dialogs/InfoDialogs.h"
#include "dialogs/ModalWindows.h"
#include "dialogs/NameDialogs.h"
#include "dialogs/PreferencesDialog.h"
#include "files/SavedGame.h"
#include "flow/BoardControls.h"
#include "flow/BoardSetup.h"
#include "flow/ButtonCode.h"
#include "flow/ConcedeCode.h"
#include "flow/NewGame.h"
#include "flow/SwitchSides.h"
#include "flow/TakeBack.h"
#include "model/MatchPlay.h"
#include "model/Services.h"
#include "platform/gui/Menus.h"
#include "platform/gui/Offscreen.h"
#include "platform/gui/SystemUtilities.h"
#include "platform/gui/Windows.h"
#include "shell/DragDrop.h"
#include "shell/EndSession.h"
#include "shell/FullScreen.h"
#include "shell/Help.h"
#include "shell/KeyboardShortcuts.h"
#include "shell/MenuBar.h"
#include "shell/MenuState.h"
#include "shell/ShellHooks.h"
#include "shell/ShellRecords.h"
#include "shell/Sounds.h"
#include "shell/Splash.h"
#include "shell/StatusLine.h"
#include "shell/UpdateCheck.h"
#include "shell/WebPages.h"
#include "tools/PrintedGameRecord.h"
#include "tools/RolloutSetup.h"
#include "tools/RolloutRun.h"
#include "tools/StatsWindows.h"

namespace {

// An entry of start-up's table, called when filled.
template <auto Member, typename... Args>
void upperCall(Args... args)
{
    // The member pointer is looked up at each call, not when the action is installed, so an entry
    // filled or replaced later is the one that runs. Holding the hook by reference also spares a
    // copy of the std::function.
    auto& hook = shell::upper().*Member;
    if (hook) hook(args...);
}

// Assigns its entries outright, where fill() below keeps what it finds, so a test that wants its
// own action must set it after this has run. The lambdas capture nothing: the globals they use are
// read when a command runs and need not be ready at installation. Where a game function takes the
// flag type, the lambda converts the table's plain bool.
void fillMenuActions()
{
    MenuActions& a = menuActions();
    a.loadGame = [](std::string_view name, bool askUser) {
        // First, so the file looked for is the one of the user's own kind of play.
        cancelBestMoveRollout();
        // The loader answers with a flag value. Comparing it with kFalse gives the bool the table
        // promises, so anything but kFalse counts as loaded.
        return loadGame(name, toFlag(askUser)) != kFalse;
    };
    a.setSaveFileName = [](std::string_view name) { gSaveFileName = name; };
    a.saveGame = [](bool askUser, bool askComment, bool showMessage) {
        saveGame(toFlag(askUser), toFlag(askComment), toFlag(showMessage));
    };
    a.printGame = [] { printGame(); };
    a.endSession = [] { endSession(); };
    a.updateUndoMenuItem = [] { updateUndoMenuItem(); };
    a.takeBackTurn = [](bool flag) { takeBackTurn(flag); };
    a.takeBackCube = [] { takeBackCube(); };
    a.undoRoll = [] { undoRoll(); };
    a.takeBackMove = [](int man) { takeBackMove(man, nullptr); };
    a.startNewGame = [](bool redraw) { startNewGame(redraw); };
    a.abandonGame = [] { abandonGame(); };
    a.concedeGame = [] { concedeGame(); };
    a.toggleDirection = [] { toggleDirection(); };
    a.swapPieceColors = [](bool flag) { swapPieceColors(toFlag(flag)); };
    a.switchSides = [](bool flag) { switchSides(flag); };
    // The port is passed as it stands when the command runs, so a board port set after
    // installation is the one composed into.
    a.composeBoard = [] { composeBoard(gBoardWindowPort); };
    a.enterBoardSetup = [](bool empty) { enterBoardSetup(empty); };
    a.startAutoFinish = [] { startAutoFinish(); };
    a.newMatchDialog = [] { newMatchDialog(); };
    a.toggleHumanPlay = [] { toggleHumanPlay(); };
    a.openRolloutSetupDialog = [] { openRolloutSetupDialog(); };
    a.humanPlayDialog = [] { humanPlayDialog(); };
    a.enterNameDialog = [] { enterNameDialog(); };
    a.gameStatsDialog = [] { gameStatsDialog(); };
    a.sessionStatsDialog = [] { sessionStatsDialog(); };
    a.totalStatsDialog = [] { totalStatsDialog(); };
    a.diceRollsDialog = [](int side) { diceRollsDialog(side); };
    a.rolloutStatsDialog = [] { rolloutStatsDialog(); };
    a.aboutDialog = [] { aboutDialog(); };
    a.creditsDialog = [] { creditsDialog(); };
    a.preferencesDialog = [] { preferencesDialog(); };
    a.handleCEDialogEvents = [](int event, int id) { handleCEDialogEvents(event, id); };
    a.oneLineDialog = [](std::string_view line1, std::string_view line2) { oneLineDialog(line1, line2); };
    a.turnSpeechOffDialog = [] { turnSpeechOffDialog(); };
    a.loadBoardGraphics = [] { return loadBoardGraphics(); };
    // The rectangle is read at the call, so a caller that changes the layout decides by its order
    // of steps whether the old or the new strip is erased.
    a.eraseControlStrip = [] { eraseBoardBand(gControlStripRect); };
    a.updateLastTurn = [](bool refreshOnly) { updateLastTurn(refreshOnly); };
    a.relayoutBoardControls = [] { relayoutBoardControls(); };
    a.recreateBoardButtons = [] { recreateBoardButtons(); };
    // The buffer too: the new board's buffer starts blank, and every partial redraw copies from it.
    a.redrawBoardWindow = [] { redrawBoardEverywhere(); };
    // Shows what gStatusText still holds, so the caller need not remember what the line said
    // before it was drawn over.
    a.restoreStatusText = [] { showStatusLine(gStatusText.view(), false); };
    a.selectBoardWindow = [] {
        // With no board window there is nothing to bring forward, and the action ends quietly.
        if (!platform::windowExists(platform::windownum::board)) return;
        platform::selectWindow(platform::windownum::board);
    };
    a.boardFileSplashPicture = [] { return boardPicturePath(32236); };
    a.setStatusTextSize = [] { setStatusTextSize(); };
    a.clearStatusLine = [] { clearStatusLine(); };
    a.updateBoardWindowTitle = [] { updateBoardWindowTitle(); };
    // Goes through start-up's table, so the entry may be filled after this action is installed;
    // while it is empty the action does nothing.
    a.initSpeech = [] { upperCall<&shell::UpperHooks::initSpeech>(); };
    a.pingHost = [](std::string_view host, int seconds) {
        // The table's entry comes first, so a replaced host test serves the menu command too. It
        // is looked up at each call, which lets connectAllServices() fill it later; until then the
        // direct test below answers. Both returns must have the same type, because the lambda's
        // result type is deduced from them.
        if (shell::upper().pingHost) return shell::upper().pingHost(host, seconds);
        return updateHostAnswers(host, seconds);
    };
}

// Entries already filled (by a test, or by a subsystem of its own) are kept.
template <typename F, typename G>
void fill(std::function<F>& hook, G&& real)
{
    // A std::function tests true once it holds something callable, so the first installer wins and
    // a later one is dropped without notice. If a test sets enableMenus beforehand, for example,
    // its version stays and the real one is discarded.
    if (!hook) hook = std::forward<G>(real);
}

// Entries with no line here, such as pingHost and playAlertSound, are left as they were for
// connectAllServices() to fill. A second run changes nothing unless the table was reset in
// between.
void fillUpperHooks()
{
    shell::UpperHooks& up = shell::upper();
    fill(up.readLanguageMenuFromNib, [] { readLanguageMenuFromNib(); });
    fill(up.buildMenuBar, [] { buildMenuBar(); });
    fill(up.loadHelpTitles, [] { loadHelpTitles(); });
    fill(up.toggleFullScreen, [] { toggleFullScreen(); });
    fill(up.showSplashScreen, [] { showSplashScreen(); });
    // gActiveDialog must not go on naming a window that has just been closed, so it falls back to
    // the board. The comparison protects a dialog that has become active in the meantime: its
    // number is left alone.
    fill(up.closeSplashScreen, [] {
        platform::closeWindow(splash::_splashWindow);
        if (gActiveDialog == splash::_splashWindow) gActiveDialog = platform::windownum::board;
    });
    fill(up.installMenuCallback, [] { installMenuCommandHandler(); });
    // Start-up loads its first board itself; the File menu's board items come through doFileMenu.
    fill(up.installDragHandlers, [] { installDragHandlers(platform::windownum::board); });
    fill(up.removeDragHandlers, [] { removeDragHandlers(platform::windownum::board); });
    fill(up.enableMenus, [] { enableMenus(); });
    fill(up.disableMenus, [] { disableMenus(); });
    // The true passed to each handler marks the item as given; gLastChosenMenuItem is for calls
    // that bring none.
    fill(up.doMenuCommand, [](int menu, int item) {
        switch (menu) {
        case menus::_fileMenu: doFileMenu(item, true); break;
        case menus::_editMenu: doEditMenu(item, true); break;
        case menus::_gameMenu: doGameMenu(item, true); break;
        case menus::_boardMenu: doBoardMenu(item, true); break;
        case menus::_statsMenu: doStatsMenu(item, true); break;
        case menus::_helpMenu: doHelpMenu(item, true); break;
        // Other menus (the help page's own) act on the command their item carries.
        default: menuCallback(menu, item, platform::menuItemCommand(menu, item)); break;
        }
    });
    fill(up.changeLanguage, [](int language) { changeLanguage(language); });
    fill(up.doSoundLevelMenu, [](int item) { doSoundLevelMenu(item, true); });
    fill(up.setSoundLevel, [](int level) { setSoundLevel(level, false); });
    // A menu number of 0 means there is no sound-level menu to unmark, the same guard as in
    // checkSoundLevelItem().
    fill(up.uncheckSoundLevelItem, [](int item) {
        if (gSoundLevelMenu != 0) platform::checkMenuItem(gSoundLevelMenu, item, false);
    });
    fill(up.initSoundTable, [] { initSoundTable(); });
    fill(up.applySoundLevel, [] { applySoundLevel(); });
    fill(up.displayButtonHelp, [] { displayButtonHelp(); });
    fill(up.helpWindowOpen, [] { return gHelpWindowOpen != kFalse; });
    fill(up.checkLatestVersion, [](int quiet) { checkLatestVersion(quiet); });
}

// Dialogs reach the same enableMenus() and disableMenus() as start-up's table, so the conditions
// tested there hold for both. The remaining entries of this table are not touched.
void fillDialogHooks()
{
    dialogs::Hooks& d = dialogs::hooks();
    fill(d.enableMenus, [] { enableMenus(); });
    fill(d.disableMenus, [] { disableMenus(); });
    fill(d.closeHelpWindow, [] { closeHelpWindow(); });
    fill(d.showHelpTopic, [](int topic, int item) { showHelpTopic(topic, item); });
    fill(d.openWebPage, [](std::string_view url) { openWebPage(url); });
    // The note is read when a dialog asks for it, so the result of a check made after installation
    // is seen.
    fill(d.latestVersionNote, [] { return gLatestVersionNote.str(); });
    fill(d.checkLatestVersion, [](int quiet) { checkLatestVersion(quiet); });
    fill(d.buildDirectionSentence, [] { return buildDirectionSentence(); });
}

} // namespace

// Has to run before connectAllServices(), which fills only entries still empty. The menu service
// hooks are assigned outright, so calling this again replaces them, as it does the menu actions,
// while the entries set through fill() stay.
void installShellMenuServices()
{
    fillMenuActions();
    fillUpperHooks();
    fillDialogHooks();
    installMenuServiceHooks();
    installSoundServiceHooks();
    setRandomDiceFrameDrawer([] { drawRandomDiceFrame(); });
}
