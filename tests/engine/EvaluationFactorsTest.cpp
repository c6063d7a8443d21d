/*
 * Pins the tuning data of the evaluation: the named factors, the component weights, the limits and
 * the lookup tables. Factor lists pair a name with the address of a live global, so the tests read
 * through those addresses after initEvaluationFactors has filled them. Expected factors are kept
 * as decimal text and converted at run time, and the comparison is exact. A deliberate change of a
 * constant therefore has to be made here as well.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "engine/EngineTables.h"
#include "engine/EvaluationFactors.h"
#include "tests/support/Reset.h"

namespace {

// The value is kept as text so that strtof does the rounding. A float literal in the table would
// be rounded by the compiler instead.
struct Expected {
    const char* name;
    const char* decimal;
};

// Every factor with the decimal value it must hold as the nearest single-precision float.
const Expected kMoveFactors[] = {
    {"BGFact3", "0.28502"},
    {"BGFact4", "4.69061"},
    {"BGFact7", "2.99"},
    {"BGFact12", "1.29364"},
    {"BGFact13", "4.4"},
    {"BGFact14", "6.15596"},
    {"BkFact3", "0.84291"},
    {"BkFact4", "0.328"},
    {"TempFact", "0.93238"},
    {"BGFact8", "0.14249"},
    {"BGFact9", "0.95"},
    {"PFactBG", "0.00814"},
    {"TmFact1", "0.5"},
    {"BtFact1", "0.04233"},
    {"Btfact3", "0.292"},
    {"BtFact4", "0.25822"},
    {"Btfact5", "0.18212"},
    {"Btfact6", "1.39751"},
    {"Btfact7", "0.32169"},
    {"BtFact8", "0.03819"},
    {"BtFact11", "0.0009"},
    {"BtFact12", "0.933"},
    {"BGFact6", "0.40666"},
    {"BgFact11", "0.65"},
    {"GpFact7", "0.001246"},
    {"GpFact10", "10.32"},
    {"PrmFact3", "1.72"},
    {"BtFact10", "0.31559"},
    {"BarFact1", "0.147"},
    {"BarFact2", "0.2"},
    {"BarFact4", "3.074"},
    {"BarFact7", "0.00154"},
    {"BarFact8", "0.001232"},
    {"Bsfact1", "2.37"},
    {"HBFact", "1.17742"},
    {"HFact", "0.03229"},
    {"HFact3", "0.08589"},
    {"Hitfact6", "0.466752"},
    {"PrmFact5", "11.1798"},
    {"Hitfact5", "0.4673"},
    {"BlFact1", "0.39319"},
    {"BlFact4", "0.26051"},
    {"blFact6", "0.69071"},
    {"blFact7", "0.474"},
    {"blFact8", "0.15573"},
    {"blFact9", "2.153"},
    {"GpFact9", "1.06777"},
    {"IFact6", "0.24502"},
    {"BlFact2", "1.596"},
    {"BlFact5", "0.26658"},
    {"GFact", "0.0214"},
    {"GFact2", "0.12526"},
    {"GpFact8", "0.46"},
    {"GpFact11", "0.4096"},
    {"GpFact13", "0.587071"},
    {"GpFact14", "0.6"},
    {"SpFact", "3.71184"},
    {"GpFact", "1.8"},
    {"GpFact2", "0.08755"},
    {"GpFact5", "0.04189"},
    {"HBGFact2", "4"},
    {"HBGFact3", "3.90513"},
    {"HBGFact4", "5.75"},
    {"PtFact1", "0.36"},
    {"AnFact1", "0.49"},
    {"OPFact5", "0.0107"},
    {"OPFact6", "0.067"},
    {"Brfact10", "0.02563"},
    {"Brfact11", "0.00455"},
    {"Brfact12", "0.00708"},
    {"Brfact13", "0.61136"},
    {"TXFact1", "0.05242"},
    {"BkFact1", "3.09218"},
    {"GapFact1", "-0.01"},
    {"GapFact2", "0.1915"},
    {"GapFact3", "-0.599"},
    {"IFact1", "0.06647"},
    {"IFact2", "0.2815"},
    {"IFact5", "0.71727"},
    {"DistribFactor", "0.35"},
    {"DistribFactor3", "0.1"},
    {"BOFact1", "0.8"},
    {"BOFact2", "4"},
    {"BOFact4", "12"},
    {"BOFact6", "0.4"},
    {"BOFact20", "0.7708"},
    {"BOFact21", "0.3"},
    {"DistribFact2", "0.1292"},
    {"MOFact", "1.5652"},
    {"BOFact8", "1.05195"},
    {"BOFact10", "0.15596"},
    {"BOFact12", "4.08"},
    {"BOFact13", "0.75539"},
    {"BOFact14", "0.1"},
    {"BOFact15", "0.14"},
    {"BOFact16", "3.04889"},
    {"BOFact18", "2.964"},
    {"BOFact19", "2.96717"},
    {"BOFact22", "0.43307"},
    {"BOFact23", "0.3468"},
    {"BOFact24", "0.06"},
    {"MOFact2", "1.21"},
    {"RunFact", "9.42548"},
    {"RgFact", "0.2814"},
    {"OutFact", "1.14"},
    {"BOFact3", "4.24"},
    {"RunFact1", "1.44"},
    {"PFactStart", "0.1769"},
    {"PrmFact4", "0.037"},
    {"BlkFact2", "0.4256"},
    {"PrmFact1", "6.5965"},
    {"PrmFact2", "2"},
    {"PrmFact7", "1.33485"},
    {"GpFact12", "1.98016"},
    {"SpFact2", "0.67591"},
    {"SpFact3", "0.2"},
    {"SpFact4", "0.1"},
    {"BlkFact3", "2.06013"},
    {"Hitfact7", "0.6"},
    {"BldFact", "0.07803"},
    {"BldFact4", "0.03146"},
    {"BldFact5", "0.09214"},
    {"BldFact6", "0.03258"},
    {"OutFact3", "0"},
    {"PrmFact6", "6.09212"},
    {"PrmFact8", "0.15939"},
    {"MvFact13", "0.85"},
    {"PtFact2", "0.3"},
    {"MvFact2", "4.2"},
    {"MvFact3", "0.686"},
    {"MvFact4", "0.6"},
    {"MvFact5", "1.7"},
    {"MvFact7", "2.1056"},
    {"MvFact10", "3.67187"},
    {"MvFact11", "3.68948"},
    {"MvFact12", "0.913203"},
    {"DFact1", "0.6"},
    {"DFact2", "0.42"},
    {"BoFact17", "6"},
    {"LFact", "0.20802"},
    {"LFact2", "9.18"},
    {"GoFact1", "1.5"},
    {"GpFact4", "0.40296"},
    {"GpFact6", "1.5"},
    {"BFact5", "0.09277"},
    {"BFact6", "0.05"},
    {"StFact1", "0.151"},
    {"StFact2", "0.1044"},
    {"MBfact1", "1"},
    {"BldFact2", "0.278649"},
    {"BldFact3", "0.110947"},
    {"BldFact7", "0.11334"},
    {"Hitfact2", "0.906438"},
    {"Hitfact3", "0.02958"},
    {"MvFact9", "0.25"},
};

// The numbering jumps from 20 to 27. The names in between must not exist, which a later test
// checks.
const Expected kDoublingFactors[] = {
    {"Dblfact1", "34"},
    {"Dblfact2", "122.8"},
    {"Dblfact3", "0.87"},
    {"Dblfact4", "683"},
    {"Dblfact5", "190.22"},
    {"Dblfact6", "138.6"},
    {"Dblfact7", "118.03"},
    {"Dblfact8", "99.6"},
    {"Dblfact9", "55.8"},
    {"Dblfact10", "62.13"},
    {"Dblfact11", "145"},
    {"Dblfact12", "10.72"},
    {"Dblfact13", "1.92"},
    {"Dblfact14", "73.1"},
    {"Dblfact15", "12.06"},
    {"Dblfact16", "60"},
    {"Dblfact17", "9.96"},
    {"Dblfact18", "7.92"},
    {"Dblfact19", "26.59"},
    {"Dblfact20", "13.83"},
    {"Dblfact27", "1"},
    {"Dblfact28", "1"},
    {"Dblfact29", "1.10468"},
    {"Dblfact30", "1.12826"},
    {"Dblfact31", "0.22"},
    {"Dblfact32", "2.13"},
    {"Dblfact33", "3.71"},
    {"Dblfact34", "1.063"},
    {"Dblfact35", "1.1"},
    {"Dblfact36", "1.25"},
    {"Dblfact37", "0.944"},
    {"Dblfact38", "0.0414"},
    {"Dblfact39", "43.2"},
    {"Dblfact40", "0.057"},
    {"Dblfact41", "0.024"},
    {"Dblfact42", "5.056"},
    {"Dblfact43", "0.032"},
    {"Dblfact44", "0.0112"},
    {"Dblfact45", "0.068"},
    {"Dblfact46", "0.013"},
    {"Dblfact47", "3"},
};

// Maps each name to the address of its factor, so a lookup sees the current value and not a copy.
// Keys are case-sensitive, which keeps spellings such as BlFact1 and blFact6 apart. A repeated
// name would overwrite the earlier entry and leave the map smaller than the list.
std::map<std::string, float*> byName(std::span<const FactorName> list)
{
    std::map<std::string, float*> m;
    for (const FactorName& f : list) m[f.name] = f.location;
    return m;
}

// Compares a factor list with its expected table in both directions: equal sizes rule out extra
// names, and the lookups rule out absent ones. A failed ASSERT leaves this helper but not the
// calling test, so a problem in the move factors doesn't keep the doubling factors from being
// checked.
void expectAll(std::span<const FactorName> list, std::span<const Expected> expected)
{
    auto m = byName(list);
    ASSERT_EQ(m.size(), list.size()) << "a name appears twice";
    // A factor added to the engine list fails here until it has a row in the expected table.
    ASSERT_EQ(m.size(), expected.size());
    for (const Expected& e : expected) {
        // find is used because operator[] would insert a null address for an unknown name, which
        // the comparison below would then dereference.
        auto it = m.find(e.name);
        ASSERT_NE(it, m.end()) << e.name;
        // strtof rounds the decimal to the nearest float: the value must match to the bit.
        EXPECT_EQ(*it->second, std::strtof(e.decimal, nullptr)) << e.name;
    }
}

class EvaluationFactorsTest : public ::testing::Test {
protected:
    void SetUp() override { bgtest::resetAllRecords(); }
};

} // namespace

TEST_F(EvaluationFactorsTest, EveryFactorHoldsItsNearestFloatAfterStartUp)
{
    // Zeroing first proves that the values come from initEvaluationFactors and are not left over
    // from the set-up.
    clearEvaluationFactors();
    initEvaluationFactors();
    expectAll(moveFactorNames(), kMoveFactors);
    expectAll(doublingFactorNames(), kDoublingFactors);
}

TEST_F(EvaluationFactorsTest, FactorsAreZeroUntilInitialisedAndNamesKeepTheirCase)
{
    clearEvaluationFactors();
    // The loop relies on the name lists being usable before initialisation: they hold addresses,
    // and just the values behind them are zero.
    for (const FactorName& f : moveFactorNames()) EXPECT_EQ(*f.location, 0.0f) << f.name;
    for (const FactorName& f : doublingFactorNames()) EXPECT_EQ(*f.location, 0.0f) << f.name;
    initEvaluationFactors();
    // Irregular spellings are distinct names, each with its own value.
    EXPECT_EQ(blFact6, 0.69071f);
    // Names that differ in case or number are easy to mix up. These pairs have different values,
    // so assigning one factor's value to the other would be noticed.
    EXPECT_EQ(BlFact1, 0.39319f);
    EXPECT_EQ(Btfact3, 0.292f);
    EXPECT_EQ(BtFact1, 0.04233f);
    EXPECT_EQ(BgFact11, 0.65f);
    EXPECT_EQ(BGFact12, 1.29364f);
    EXPECT_EQ(BoFact17, 6.0f);
    EXPECT_EQ(BOFact16, 3.04889f);
    // Negative factors keep their sign; OutFact3 is zero by value, not by omission.
    EXPECT_LT(GapFact1, 0.0f);
    // The literal and the stored value round to the same float, so an exact comparison works for
    // fractions that binary can't represent.
    EXPECT_EQ(GapFact3, -0.599f);
    EXPECT_EQ(OutFact3, 0.0f);
    // Collects the names into a set to ask for absence, which a comparison of values can't show.
    std::set<std::string> names;
    for (const FactorName& f : doublingFactorNames()) names.insert(f.name);
    for (int n = 21; n <= 26; ++n) EXPECT_EQ(names.count("Dblfact" + std::to_string(n)), 0u);
}

TEST_F(EvaluationFactorsTest, WeightsAndTuningConstants)
{
    // CombinerTest repeats these six weights as literals in its reference sums, so a changed
    // weight must be updated in both places.
    EXPECT_EQ(gBlotWeight, 1.01f);
    EXPECT_EQ(gBarWeight, 1.51672f);
    EXPECT_EQ(gBlockWeight, 0.78923f);
    EXPECT_EQ(gDistrWeight, 1.01f);
    EXPECT_EQ(gMiscWeight, 1.01f);
    EXPECT_EQ(gMenOutOfPlayWeight, 1.025f);
    EXPECT_EQ(gBackMenTrailLimit, 16);
    // The sign belongs to the value: this scale and gClosedBoardLeadLimit below are negative, and
    // the neighbouring limits are positive.
    EXPECT_EQ(gRaceLeadScale, -16);
    EXPECT_EQ(gGapSquareBase, 40.0f);
    EXPECT_EQ(gClosedBoardLeadLimit, -17);
    EXPECT_EQ(gBackGameTimingFloor, 24);
    EXPECT_EQ(gBackGameTimingMargin, 4);
    EXPECT_EQ(gBackGameOutfieldMin, 4);
    EXPECT_EQ(gBackGameOutfieldLow, 30);
}

TEST_F(EvaluationFactorsTest, PersonalityRows)
{
    // Rows are indexed by personality, which starts at 1. Row 2 is neutral, and row 0 is all
    // zeros, so using 0 as a personality would wipe out whatever it multiplies. Columns 0 and 1
    // are the blot and bar factors that the combiner applies.
    const float expected[4][6] = {{0, 0, 0, 0, 0, 0},
                                  {1.25f, 1.0f, 0.75f, 1.0f, 1.2f, 1.0f},
                                  {1, 1, 1, 1, 1, 1},
                                  {0.85f, 1.2f, 1.0f, 1.0f, 0.9f, 0.9f}};
    for (int p = 0; p <= 3; ++p)
        for (int c = 0; c <= 5; ++c) EXPECT_EQ(gPersonalityFactors[p][c], expected[p][c]) << p << "," << c;
}

TEST_F(EvaluationFactorsTest, PointTables)
{
    // The engine tables are indexed by point from 1, these arrays from 0, hence p - 1 below.
    // Points 4 to 6 have the same values in both tables. The back-game table differs most at the
    // far end: points 21 to 24 go from 3, 1, 0, 0 to 7, 8, 7, 9.
    const int values[24] = {1, 2, 3, 6, 7, 8, 5, 3, 3, 3, 2, 2, 2, 2, 2, 2, 2, 5, 6, 5, 3, 1, 0, 0};
    const int backGame[24] = {0, 0, 1, 6, 7, 8, 5, 3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 7, 8, 7, 9};
    for (int p = 1; p <= 24; ++p) {
        EXPECT_EQ(gPointValues[p], values[p - 1]) << p;
        EXPECT_EQ(gBackGamePointValues[p], backGame[p - 1]) << p;
    }
    for (int p = 0; p <= 25; ++p) {
        // Points 7 to 18 form three zones of four points, and 19 to 24 make up zone 4. The home
        // points 1 to 6 share zone 0 with the indices 0 and 25. A man going from 20 to 8 thus
        // moves from zone 4 to zone 1.
        int zone = (p >= 7 && p <= 10) ? 1 : (p >= 11 && p <= 14) ? 2 : (p >= 15 && p <= 18) ? 3
                 : (p >= 19 && p <= 24) ? 4 : 0;
        EXPECT_EQ(gPointZones[p], zone) << p;
    }
    // Row 0 is flat and includes index 0. Row 1 depends on the point: 0 on 19 to 21, then 4 on 22
    // to 24.
    for (int p = 0; p <= 24; ++p) EXPECT_EQ(gHitWeights[0][p], 6) << p;
    for (int p = 19; p <= 21; ++p) EXPECT_EQ(gHitWeights[1][p], 0) << p;
    for (int p = 22; p <= 24; ++p) EXPECT_EQ(gHitWeights[1][p], 4) << p;
    // Spot checks in row 1, with 12 and 13 on either side of the step from 5 to 6.
    EXPECT_EQ(gHitWeights[1][4], 5);
    EXPECT_EQ(gHitWeights[1][12], 5);
    EXPECT_EQ(gHitWeights[1][13], 6);
    // The values fall as the level rises, from 8 at level 1 to 4 at level 4.
    EXPECT_EQ(gSkillLevelValues[1], 8);
    EXPECT_EQ(gSkillLevelValues[4], 4);
}
