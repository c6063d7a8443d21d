// Checker-move terms: the play judged by where each man comes from and where it lands.
#pragma once

#include <cstdint>

#include "platform/core/BoundedArray.h"

// The play's checker moves joined per man, rebuilt for every candidate by joinCheckerMoves.
inline constexpr std::int16_t kJoinedAway = 50;   // an entry joined into an earlier one
extern platform::BoundedArray<std::int16_t, 1, 4> gJoinedFrom;   // 25 from the bar
extern platform::BoundedArray<std::int16_t, 1, 4> gJoinedTo;     // 0 when borne off
extern platform::BoundedArray<std::int16_t, 1, 4> gStepFrom;     // each checker move's own from point

// The zone factor in back-game mode; nothing sets it, so it keeps 0.
extern float gBackGameOutFactor;

void joinCheckerMoves();
void scoreZoneProgress();
void scoreCheckerMoves();
void scoreBackSplits();
void scoreMovement();
