// The blot component: the risk sums of the hit search after the play, the blot penalty and the
// duplication of shots.
#pragma once

// Turns the hit counts of the last hit search into the four risk sums (gShotWeightSum,
// gUncoveredBlotValue, gSafeBlotValue, gPointOnValue) and gWeightedShots.
void sumBlotRisks();
// blotScore from the risk sums and the position facts; runs scoreDuplication.
void scoreBlots();
// Lowers blotScore when one die number hits several blots.
void scoreDuplication();
