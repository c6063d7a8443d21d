// The evaluation factors: the named constants that weight the engine's scoring terms, the combiner's
// component weights, the tuning constants and the doubling factors of the cube decisions. All hold 0
// until initEvaluationFactors runs at start-up, and never change afterwards.
#pragma once

#include <cstdint>
#include <span>

// Move factors, grouped by the term that reads them.

// Back game
extern float BGFact3;
extern float BGFact4;
extern float BGFact7;
extern float BGFact12;
extern float BGFact13;
extern float BGFact14;
extern float BkFact3;
extern float BkFact4;
extern float TempFact;

// Back-game test
extern float BGFact8;
extern float BGFact9;
extern float PFactBG;
extern float TmFact1;

// Blots
extern float BtFact1;
extern float Btfact3;
extern float BtFact4;
extern float Btfact5;
extern float Btfact6;
extern float Btfact7;
extern float BtFact8;
extern float BtFact11;
extern float BtFact12;
extern float BGFact6;
extern float BgFact11;
extern float GpFact7;
extern float GpFact10;
extern float PrmFact3;

// Duplication
extern float BtFact10;

// Bar and hitting
extern float BarFact1;
extern float BarFact2;
extern float BarFact4;
extern float BarFact7;
extern float BarFact8;
extern float Bsfact1;
extern float HBFact;
extern float HFact;
extern float HFact3;
extern float Hitfact6;
extern float PrmFact5;

// Hit bonus
extern float Hitfact5;

// Blocks
extern float BlFact1;
extern float BlFact4;
extern float blFact6;
extern float blFact7;
extern float blFact8;
extern float blFact9;
extern float GpFact9;
extern float IFact6;

// Blockade
extern float BlFact2;
extern float BlFact5;
extern float GFact;
extern float GFact2;
extern float GpFact8;
extern float GpFact11;
extern float GpFact13;
extern float GpFact14;
extern float SpFact;

// Points
extern float GpFact;
extern float GpFact2;
extern float GpFact5;
extern float HBGFact2;
extern float HBGFact3;
extern float HBGFact4;
extern float PtFact1;

// Anchors
extern float AnFact1;

// Men out of play
extern float OPFact5;
extern float OPFact6;

// Blot-risk sums
extern float Brfact10;
extern float Brfact11;
extern float Brfact12;
extern float Brfact13;

// Distribution
extern float TXFact1;
extern float BkFact1;
extern float GapFact1;
extern float GapFact2;
extern float GapFact3;
extern float IFact1;
extern float IFact2;
extern float IFact5;

// Distribution scale
extern float DistribFactor;
extern float DistribFactor3;

// Bear-off race
extern float BOFact1;
extern float BOFact2;
extern float BOFact4;
extern float BOFact6;
extern float BOFact20;
extern float BOFact21;
extern float DistribFact2;
extern float MOFact;

// Bear-off with contact
extern float BOFact8;
extern float BOFact10;
extern float BOFact12;
extern float BOFact13;
extern float BOFact14;
extern float BOFact15;
extern float BOFact16;
extern float BOFact18;
extern float BOFact19;
extern float BOFact22;
extern float BOFact23;
extern float BOFact24;
extern float MOFact2;

// Race
extern float RunFact;
extern float RgFact;
extern float OutFact;
extern float BOFact3;

// Almost-running game
extern float RunFact1;

// Accumulator start
extern float PFactStart;

// Primes and back men
extern float PrmFact4;
extern float BlkFact2;
extern float PrmFact1;
extern float PrmFact2;
extern float PrmFact7;
extern float GpFact12;

// Back-men splits
extern float SpFact2;
extern float SpFact3;
extern float SpFact4;
extern float BlkFact3;

// Builders
extern float Hitfact7;
extern float BldFact;
extern float BldFact4;
extern float BldFact5;
extern float BldFact6;

// Checker moves
extern float OutFact3;
extern float PrmFact6;
extern float PrmFact8;
extern float MvFact13;
extern float PtFact2;
extern float MvFact2;
extern float MvFact3;
extern float MvFact4;
extern float MvFact5;
extern float MvFact7;
extern float MvFact10;
extern float MvFact11;
extern float MvFact12;
extern float DFact1;
extern float DFact2;
extern float BoFact17;

// Race closeness
extern float LFact;
extern float LFact2;
extern float GoFact1;
extern float GpFact4;
extern float GpFact6;
extern float BFact5;
extern float BFact6;
extern float StFact1;
extern float StFact2;
extern float MBfact1;

// Set and read by nothing
extern float BldFact2;
extern float BldFact3;
extern float BldFact7;
extern float Hitfact2;
extern float Hitfact3;
extern float MvFact9;

// Doubling factors (numbers 21 to 26 do not exist).
extern float Dblfact1;
extern float Dblfact2;
extern float Dblfact3;
extern float Dblfact4;
extern float Dblfact5;
extern float Dblfact6;
extern float Dblfact7;
extern float Dblfact8;
extern float Dblfact9;
extern float Dblfact10;
extern float Dblfact11;
extern float Dblfact12;
extern float Dblfact13;
extern float Dblfact14;
extern float Dblfact15;
extern float Dblfact16;
extern float Dblfact17;
extern float Dblfact18;
extern float Dblfact19;
extern float Dblfact20;
extern float Dblfact27;
extern float Dblfact28;
extern float Dblfact29;
extern float Dblfact30;
extern float Dblfact31;
extern float Dblfact32;
extern float Dblfact33;
extern float Dblfact34;
extern float Dblfact35;
extern float Dblfact36;
extern float Dblfact37;
extern float Dblfact38;
extern float Dblfact39;
extern float Dblfact40;
extern float Dblfact41;
extern float Dblfact42;
extern float Dblfact43;
extern float Dblfact44;
extern float Dblfact45;
extern float Dblfact46;
extern float Dblfact47;

// Component weights of the score combiner; pointsScore has no weight.
extern float gBlotWeight;
extern float gBarWeight;
extern float gBlockWeight;
extern float gDistrWeight;
extern float gMiscWeight;
extern float gMenOutOfPlayWeight;

// Tuning constants.
extern std::int16_t gBackMenTrailLimit;     // trailing margin in pips of the distribution term
extern std::int16_t gRaceLeadScale;         // lead test of the race term
extern float gGapSquareBase;                // base of the race-closeness gap square
extern std::int16_t gClosedBoardLeadLimit;  // no closed-board flag while the pip lead is this or less
extern std::int16_t gBackGameTimingFloor;
extern std::int16_t gBackGameTimingMargin;
extern std::int16_t gBackGameOutfieldMin;
extern std::int16_t gBackGameOutfieldLow;

struct FactorName {
    const char* name;
    float* location;
};

// Every move factor (155) and every doubling factor (41) with its name, in a fixed order.
std::span<const FactorName> moveFactorNames();
std::span<const FactorName> doublingFactorNames();

// Sets every factor, weight and tuning constant to its start-up value.
void initEvaluationFactors();
// Puts every factor back to 0, as before start-up.
void clearEvaluationFactors();
