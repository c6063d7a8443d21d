#include "shell/EndSession.h"

#include "board/BoardMouse.h"
#include "dialogs/DialogFrame.h"
#include "files/Preferences.h"
#include "files/SavedGame.h"
#include "files/SessionFiles.h"
#include "flow/BoardSetup.h"
#include "flow/TakeBack.h"
#include "model/DiceTable.h"
#include "model/GameState.h"
#include "model/MatchState.h"
#include "model/MessageTable.h"
#include "model/ProgramConstants.h"
#include "model/RunFlags.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "platform/core/Clock.h"
#include "platform/gui/ApplicationLoop.h"
#include "platform/gui/Windows.h"
#include "shell/ShellHooks.h"
#include "shell/ShellRecords.h"
#include "tools/RolloutRun.h"

Flag gQuitting = kFalse;

namespace {

constexpr int kMatchPlay = 2;
constexpr int kYouFinishedMessage = 159;
constexpr int kOneGameMessage = 160;
constexpr int kGamesMessage = 161;
constexpr int kGoodDayMessage = 162;
constexpr int kGoodEveningMessage = 163;
constexpr int kGoodNightMessage = 164;

// A game that cannot go on, over or no game at all, is saved as the new game that follows it.
void saveUnder(std::string_view name, bool noGameToGoOn = false)
{
    if (isSet(gGame.gameOver) || noGameToGoOn) shell::call(shell::upper().startNewGame, false);
    gSaveFileName = name;
    saveGame(kFalse, kFalse, kFalse);
}

void bringBoardWindowForward()
{
    if (platform::windowExists(windows::_boardWindow)) platform::selectWindow(windows::_boardWindow);
}

} // namespace

std::string farewellText(std::int32_t gamesFinished, int hour)
{
    std::string text;
    if (gamesFinished > 0) {
        text = std::string(messageText(kYouFinishedMessage)) + " " +
               std::string(messageText(gamesFinished == 1 ? kOneGameMessage : kGamesMessage)) + ".";
    }
    int greeting = kGoodDayMessage;
    if (hour >= 21 || hour <= 2)
        greeting = kGoodNightMessage;
    else if (hour >= 17)
        greeting = kGoodEveningMessage;
    return text + " " + std::string(messageText(greeting));
}

void endSession()
{
    // A man in hand goes back first, so that the files written below hold the whole position.
    if (isPieceActionRunning()) {
        returnMenInHand();
        gBoardBusy = kFalse;
    }
    // The real game and the user's settings are what gets saved, never a rollout's.
    leaveRolloutForQuit();
    shell::UpperHooks& up = shell::upper();
    const int front = platform::frontWindow();
    if (front != windows::_boardWindow && front != 0) {
        // A double one player still had to answer was never taken: the game is saved as before it.
        if (front == dlg::_cubeDoubleWindow && isSet(gGame.twoHumans)) restoreCubeFromTurn();
        shell::call(up.closeActiveDialog);
        // A dialog nobody closed would outlive the board window.
        if (platform::windowExists(front) && front != windows::_boardWindow && !up.closeActiveDialog)
            platform::closeWindow(front);
    }
    bringBoardWindowForward();
    gQuitting = kTrue;

    if (isSet(gGame.twoHumans)) shell::call(up.restoreAfterHumanPlay);
    // Men half arranged on the board are no game to come back to, and neither is the game saved before,
    // whose position the user gave up or which was played to its end since: a new game is saved.
    const bool arranging = isSet(gBoardSetupMode) && !arrangedPositionPlayable();
    if (isSet(gOptions.saveGameOnExit)) saveUnder(gSavedGameName.view(), arranging);
    bringBoardWindowForward();

    writePreferences();
    writeRunningStats();
    writeSessionInfo();
    if (gPlayType == kMatchPlay) saveUnder(gMatchGameName.view());
    saveDiceRollsFile();

    shell::call(up.waitForNextSpeech);
    if (isSet(gSoundSpeech.speech)) showStatusMessage(farewellText(gGamesFinished, platform::hourOfDay()), true);
    quitEventLoop();
}

void quitEventLoop()
{
    if (isSet(gSoundSpeech.speechRecognition)) shell::call(shell::upper().closeSpeechRecognition);
    platform::quitApplicationEventLoop();
}

void resetEndSessionRecords() { gQuitting = kFalse; }
