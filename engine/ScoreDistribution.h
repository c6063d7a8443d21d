// The distribution component and the contact facts the later terms read; runs the hit search on the
// position after the play.
#pragma once

#include <cstdint>

// Facts of the position after the play (gMoverLowestBlot and gMoverPointValues, the analysis' records,
// are rewritten here too).
extern std::int16_t gHomeRunLowPoint;     // lowest p with every point p..6 held; 7 when 6 is not held
extern float gOuterBuilders;              // builder weight of the one- and three-man points on 7..12
extern std::int16_t gHomeSpareCount;      // home points 4..6 holding exactly three men
extern std::int16_t gOppOuterStragglers;  // points 13..18 holding one or three opponent men
extern std::int16_t gOppMenInContact;     // opponent men on the bar or below gMoverRearPoint
extern std::int16_t gOppAdvancedCount;    // opponent points above 14, those it holds counted twice
extern std::int16_t gHighestBlot;         // highest mover's blot, 0 none
extern std::int16_t gExposedBlotCount;    // the mover's blots on 3..12 above gOppRearPoint
extern std::int16_t gHomeBlotCount;       // the mover's blots on 1..6

void scoreDistribution();
