// What each menu item does: one handler per menu, loading another board and changing the interface
// language. Actions that belong to the game flow, the dialogs, the files, the board window, speech and
// the tools go through menuActions(), which those subsystems fill; an empty entry does nothing.
#pragma once

#include <functional>
#include <string>
#include <string_view>

struct MenuActions {
    // Files.
    std::function<bool(std::string_view name, bool askUser)> loadGame;
    std::function<void(std::string_view name)> setSaveFileName;
    std::function<void(bool askUser, bool askComment, bool showMessage)> saveGame;
    std::function<void()> printGame;
    std::function<void()> endSession;
    // Undo.
    std::function<void()> updateUndoMenuItem;
    std::function<void(bool flag)> takeBackTurn;
    std::function<void()> takeBackCube;
    std::function<void()> undoRoll;
    std::function<void(int man)> takeBackMove;
    // Game.
    std::function<void(bool redraw)> startNewGame;
    std::function<void()> abandonGame;
    std::function<void()> newMatchDialog;
    std::function<void()> concedeGame;
    std::function<void()> toggleHumanPlay;
    std::function<void()> openRolloutSetupDialog;
    // Board.
    std::function<void()> toggleDirection;
    std::function<void(bool flag)> swapPieceColors;
    std::function<void(bool flag)> switchSides;
    std::function<void()> composeBoard;
    std::function<void(bool empty)> enterBoardSetup;
    std::function<void()> startAutoFinish;
    // Statistics.
    std::function<void()> humanPlayDialog;
    std::function<void()> enterNameDialog;
    std::function<void()> gameStatsDialog;
    std::function<void()> sessionStatsDialog;
    std::function<void()> totalStatsDialog;
    std::function<void(int side)> diceRollsDialog;
    std::function<void()> rolloutStatsDialog;
    // Application menu and the commands 'pref' and 'abou'.
    std::function<void()> aboutDialog;
    std::function<void()> creditsDialog;
    std::function<void()> preferencesDialog;
    // The dialog dispatcher (its close event 4 closes the help window).
    std::function<void(int event, int id)> handleCEDialogEvents;
    // Loading a board and redrawing the window around it.
    std::function<bool()> loadBoardGraphics;
    std::function<void()> eraseControlStrip;
    std::function<void(bool speak)> updateLastTurn;
    std::function<void()> relayoutBoardControls;
    std::function<void()> recreateBoardButtons;
    std::function<void()> redrawBoardWindow;
    std::function<void()> restoreStatusText;
    std::function<void()> selectBoardWindow;
    // The board file's own board-loading picture (a file path), empty when it has none.
    std::function<std::string()> boardFileSplashPicture;
    // The language change.
    std::function<void()> setStatusTextSize;
    std::function<void()> clearStatusLine;
    std::function<void()> updateBoardWindowTitle;
    std::function<void()> turnSpeechOffDialog;
    // The update check: the one-line information window and the host test (the platform's when empty).
    std::function<void(std::string_view line1, std::string_view line2)> oneLineDialog;
    std::function<bool(std::string_view host, int seconds)> pingHost;
    // Speech: the voices menu is renewed after every menu build.
    std::function<void()> initSpeech;
    std::function<void(int menu)> setVoicesMenu;
};

MenuActions& menuActions();
void resetMenuActions();

// The item last chosen with the mouse or a command key, for handlers called without one.
extern int gLastChosenMenuItem;

void doFileMenu(int item, bool given);
void doEditMenu(int item, bool given);
void doGameMenu(int item, bool given);
void doBoardMenu(int item, bool given);
void doStatsMenu(int item, bool given);
void doHelpMenu(int item, bool given);
void doSoundLevelMenu(int item, bool given);
void doAppleMenu(int item, bool given);
void changeLanguage(int language);
// Qt's own windows (file panels, printing) follow gLanguage; English where Qt has no translation.
void useToolkitLanguageOfInterface();
// The board window's routing of a chosen menu item (true when reported as handled).
bool dispatchMenuCommand(int menu, int item, unsigned command);
// kind 3 a board file, 4 the built-in medium board, 5 the small one; dropped for a dropped description.
// After start-up, kind 3 asks for the board's folder. A board that does not load changes nothing.
void handleLoadNewBoard(int kind, bool dropped);
// Loads the folder as the board file in use, as a dropped board folder is loaded; false (and the board
// shown kept whole) when it does not load.
bool openBoardFolder(const std::string& folder);
// Installs dispatchMenuCommand as the platform's menu command handler.
void installMenuCommandHandler();

void resetMenuCommandRecords();

// Every record of the menus, help, sounds, splash, full screen, drag and drop and update check.
void resetShellMenuRecords();
// The application menu and the help window's menus, which the board's routing leaves alone.
void menuCallback(int menu, int item, unsigned command);
// Fills start-up's table and the menu actions with the real subsystems; start-up calls it once.
void installShellMenuServices();
