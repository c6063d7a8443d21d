#include "tools/RolloutRun.h"

#include "board/BoardDrawing.h"
#include "board/BoardGeometry.h"
#include "board/BoardImageSet.h"
#include "board/BoardImages.h"
#include "board/ScoreDrawer.h"
#include "files/Preferences.h"
#include "files/SavedGame.h"
#include "files/SessionFiles.h"
#include "flow/ButtonCode.h"
#include "flow/FlowRecords.h"
#include "flow/SwitchSides.h"
#include "flow/TakeBack.h"
#include "flow/TutorGrade.h"
#include "model/Dice.h"
#include "model/SignedBoard.h"
#include "model/MatchState.h"
#include "model/ProgramConstants.h"
#include "model/RunFlags.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "model/Stats.h"
#include "shell/StatusLine.h"
#include "tools/GameSnapshot.h"
#include "tools/RolloutRecords.h"
#include "tools/ToolHooks.h"

// After the game headers: Qt's "slots" keyword would clash with a field of the places.
#include "platform/core/PrivateEvents.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Drawing.h"
#include "platform/gui/EventPump.h"
#include "platform/gui/Printing.h"
#include "platform/gui/Windows.h"
#include "tools/RolloutProgress.h"

platform::PrintPicture gRolloutBoardImage;

namespace {
constexpr int kRollForHuman = 102;
constexpr int kStartComputerTurn = 100;

// The menus are open while the user plays the move of a best-move rollout: names, the direction of play,
// a reset of the totals or another dice table chosen meanwhile are the user's to keep. Only the position
// (and the pip counts that follow it) goes back to before the move.
void keepWhatTheMenusChanged(GameSnapshot& realGame)
{
    for (int side = 0; side <= 1; ++side) {
        const std::int16_t pips = realGame.players[side].pipCount;
        realGame.players[side] = gPlayers[side];
        realGame.players[side].pipCount = pips;
    }
    realGame.gameStats = gGameStats;
    realGame.sessionStats = gSessionStats;
    realGame.runningStats = gRunningStats;
    realGame.match = gMatch;
    realGame.diceTable = gDiceTable;
    realGame.diceTableIndex = gDiceTableIndex;
    gPreRolloutPlayers = realGame.players;
    gPreRolloutGameStats = gGameStats;
}

// What the refreshes cannot know of the real game: Instant Replay as the real game offered it, its last
// turn, Button help, and the status line as it read, put back without the alert a new message would sound.
void showTheRealGameAgain()
{
    setDrawerButton(drawer::_drawerReplayButton, isSet(gPreRolloutShown.replayOffered) ? 1 : 0);
    gLastTurnLine1 = gPreRolloutShown.lastTurnLine1;
    gLastTurnLine2 = gPreRolloutShown.lastTurnLine2;
    updateLastTurn(true);
    if (isSet(gPreRolloutShown.buttonHelpShown)) setButton(flow::_buttonHelpButton, true);
    gStatusText = gPreRolloutShown.statusText;
    if (platform::controlExists(platform::windownum::board, statusline::_statusLineField))
        platform::setControlText(platform::windownum::board, statusline::_statusLineField, gStatusText.view());
}

// The rollout's copy turned, without drawing, so that the side's men play towards place 0.
void turnTheCopyFor(int side)
{
    const std::int16_t toMove = gGame.sideToMove;
    gGame.sideToMove = static_cast<std::int16_t>(side);
    turnBoardUndrawn();
    gGame.sideToMove = toMove;
}

// The report's picture of the position before the double, drawn from the rollout's copy with the cube as
// the user plays it: the board window still shows the two humans' game after the double. The copy plays
// from side 0's end; the two saw the board from the doubler's end when it turns for each of them.
platform::PrintPicture pictureBeforeTheDouble()
{
    if (!gBoardBuffer) return gRolloutBoardImage;
    const int doubler = gGame.sideToMove;
    const bool seenTurned =
        isSet(gGame.flipBoardForTwoHumans) ? doubler == 1 : gPreRolloutPlayers[0].direction == 1;
    // A board turned for each of them also puts each one's home board on the side that one chose.
    const bool otherHomeSide = isSet(gGame.flipBoardForTwoHumans) &&
                               gPreRolloutPlayers[doubler].boardDirection != gMoving.playDirection;
    const auto turnHomeSide = [] {
        mirrorBoardGeometry();
        gMoving.playDirection = static_cast<std::int16_t>(1 - gMoving.playDirection);
        rebuildBoardImage();
    };
    const platform::OffscreenPtr port = platform::newOffscreen(platform::offscreenBounds(gBoardBuffer.get()));
    const RulesRec forced = gRules;
    gRules.cubeUsed = gPreRolloutSettings.rules.cubeUsed;
    if (seenTurned) turnTheCopyFor(1);
    if (otherHomeSide) turnHomeSide();
    redrawBoard(port.get());
    if (otherHomeSide) turnHomeSide();
    if (seenTurned) turnTheCopyFor(0);
    gRules = forced;
    const BoardRect& r = gBoardImageRect;
    return platform::offscreenPicture(port.get(), platform::Box(r.left, r.top, r.right - r.left, r.bottom - r.top));
}

// The turn records from first to last rolled afresh in every game, each roll counted.
void forgetTheRolls(int first, int last)
{
    for (int t = first; t <= last && t <= record::_lastTurnIndex; ++t) forgetTurnRoll(gTurns[t]);
}

// The engine plays both sides of every rollout game, two humans' game or not: the turn machine would
// wait for a human roll, and the computer's side is played from its own end of the board.
void handBothSidesToTheEngine()
{
    gGame.twoHumans = kFalse;
    gPlayers[1].kind = players::_computer;
    if (gPlayers[0].direction == 1) turnTheCopyFor(0);
}
}

