/*
 * Ends a game by resignation or abandonment, and decides when the computer offers to resign. Each
 * ending sets its flags and the winner in gGame first and only then calls handleEndOfGame, which
 * works from them.
 */
#include "flow/ConcedeCode.h"

#include "flow/ComputerTurn.h"
#include "flow/EndOfGameFlow.h"
#include "flow/FlowEngine.h"
#include "flow/FlowHooks.h"
#include "flow/FlowRecords.h"
#include "model/GameState.h"
#include "model/Places.h"
#include "model/Players.h"
#include "model/RunFlags.h"
#include "model/Settings.h"

using namespace flow;

void concedeGame()
{
    // Whoever is to move may resign when a human plays that side; the computer resigns only by its offer.
    if (gPlayers[gGame.sideToMove].kind != players::_human) return;
    if (gGame.twoHumans == kTrue) call(hooks().concedeSelectionDialog);
    else call(hooks().concedeDialog);
}

void answerConcession(int player)
{
    // The kind starts at 0, and a man at place 26 settles it as 1 without asking the engine.
    gGame.concessionKind = 0;
    if (gPoints[26].count >= 1) {
        gGame.concessionKind = 1;
        return;
    }
    askEngine(engine::_engineConcede, 0, 0, static_cast<std::int16_t>(player), 0, 5, 2);
}

void concedeToComputer()
{
    gGame.gameOver = kTrue;
    gGame.conceded = kTrue;
    gGame.winner = 1;
    handleEndOfGame();
}

void considerOfferingConcession()
{
    // Cleared before any return, so a yes left from an earlier turn cannot open the dialog below.
    gGame.engineOffersConcession = kFalse;
    if (gAutoFinish == kTrue || gRules.offerConcessions != kTrue || gGame.concessionOffersAllowed != kTrue) return;
    gGame.offerCounter = static_cast<std::int16_t>(gGame.offerCounter + 1);
    // Before the first offer the engine is asked on each call that gets here. An offer restarts
    // the counter at 0, so the next two calls return and the third asks again (3 % 3 is 0).
    if (gGame.offeredOnce == kTrue && gGame.offerCounter % 3 != 0) return;
    askEngine(engine::_engineOfferConcession, 1, 1, gGame.sideToMove, 0, 5, 2);
    if (gGame.engineOffersConcession == kTrue) {
        call(hooks().displayConcedeDialog);
        gGame.offeredOnce = kTrue;
        gGame.offerCounter = 0;
    }
}

void sideToMoveConcedes()
{
    gGame.conceded = kTrue;
    gGame.gameOver = kTrue;
    gGame.winner = static_cast<std::int16_t>(1 - gGame.sideToMove);
    handleEndOfGame();
}

void declineConcession(bool neverAgain)
{
    if (gGame.twoHumans == kTrue) return;
    if (neverAgain) gGame.concessionOffersAllowed = kFalse;
    call(hooks().restorePreviousLanguageModel);
    computerRollsAndMoves();
}

void abandonGame()
{
    gGame.gameOver = kTrue;
    // This flag makes handleEndOfGame skip the end-of-game window and start a new game.
    gGame.abandoned = kTrue;
    gGame.resultKind = game::_resultSingle;
    gGame.winner = static_cast<std::int16_t>(1 - gGame.sideToMove);
    handleEndOfGame();
}
