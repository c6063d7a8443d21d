// The decision to double (or redouble, or beaver): match guards, a back game, blocked positions, a pure
// race judged in rolls, a contact position judged by the adjusted pip lead against two thresholds.
// The answer is gGame.engineDoubles: -1 double, 0 not.
#pragma once

#include <cstdint>

#include "model/Flags.h"

extern std::int16_t gBeaverPoints;   // pip handicap the game flow sets while it asks about a beaver
extern float PipDeltaMinAdj;         // the thresholds of the last cube decision
extern float PipDeltaMaxAdj;
extern Flag gEndGameDouble;          // the answer of endGameDoubleCheck
extern Flag gDoublingTrace;          // switch of the cube decisions' diagnostic trace; the entry clears it

namespace cube {
// The side the engine plays; the cube advice decides for side 0.
inline constexpr std::int16_t _computerSide = 1;
} // namespace cube

// decidingSide: whose cube decision it is (its match score is the side's own); the board is analysed
// for the engine's negative side as always.
void checkToDouble(int skill, int cubeValue, int personality, std::uint8_t adviceMode,
                   int decidingSide = cube::_computerSide);
// The margins of a double at this cube: T in rolls, H in pips (gBeaverPoints included).
void doublingHandicap(int cubeValue, int personality, float& rollsMargin, int& pipHandicap);
// -1 when a gammon is in reach (and then the double is cleared), else 0.
int checkTooFarAheadToDouble();
// Short races from the finishing odds; the answer in gEndGameDouble.
void endGameDoubleCheck(int side);

void resetDoubleDecisionRecords();
