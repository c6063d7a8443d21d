// Both sides' pip counts from the places, for the trays of the board and the pip-count command.
#pragma once

#include <cstdint>

#include "platform/core/BoundedArray.h"

// By side 0 and 1.
extern platform::BoundedArray<std::int16_t, 0, 1> gPipCounts;
// pips + 2 x men + men on the last point - home points held; filled only while Command is held.
extern platform::BoundedArray<std::int16_t, 0, 1> gAdjustedPipCounts;

// Counts the men on the bars and points of gPoints by each side's direction of play.
void countPips();
// countPips, stores each count in its player record and draws both counts on the board.
void doPipCount();

void resetPipCountRecords();
