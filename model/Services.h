// Services of the upper subsystems (shell, board, speech) that the game logic calls. The shell installs
// the real ones at start-up; until then each does nothing visible, and tests install their own to watch
// the calls. Add a hook here when the logic needs another upper service.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "model/BoardRect.h"
#include "model/Flags.h"
#include "platform/core/Rect16.h"
#include "platform/core/ShortString.h"

namespace services {

enum class Modifier { command, shift, option, control };

struct Hooks {
    std::function<void(std::string_view text, bool speak)> showStatusMessage;
    std::function<void(std::string_view text)> showInformationMessage;
    std::function<void(double seconds)> pauseSeconds;
    std::function<void()> redrawBoard;
    std::function<bool(Modifier key)> isModifierKeyDown;
    std::function<void()> refreshDrawer;
    std::function<int()> mainScreenHeight;
    std::function<void(int menu, int item, bool enabled)> setMenuItemEnabled;
    std::function<void(int field, std::string_view text)> setDialogFieldText;

    // The roll of a turn: dice on the board, the board buttons, the manual-dice window.
    std::function<void(int controlId, bool on)> setButton;
    std::function<void()> placeDice;
    std::function<void(bool on)> showDiceSlots;
    std::function<void()> shakeDice;
    std::function<void()> redrawDice;
    std::function<void()> drawCube;
    std::function<void()> eraseDice;
    std::function<void()> flushWindowBuffer;
    std::function<void()> discardQueuedInput;
    std::function<void()> turnBoardForSideToMove;
    std::function<void()> inputDiceRolls;
    std::function<void()> gradeHumanMove;

    // Match play: the session files, the saved match game, the session, menus and the board window.
    // True when a session-information file was found and read.
    std::function<bool()> readSessionInfo;
    std::function<void()> writeSessionInfo;
    std::function<void(std::string_view fileName)> saveGameQuietly;
    std::function<void()> startNewSession;
    std::function<void(int menu, int item, std::string_view text)> setMenuItemText;
    std::function<void()> useBoardWindowForOutput;
    std::function<void(std::string_view title)> setBoardWindowTitle;
    std::function<std::string(int level)> skillLevelMenuText;
    std::function<void(std::string_view text, int questionKind)> questionDialog;
    // Draws both sides' pip counts (from the player records) in the trays of the board window.
    std::function<void()> drawPipCounts;

    // The board window's geometry and mouse for the legality tests and the possible-move lists.
    // The mouse in board-window coordinates.
    std::function<platform::Point16()> mouseLocation;
    // The hit rectangle of a point or bar part, places 0..25.
    std::function<BoardRect(int place)> pointHitRect;
    // The area of a tray (0 for place 26, 1 for 27) in a board direction.
    std::function<BoardRect(int tray, int direction)> trayAreaRect;
    // True while a move is being made by voice.
    std::function<bool()> spokenMoveActive;
    // Sets the shown flag of a place's possible-move light; a clear flag also erases the light.
    std::function<void(int place, Flag flag)> setPossibleMoveMark;
    // Clears the shown flag of a place's possible-move light without touching the window.
    std::function<void(int place)> clearPossibleMoveFlag;

    // Files: the save and open panels (the chosen path, or nothing on Cancel), the comment dialog (mode -1
    // shows the text, mode 0 returns the text typed on OK and "" otherwise), the windows the preferences
    // keep, and the steps of play a loaded game is rebuilt with.
    std::function<std::optional<std::string>(const std::string& folder, const std::string& proposedName)>
        chooseSaveFile;
    std::function<std::optional<std::string>(const std::string& folder)> chooseOpenFile;
    std::function<std::string(std::string_view text, int mode)> enterCommentDialog;
    std::function<int()> mainScreenWidth;
    std::function<std::optional<platform::Rect16>()> boardWindowRectToSave;
    std::function<void(bool open)> setDrawerOpen;
    std::function<int(int language)> languageMenuItem;
    std::function<void()> clearPossibleMoves;
    std::function<void()> computePossibleMoves;
    std::function<void()> hideRollButtons;
    std::function<void()> hideMoveButtons;
    std::function<void()> setButtonsForTurn;
    std::function<void(int controlId, bool enabled)> setDrawerButton;
    std::function<void()> clearLastTurn;
    std::function<int()> rolloutSetupType;
    // Posts a private command event; without it the event goes to the queue for the current game.
    std::function<void(int kind)> postPrivateEvent;

    // Dice on the board: the used-die painter of the board window, the rollout's show-the-games setting,
    // the sounds of the shell (numbers of its sound table) and listening for spoken commands.
    std::function<void(int die)> drawUsedDie;
    std::function<bool()> rolloutShowsGames;
    std::function<void(int sound)> playSoundAfterPrevious;
    std::function<void(int sound)> playSoundAndWait;
    std::function<void()> stopListening;
    std::function<void()> startListening;
    // The dialogs: the number of the open dialog (1 when only the board window is open), closing it, the
    // menus while a window runs, and the manual-dice window (built and run modally by the dialogs).
    std::function<int()> activeDialog;
    std::function<void(int window)> setActiveDialog;
    std::function<void()> closeActiveDialog;
    std::function<void()> disableMenus;
    std::function<void()> runManualDiceWindow;
};

Hooks& hooks();
// Back to the silent defaults (tests call it between cases).
void resetHooks();

} // namespace services

