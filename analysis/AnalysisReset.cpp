#include "analysis/AnalysisReset.h"

#include "analysis/BearOffAnalysis.h"
#include "analysis/DoublingValue.h"
#include "analysis/HitProbably.h"
#include "analysis/PipCount.h"
#include "analysis/PositionFacts.h"
#include "analysis/ShotsAndTiming.h"

void resetAnalysisRecords()
{
    resetPositionFacts();
    resetHitProbabilityRecords();
    resetShotSums();
    resetBearOffRecords();
    resetPipCountRecords();
    resetDoublingValueRecords();
}
