// The best-move tables: ranking offered plays, recognising repeated plays, cleaning repeats out.
#pragma once

#include <cstdint>

#include "engine/EngineRecords.h"

// Offers a play: copies it into the offer slot (entry 6) with its checker moves (1..diceUsed of the
// arrays; from-point 26 is the bar) and ranks it among entries 0..5.
void insertBestMove(BestMoveTable& table, const BestMoveRec& candidate,
                    const platform::BoundedArray<std::int16_t, 0, 4>& fromPoints,
                    const platform::BoundedArray<std::int16_t, 0, 4>& dice,
                    const platform::BoundedArray<std::uint8_t, 0, 4>& hits, std::int16_t firstDie,
                    std::int16_t secondDie);
// Ranks the play standing in the offer slot among entries 0..5.
void rankOffer(BestMoveTable& table);
// -1 when the play in the offer slot is the same as entry k, else 0.
std::int16_t isSameMove(const BestMoveTable& table, int k);
// Removes repeated plays among the first n entries.
void removeDuplicateMoves(BestMoveTable& table, int n);
