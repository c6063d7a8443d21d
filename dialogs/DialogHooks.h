// The steps of the game flow, the shell, the board window and the tools that the dialogs' answers run.
// Those subsystems fill the entries when they start; an empty entry does nothing (tests fill the ones
// they watch).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace dialogs {

struct Hooks {
    // Shell.
    std::function<void()> enableMenus;
    std::function<void()> disableMenus;
    std::function<void()> setArrowCursor;
    std::function<void()> closeHelpWindow;
    std::function<void(int topic, int item)> showHelpTopic;
    std::function<void(std::string_view url)> openWebPage;
    std::function<void()> startFirstGame;
    // gFirstGameStarted of the shell: read, and set to 255.
    std::function<bool()> firstGameStarted;
    std::function<void()> setFirstGameStarted;
    // The note of the latest version found by the update check; empty when there is none.
    std::function<std::string()> latestVersionNote;
    std::function<void(int quiet)> checkLatestVersion;
    std::function<bool(std::string_view host, int seconds)> pingHost;
    // True when at least that many days passed since the newer-version notice was last answered.
    std::function<bool(int days)> daysPassedSinceLastShown;
    std::function<void()> finishStartup;
    std::function<void()> systemBeep;
    std::function<std::string()> buildDirectionSentence;

    // Board window.
    std::function<void()> updateBoardCursor;
    std::function<void()> toggleDirection;
    std::function<void(int redraw)> swapPieceColors;
    std::function<void()> drawCube;
    std::function<void()> eraseCube;

    // Game flow.
    std::function<void()> selectSpeechModelForButtons;
    std::function<void(int answer)> humanTakesDouble;
    std::function<void()> humanDropsDouble;
    std::function<void()> showPipCount;
    std::function<void()> showRollsLeft;
    std::function<void(int kind)> showCubeAdvice;
    std::function<void(int player)> answerConcession;
    std::function<void()> concedeToComputer;
    std::function<void()> sideToMoveConcedes;
    std::function<void()> computerRollsAndMoves;
    std::function<void(int flag)> checkEndOfMove;
    std::function<void()> takeBackOneMove;
    std::function<void()> abandonGame;
    std::function<void(bool redraw)> startNewGame;
    std::function<void()> readSetupControls;
    std::function<void()> startFromSetup;
    std::function<void(int controlId)> updateSetupDiceControls;

    // Tools: the branches of their windows (statistics, end of game, dice rolls, suggestions, rollouts).
    // Returns true when the branch ends the call (no common tail).
    std::function<bool(int window, int event, int id)> toolsDialogEvent;
};

Hooks& hooks();
void resetHooks();

// Runs the entry when it is filled.
template <typename F, typename... Args>
void call(const std::function<F>& hook, Args&&... args)
{
    if (hook) hook(std::forward<Args>(args)...);
}

} // namespace dialogs

// Fills the services the lower layers and speech reach the dialogs through; start-up calls it.
void installDialogServices();