void continueRolloutPlay()
{
    if (isSet(gGame.openingRollPending)) {
        rollDiceForTurn();
        return;
    }
    postPrivateEvent(gGame.sideToMove == 0 ? kRollForHuman : kStartComputerTurn);
}

void saveBeforeRollout()
{
    writePreferences();
    gPreRolloutGameStats = gGameStats;
    writeRunningStats();
    writeSessionInfo();
    gPreRolloutPlayType = gPlayType;
    gSaveFileName = gRolloutSaveName;
    saveGame(kFalse, kFalse, kFalse);
    gPreRolloutGame = gGame;
    gPreRolloutCube = gCube;
    gPreRolloutPlayers = gPlayers;
    takeGameSnapshot(gPreRolloutSnapshot);
    gPreRolloutShown.statusText = gStatusText;
    gPreRolloutShown.lastTurnLine1 = gLastTurnLine1;
    gPreRolloutShown.lastTurnLine2 = gLastTurnLine2;
    gPreRolloutShown.buttonHelpShown = toFlag(isButtonShown(flow::_buttonHelpButton));
    gPreRolloutShown.replayOffered =
        toFlag(platform::isControlEnabled(drawer::_drawerWindow, drawer::_drawerReplayButton));
}

void startRollout()
{
    gRolloutBoardImage = platform::captureWindow(platform::windownum::board);
    if (gRolloutSetup.type != rollout::_rolloutBestMove) saveBeforeRollout();
    gRolloutStats = gEmptyStats;
    // The rollout's own copy of everything it forces: neither the preferences file nor fast play's copy
    // is needed to get the user's settings back.
    gPreRolloutSettings = {gRules, gMoving, gOptions, gSoundSpeech, gTutor};
    gPlayType = play::_rolloutPlay;
    gRules.skillLevel = 5;
    gRules.personality = 2;
    gRules.cubeUsed = kFalse;
    gRules.offerConcessions = kFalse;
    gRules.beaversAllowed = kFalse;
    gRules.jacobyRule = gRolloutSetup.jacoby;
    gRules.noBackgammons = static_cast<Flag>(~gRolloutSetup.backgammons);
    gMoving.automaticMoves = kTrue;
    gMoving.automaticPass = kTrue;
    gOptions.manualDice = kFalse;
    gOptions.autoRoll = kFalse;
    // Random dice: the user's dice table (and its file) belong to the real game.
    gOptions.diceFromFile = kFalse;
    gGame.replaySameDice = kFalse;
    gSoundSpeech.sound = kFalse;
    gSoundSpeech.speech = kFalse;
    // The engine plays the user's side: nothing to grade, and no grade picture drawn on a hidden board.
    gTutor.tutorActive = kFalse;
    if (isSet(gGame.twoHumans)) {
        handBothSidesToTheEngine();
        // Taken back on the rollout's copy, quiet as the games are: the two humans' game stays as it is.
        if (gRolloutSetup.type == rollout::_rolloutAcceptDouble) {
            gRolloutRunning = kTrue;
            takeBackDoublersTurn();
            gRolloutRunning = kFalse;
            gRolloutBoardImage = pictureBeforeTheDouble();
        }
    }
    // Every game rolls afresh from the position asked: a turn not yet rolled keeps in its record the dice
    // (and that they were counted) of an undone roll or a turn taken back, here or by the set-up, for
    // the real game to roll them again. Dice that show belong to the position.
    forgetTheRolls(isSet(gGame.diceShowing) ? gGame.turnIndex + 1 : gGame.turnIndex, record::_lastTurnIndex);
    // The position as the question stands, after the chosen move for a best-move rollout: game 1 and
    // every later game start from it.
    takeGameSnapshot(gRolloutStartSnapshot);
    // Games not shown leave the real game on the board: drawn with the forced rules it would lose its cube.
    if (isSet(gRolloutSetup.showGames)) redrawBoard();
    gRollout.bestShare.fill(-1.0);
    gRollout.worstShare.fill(101.0);
    gRollout.worstPointsPerGame = 99.0;
    gRollout.bestPointsPerGame = -99.0;
    gRollout.gamesPlayed = 0;
    gRolloutRunning = kTrue;
    openRolloutProgressWindow();
}

