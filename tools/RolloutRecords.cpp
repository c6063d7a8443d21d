/*
 * Holds the records that the rollout's steps share: the set-up, the tallies, and the real game
 * with its settings kept aside while games are played. It also works out which side counts as
 * "You", which the tallies and the report both build on.
 */
#include "tools/RolloutRecords.h"

#include "model/Dice.h"
#include "tools/GameSnapshot.h"

RolloutSetupRec gRolloutSetup;
RolloutRec gRollout;
const RolloutRec gEmptyRollout{};

GameStateRec gPreRolloutGame;
CubeRec gPreRolloutCube;
platform::BoundedArray<PlayerRec, 0, 1> gPreRolloutPlayers;
StatsRec gPreRolloutGameStats;
std::int16_t gPreRolloutPlayType = 0;
GameSnapshot gPreRolloutSnapshot;
GameSnapshot gRolloutStartSnapshot;
RolloutSettingsRec gPreRolloutSettings;
RolloutShownRec gPreRolloutShown;
Flag gBestMoveRolloutPending = kFalse;

// A game without a recorded winner is not in this sum, so it can be lower than the number of games
// played.
std::int32_t rolloutGamesCounted() { return gRollout.gamesWon[0] + gRollout.gamesWon[1]; }

int rolloutAskingSide(const GameStateRec& game) { return isSet(game.twoHumans) && game.sideToMove == 1 ? 1 : 0; }

int rolloutYourSide() { return rolloutAskingSide(gPreRolloutGame); }

const char* rolloutQuestion(int type)
{
    switch (type) {
    case rollout::_rolloutBestMove: return "Which move is best?";
    case rollout::_rolloutAcceptDouble: return "Accept a double?";
    case rollout::_rolloutShouldDouble: return "Should you double?";
    case rollout::_rolloutWhoIsAhead: return "Which player is ahead?";
    default: return "";
    }
}

void clearRolloutTallies()
{
    // The set-up and the real game kept aside stay as they are; resetRolloutRecords clears those.
    gRollout = gEmptyRollout;
    gRolloutRollsMade.fill(0.0);
}

void resetRolloutRecords()
{
    gRolloutSetup = RolloutSetupRec{};
    gRollout = gEmptyRollout;
    gPreRolloutGame = GameStateRec{};
    gPreRolloutCube = CubeRec{};
    gPreRolloutPlayers.fill(PlayerRec{});
    gPreRolloutGameStats = gEmptyStats;
    gPreRolloutPlayType = 0;
    gPreRolloutSettings = RolloutSettingsRec{};
    gPreRolloutShown = RolloutShownRec{};
    gBestMoveRolloutPending = kFalse;
}
