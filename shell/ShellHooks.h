// The steps of the game flow, the dialogs, speech, the board window's mouse and drawing, the tools and
// the shell's menus that the shell's start-up and event handlers run. Each subsystem fills its entries
// when it is linked in; an empty entry does nothing (a test fills the ones it watches).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace shell {

struct UpperHooks {
    // Game flow: the handlers of the private kinds and the board commands.
    std::function<void()> startComputerTurn;
    std::function<void()> computerRollsAndMoves;
    std::function<void()> rollForHuman;
    std::function<void()> handleEndOfGame;
    std::function<void()> toggleInfoDrawer;
    std::function<void(bool redraw)> startNewGame;
    std::function<void()> createBoardControls;
    std::function<void()> handleRollButton;
    std::function<void(int man)> takeBackMove;
    std::function<void()> takeBackCube;
    std::function<void()> undoRoll;
    std::function<void()> takeBackOneMove;
    std::function<void()> showRollsLeft;
    std::function<void()> handlePassCubeButton;
    std::function<void()> showPipCount;
    std::function<void()> handleSetupDoneButton;
    std::function<void()> madeGoodMove;
    std::function<void(int kind)> showCubeAdvice;
    std::function<void()> instantReplay;
    std::function<void()> showStatusReport;
    std::function<bool()> computerTakeDecision;
    std::function<bool(int rank, bool flag)> playRankedMove;
    std::function<bool()> noDieUsed;
    std::function<bool(int controlId)> isButtonShown;
    std::function<void(int controlId)> markButtonShown;
    std::function<bool()> isRace;

    // Dialogs.
    std::function<void(int event, int id)> handleCEDialogEvents;
    std::function<void()> closeActiveDialog;
    std::function<void()> enterNameDialog;
    std::function<void(std::string_view text)> newerVersionDialog;
    std::function<void()> askSwapDice;
    std::function<void()> restoreAfterHumanPlay;
    std::function<void()> preferencesDialog;
    std::function<void()> aboutDialog;
    std::function<void(int button)> flashDialogButton;

    // Speech.
    std::function<void()> initSpeech;
    std::function<void(std::string_view text)> speakString;
    std::function<void()> loadPhraseSets;
    std::function<void()> installRecognitionHandler;
    std::function<bool()> isSpeechRecognitionAvailable;
    std::function<int()> openSpeechRecognizer;
    std::function<int()> speechRecognitionOn;
    std::function<void()> speechRecognitionOff;
    std::function<void()> closeSpeechRecognition;
    std::function<void()> startListening;
    std::function<bool()> speechRecognitionActive;
    std::function<void()> waitForNextSpeech;
    // The spoken-command sets: the board's, the one before the window in front, the simple dialogs'.
    std::function<void()> useBoardLanguageModel;
    std::function<void()> restorePreviousLanguageModel;
    std::function<void()> useSimpleDialogLanguageModel;

    // The board window: the mouse routine (mode 1 press, 0 click), the cursor and the whole redraw.
    std::function<void(int mode)> handleBoardMouseDown;
    std::function<void()> updateBoardCursor;
    std::function<void()> drawBoard;

    // Tools.
    std::function<void()> displaySuggestionsDialog;
    std::function<void()> writeRandomDiceRollsAnalysis;
    std::function<void()> writeDiceRollsAnalysis;

    // The shell's menus, splash, full screen, drag and drop, help, sounds and update check.
    std::function<void()> readLanguageMenuFromNib;
    std::function<void()> buildMenuBar;
    std::function<void()> loadHelpTitles;
    std::function<void()> toggleFullScreen;
    std::function<void()> showSplashScreen;
    std::function<void()> closeSplashScreen;
    std::function<void()> installMenuCallback;
    std::function<void()> installDragHandlers;
    std::function<void()> removeDragHandlers;
    std::function<void(int item, int flag)> handleLoadNewBoard;
    std::function<void()> enableMenus;
    std::function<void()> disableMenus;
    std::function<void(int menu, int item)> doMenuCommand;
    std::function<void(int language)> changeLanguage;
    std::function<void(int item)> doSoundLevelMenu;
    std::function<void(int level)> setSoundLevel;
    std::function<void(int item)> uncheckSoundLevelItem;
    std::function<void()> initSoundTable;
    // The status line's beep; the platform's alert sound while empty.
    std::function<void()> playAlertSound;
    std::function<void()> applySoundLevel;
    std::function<void()> displayButtonHelp;
    std::function<bool()> helpWindowOpen;
    std::function<void(int quiet)> checkLatestVersion;
    // The reachability test of the update host; the platform's host test while empty.
    std::function<bool(std::string_view host, int seconds)> pingHost;
};

UpperHooks& upper();
void resetUpperHooks();

// Runs the entry when it is filled.
template <typename F, typename... Args>
void call(const std::function<F>& hook, Args&&... args)
{
    if (hook) hook(std::forward<Args>(args)...);
}
// The entry's answer, or `otherwise` while it is empty.
template <typename R, typename F, typename... Args>
R ask(const std::function<F>& hook, R otherwise, Args&&... args)
{
    return hook ? static_cast<R>(hook(std::forward<Args>(args)...)) : otherwise;
}

} // namespace shell