bool bestMoveRolloutMayStart()
{
    if (!isSet(gBestMoveRolloutPending)) return false;
    const GameSnapshot& setUp = gPreRolloutSnapshot;
    const bool sameRoll = gDice[0].value == setUp.dice[0].value && gDice[1].value == setUp.dice[1].value &&
                          gBoardBeforeMove == setUp.boardBeforeMove && gGame.turnIndex == setUp.game.turnIndex;
    if (sameRoll) return true;
    cancelBestMoveRollout();
    showInformationMessage("The rollout was cancelled: these dice are not the roll it was set up with.");
    return false;
}

void startBestMoveRollout(std::string_view moveText)
{
    gBestMoveRolloutPending = kFalse;
    keepWhatTheMenusChanged(gPreRolloutSnapshot);
    gRollout.moveText = moveText;
    // The grade judged the move handed to the rollout: the real game comes back before it.
    eraseTutorGrade();
    startRollout();
}

bool cancelBestMoveRollout()
{
    if (!isSet(gBestMoveRolloutPending)) return false;
    gBestMoveRolloutPending = kFalse;
    gPlayType = static_cast<std::uint8_t>(gPreRolloutPlayType);
    return true;
}

void leaveRolloutForQuit()
{
    if (isSet(gRolloutRunning)) endRollout();
    cancelBestMoveRollout();
}

void nextRolloutGame()
{
    gRollout.gamesPlayed += 1;
    if (isSet(gRollout.stopRequested)) {
        endRollout();
        return;
    }
    if (gRollout.gamesPlayed < gRolloutSetup.games) {
        // From memory: each game begins exactly where the first did, however the files fared.
        putPlayedGameBack(gRolloutStartSnapshot);
        // A step still queued for the game just ended must not play a turn in the next one.
        platform::privateEvents().beginNewGeneration();
        if (isSet(gRolloutSetup.showGames)) redrawBoard();
        continueRolloutPlay();
        return;
    }
    finishRollout();
}

void endRollout()
{
    gAutoPlay = kFalse;
    platform::setPrivateEventSlice(0);
    gRollout.stopRequested = kFalse;
    if (!isSet(gRolloutRunning)) return;
    if (platform::windowExists(rollout::_rolloutProgressWindow)) platform::closeWindow(rollout::_rolloutProgressWindow);
    if (platform::windowExists(platform::windownum::board)) platform::setCurrentOutputWindow(platform::windownum::board);
    services::setActiveDialog(1);
    releaseRollout();
    gRolloutRunning = kFalse;
    if (auto& h = tools::toolHooks().enableMenus) h();
    gBoardBusy = kFalse;
}

void releaseRollout()
{
    // Steps the rollout left queued (Stop, then Return) must not play on in the real game.
    platform::privateEvents().beginNewGeneration();
    gRolloutBoardImage = {};
    gRolloutRunning = kFalse;
    restoreAfterRollout();
    services::setButtonsForTurn();
    showTheRealGameAgain();
    // The computer plays on from before its double; two humans have their game as it stood, by hand.
    if (gRolloutSetup.type == rollout::_rolloutAcceptDouble && !isSet(gGame.twoHumans)) continueRolloutPlay();
}

void restoreAfterRollout()
{
    // From memory: a file that could not be written or read back must never cost the real game.
    putGameSnapshot(gPreRolloutSnapshot);
    gPlayType = static_cast<std::uint8_t>(gPreRolloutPlayType);
    gRules = gPreRolloutSettings.rules;
    gMoving = gPreRolloutSettings.moving;
    gOptions = gPreRolloutSettings.options;
    gSoundSpeech = gPreRolloutSettings.soundSpeech;
    gTutor = gPreRolloutSettings.tutor;
    redrawBoard();
    refreshDrawer();
}

void installRolloutServices()
{
    auto& h = services::hooks();
    if (!h.rolloutSetupType) h.rolloutSetupType = [] { return static_cast<int>(gRolloutSetup.type); };
    if (!h.rolloutShowsGames) h.rolloutShowsGames = [] { return isSet(gRolloutSetup.showGames); };
}
