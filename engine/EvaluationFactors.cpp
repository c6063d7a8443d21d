/*
 * Holds the numbers that tune the evaluation as plain globals, with one routine to load them and
 * one to clear them. The definitions start everything at 0, initEvaluationFactors assigns the
 * working values one by one, and clearEvaluationFactors returns to the starting state by walking
 * two name tables and then resetting the weights and tuning constants by hand. The tables pair a
 * factor's name with its address, so whoever holds a table reads and writes the live values, not
 * copies. A new factor needs a declaration, a definition, a table row and a start-up assignment;
 * without the row it would keep its value through a clear.
 */
#include "engine/EvaluationFactors.h"

// Back game
float BGFact3 = 0.0f;
// The explicit 0 is a constant initializer, so these globals are 0 before any start-up code runs
// in any file. Code that multiplies by a factor too early gets 0 and no error, so a score that
// comes out flat can mean the load has not happened yet.
float BGFact4 = 0.0f;
float BGFact7 = 0.0f;
float BGFact12 = 0.0f;
float BGFact13 = 0.0f;
float BGFact14 = 0.0f;
float BkFact3 = 0.0f;
float BkFact4 = 0.0f;
float TempFact = 0.0f;
// Back-game test
float BGFact8 = 0.0f;
float BGFact9 = 0.0f;
float PFactBG = 0.0f;
float TmFact1 = 0.0f;
// Blots
float BtFact1 = 0.0f;
float Btfact3 = 0.0f;
// The spelling of names is not uniform: Btfact3 stands beside BtFact4, and BGFact6 beside BgFact11
// further down. The compiler tells these apart, and so does an exact text search in the name
// table. No two factors differ in letter case alone, so a search that ignores case still finds at
// most one.
float BtFact4 = 0.0f;
float Btfact5 = 0.0f;
float Btfact6 = 0.0f;
float Btfact7 = 0.0f;
float BtFact8 = 0.0f;
float BtFact11 = 0.0f;
float BtFact12 = 0.0f;
// A prefix does not tell the group. This BGFact sits among the blot factors, and the GpFact
// numbers are spread over blots, blocks, blockade, points, primes and race closeness. Look a
// factor up by its full name.
float BGFact6 = 0.0f;
float BgFact11 = 0.0f;
float GpFact7 = 0.0f;
float GpFact10 = 0.0f;
float PrmFact3 = 0.0f;
// Duplication
float BtFact10 = 0.0f;
// Bar and hitting
float BarFact1 = 0.0f;
float BarFact2 = 0.0f;
float BarFact4 = 0.0f;
float BarFact7 = 0.0f;
float BarFact8 = 0.0f;
float Bsfact1 = 0.0f;
float HBFact = 0.0f;
float HFact = 0.0f;
float HFact3 = 0.0f;
float Hitfact6 = 0.0f;
float PrmFact5 = 0.0f;
// Hit bonus
float Hitfact5 = 0.0f;
// Blocks
float BlFact1 = 0.0f;
float BlFact4 = 0.0f;
float blFact6 = 0.0f;
float blFact7 = 0.0f;
float blFact8 = 0.0f;
float blFact9 = 0.0f;
float GpFact9 = 0.0f;
float IFact6 = 0.0f;
// Blockade
float BlFact2 = 0.0f;
float BlFact5 = 0.0f;
float GFact = 0.0f;
float GFact2 = 0.0f;
float GpFact8 = 0.0f;
float GpFact11 = 0.0f;
float GpFact13 = 0.0f;
float GpFact14 = 0.0f;
float SpFact = 0.0f;
// Points
float GpFact = 0.0f;
float GpFact2 = 0.0f;
float GpFact5 = 0.0f;
float HBGFact2 = 0.0f;
float HBGFact3 = 0.0f;
float HBGFact4 = 0.0f;
float PtFact1 = 0.0f;
// Anchors
float AnFact1 = 0.0f;
// Men out of play
float OPFact5 = 0.0f;
float OPFact6 = 0.0f;
// Blot-risk sums
float Brfact10 = 0.0f;
float Brfact11 = 0.0f;
float Brfact12 = 0.0f;
float Brfact13 = 0.0f;
// Distribution
float TXFact1 = 0.0f;
float BkFact1 = 0.0f;
float GapFact1 = 0.0f;
float GapFact2 = 0.0f;
float GapFact3 = 0.0f;
float IFact1 = 0.0f;
float IFact2 = 0.0f;
float IFact5 = 0.0f;
// Distribution scale
float DistribFactor = 0.0f;
float DistribFactor3 = 0.0f;
// Bear-off race
float BOFact1 = 0.0f;
float BOFact2 = 0.0f;
float BOFact4 = 0.0f;
float BOFact6 = 0.0f;
float BOFact20 = 0.0f;
float BOFact21 = 0.0f;
float DistribFact2 = 0.0f;
float MOFact = 0.0f;
// Bear-off with contact
float BOFact8 = 0.0f;
float BOFact10 = 0.0f;
float BOFact12 = 0.0f;
float BOFact13 = 0.0f;
float BOFact14 = 0.0f;
float BOFact15 = 0.0f;
float BOFact16 = 0.0f;
float BOFact18 = 0.0f;
float BOFact19 = 0.0f;
float BOFact22 = 0.0f;
float BOFact23 = 0.0f;
float BOFact24 = 0.0f;
float MOFact2 = 0.0f;
// Race
float RunFact = 0.0f;
float RgFact = 0.0f;
float OutFact = 0.0f;
float BOFact3 = 0.0f;
// Almost-running game
float RunFact1 = 0.0f;
// Accumulator start
float PFactStart = 0.0f;
// Primes and back men
float PrmFact4 = 0.0f;
float BlkFact2 = 0.0f;
float PrmFact1 = 0.0f;
float PrmFact2 = 0.0f;
float PrmFact7 = 0.0f;
float GpFact12 = 0.0f;
// Back-men splits
float SpFact2 = 0.0f;
float SpFact3 = 0.0f;
float SpFact4 = 0.0f;
float BlkFact3 = 0.0f;
// Builders
float Hitfact7 = 0.0f;
float BldFact = 0.0f;
float BldFact4 = 0.0f;
float BldFact5 = 0.0f;
float BldFact6 = 0.0f;
// Checker moves
float OutFact3 = 0.0f;
float PrmFact6 = 0.0f;
float PrmFact8 = 0.0f;
float MvFact13 = 0.0f;
float PtFact2 = 0.0f;
float MvFact2 = 0.0f;
float MvFact3 = 0.0f;
float MvFact4 = 0.0f;
float MvFact5 = 0.0f;
float MvFact7 = 0.0f;
float MvFact10 = 0.0f;
float MvFact11 = 0.0f;
float MvFact12 = 0.0f;
float DFact1 = 0.0f;
float DFact2 = 0.0f;
float BoFact17 = 0.0f;
// Race closeness
float LFact = 0.0f;
float LFact2 = 0.0f;
float GoFact1 = 0.0f;
float GpFact4 = 0.0f;
float GpFact6 = 0.0f;
float BFact5 = 0.0f;
float BFact6 = 0.0f;
float StFact1 = 0.0f;
float StFact2 = 0.0f;
float MBfact1 = 0.0f;
// Set and read by nothing
float BldFact2 = 0.0f;
float BldFact3 = 0.0f;
float BldFact7 = 0.0f;
float Hitfact2 = 0.0f;
float Hitfact3 = 0.0f;
float MvFact9 = 0.0f;
// Doubling factors
float Dblfact1 = 0.0f;
float Dblfact2 = 0.0f;
float Dblfact3 = 0.0f;
float Dblfact4 = 0.0f;
float Dblfact5 = 0.0f;
float Dblfact6 = 0.0f;
float Dblfact7 = 0.0f;
float Dblfact8 = 0.0f;
float Dblfact9 = 0.0f;
float Dblfact10 = 0.0f;
float Dblfact11 = 0.0f;
float Dblfact12 = 0.0f;
float Dblfact13 = 0.0f;
float Dblfact14 = 0.0f;
float Dblfact15 = 0.0f;
float Dblfact16 = 0.0f;
float Dblfact17 = 0.0f;
float Dblfact18 = 0.0f;
float Dblfact19 = 0.0f;
float Dblfact20 = 0.0f;
float Dblfact27 = 0.0f;
float Dblfact28 = 0.0f;
float Dblfact29 = 0.0f;
float Dblfact30 = 0.0f;
float Dblfact31 = 0.0f;
float Dblfact32 = 0.0f;
float Dblfact33 = 0.0f;
float Dblfact34 = 0.0f;
float Dblfact35 = 0.0f;
float Dblfact36 = 0.0f;
float Dblfact37 = 0.0f;
float Dblfact38 = 0.0f;
float Dblfact39 = 0.0f;
float Dblfact40 = 0.0f;
float Dblfact41 = 0.0f;
float Dblfact42 = 0.0f;
float Dblfact43 = 0.0f;
float Dblfact44 = 0.0f;
float Dblfact45 = 0.0f;
float Dblfact46 = 0.0f;
float Dblfact47 = 0.0f;

