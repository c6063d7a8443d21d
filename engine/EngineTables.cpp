/*
 * Copies constant lists into the bounded tables the engine reads, and can set those tables back to
 * 0. The lists count from 0 while several tables count from 1, so the fill loops shift the index.
 * The three fill routines do not depend on each other and may run in any order, but each must run
 * before its tables are read.
 */
#include "engine/EngineTables.h"

#include <array>

platform::BoundedArray<platform::BoundedArray<float, 0, 5>, 0, 3> gPersonalityFactors;
platform::BoundedArray<std::int16_t, 1, 24> gPointValues;
platform::BoundedArray<std::int16_t, 1, 24> gBackGamePointValues;
platform::BoundedArray<platform::BoundedArray<std::int16_t, 0, 24>, 0, 1> gHitWeights;
platform::BoundedArray<std::int16_t, 0, 25> gPointZones;
platform::BoundedArray<float, 1, 12> gHitChanceByDistance;
platform::BoundedArray<std::int16_t, 1, 12> gRollCounts;
platform::BoundedArray<std::int16_t, 1, 4> gSkillLevelValues;

namespace {

constexpr std::array<std::int16_t, 24> kPointValues = {1, 2, 3, 6, 7, 8, 5, 3, 3, 3, 2, 2,
                                                       2, 2, 2, 2, 2, 5, 6, 5, 3, 1, 0, 0};
constexpr std::array<std::int16_t, 24> kBackGamePointValues = {0, 0, 1, 6, 7, 8, 5, 3, 1, 0, 0, 0,
                                                               0, 0, 0, 0, 0, 0, 0, 3, 7, 8, 7, 9};
constexpr std::array<std::int16_t, 25> kHitWeightsMadeTwo = {6, 6, 6, 6, 5, 5, 5, 5, 6, 6, 6, 6, 5,
                                                             6, 6, 6, 5, 5, 5, 0, 0, 0, 4, 4, 4};
constexpr std::array<std::int16_t, 26> kPointZones = {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2,
                                                      2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 0};
constexpr std::array<float, 12> kHitChanceByDistance = {.31f, .33f, .39f, .42f, .42f, .47f,
                                                        .17f, .17f, .14f, .08f, .06f, .08f};
constexpr std::array<std::int16_t, 12> kRollCounts = {36, 36, 36, 34, 30, 27, 23, 17, 12, 8, 6, 4};

// Writes one whole row, columns 0 to 5 in the order given, so the fourth argument of row 3 lands
// in column 3.
void setRow(int personality, std::array<float, 6> values)
{
    for (int c = 0; c < 6; ++c) gPersonalityFactors[personality][c] = values[c];
}

} // namespace

void initPersonalityFactors()
{
    // All factors of 1 leave whatever they multiply unchanged, which makes personality 2 the
    // neutral one.
    setRow(2, {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f});
    setRow(3, {0.85f, 1.2f, 1.0f, 1.0f, 0.9f, 0.9f});
    // Compared with the neutral row, column 0 rises and column 2 falls: a value of 8 becomes 10
    // under column 0 and 6 under column 2.
    setRow(1, {1.25f, 1.0f, 0.75f, 1.0f, 1.2f, 1.0f});
}

void readEvaluationData()
{
    for (int p = 1; p <= 24; ++p) {
        // Point p sits at index p - 1 of the list: point 6 reads index 5 and gets 8.
        gPointValues[p] = kPointValues[p - 1];
        gBackGamePointValues[p] = kBackGamePointValues[p - 1];
    }
    for (int k = 1; k <= 12; ++k) {
        gHitChanceByDistance[k] = kHitChanceByDistance[k - 1];
        gRollCounts[k] = kRollCounts[k - 1];
    }
    for (int p = 0; p <= 24; ++p) {
        // Row 0 is the same for every point, while row 1 drops to 0 on points 19 to 21 and to 4 on
        // 22 to 24.
        gHitWeights[0][p] = 6;
        gHitWeights[1][p] = kHitWeightsMadeTwo[p];
    }
    // This table has 26 entries, since index 0 and index 25 stand for the bars and need a zone
    // too.
    for (int p = 0; p <= 25; ++p) gPointZones[p] = kPointZones[p];
}

void initSkillLevels()
{
    gSkillLevelValues[1] = 8;
    gSkillLevelValues[2] = 6;
    gSkillLevelValues[3] = 5;
    gSkillLevelValues[4] = 4;
}

void clearEngineTables()
{
    for (auto& row : gPersonalityFactors) row.fill(0.0f);
    gPointValues.fill(0);
    gBackGamePointValues.fill(0);
    for (auto& row : gHitWeights) row.fill(0);
    gPointZones.fill(0);
    gHitChanceByDistance.fill(0.0f);
    gRollCounts.fill(0);
    gSkillLevelValues.fill(0);
}
