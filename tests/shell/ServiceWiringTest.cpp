// After the start-up's wiring every service the game logic, the board, the dialogs, the tools and speech
// reach through their hook tables is filled: an empty entry does nothing, silently, in the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "board/BoardHooks.h"
#include "dialogs/DialogHooks.h"
#include "flow/FlowHooks.h"
#include "model/Services.h"
#include "shell/ServiceWiring.h"
#include "shell/ShellHooks.h"
#include "shell/Startup.h"
#include "speech/SpeechHooks.h"
#include "tests/support/Reset.h"
#include "tests/support/TestDirs.h"
#include "tools/ToolHooks.h"

namespace {

// Pairs a printable name with a test of one table entry, so that hooks of unrelated types can
// stand in a single list. The name does two jobs: it appears in the failure report, and it is the
// key by which an entry is matched against the list of exceptions.
struct HookEntry {
    // Points at a string literal made by the HOOK macro, so it stays valid after the list that
    // held the entry is gone. Compare it by its characters, not by its address: equal literals
    // from two places in the code need not share one.
    const char* name;
    // Looks at the table at the moment it is called, not when the list is built. An entry made
    // before the wiring would therefore still report the state after it.
    std::function<bool()> filled;
};

// Builds an entry from a table expression and a member name. HOOK(flow::hooks(), beep) gets the
// name "flow::hooks().beep" and a function that reads that member and turns it into true when it
// holds something callable. The lambda captures nothing, so the table has to be an expression that
// works anywhere, such as a call to an accessor function; a local variable would not compile. The
// cast is written out because a function wrapper converts to bool only explicitly. Renaming or
// removing a member breaks the build here, which keeps the list from naming entries that no longer
// exist.
#define HOOK(table, member) HookEntry{#table "." #member, [] { return static_cast<bool>(table.member); }}

// Every entry listed by hand, so that a hook added later and left unfilled is noticed here.
std::vector<HookEntry> everyHook()
{
    // The check covers what is listed here, so a new member of a hook table needs its own row in
    // the group of its header. The same member name may stand in several tables, as enableMenus
    // does for flow, dialogs, shell and tools. Each of these is a separate entry that the wiring
    // has to fill by itself, and the table part of the name keeps them apart in the report. The
    // order of the rows has no effect on the result; it only sets the order in which unfilled
    // names are printed.
    return {
    // model/Services.h
    HOOK(services::hooks(), showStatusMessage), HOOK(services::hooks(), showInformationMessage),
    HOOK(services::hooks(), pauseSeconds), HOOK(services::hooks(), redrawBoard),
    HOOK(services::hooks(), isModifierKeyDown), HOOK(services::hooks(), refreshDrawer),
    HOOK(services::hooks(), mainScreenHeight), HOOK(services::hooks(), setMenuItemEnabled),
    HOOK(services::hooks(), setDialogFieldText), HOOK(services::hooks(), setButton),
    HOOK(services::hooks(), placeDice), HOOK(services::hooks(), showDiceSlots),
    HOOK(services::hooks(), shakeDice), HOOK(services::hooks(), redrawDice),
    HOOK(services::hooks(), drawCube), HOOK(services::hooks(), eraseDice),
    HOOK(services::hooks(), flushWindowBuffer), HOOK(services::hooks(), discardQueuedInput),
    HOOK(services::hooks(), turnBoardForSideToMove), HOOK(services::hooks(), inputDiceRolls),
    HOOK(services::hooks(), gradeHumanMove), HOOK(services::hooks(), readSessionInfo),
    HOOK(services::hooks(), writeSessionInfo), HOOK(services::hooks(), saveGameQuietly),
    HOOK(services::hooks(), startNewSession), HOOK(services::hooks(), setMenuItemText),
    HOOK(services::hooks(), useBoardWindowForOutput), HOOK(services::hooks(), setBoardWindowTitle),
    HOOK(services::hooks(), skillLevelMenuText), HOOK(services::hooks(), questionDialog),
    HOOK(services::hooks(), drawPipCounts), HOOK(services::hooks(), mouseLocation),
    HOOK(services::hooks(), pointHitRect), HOOK(services::hooks(), trayAreaRect),
    HOOK(services::hooks(), spokenMoveActive), HOOK(services::hooks(), setPossibleMoveMark),
    HOOK(services::hooks(), clearPossibleMoveFlag), HOOK(services::hooks(), chooseSaveFile),
    HOOK(services::hooks(), chooseOpenFile), HOOK(services::hooks(), enterCommentDialog),
    HOOK(services::hooks(), mainScreenWidth), HOOK(services::hooks(), boardWindowRectToSave),
    HOOK(services::hooks(), setDrawerOpen), HOOK(services::hooks(), languageMenuItem),
    HOOK(services::hooks(), clearPossibleMoves), HOOK(services::hooks(), computePossibleMoves),
    HOOK(services::hooks(), hideRollButtons), HOOK(services::hooks(), hideMoveButtons),
    HOOK(services::hooks(), setButtonsForTurn), HOOK(services::hooks(), setDrawerButton),
    HOOK(services::hooks(), rolloutSetupType), HOOK(services::hooks(), postPrivateEvent),
    HOOK(services::hooks(), drawUsedDie), HOOK(services::hooks(), rolloutShowsGames),
    HOOK(services::hooks(), playSoundAfterPrevious), HOOK(services::hooks(), playSoundAndWait),
    HOOK(services::hooks(), stopListening), HOOK(services::hooks(), startListening),
    HOOK(services::hooks(), activeDialog), HOOK(services::hooks(), setActiveDialog),
    HOOK(services::hooks(), closeActiveDialog), HOOK(services::hooks(), disableMenus),
    HOOK(services::hooks(), runManualDiceWindow),
    // flow/FlowHooks.h
    HOOK(flow::hooks(), animatePiece), HOOK(flow::hooks(), animateCube), HOOK(flow::hooks(), eraseCube),
    HOOK(flow::hooks(), drawTutorGrade), HOOK(flow::hooks(), eraseTutorGrade),
    HOOK(flow::hooks(), updateLastTurn), HOOK(flow::hooks(), clearLastTurn),
    HOOK(flow::hooks(), lastMoveNotation), HOOK(flow::hooks(), toggleDirection),
    HOOK(flow::hooks(), pollEvents),
    HOOK(flow::hooks(), eraseDicePlaces), HOOK(flow::hooks(), beep), HOOK(flow::hooks(), cubeDoubleDialog),
    HOOK(flow::hooks(), concedeDialog), HOOK(flow::hooks(), concedeSelectionDialog),
    HOOK(flow::hooks(), displayConcedeDialog), HOOK(flow::hooks(), setDialogButtonLive),
    HOOK(flow::hooks(), endGameDialog), HOOK(flow::hooks(), showTutorReview),
    HOOK(flow::hooks(), startRollout), HOOK(flow::hooks(), tallyRolloutGame),
    HOOK(flow::hooks(), nextRolloutGame), HOOK(flow::hooks(), rolloutStopRequested),
    HOOK(flow::hooks(), endRollout), HOOK(flow::hooks(), speakDice),
    HOOK(flow::hooks(), selectLanguageModel), HOOK(flow::hooks(), restorePreviousLanguageModel),
    HOOK(flow::hooks(), stopAutoPlay),
    HOOK(flow::hooks(), enableMenus), HOOK(flow::hooks(), waitForSpeech),
    // board/BoardHooks.h
    HOOK(boardhooks::hooks(), checkEndOfMove), HOOK(boardhooks::hooks(), takeBackMove),
    HOOK(boardhooks::hooks(), undoAllMoves), HOOK(boardhooks::hooks(), handleRollButton),
    HOOK(boardhooks::hooks(), handlePassCubeButton), HOOK(boardhooks::hooks(), clearStatusLine),
    HOOK(boardhooks::hooks(), confirmMovePending), HOOK(boardhooks::hooks(), replayingMove),
    HOOK(boardhooks::hooks(), tutorBadGradeShown), HOOK(boardhooks::hooks(), cubePictureIndex),
    HOOK(boardhooks::hooks(), toggleInfoDrawer), HOOK(boardhooks::hooks(), relayoutBoardControls),
    HOOK(boardhooks::hooks(), installButtonHandler), HOOK(boardhooks::hooks(), setStatusTextSize),
    HOOK(boardhooks::hooks(), enableMediumBoardItem), HOOK(boardhooks::hooks(), enableSmallBoardItem),
    HOOK(boardhooks::hooks(), largeMessageNotice), HOOK(boardhooks::hooks(), appActive),
    HOOK(boardhooks::hooks(), quitting), HOOK(boardhooks::hooks(), listening),
    // dialogs/DialogHooks.h
    HOOK(dialogs::hooks(), enableMenus), HOOK(dialogs::hooks(), disableMenus),
    HOOK(dialogs::hooks(), setArrowCursor), HOOK(dialogs::hooks(), closeHelpWindow),
    HOOK(dialogs::hooks(), showHelpTopic), HOOK(dialogs::hooks(), openWebPage),
    HOOK(dialogs::hooks(), startFirstGame), HOOK(dialogs::hooks(), firstGameStarted),
    HOOK(dialogs::hooks(), setFirstGameStarted), HOOK(dialogs::hooks(), latestVersionNote),
    HOOK(dialogs::hooks(), checkLatestVersion), HOOK(dialogs::hooks(), pingHost),
    HOOK(dialogs::hooks(), daysPassedSinceLastShown), HOOK(dialogs::hooks(), finishStartup),
    HOOK(dialogs::hooks(), systemBeep), HOOK(dialogs::hooks(), buildDirectionSentence),
    HOOK(dialogs::hooks(), updateBoardCursor), HOOK(dialogs::hooks(), toggleDirection),
    HOOK(dialogs::hooks(), swapPieceColors), HOOK(dialogs::hooks(), drawCube),
    HOOK(dialogs::hooks(), eraseCube), HOOK(dialogs::hooks(), selectSpeechModelForButtons),
    HOOK(dialogs::hooks(), humanTakesDouble), HOOK(dialogs::hooks(), humanDropsDouble),
    HOOK(dialogs::hooks(), showPipCount), HOOK(dialogs::hooks(), showRollsLeft),
    HOOK(dialogs::hooks(), showCubeAdvice), HOOK(dialogs::hooks(), answerConcession),
    HOOK(dialogs::hooks(), concedeToComputer), HOOK(dialogs::hooks(), sideToMoveConcedes),
    HOOK(dialogs::hooks(), computerRollsAndMoves), HOOK(dialogs::hooks(), checkEndOfMove),
    HOOK(dialogs::hooks(), takeBackOneMove), HOOK(dialogs::hooks(), abandonGame),
    HOOK(dialogs::hooks(), startNewGame), HOOK(dialogs::hooks(), readSetupControls),
    HOOK(dialogs::hooks(), startFromSetup), HOOK(dialogs::hooks(), updateSetupDiceControls),
    HOOK(dialogs::hooks(), toolsDialogEvent),
    // speech/SpeechHooks.h
    HOOK(speech::hooks(), activeDialog), HOOK(speech::hooks(), setActiveDialog),
    HOOK(speech::hooks(), previousDialog), HOOK(speech::hooks(), setPreviousDialog),
    HOOK(speech::hooks(), closeActiveDialog), HOOK(speech::hooks(), setDialogButtonLive),
    HOOK(speech::hooks(), installEmptyDialogHandler), HOOK(speech::hooks(), disableMenus),
    HOOK(speech::hooks(), setArrowCursor), HOOK(speech::hooks(), quitting),
    HOOK(speech::hooks(), isButtonShown), HOOK(speech::hooks(), isDrawerButtonEnabled),
    HOOK(speech::hooks(), selectSpeechModelForButtons), HOOK(speech::hooks(), handleRollButton),
    HOOK(speech::hooks(), madeGoodMove), HOOK(speech::hooks(), takeBackMove),
    HOOK(speech::hooks(), undoRoll), HOOK(speech::hooks(), displaySuggestionsDialog),
    HOOK(speech::hooks(), handlePassCubeButton), HOOK(speech::hooks(), takeBackCube),
    HOOK(speech::hooks(), concedeGame), HOOK(speech::hooks(), showPipCount),
    HOOK(speech::hooks(), showRollsLeft), HOOK(speech::hooks(), showStatusReport),
    HOOK(speech::hooks(), showCubeAdvice), HOOK(speech::hooks(), toggleInfoDrawer),
    HOOK(speech::hooks(), instantReplay), HOOK(speech::hooks(), takeBackTurn),
    HOOK(speech::hooks(), playRankedMove), HOOK(speech::hooks(), clearStatusLine),
    HOOK(speech::hooks(), showPossibleMovesFrom), HOOK(speech::hooks(), completePieceMove),
    HOOK(speech::hooks(), checkEndOfMove),
    // shell/ShellHooks.h
    HOOK(shell::upper(), startComputerTurn), HOOK(shell::upper(), computerRollsAndMoves),
    HOOK(shell::upper(), rollForHuman), HOOK(shell::upper(), handleEndOfGame),
    HOOK(shell::upper(), toggleInfoDrawer), HOOK(shell::upper(), startNewGame),
    HOOK(shell::upper(), createBoardControls), HOOK(shell::upper(), handleRollButton),
    HOOK(shell::upper(), takeBackMove), HOOK(shell::upper(), takeBackCube), HOOK(shell::upper(), undoRoll),
    HOOK(shell::upper(), takeBackOneMove), HOOK(shell::upper(), showRollsLeft),
    HOOK(shell::upper(), handlePassCubeButton), HOOK(shell::upper(), showPipCount),
    HOOK(shell::upper(), handleSetupDoneButton), HOOK(shell::upper(), madeGoodMove),
    HOOK(shell::upper(), showCubeAdvice), HOOK(shell::upper(), instantReplay),
    HOOK(shell::upper(), showStatusReport), HOOK(shell::upper(), computerTakeDecision),
    HOOK(shell::upper(), playRankedMove), HOOK(shell::upper(), noDieUsed),
    HOOK(shell::upper(), isButtonShown), HOOK(shell::upper(), markButtonShown), HOOK(shell::upper(), isRace),
    HOOK(shell::upper(), handleCEDialogEvents), HOOK(shell::upper(), closeActiveDialog),
    HOOK(shell::upper(), enterNameDialog), HOOK(shell::upper(), newerVersionDialog),
    HOOK(shell::upper(), askSwapDice), HOOK(shell::upper(), restoreAfterHumanPlay),
    HOOK(shell::upper(), preferencesDialog), HOOK(shell::upper(), aboutDialog),
    HOOK(shell::upper(), flashDialogButton),
    HOOK(shell::upper(), initSpeech), HOOK(shell::upper(), speakString),
    HOOK(shell::upper(), loadPhraseSets), HOOK(shell::upper(), installRecognitionHandler),
    HOOK(shell::upper(), isSpeechRecognitionAvailable), HOOK(shell::upper(), openSpeechRecognizer),
    HOOK(shell::upper(), speechRecognitionOn), HOOK(shell::upper(), speechRecognitionOff),
    HOOK(shell::upper(), closeSpeechRecognition), HOOK(shell::upper(), startListening),
    HOOK(shell::upper(), speechRecognitionActive), HOOK(shell::upper(), waitForNextSpeech),
    HOOK(shell::upper(), useBoardLanguageModel), HOOK(shell::upper(), restorePreviousLanguageModel),
    HOOK(shell::upper(), useSimpleDialogLanguageModel), HOOK(shell::upper(), handleBoardMouseDown),
    HOOK(shell::upper(), updateBoardCursor), HOOK(shell::upper(), drawBoard),
    HOOK(shell::upper(), displaySuggestionsDialog), HOOK(shell::upper(), writeRandomDiceRollsAnalysis),
    HOOK(shell::upper(), writeDiceRollsAnalysis), HOOK(shell::upper(), readLanguageMenuFromNib),
    HOOK(shell::upper(), buildMenuBar), HOOK(shell::upper(), loadHelpTitles),
    HOOK(shell::upper(), toggleFullScreen), HOOK(shell::upper(), showSplashScreen),
    HOOK(shell::upper(), closeSplashScreen), HOOK(shell::upper(), installMenuCallback),
    HOOK(shell::upper(), installDragHandlers), HOOK(shell::upper(), removeDragHandlers),
    HOOK(shell::upper(), handleLoadNewBoard), HOOK(shell::upper(), enableMenus),
    HOOK(shell::upper(), disableMenus), HOOK(shell::upper(), doMenuCommand),
    HOOK(shell::upper(), changeLanguage), HOOK(shell::upper(), doSoundLevelMenu),
    HOOK(shell::upper(), setSoundLevel), HOOK(shell::upper(), uncheckSoundLevelItem),
    HOOK(shell::upper(), initSoundTable), HOOK(shell::upper(), playAlertSound),
    HOOK(shell::upper(), applySoundLevel), HOOK(shell::upper(), displayButtonHelp),
    HOOK(shell::upper(), helpWindowOpen), HOOK(shell::upper(), checkLatestVersion),
    HOOK(shell::upper(), pingHost),
    // tools/ToolHooks.h
    HOOK(tools::toolHooks(), previousDialog), HOOK(tools::toolHooks(), setPreviousDialog),
    HOOK(tools::toolHooks(), setDialogButtonLive), HOOK(tools::toolHooks(), enableMenus),
    HOOK(tools::toolHooks(), updateBoardCursor), HOOK(tools::toolHooks(), largeMessageDone),
    HOOK(tools::toolHooks(), setLanguageModel), HOOK(tools::toolHooks(), restorePreviousLanguageModel),
    HOOK(tools::toolHooks(), speechBusy), HOOK(tools::toolHooks(), stopSpeaking),
    HOOK(tools::toolHooks(), beep), HOOK(tools::toolHooks(), pause), HOOK(tools::toolHooks(), takeBackOneMove),
    HOOK(tools::toolHooks(), undoRoll), HOOK(tools::toolHooks(), takeBackCube),
    HOOK(tools::toolHooks(), takeBackTurn), HOOK(tools::toolHooks(), isButtonShown),
    HOOK(tools::toolHooks(), playSuggestedMove), HOOK(tools::toolHooks(), undoAllMoves),
    HOOK(tools::toolHooks(), madeGoodMove), HOOK(tools::toolHooks(), startNewGame),
    HOOK(tools::toolHooks(), computerRollsAndMoves), HOOK(tools::toolHooks(), markMovePendingConfirmation),
    HOOK(tools::toolHooks(), firstMoveOfGame),
    HOOK(tools::toolHooks(), printBestMoves), HOOK(tools::toolHooks(), newMatchDialog),
    HOOK(tools::toolHooks(), personalityMenuText),
    };
}

// Entries no subsystem offers a service for yet (the first-move test has its caller's own answer):
// left out of the check until one does.
std::vector<HookEntry> hooksWithoutService()
{
    // These entries stay in everyHook as well; being named here only excuses them when they are
    // empty. The match is on the text the macro makes, so the table must be written exactly as it
    // is there: shell::upper() in one list and a different spelling of the same table in the other
    // would not match. Once an entry gets its service, the test passes with or without the row, so
    // the row has to be taken out by hand for the entry to be checked again.
    return {HOOK(shell::upper(), installDragHandlers),
            HOOK(shell::upper(), removeDragHandlers), HOOK(tools::toolHooks(), firstMoveOfGame)};
}

#undef HOOK

// Resets the shared records on both sides of the test. The reset beforehand means the test does
// not depend on how an earlier one in the same process ended, and the one afterwards keeps the
// state left by the wiring from reaching the next.
class ServiceWiringTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        bgtest::resetAllRecords();
        // The scratch home is named after this test class, which keeps it apart from those that
        // other tests ask for under their own names.
        bgtest::useScratchHome("ServiceWiringTest");
    }
    void TearDown() override { bgtest::resetAllRecords(); }
};