// These weights have no row in either name table, so the table loops in clearEvaluationFactors do
// not reach them. A new weight has to be added to that function by hand as well as to
// initEvaluationFactors.
float gBlotWeight = 0.0f, gBarWeight = 0.0f, gBlockWeight = 0.0f, gDistrWeight = 0.0f, gMiscWeight = 0.0f,
      gMenOutOfPlayWeight = 0.0f;

// The type is signed because two of these constants, gRaceLeadScale and gClosedBoardLeadLimit,
// take negative start-up values. Like the weights, they are outside the name tables and are
// cleared by hand.
std::int16_t gBackMenTrailLimit = 0, gRaceLeadScale = 0, gClosedBoardLeadLimit = 0, gBackGameTimingFloor = 0,
             gBackGameTimingMargin = 0, gBackGameOutfieldMin = 0, gBackGameOutfieldLow = 0;
// Kept as a float, unlike the other tuning constants, so an expression that uses it is worked out
// in floating point and is not cut to whole numbers.
float gGapSquareBase = 0.0f;

namespace {

// Rows follow the order of the definitions above, so a row's index is stable as long as nothing is
// inserted: BGFact3 is row 0 and MvFact9 is row 154. Code that walks the table by position depends
// on this order. The name and the address in a row are written separately and nothing checks that
// they agree, so change both together. The addresses are compile-time constants, which makes the
// table usable even while other static objects are being initialized. Each address must be valid,
// because the clear writes through it without a test.
const FactorName kMoveFactorNames[] = {
    {"BGFact3", &BGFact3},
    {"BGFact4", &BGFact4},
    {"BGFact7", &BGFact7},
    {"BGFact12", &BGFact12},
    {"BGFact13", &BGFact13},
    {"BGFact14", &BGFact14},
    {"BkFact3", &BkFact3},
    {"BkFact4", &BkFact4},
    {"TempFact", &TempFact},
    {"BGFact8", &BGFact8},
    {"BGFact9", &BGFact9},
    {"PFactBG", &PFactBG},
    {"TmFact1", &TmFact1},
    {"BtFact1", &BtFact1},
    {"Btfact3", &Btfact3},
    {"BtFact4", &BtFact4},
    {"Btfact5", &Btfact5},
    {"Btfact6", &Btfact6},
    {"Btfact7", &Btfact7},
    {"BtFact8", &BtFact8},
    {"BtFact11", &BtFact11},
    {"BtFact12", &BtFact12},
    {"BGFact6", &BGFact6},
    {"BgFact11", &BgFact11},
    {"GpFact7", &GpFact7},
    {"GpFact10", &GpFact10},
    {"PrmFact3", &PrmFact3},
    {"BtFact10", &BtFact10},
    {"BarFact1", &BarFact1},
    {"BarFact2", &BarFact2},
    {"BarFact4", &BarFact4},
    {"BarFact7", &BarFact7},
    {"BarFact8", &BarFact8},
    {"Bsfact1", &Bsfact1},
    {"HBFact", &HBFact},
    {"HFact", &HFact},
    {"HFact3", &HFact3},
    {"Hitfact6", &Hitfact6},
    {"PrmFact5", &PrmFact5},
    {"Hitfact5", &Hitfact5},
    {"BlFact1", &BlFact1},
    {"BlFact4", &BlFact4},
    {"blFact6", &blFact6},
    {"blFact7", &blFact7},
    {"blFact8", &blFact8},
    {"blFact9", &blFact9},
    {"GpFact9", &GpFact9},
    {"IFact6", &IFact6},
    {"BlFact2", &BlFact2},
    {"BlFact5", &BlFact5},
    {"GFact", &GFact},
    {"GFact2", &GFact2},
    {"GpFact8", &GpFact8},
    {"GpFact11", &GpFact11},
    {"GpFact13", &GpFact13},
    {"GpFact14", &GpFact14},
    {"SpFact", &SpFact},
    {"GpFact", &GpFact},
    {"GpFact2", &GpFact2},
    {"GpFact5", &GpFact5},
    {"HBGFact2", &HBGFact2},
    {"HBGFact3", &HBGFact3},
    {"HBGFact4", &HBGFact4},
    {"PtFact1", &PtFact1},
    {"AnFact1", &AnFact1},
    {"OPFact5", &OPFact5},
    {"OPFact6", &OPFact6},
    {"Brfact10", &Brfact10},
    {"Brfact11", &Brfact11},
    {"Brfact12", &Brfact12},
    {"Brfact13", &Brfact13},
    {"TXFact1", &TXFact1},
    {"BkFact1", &BkFact1},
    {"GapFact1", &GapFact1},
    {"GapFact2", &GapFact2},
    {"GapFact3", &GapFact3},
    {"IFact1", &IFact1},
    {"IFact2", &IFact2},
    {"IFact5", &IFact5},
    {"DistribFactor", &DistribFactor},
    {"DistribFactor3", &DistribFactor3},
    {"BOFact1", &BOFact1},
    {"BOFact2", &BOFact2},
    {"BOFact4", &BOFact4},
    {"BOFact6", &BOFact6},
    {"BOFact20", &BOFact20},
    {"BOFact21", &BOFact21},
    {"DistribFact2", &DistribFact2},
    {"MOFact", &MOFact},
    {"BOFact8", &BOFact8},
    {"BOFact10", &BOFact10},
    {"BOFact12", &BOFact12},
    {"BOFact13", &BOFact13},
    {"BOFact14", &BOFact14},
    {"BOFact15", &BOFact15},
    {"BOFact16", &BOFact16},
    {"BOFact18", &BOFact18},
    {"BOFact19", &BOFact19},
    {"BOFact22", &BOFact22},
    {"BOFact23", &BOFact23},
    {"BOFact24", &BOFact24},
    {"MOFact2", &MOFact2},
    {"RunFact", &RunFact},
    {"RgFact", &RgFact},
    {"OutFact", &OutFact},
    {"BOFact3", &BOFact3},
    {"RunFact1", &RunFact1},
    {"PFactStart", &PFactStart},
    {"PrmFact4", &PrmFact4},
    {"BlkFact2", &BlkFact2},
    {"PrmFact1", &PrmFact1},
    {"PrmFact2", &PrmFact2},
    {"PrmFact7", &PrmFact7},
    {"GpFact12", &GpFact12},
    {"SpFact2", &SpFact2},
    {"SpFact3", &SpFact3},
    {"SpFact4", &SpFact4},
    {"BlkFact3", &BlkFact3},
    {"Hitfact7", &Hitfact7},
    {"BldFact", &BldFact},
    {"BldFact4", &BldFact4},
    {"BldFact5", &BldFact5},
    {"BldFact6", &BldFact6},
    {"OutFact3", &OutFact3},
    {"PrmFact6", &PrmFact6},
    {"PrmFact8", &PrmFact8},
    {"MvFact13", &MvFact13},
    {"PtFact2", &PtFact2},
    {"MvFact2", &MvFact2},
    {"MvFact3", &MvFact3},
    {"MvFact4", &MvFact4},
    {"MvFact5", &MvFact5},
    {"MvFact7", &MvFact7},
    {"MvFact10", &MvFact10},
    {"MvFact11", &MvFact11},
    {"MvFact12", &MvFact12},
    {"DFact1", &DFact1},
    {"DFact2", &DFact2},
    {"BoFact17", &BoFact17},
    {"LFact", &LFact},
    {"LFact2", &LFact2},
    {"GoFact1", &GoFact1},
    {"GpFact4", &GpFact4},
    {"GpFact6", &GpFact6},
    {"BFact5", &BFact5},
    {"BFact6", &BFact6},
    {"StFact1", &StFact1},
    {"StFact2", &StFact2},
    {"MBfact1", &MBfact1},
    {"BldFact2", &BldFact2},
    {"BldFact3", &BldFact3},
    {"BldFact7", &BldFact7},
    {"Hitfact2", &Hitfact2},
    {"Hitfact3", &Hitfact3},
    {"MvFact9", &MvFact9},
};

// The row index is not the factor number. Numbers 1 to 20 are at index number - 1, and because the
// numbering then jumps to 27, the later ones are at index number - 7: Dblfact20 is row 19,
// Dblfact27 is row 20 and Dblfact47 is row 40, which gives 41 rows.
const FactorName kDoublingFactorNames[] = {
    {"Dblfact1", &Dblfact1},
    {"Dblfact2", &Dblfact2},
    {"Dblfact3", &Dblfact3},
    {"Dblfact4", &Dblfact4},
    {"Dblfact5", &Dblfact5},
    {"Dblfact6", &Dblfact6},
    {"Dblfact7", &Dblfact7},
    {"Dblfact8", &Dblfact8},
    {"Dblfact9", &Dblfact9},
    {"Dblfact10", &Dblfact10},
    {"Dblfact11", &Dblfact11},
    {"Dblfact12", &Dblfact12},
    {"Dblfact13", &Dblfact13},
    {"Dblfact14", &Dblfact14},
    {"Dblfact15", &Dblfact15},
    {"Dblfact16", &Dblfact16},
    {"Dblfact17", &Dblfact17},
    {"Dblfact18", &Dblfact18},
    {"Dblfact19", &Dblfact19},
    {"Dblfact20", &Dblfact20},
    {"Dblfact27", &Dblfact27},
    {"Dblfact28", &Dblfact28},
    {"Dblfact29", &Dblfact29},
    {"Dblfact30", &Dblfact30},
    {"Dblfact31", &Dblfact31},
    {"Dblfact32", &Dblfact32},
    {"Dblfact33", &Dblfact33},
    {"Dblfact34", &Dblfact34},
    {"Dblfact35", &Dblfact35},
    {"Dblfact36", &Dblfact36},
    {"Dblfact37", &Dblfact37},
    {"Dblfact38", &Dblfact38},
    {"Dblfact39", &Dblfact39},
    {"Dblfact40", &Dblfact40},
    {"Dblfact41", &Dblfact41},
    {"Dblfact42", &Dblfact42},
    {"Dblfact43", &Dblfact43},
    {"Dblfact44", &Dblfact44},
    {"Dblfact45", &Dblfact45},
    {"Dblfact46", &Dblfact46},
    {"Dblfact47", &Dblfact47},
};

} // namespace

