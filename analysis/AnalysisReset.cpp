/*
 * Puts the analysis back to its start-up state by calling the reset function of each part and
 * setting the projected winner directly; another part with records of its own needs its reset
 * called here.
 */
#include "analysis/AnalysisReset.h"

#include "analysis/BearOffAnalysis.h"
#include "analysis/DoubleDecision.h"
#include "analysis/DoublingValue.h"
#include "analysis/HitProbably.h"
#include "analysis/PipCount.h"
#include "analysis/PositionFacts.h"
#include "analysis/ProjectWinner.h"
#include "analysis/ShotsAndTiming.h"
#include "analysis/TakeDecision.h"

void resetAnalysisRecords()
{
    resetPositionFacts();
    resetHitProbabilityRecords();
    resetShotSums();
    resetBearOffRecords();
    resetPipCountRecords();
    resetDoublingValueRecords();
    resetDoubleDecisionRecords();
    resetTakeDecisionRecords();
    gProjectedWinner = projection::_open;
}