// The same steps main runs before the start-up proper.
void runStartupWiring()
{
    // This repeats the calls of the program's start and does not share code with it, so a step
    // added, dropped or moved there has to be changed here too. Otherwise the test would judge a
    // wiring that the program does not use. None of the calls gives back a result to check; a
    // service that was not connected shows up only as an empty entry in the test below.
    installShellServices();
    installDialogServices();
    connectAllServices();
}

// Runs the wiring once, then walks the full list and collects the names of entries that are
// neither filled nor excused. It asks only whether an entry holds something callable. No hook is
// called, so the test needs no window, sound or speech, and it does not tell whether the right
// function was connected.
TEST_F(ServiceWiringTest, EveryHookTheLogicCallsIsFilledAfterStartupWiring)
{
    // Has to come before the loop below, since each entry reads its table when it is asked.
    runStartupWiring();
    std::vector<std::string> pending;
    // Only the names are used; whether an excused entry is filled is not asked here. Storing them
    // as std::string makes the search below compare text. With plain char pointers std::find would
    // compare addresses, and the excused entries might not be recognised.
    for (const HookEntry& hook : hooksWithoutService()) pending.emplace_back(hook.name);
    std::vector<std::string> empty;
    // The filled test comes first, so the excused names are searched only for an empty entry. For
    // example, an empty shell::upper().removeDragHandlers is found among them and passed over,
    // while an empty flow::hooks().beep is not found and is added to the list.
    for (const HookEntry& hook : everyHook())
        if (!hook.filled() && std::find(pending.begin(), pending.end(), hook.name) == pending.end())
            empty.emplace_back(hook.name);
    // Joins the names, one to a line, so that a single failure shows every gap at once and not
    // just the first. When nothing is missing the text stays empty and is not printed, because the
    // message after EXPECT_TRUE appears only on failure.
    std::string list;
    for (const std::string& name : empty) list += name + "\n";
    EXPECT_TRUE(empty.empty()) << "unfilled hooks:\n" << list;
}

} // namespace
