// The personality multipliers and the constant per-point tables of the engine, filled once at start-up.
#pragma once

#include <cstdint>

#include "platform/core/BoundedArray.h"

// [personality 0..3][column 0..5]; row 0 holds no personality and stays 0. Columns: 0 blotScore and
// 1 barScore in the combiner, 2 the close-race penalty, 3 unused, 4 the doubling thresholds, 5 the take
// thresholds.
extern platform::BoundedArray<platform::BoundedArray<float, 0, 5>, 0, 3> gPersonalityFactors;

// Value of a made point, in the analysed side's numbering (home board 1..6).
extern platform::BoundedArray<std::int16_t, 1, 24> gPointValues;
// The same in back-game mode.
extern platform::BoundedArray<std::int16_t, 1, 24> gBackGamePointValues;
// Weight of a hitting roll on a point: row 1 where the hit count's board holds exactly 2 there, else row 0.
extern platform::BoundedArray<platform::BoundedArray<std::int16_t, 0, 24>, 0, 1> gHitWeights;
// Zone of each point: 0 home and bars, 1 points 7..10, 2 11..14, 3 15..18, 4 19..24.
extern platform::BoundedArray<std::int16_t, 0, 25> gPointZones;
// Kept with the other tables; nothing reads them.
extern platform::BoundedArray<float, 1, 12> gHitChanceByDistance;
extern platform::BoundedArray<std::int16_t, 1, 12> gRollCounts;
extern platform::BoundedArray<std::int16_t, 1, 4> gSkillLevelValues;

// Fills rows 1..3 of gPersonalityFactors.
void initPersonalityFactors();
// Fills the point tables, the hit weights and the zones.
void readEvaluationData();
// Fills gSkillLevelValues with 8, 6, 5, 4.
void initSkillLevels();
// Every table back to 0, as before start-up.
void clearEngineTables();
