// The kind of play and the state of the match being played.
#pragma once

#include <cstdint>

#include "model/Flags.h"
#include "model/Settings.h"
#include "platform/core/BoundedArray.h"

namespace play {
inline constexpr std::uint8_t _singleGame = 1;
inline constexpr std::uint8_t _matchPlay = 2;
inline constexpr std::uint8_t _moneyGame = 3;
inline constexpr std::uint8_t _rolloutPlay = 5;
} // namespace play

// 1 single game, 2 match play, 3 money game, 5 during a rollout.
extern std::uint8_t gPlayType;

struct MatchRec {
    std::int16_t matchLength = 0;
    Flag crawfordRule = kFalse;
    Flag crawfordGame = kFalse;          // the game being played is the Crawford game
    Flag crawfordGameOver = kFalse;      // the Crawford game has been played
    platform::BoundedArray<std::int16_t, 0, 1> matchStartScores;
    Flag matchOver = kFalse;
    std::int16_t matchWinner = 0;        // meaningful while matchOver is set

    friend bool operator==(const MatchRec&, const MatchRec&) = default;
};

// The current match; copied whole from gNewMatch when a match starts.
extern MatchRec gMatch;
// The values of the new-match dialog until the match starts.
extern MatchRec gNewMatch;

// The match fields under the names the whole program uses.
extern std::int16_t& gMatchLength;
extern Flag& gCrawfordRule;
extern Flag& gCrawfordGame;
extern Flag& gCrawfordGameOver;
extern platform::BoundedArray<std::int16_t, 0, 1>& gMatchStartScores;
extern Flag& gMatchOver;
extern std::int16_t& gMatchWinner;

// The rules that were in force when match play was last entered.
extern RulesRec gSavedRules;

void resetMatchStateRecords();
