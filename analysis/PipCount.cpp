#include "analysis/PipCount.h"

#include "model/Places.h"
#include "model/Players.h"
#include "model/Services.h"

platform::BoundedArray<std::int16_t, 0, 1> gPipCounts;
platform::BoundedArray<std::int16_t, 0, 1> gAdjustedPipCounts;

void countPips()
{
    platform::BoundedArray<int, 0, 1> pips;
    platform::BoundedArray<int, 0, 1> men;
    platform::BoundedArray<int, 0, 1> lastPointMen;
    platform::BoundedArray<int, 0, 1> homePoints;
    for (int p = 0; p <= 25; ++p) {
        const PointRec& place = gPoints[p];
        const int side = place.owner;
        if (side != 0 && side != 1) continue;
        men[side] += place.count;
        if (gPlayers[side].direction == 1) {
            pips[side] += place.count * (25 - place.position);
            if (p == 24) lastPointMen[side] = place.count;
            if (p >= 19 && p <= 24 && place.count > 0) ++homePoints[side];
        } else {
            pips[side] += place.count * place.position;
            if (p == 1) lastPointMen[side] = place.count;
            if (p >= 1 && p <= 6 && place.count > 0) ++homePoints[side];
        }
    }
    // The adjusted counts are only read with Command held, which their reader checks itself: asking the
    // system for the keys here would cost a round trip to the display at every step of every game.
    for (int side = 0; side <= 1; ++side) {
        gPipCounts[side] = static_cast<std::int16_t>(pips[side]);
        gAdjustedPipCounts[side] =
            static_cast<std::int16_t>(pips[side] + 2 * men[side] + lastPointMen[side] - homePoints[side]);
    }
}

void doPipCount()
{
    countPips();
    gPlayers[0].pipCount = gPipCounts[0];
    gPlayers[1].pipCount = gPipCounts[1];
    drawPipCountsOnBoard();
}

void resetPipCountRecords()
{
    gPipCounts.fill(0);
    gAdjustedPipCounts.fill(0);
}
