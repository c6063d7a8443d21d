/*
 * Shows and hides the board window's buttons as a turn advances, and routes a click on a board or
 * drawer button to its command. setButtonsForTurn chooses the buttons from the side to move, the
 * dice and the current turn record, and hands each choice to setButton, which changes the control,
 * notes the result in gButtonShown and may switch the spoken-command set. isButtonShown and
 * selectSpeechModelForButtons read that note, not the controls. The side to move and the turn
 * index must be up to date before setButtonsForTurn runs.
 */
#include "flow/ButtonCode.h"

#include "flow/BoardSetup.h"
#include "flow/ConcedeCode.h"
#include "flow/CubeCode.h"
#include "flow/FlowHooks.h"
#include "flow/FlowRecords.h"
#include "flow/InfoCommands.h"
#include "flow/TakeBack.h"
#include "flow/TurnMachine.h"
#include "model/DiceOnBoard.h"
#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/MatchState.h"
#include "model/Players.h"
#include "model/RunFlags.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Windows.h"

using namespace flow;

namespace {
constexpr int _rollSet = 0;
constexpr int _doneSet = 1;
constexpr int _moveSet = 2;

bool sideToMoveIsHuman() { return gPlayers[gGame.sideToMove].kind == players::_human; }

void showBoardControl(int id, bool on)
{
    if (on) platform::showControl(platform::windownum::board, id);
    else platform::hideControl(platform::windownum::board, id);
}
} // namespace

// Leaves gButtonShown at 1 for a shown button and -1 for a hidden one. During a rollout it returns
// at once, so controls and notes stay as they were.
void setButton(int id, bool on)
{
    if (gRolloutRunning == kTrue) return;
    // In the Crawford game a request to show this button becomes a request to hide it, so one left
    // from an earlier turn goes too.
    if (on && id == _passCubeButton && gPlayType == play::_matchPlay && gCrawfordRule == kTrue &&
        gCrawfordGame == kTrue)
        on = false;
    services::useBoardWindowForOutput();
    if (on) {
        // Must come before the button is shown, because hideRollButtons hides Done as well. The
        // nested calls all pass false, so they go no deeper.
        if (id == _doneButton) hideRollButtons();
        showBoardControl(id, true);
        gButtonShown[id] = 1;
        if (id == _rollButton) {
            call(hooks().selectLanguageModel, _rollSet);
            if (gGame.twoHumans != kTrue && gGame.openingRollPending != kTrue)
                setMenuItemEnabled(_boardMenu, _takeBackTurnItem, true);
        } else if (id == _suggestionsButton || id == _takeBackMoveButton) {
            call(hooks().selectLanguageModel, _moveSet);
        } else if (id == _doneButton) {
            // With two humans these two end up hidden and noted as -1, even though the caller
            // asked for them.
            call(hooks().selectLanguageModel, _doneSet);
        } else if ((id == _takeBackCubeButton || id == _undoRollButton) && gGame.twoHumans == kTrue) {
            showBoardControl(id, false);
            gButtonShown[id] = -1;
        }
    } else {
        if (id == _rollButton) setMenuItemEnabled(_boardMenu, _takeBackTurnItem, false);
        showBoardControl(id, false);
        gButtonShown[id] = -1;
    }
    updateUndoMenuItem();
}

// An id outside 0..25 counts as not shown and is not used as an index.
bool isButtonShown(int id) { return id >= 0 && id <= 25 && gButtonShown[id] == 1; }

void hideMoveButtons()
{
    for (int id : {_takeBackMoveButton, _takeBackCubeButton, _suggestionsButton, _passCubeButton, _buttonHelpButton})
        setButton(id, false);
}

void hideRollButtons()
{
    for (int id : {_rollButton, _doneButton, _undoRollButton}) setButton(id, false);
}

