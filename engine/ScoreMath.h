// Shared arithmetic of the scoring terms: every step is computed in double precision and stored back into
// its single-precision score, and the board tests read the mover's men as negative counts.
#pragma once

#include "model/SignedBoard.h"

namespace scoring {

inline double dbl(float x) { return static_cast<double>(x); }
inline void add(float& score, double amount) { score = static_cast<float>(static_cast<double>(score) + amount); }
inline void sub(float& score, double amount) { score = static_cast<float>(static_cast<double>(score) - amount); }
inline void mul(float& score, double factor) { score = static_cast<float>(static_cast<double>(score) * factor); }

// A point is held with two or more men.
inline bool moverHolds(const SignedBoard& board, int p) { return board[p] <= -2; }
inline bool oppHolds(const SignedBoard& board, int p) { return board[p] >= 2; }

} // namespace scoring