// The text on the status line, at most 63 characters (not bytes); kept even before the board window exists.
extern platform::Str255 gStatusText;

// The calls the logic makes; each goes through its hook.
// Keeps the text (cut to 63 characters) and shows it; nothing at all while a rollout runs.
void showStatusMessage(std::string_view text, bool speak = false);
// The status-line note that a file the user asked for was not written, naming the file and why.
void showFileNotWritten(std::string_view fileName, std::string_view reason);
void showInformationMessage(std::string_view text);
// The notice that a file could not be saved at `path`, naming it and why; it tells of a previous version
// kept only when a file stood there before the write.
void showFileNotSaved(const std::string& path, bool existed, std::string_view reason);
// Skipped while a rollout runs or fast play is on.
void pauseSeconds(double seconds);
void redrawBoard();
bool isModifierKeyDown(services::Modifier key);
// Updates the score drawer when it exists.
void refreshDrawer();
// Height of the main screen in pixels; 0 while no screen is known.
int mainScreenHeight();
// Enables or disables an item of a menu (item 0: the whole menu).
void setMenuItemEnabled(int menu, int item, bool enabled);
// Back to the start-up state: the kept status text.
void resetServiceRecords();
void drawPipCountsOnBoard();
// Posts a private command event for the running game (see platform/core/PrivateEvents.h).
void postPrivateEvent(int kind);

// Services that the upper subsystems define under the same names; the logic calls them here, through
// their hooks, so that the two never clash.
namespace services {

// Sets the text of a field of the dialog in front.
void setDialogFieldText(int field, std::string_view text);

// The roll of a turn.
void setButton(int controlId, bool on);
void placeDice();
void showDiceSlots(bool on);
void shakeDice();
void redrawDice();
void drawCube();
void eraseDice();
void flushWindowBuffer();
// Drops the clicks and keys made while the dice rolled.
void discardQueuedInput();
// Turns the board for the human about to play, as the hand-over between two humans does.
void turnBoardForSideToMove();
// Runs the manual-dice window; the chosen dice are then in gManualDice.
void inputDiceRolls();
void gradeHumanMove();

// Match play. False when no session-information file was read.
bool readSessionInfo();
void writeSessionInfo();
// Saves the current game under `fileName` without a dialog, a comment or a status message.
void saveGameQuietly(std::string_view fileName);
void startNewSession();
void setMenuItemText(int menu, int item, std::string_view text);
void useBoardWindowForOutput();
void setBoardWindowTitle(std::string_view title);
// The text of item `level` of the skill-level menu ("" until the menus exist).
std::string skillLevelMenuText(int level);
void questionDialog(std::string_view text, int questionKind);

// The board window's geometry and mouse; without a board window the mouse is over nothing.
platform::Point16 mouseLocation();
BoardRect pointHitRect(int place);
BoardRect trayAreaRect(int tray, int direction);
bool spokenMoveActive();
void setPossibleMoveMark(int place, Flag flag);
void clearPossibleMoveFlag(int place);

// Files.
std::optional<std::string> chooseSaveFile(const std::string& folder, const std::string& proposedName);
std::optional<std::string> chooseOpenFile(const std::string& folder);
std::string enterCommentDialog(std::string_view text, int mode);
// Width of the main screen in pixels; 0 while no screen is known.
int mainScreenWidth();
// The board window's content rectangle in screen coordinates at the place the user left it (see
// platform::windowContentRectToKeep); nothing while there is no board window.
std::optional<platform::Rect16> boardWindowRectToSave();
// Opens or closes the score drawer to match; nothing before the board window exists.
void setDrawerOpen(bool open);
// The item of the Language menu that shows the language, 99 when none does (items show languages 1..6).
int languageMenuItem(int language);
void clearPossibleMoves();
void computePossibleMoves();
void hideRollButtons();
void hideMoveButtons();
void setButtonsForTurn();
void setDrawerButton(int controlId, bool enabled);
// Empties the drawer's last-turn lines, as at a new game.
void clearLastTurn();
// The rollout type of the rollout set-up (0 while none is set up).
int rolloutSetupType();

// Dice on the board.
// Draws die 0..3 of the roll greyed on the board window.
void drawUsedDie(int die);
// True when the rollout set-up shows the games it plays (false while none is set up).
bool rolloutShowsGames();
void playSoundAfterPrevious(int sound);
// Plays the sound and shows random dice faces until it ends.
void playSoundAndWait(int sound);
void stopListening();
void startListening();

// Dialogs.
// The number of the open dialog; 1 (the board window) while no hook is installed.
int activeDialog();
void setActiveDialog(int window);
void closeActiveDialog();
void disableMenus();
// Shows the manual-dice window and runs it modally; returns when it has been ended.
void runManualDiceWindow();

} // namespace services
