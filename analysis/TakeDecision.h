// The decision to take a double just offered to the engine's side: free takes in match play, lopsided
// bear-offs, a pure race in rolls (short races by finishing odds), a contact position by the adjusted
// pip lead of the taker's view, a sound back game always taken.
#pragma once

#include <cstdint>

#include "analysis/DoubleDecision.h"
#include "model/Flags.h"

extern Flag gTakeDecision;        // 255 take, 0 pass
extern Flag gDoubleDecidesMatch;  // the doubler wins the match by winning this game at the doubled value
extern Flag gEndGameTake;         // the answer of endGameDoubleCheck2

// cubeValue is the value offered (already doubled). decidingSide: whose take it is; the doubler's match
// score is the other side's.
void checkAcceptDouble(int skill, int cubeValue, int personality, std::uint8_t adviceMode,
                       int decidingSide = cube::_computerSide);
// The taker's doubling value in a contact position; nothing in a pure race.
void evaluateAcceptingPosition(int skill, std::uint8_t adviceMode);
// Short races from the finishing odds; the answer in gEndGameTake.
void endGameDoubleCheck2();

void resetTakeDecisionRecords();
