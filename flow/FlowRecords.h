// The records of the game flow: the state of the turn machine beyond gGame, the buttons shown, the cube
// question, the closed-out notices, take-back and set-up state.
#pragma once

#include <cstdint>

#include "board/ScoreDrawer.h"
#include "engine/EngineRecords.h"
#include "model/Flags.h"
#include "platform/core/BoundedArray.h"
#include "shell/PrivateCommands.h"

namespace flow {
// Board controls.
inline constexpr int _rollButton = 3;
inline constexpr int _takeBackMoveButton = 4;
inline constexpr int _takeBackCubeButton = 5;
inline constexpr int _undoRollButton = 6;
inline constexpr int _rollsLeftButton = 7;
inline constexpr int _passCubeButton = 8;
inline constexpr int _buttonHelpButton = 9;
inline constexpr int _suggestionsButton = 10;
inline constexpr int _pipCountButton = 11;
inline constexpr int _setupDoneButton = 12;
inline constexpr int _infoButton = 13;
inline constexpr int _doneButton = 14;
inline constexpr int _statusLineField = 15;
inline constexpr int _cubeAdviceButton = 16;
using drawer::_drawerReplayButton;
using drawer::_drawerPipCountButton;
using drawer::_drawerRollsLeftButton;
using drawer::_drawerStatusButton;
using drawer::_drawerCubeAdviceButton;
using drawer::_drawerCloseButton;
inline constexpr int _statusFrame = 66;

// Private event kinds of the turn machine.
using prvt::_okBtn;
using prvt::_startComputerTurn;
using prvt::_computerRollsAndMoves;
using prvt::_rollForHuman;
using prvt::_endOfGame;
using prvt::_askSwapDice;
using prvt::_restartListening;
using prvt::_quitProgram;

// Menus and items.
inline constexpr int _editMenu = 2;
inline constexpr int _boardMenu = 4;
inline constexpr int _undoItem = 1;
inline constexpr int _takeBackTurnItem = 15;

// The rollout question that Done starts instead of the computer's turn.
inline constexpr int _rolloutBestMove = 1;
inline constexpr int _rolloutAcceptDouble = 2;
} // namespace flow

// -1 while a finished human move waits for Done.
extern std::int16_t gConfirmMovePending;
// 255 while a closed-out human must press Roll or Done to pass.
extern Flag gClickToContinue;
// 255 when the coming turn shows dice that are already set instead of rolling.
extern Flag gDiceAlreadyRolled;
// The play being carried out on the board.
extern BestMoveRec gChosenMove;
// By control id: 1 last shown, -1 last hidden, 0 never set.
extern platform::BoundedArray<std::int8_t, 0, 25> gButtonShown;
// Per side: the closed-out notice has been given in the current spell.
extern platform::BoundedArray<Flag, 0, 1> gClosedOutShown;
// 1 while the engine's answer to the beaver question is yes, 2 once the question is closed.
extern std::uint8_t gBeaverDecision;
// 255 while a recorded move is replayed.
extern Flag gReplayingMove;
// The players' move methods kept while the men are arranged by hand.
extern platform::BoundedArray<std::int16_t, 0, 1> gSavedMoveMethods;
// The place whose possible moves are lit, 99 none.
extern std::int16_t gHighlightedPlace;
// Set once a game has been started in this run: the first keeps start-up's greeting on the status line.
extern Flag gGameStartedThisRun;

void resetFlowRecords();
