// The opening book: one play, or two alternatives, for every opening roll, offered to both best-move
// tables with the fixed scores 99 and 98.
#pragma once

#include <cstdint>

#include "platform/core/BoundedArray.h"

// [variant 0..1][low die 1..6][high die 1..6][from 1, to 1, from 2, to 2]; unused cells are 0.
using OpeningBookCell = platform::BoundedArray<std::int16_t, 0, 3>;
extern platform::BoundedArray<
    platform::BoundedArray<platform::BoundedArray<OpeningBookCell, 1, 6>, 1, 6>, 0, 1>
    gOpeningBook;

// Fills the book and checks it.
void initOpeningMoves();
// Reports every faulty cell of the book with an information message.
void checkOpeningMoves();
// Offers the book play (and in advice mode its alternative) for the roll to both tables.
void insertBookOpening(std::uint8_t adviceMode, std::int16_t die1, std::int16_t die2);