void setButtonsForTurn()
{
    setButton(_buttonHelpButton, false);
    if (!sideToMoveIsHuman()) {
        hideRollButtons();
        hideMoveButtons();
        return;
    }
    TurnRec& turn = gTurns[gGame.turnIndex];
    if (gGame.diceShowing == kTrue) {
        setButton(_takeBackCubeButton, false);
        setButton(_rollButton, false);
        // Once a die is used, the move must be taken back before the roll can be undone, so the
        // two buttons exclude each other.
        if (turn.diceMovesUsed > 0) {
            setButton(_takeBackMoveButton, true);
            setButton(_undoRollButton, false);
        } else {
            setButton(_suggestionsButton, true);
            setButton(_undoRollButton, true);
            setButton(_takeBackMoveButton, false);
        }
    } else {
        setButton(_undoRollButton, false);
        setButton(_suggestionsButton, false);
        setButton(_rollButton, true);
        if (mayDouble(gGame.sideToMove)) {
            setButton(_passCubeButton, true);
            setButton(_takeBackCubeButton, false);
        } else {
            // A side that may not double, but has a double noted in this turn's record, can take
            // it back.
            setButton(_passCubeButton, false);
            if (turn.doubleOffered == kTrue) setButton(_takeBackCubeButton, true);
        }
    }
    // During a rollout setButton returns before its own update, so this call still brings the menu
    // item up to date.
    updateUndoMenuItem();
}

void handlePassCubeButton() { humanDoubles(); }

// The first shown button in the list decides: with Roll and Take Back Cube both shown, the roll
// set is chosen. If none is shown, the current set stays.
void selectSpeechModelForButtons()
{
    if (services::activeDialog() != 1) return;
    struct Choice { int button; int set; };
    static constexpr Choice kOrder[] = {{_rollButton, _rollSet},          {_suggestionsButton, _moveSet},
                                        {_doneButton, _doneSet},          {_takeBackMoveButton, _moveSet},
                                        {_takeBackCubeButton, _rollSet},  {_undoRollButton, _moveSet}};
    for (const Choice& c : kOrder)
        if (isButtonShown(c.button)) {
            call(hooks().selectLanguageModel, c.set);
            return;
        }
}

void setDrawerButton(int id, int state)
{
    const int drawer = platform::windownum::drawer;
    // Games not shown leave the drawer as the real game had it, and the real game comes back as it was.
    if (hiddenRolloutRuns() || !platform::windowExists(drawer)) return;
    if (state == 1) platform::enableControl(drawer, id);
    else platform::disableControl(drawer, id);
    services::useBoardWindowForOutput();
}

void toggleInfoDrawer()
{
    // Any value other than kTrue counts as closed, so the first toggle opens the drawer.
    gDrawerOpen = gDrawerOpen == kTrue ? kFalse : kTrue;
    services::setDrawerOpen(gDrawerOpen == kTrue);
}

void clearStatusLine()
{
    // Emptied even while a rollout keeps the status line quiet.
    gStatusText = "";
    showStatusMessage("", false);
}

void handleBoardButton(int id)
{
    // Clicks are dropped while the game is finishing itself; otherwise board and drawer twins
    // share one command, and an unknown id does nothing.
    if (gAutoFinish == kTrue) return;
    switch (id) {
    case _rollButton: handleRollButton(); break;
    case _takeBackMoveButton: takeBackMove(); break;
    case _takeBackCubeButton: takeBackCube(); break;
    case _undoRollButton: undoRoll(); break;
    case _rollsLeftButton:
    case _drawerRollsLeftButton: showRollsLeft(); break;
    case _passCubeButton: handlePassCubeButton(); break;
    case _pipCountButton:
    case _drawerPipCountButton: showPipCount(); break;
    case _infoButton:
    case _drawerCloseButton: toggleInfoDrawer(); break;
    case _setupDoneButton: handleSetupDoneButton(); break;
    case _doneButton: madeGoodMove(); break;
    case _cubeAdviceButton:
    case _drawerCubeAdviceButton: showCubeAdvice(0); break;
    case _drawerReplayButton: instantReplay(); break;
    case _drawerStatusButton: showStatusReport(); break;
    default: break;
    }
}
