// What speech needs of the dialogs, the game flow and the board window, reached through hooks that those
// subsystems install when they start. Until then each does nothing and answers as an idle board would:
// the board window in front, no button offered.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "board/ScoreDrawer.h"
#include "flow/FlowRecords.h"
#include "model/BoardRect.h"
#include "shell/PrivateCommands.h"

namespace speech {

// Window numbers speech meets.
inline constexpr int _boardWindow = 1;
inline constexpr int _speechFeedbackWindow = 7;
inline constexpr int _whatCanISayWindow = 232;
inline constexpr int _suggestionsWindow = 233;
inline constexpr int _concedeSelectionWindow = 236;
inline constexpr int _endGameWindow = 227;
inline constexpr int _cubeDoubleWindow = 234;
inline constexpr int _concedeWindow = 235;
inline constexpr int _concessionOfferWindow = 246;
inline constexpr int _newerVersionWindow = 241;
inline constexpr int _newMatchWindow = 254;

// Board controls.
using flow::_rollButton;
using flow::_takeBackMoveButton;
using flow::_takeBackCubeButton;
using flow::_undoRollButton;
using flow::_passCubeButton;
using flow::_suggestionsButton;
using flow::_doneButton;
using drawer::_drawerReplayButton;

// Private event kinds that spoken commands post.
using prvt::_okBtn;
using prvt::_cancelBtn;
using prvt::_quitProgram;
using prvt::_restartListening;
using prvt::_pickMove1;
using prvt::_pickMove2;
using prvt::_pickMove3;
using prvt::_concedeSingle;
using prvt::_concedeDouble;
using prvt::_concedeTriple;
using prvt::_replaySame;
using prvt::_replayOpponents;
using prvt::_continueGame;
using prvt::_matchStats;
using prvt::_startNewMatch;
using prvt::_endMatchPlay;
using prvt::_matchLengthSpoken;
using prvt::_goToGamesWebsite;
using prvt::_doNotShowAgain;
using prvt::_crawfordRuleCmd;
using prvt::_beaverBtn;

struct Hooks {
    // Dialogs: the window that holds the focus, the one a stacked window covers, and the close step.
    std::function<int()> activeDialog;
    std::function<void(int window)> setActiveDialog;
    std::function<int()> previousDialog;
    std::function<void(int window)> setPreviousDialog;
    std::function<void()> closeActiveDialog;
    std::function<void(int button, bool live)> setDialogButtonLive;
    std::function<void()> installEmptyDialogHandler;
    std::function<void()> disableMenus;
    std::function<void()> setArrowCursor;
    // The shell: the program has begun to quit.
    std::function<bool()> quitting;

    // Game flow and board buttons.
    std::function<bool(int controlId)> isButtonShown;
    std::function<bool(int controlId)> isDrawerButtonEnabled;
    std::function<void()> selectSpeechModelForButtons;
    std::function<void()> handleRollButton;
    std::function<void()> madeGoodMove;
    std::function<void(int slot)> takeBackMove;
    std::function<void()> undoRoll;
    std::function<void()> displaySuggestionsDialog;
    std::function<void()> handlePassCubeButton;
    std::function<void()> takeBackCube;
    std::function<void()> concedeGame;
    std::function<void()> showPipCount;
    std::function<void()> showRollsLeft;
    std::function<void()> showStatusReport;
    std::function<void(int kind)> showCubeAdvice;
    std::function<void()> toggleInfoDrawer;
    std::function<void()> instantReplay;
    std::function<void(int quiet)> takeBackTurn;
    // Plays entry k of the ranked display plays; true when it held a play.
    std::function<bool(int k)> playRankedMove;
    std::function<void()> clearStatusLine;

    // Board window: the light on a place's destinations, one man's move played with its animation and
    // records, and the check that ends a move.
    std::function<void(int place)> showPossibleMovesFrom;
    std::function<void(int toPlace, int fromPlace, const BoardRect& start, int man, int speedKind)>
        completePieceMove;
    std::function<void(int flag)> checkEndOfMove;
};

Hooks& hooks();
void resetHooks();

// The calls speech makes; each goes through its hook.
int activeDialog();
void setActiveDialog(int window);
int previousDialog();
void setPreviousDialog(int window);
void closeActiveDialog();
bool isButtonShown(int controlId);
bool isDrawerButtonEnabled(int controlId);
void selectSpeechModelForButtons();
void clearStatusLine();
bool quitting();
void call(const std::function<void()>& hook);

} // namespace speech
