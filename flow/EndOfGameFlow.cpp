#include "flow/EndOfGameFlow.h"

#include "flow/ButtonCode.h"
#include "flow/FlowEngine.h"
#include "flow/FlowHooks.h"
#include "flow/FlowRecords.h"
#include "flow/NewGame.h"
#include "model/GameRecord.h"
#include "model/GameResult.h"
#include "model/GameState.h"
#include "model/MatchPlay.h"
#include "model/MatchState.h"
#include "model/ProgramConstants.h"
#include "model/RunFlags.h"
#include "model/Services.h"
#include "model/Stats.h"
#include "tools/RolloutRun.h"

using namespace flow;

void handleEndOfGame()
{
    // However it ended (resigned, abandoned, the last man borne off), a game that ends while a best-move
    // rollout waits for its move is counted as a game of the user's own kind of play, not the rollout's.
    cancelBestMoveRollout();
    computeGameResult();
    // The computer's win announces nothing, so whatever the last turn left (a question answered, a turn
    // given up) would stand under the result.
    if (gGame.winner == 1 && gGame.twoHumans != kTrue && gRolloutRunning != kTrue) clearStatusLine();
    if (gRolloutRunning == kTrue) call(hooks().tallyRolloutGame);
    else call(hooks().enableMenus);
    gBoardBusy = kFalse;
    // The game's turn is over whatever ended it: no Roll, Undo Roll, Suggestions or Done stays offered
    // behind the end-of-game window.
    hideRollButtons();
    hideMoveButtons();

    closeTurnRecord();
    // A game resigned, dropped or abandoned before the dice of its last turn were rolled keeps showing
    // the turn played before it.
    if (gTurns[gGame.turnIndex].dice[0] != 0) {
        gGame.turnIndex = static_cast<std::int16_t>(gGame.turnIndex + 1);
        call(hooks().updateLastTurn, false);
        gGame.turnIndex = static_cast<std::int16_t>(gGame.turnIndex - 1);
    }

    const bool counted = gGame.notCounted != kTrue;
    if (counted) updateGameStats();
    if (gPlayType == play::_matchPlay) updateMatchState();
    gGame.replaySameDice = kFalse;

    const bool abandoned = gGame.abandoned == kTrue;
    if (!abandoned) {
        if (gRolloutRunning == kTrue) {
            call(hooks().nextRolloutGame);
            return;
        }
        if (gAutoFinish == kTrue) call(hooks().stopAutoPlay);
        call(hooks().endGameDialog, std::string(gameResultText().view()));
    } else if (gAutoFinish == kTrue) {
        call(hooks().stopAutoPlay);
    }
    services::stopListening();

    const int winner = gGame.winner;
    if (winner == 0 || gGame.twoHumans == kTrue) {
        services::useBoardWindowForOutput();
        showStatusMessage(addressedTo(winner, 115), true);
    }
    if (counted) gSessionStats.header = winner;
    pauseSeconds(0.1);
    if (abandoned) {
        startNewGame(true);
        return;
    }
    postPrivateEvent(_restartListening);
    gGame.gameOver = kTrue;
    if (counted) ++gGamesFinished;
    if (gAutoPlay == kTrue) postPrivateEvent(_okBtn);
}
