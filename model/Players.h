// The two sides of the game: index 0 the human side, 1 the computer side (or the second human).
#pragma once

#include <cstddef>
#include <cstdint>

#include "model/Flags.h"
#include "platform/core/BoundedArray.h"
#include "platform/core/ShortString.h"

namespace players {
inline constexpr std::int16_t _human = 0;
inline constexpr std::int16_t _computer = 1;
// The longest player name in bytes, kept by the names window, the preferences and every other place.
inline constexpr std::size_t _nameLimit = 31;
} // namespace players

struct PlayerRec {
    std::int16_t kind = 0;               // 0 human, 1 computer
    std::int16_t reserved = 0;           // set by nothing; copies of the record carry it
    std::int16_t boardDirection = 0;     // the board direction this player uses, 0 or 1
    std::int16_t moveMethod = 0;         // 1..6; 3 during board set-up
    platform::Str255 name;
    std::int16_t direction = 0;          // direction of play: 0 bar 25, tray 26; 1 bar 0, tray 27
    Flag speakRolls = kFalse;
    Flag shortDiceMessage = kFalse;
    std::int16_t pipCount = 0;
    std::int16_t boardSide = 0;          // half of the dice places and tray dice row of this side

    friend bool operator==(const PlayerRec&, const PlayerRec&) = default;
};

extern platform::BoundedArray<PlayerRec, 0, 1> gPlayers;

// Start-up, after the preferences: move method and board direction from gMoving, kinds human/computer.
void setupPlayerInfo();

void resetPlayersRecords();