// The span takes its length from the array, so adding a row needs no count changed here. It refers
// to static storage and stays valid for the whole run. The rows are const but the location
// pointers lead to writable floats, so a caller can change a factor through them; the next load or
// clear overwrites such a change.
std::span<const FactorName> moveFactorNames() { return kMoveFactorNames; }
std::span<const FactorName> doublingFactorNames() { return kDoublingFactorNames; }

// Every value is assigned outright and none is derived from another, so the order of the lines
// does not matter and a second call gives the same state. It is also the way back after
// clearEvaluationFactors. The globals have no locking, so the load must be finished before another
// thread reads them.
void initEvaluationFactors()
{
    // Back game
    BGFact3 = 0.28502f;
    // The f suffix matters when a value is compared. 4.69061f is the nearest float to that
    // decimal, and it is not equal to the double 4.69061. A test for equality has to use the float
    // literal too; only values such as 0.5 or 4.0 are the same in both types.
    BGFact4 = 4.69061f;
    BGFact7 = 2.99f;
    BGFact12 = 1.29364f;
    BGFact13 = 4.4f;
    BGFact14 = 6.15596f;
    BkFact3 = 0.84291f;
    BkFact4 = 0.328f;
    TempFact = 0.93238f;
    // Back-game test
    BGFact8 = 0.14249f;
    BGFact9 = 0.95f;
    PFactBG = 0.00814f;
    TmFact1 = 0.5f;
    // Blots
    BtFact1 = 0.04233f;
    Btfact3 = 0.292f;
    BtFact4 = 0.25822f;
    Btfact5 = 0.18212f;
    Btfact6 = 1.39751f;
    Btfact7 = 0.32169f;
    BtFact8 = 0.03819f;
    BtFact11 = 0.0009f;
    BtFact12 = 0.933f;
    BGFact6 = 0.40666f;
    BgFact11 = 0.65f;
    // Some factors are very small and close together: this 0.001246 and the 0.001232 of BarFact8
    // both print as 0.001 with three decimals. Writing the factors out as text needs at least six
    // decimals to keep such values apart.
    GpFact7 = 0.001246f;
    GpFact10 = 10.32f;
    PrmFact3 = 1.72f;
    // Duplication
    BtFact10 = 0.31559f;
    // Bar and hitting
    BarFact1 = 0.147f;
    BarFact2 = 0.2f;
    BarFact4 = 3.074f;
    BarFact7 = 0.00154f;
    BarFact8 = 0.001232f;
    Bsfact1 = 2.37f;
    HBFact = 1.17742f;
    HFact = 0.03229f;
    HFact3 = 0.08589f;
    Hitfact6 = 0.466752f;
    PrmFact5 = 11.1798f;
    // Hit bonus
    Hitfact5 = 0.4673f;
    // Blocks
    BlFact1 = 0.39319f;
    BlFact4 = 0.26051f;
    blFact6 = 0.69071f;
    blFact7 = 0.474f;
    blFact8 = 0.15573f;
    blFact9 = 2.153f;
    GpFact9 = 1.06777f;
    IFact6 = 0.24502f;
    // Blockade
    BlFact2 = 1.596f;
    BlFact5 = 0.26658f;
    GFact = 0.0214f;
    GFact2 = 0.12526f;
    GpFact8 = 0.46f;
    GpFact11 = 0.4096f;
    GpFact13 = 0.587071f;
    GpFact14 = 0.6f;
    SpFact = 3.71184f;
    // Points
    GpFact = 1.8f;
    GpFact2 = 0.08755f;
    GpFact5 = 0.04189f;
    HBGFact2 = 4.0f;
    HBGFact3 = 3.90513f;
    HBGFact4 = 5.75f;
    PtFact1 = 0.36f;
    // Anchors
    AnFact1 = 0.49f;
    // Men out of play
    OPFact5 = 0.0107f;
    OPFact6 = 0.067f;
    // Blot-risk sums
    Brfact10 = 0.02563f;
    Brfact11 = 0.00455f;
    Brfact12 = 0.00708f;
    Brfact13 = 0.61136f;
    // Distribution
    TXFact1 = 0.05242f;
    BkFact1 = 3.09218f;
    // GapFact1 and GapFact3 are the only move factors with a negative value, so the sign is part
    // of the setting. Code that handles the factors in general, through the name table for
    // example, must not assume they are 0 or more.
    GapFact1 = -0.01f;
    GapFact2 = 0.1915f;
    GapFact3 = -0.599f;
    IFact1 = 0.06647f;
    IFact2 = 0.2815f;
    IFact5 = 0.71727f;
    // Distribution scale
    DistribFactor = 0.35f;
    DistribFactor3 = 0.1f;
    // Bear-off race
    BOFact1 = 0.8f;
    BOFact2 = 4.0f;
    BOFact4 = 12.0f;
    BOFact6 = 0.4f;
    BOFact20 = 0.7708f;
    BOFact21 = 0.3f;
    DistribFact2 = 0.1292f;
    MOFact = 1.5652f;
    // Bear-off with contact
    BOFact8 = 1.05195f;
    BOFact10 = 0.15596f;
    BOFact12 = 4.08f;
    BOFact13 = 0.75539f;
    BOFact14 = 0.1f;
    BOFact15 = 0.14f;
    BOFact16 = 3.04889f;
    BOFact18 = 2.964f;
    BOFact19 = 2.96717f;
    BOFact22 = 0.43307f;
    BOFact23 = 0.3468f;
    BOFact24 = 0.06f;
    MOFact2 = 1.21f;
    // Race
    RunFact = 9.42548f;
    RgFact = 0.2814f;
    OutFact = 1.14f;
    BOFact3 = 4.24f;
    // Almost-running game
    RunFact1 = 1.44f;
    // Accumulator start
    PFactStart = 0.1769f;
    // Primes and back men
    PrmFact4 = 0.037f;
    BlkFact2 = 0.4256f;
    PrmFact1 = 6.5965f;
    PrmFact2 = 2.0f;
    PrmFact7 = 1.33485f;
    GpFact12 = 1.98016f;
    // Back-men splits
    SpFact2 = 0.67591f;
    SpFact3 = 0.2f;
    SpFact4 = 0.1f;
    BlkFact3 = 2.06013f;
    // Builders
    Hitfact7 = 0.6f;
    BldFact = 0.07803f;
    BldFact4 = 0.03146f;
    BldFact5 = 0.09214f;
    BldFact6 = 0.03258f;
    // Checker moves
    OutFact3 = 0.0f;
    // OutFact3, set just before this, has the start-up value 0, the same as before the load and
    // after a clear. It therefore cannot serve to tell whether the factors are loaded; any other
    // factor can.
    PrmFact6 = 6.09212f;
    PrmFact8 = 0.15939f;
    MvFact13 = 0.85f;
    PtFact2 = 0.3f;
    MvFact2 = 4.2f;
    MvFact3 = 0.686f;
    MvFact4 = 0.6f;
    MvFact5 = 1.7f;
    MvFact7 = 2.1056f;
    MvFact10 = 3.67187f;
    MvFact11 = 3.68948f;
    MvFact12 = 0.913203f;
    DFact1 = 0.6f;
    DFact2 = 0.42f;
    BoFact17 = 6.0f;
    // Race closeness
    LFact = 0.20802f;
    LFact2 = 9.18f;
    GoFact1 = 1.5f;
    GpFact4 = 0.40296f;
    GpFact6 = 1.5f;
    BFact5 = 0.09277f;
    BFact6 = 0.05f;
    StFact1 = 0.151f;
    StFact2 = 0.1044f;
    MBfact1 = 1.0f;
    // Set and read by nothing
    BldFact2 = 0.278649f;
    BldFact3 = 0.110947f;
    BldFact7 = 0.11334f;
    Hitfact2 = 0.906438f;
    Hitfact3 = 0.02958f;
    MvFact9 = 0.25f;
    // Doubling factors
    Dblfact1 = 34.0f;
    // The doubling factors share no common scale: they run from 0.0112 for Dblfact44 to 683 for
    // Dblfact4. A step that is slight for one is huge for another, so adjust each in proportion to
    // its own size.
    Dblfact2 = 122.8f;
    Dblfact3 = 0.87f;
    Dblfact4 = 683.0f;
    Dblfact5 = 190.22f;
    Dblfact6 = 138.6f;
    Dblfact7 = 118.03f;
    Dblfact8 = 99.6f;
    Dblfact9 = 55.8f;
    Dblfact10 = 62.13f;
    Dblfact11 = 145.0f;
    Dblfact12 = 10.72f;
    Dblfact13 = 1.92f;
    Dblfact14 = 73.1f;
    Dblfact15 = 12.06f;
    Dblfact16 = 60.0f;
    Dblfact17 = 9.96f;
    Dblfact18 = 7.92f;
    Dblfact19 = 26.59f;
    Dblfact20 = 13.83f;
    Dblfact27 = 1.0f;
    // Equal to Dblfact27 but a separate variable, so tuning one leaves the other as it is.
    Dblfact28 = 1.0f;
    Dblfact29 = 1.10468f;
    Dblfact30 = 1.12826f;
    Dblfact31 = 0.22f;
    Dblfact32 = 2.13f;
    Dblfact33 = 3.71f;
    Dblfact34 = 1.063f;
    Dblfact35 = 1.1f;
    Dblfact36 = 1.25f;
    Dblfact37 = 0.944f;
    Dblfact38 = 0.0414f;
    Dblfact39 = 43.2f;
    Dblfact40 = 0.057f;
    Dblfact41 = 0.024f;
    Dblfact42 = 5.056f;
    Dblfact43 = 0.032f;
    Dblfact44 = 0.0112f;
    Dblfact45 = 0.068f;
    Dblfact46 = 0.013f;
    Dblfact47 = 3.0f;

    gBlotWeight = 1.01f;
    gBarWeight = 1.51672f;
    // The only component weight below 1. A weighted block component of 10 comes to 7.8923, while
    // the bar weight above turns 10 into 15.1672.
    gBlockWeight = 0.78923f;
    gDistrWeight = 1.01f;
    gMiscWeight = 1.01f;
    gMenOutOfPlayWeight = 1.025f;

    gBackMenTrailLimit = 16;
    // Same size as gBackMenTrailLimit but with the opposite sign. The two are independent, and
    // changing one does not move the other.
    gRaceLeadScale = -16;
    gGapSquareBase = 40.0f;
    // The limit itself still blocks the flag: a pip lead of -17 gives no closed-board flag, and
    // -16 is the first lead that gets past this limit.
    gClosedBoardLeadLimit = -17;
    gBackGameTimingFloor = 24;
    gBackGameTimingMargin = 4;
    gBackGameOutfieldMin = 4;
    gBackGameOutfieldLow = 30;
}

void clearEvaluationFactors()
{
    // Going through the tables keeps this in step with them: a factor that has a row is cleared
    // with no further change here. The write goes through the stored address into the global
    // itself.
    for (const FactorName& f : kMoveFactorNames) *f.location = 0.0f;
    for (const FactorName& f : kDoublingFactorNames) *f.location = 0.0f;
    gBlotWeight = gBarWeight = gBlockWeight = gDistrWeight = gMiscWeight = gMenOutOfPlayWeight = 0.0f;
    // The integer constants are chained apart from the float weights, so each chain passes on a 0
    // of its own type. A new tuning constant must be added here by hand.
    gBackMenTrailLimit = gRaceLeadScale = gClosedBoardLeadLimit = gBackGameTimingFloor = 0;
    gBackGameTimingMargin = gBackGameOutfieldMin = gBackGameOutfieldLow = 0;
    gGapSquareBase = 0.0f;
}
