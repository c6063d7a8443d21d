// Race and bear-off terms.
#pragma once

#include <cstdint>

#include "model/Flags.h"

// Contact is nearly broken after the play (read by the block, points and prime terms).
extern Flag gAlmostRunning;

// A pure race in the bear-off phase: men off, gaps, and near the end the rolls that finish next turn.
void scoreBearOffRace();
// The bear-off while the opponent can still hit.
void scoreBearOffContact();
// Recognises an almost running game; penalises giving up home points while ahead.
void scoreAlmostRunningGame();
// The race term of a play that leaves no contact.
void scoreRace();

// The ordered rolls of 36 that bear off every man the mover has left on gAnalysisBoard.
int countBearOffFinishingRolls();
