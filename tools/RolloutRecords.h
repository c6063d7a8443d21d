// The records every rollout step shares: the set-up, the tallies, and the real game kept aside.
// Side 0 is the user ("You"), side 1 the computer ("Opponent"); the tallies are kept by "You" and
// "Opponent", which with two humans are the player asking and the other.
#pragma once

#include <cstdint>

#include "model/Flags.h"
#include "model/GameState.h"
#include "model/Players.h"
#include "model/Settings.h"
#include "model/Stats.h"
#include "platform/core/BoundedArray.h"
#include "platform/core/ShortString.h"

// Defined in tools/GameSnapshot.h, which holds the places and so must come before any Qt header.
struct GameSnapshot;

namespace rollout {
inline constexpr std::int16_t _rolloutBestMove = 1;
inline constexpr std::int16_t _rolloutAcceptDouble = 2;
inline constexpr std::int16_t _rolloutShouldDouble = 3;
inline constexpr std::int16_t _rolloutWhoIsAhead = 4;

inline constexpr int _rolloutProgressWindow = 256;
inline constexpr int _rolloutSetupWindow = 257;
inline constexpr int _rolloutBestMoveWindow = 258;

inline constexpr std::int32_t _defaultGames = 1000;
inline constexpr std::int16_t _defaultMinGames = 200;
} // namespace rollout

struct RolloutSetupRec {
    std::int16_t type = 0;           // 1..4
    Flag showGames = kFalse;         // draw the games on the board
    Flag jacoby = kFalse;
    Flag backgammons = kFalse;
    std::int32_t games = 0;          // 0: 1000 when the window is filled
    std::int16_t minGames = 0;       // games to exceed before the extremes count; 0: 200 when filled
};

// The running flag is gRolloutRunning (model/RunFlags.h) and the rolls per side gRolloutRollsMade
// (model/Dice.h): the game model writes both.
struct RolloutRec {
    std::int32_t gamesPlayed = 0;
    Flag stopRequested = kFalse;
    platform::BoundedArray<std::int32_t, 0, 1> points;
    platform::BoundedArray<std::int32_t, 0, 1> gamesWon;
    platform::BoundedArray<std::int32_t, 0, 1> gammons;      // a backgammon is not counted here
    platform::BoundedArray<std::int32_t, 0, 1> backgammons;
    platform::BoundedArray<double, 0, 1> bestShare;          // percent of all points
    platform::BoundedArray<double, 0, 1> worstShare;
    double bestPointsPerGame = 0.0;
    platform::Str255 bestPointsPerGameText;
    std::int32_t bestPointsPerGameAt = 0;
    double worstPointsPerGame = 0.0;
    platform::Str255 worstPointsPerGameText;
    std::int32_t worstPointsPerGameAt = 0;
    std::uint64_t clockStart = 0;                            // the monotonic microsecond clock
    std::uint32_t shortestSecondsLeft = 0;                   // 0: none shown yet
    platform::Str255 comment;
    float averageMicrosPerGame = 0.0f;
    platform::Str255 moveText;
};

extern RolloutSetupRec gRolloutSetup;   // survives between rollouts for the whole run
extern RolloutRec gRollout;             // the tallies of the current or last rollout
extern const RolloutRec gEmptyRollout;  // all zero, never written

// The real game, kept while a rollout plays.
extern GameStateRec gPreRolloutGame;
extern CubeRec gPreRolloutCube;
extern platform::BoundedArray<PlayerRec, 0, 1> gPreRolloutPlayers;
extern StatsRec gPreRolloutGameStats;
extern std::int16_t gPreRolloutPlayType;
// The whole real game, put back from memory when the rollout ends.
extern GameSnapshot gPreRolloutSnapshot;
// Every game of the rollout starts from this position, game 1 as much as the last.
extern GameSnapshot gRolloutStartSnapshot;

// The settings the rollout forces, as the user had them: the rollout's own copy, put back at its end.
struct RolloutSettingsRec {
    RulesRec rules;
    MovingRec moving;
    OptionsRec options;
    SoundSpeechRec soundSpeech;
    TutorRec tutor;
};
extern RolloutSettingsRec gPreRolloutSettings;
// What the board window showed of the real game that its records do not hold, put back with it.
struct RolloutShownRec {
    platform::Str255 statusText;
    Flag replayOffered = kFalse;   // Instant Replay enabled in the drawer
    platform::Str63 lastTurnLine1;  // the drawer's last turn: a best-move rollout's Done wrote its move there
    platform::Str63 lastTurnLine2;
    Flag buttonHelpShown = kFalse;  // the board's Button help, which every roll of the games hides
};
extern RolloutShownRec gPreRolloutShown;
// Set from the confirmed set-up of a best-move rollout until its Done starts it or it is cancelled.
extern Flag gBestMoveRolloutPending;

// Games counted: the games won by both sides.
std::int32_t rolloutGamesCounted();
// The side a rollout answers for, "You" in its tallies and report: the user's side 0, or with two humans
// the player whose turn the question is about.
int rolloutAskingSide(const GameStateRec& game);
// That side for the rollout under way or last run, from the real game put aside for it.
int rolloutYourSide();
// The question a rollout type answers ("" for a type outside 1..4).
const char* rolloutQuestion(int type);
// Copies the empty record over the tallies and clears the rolls counted per side.
void clearRolloutTallies();

void resetRolloutRecords();
