// Everything the position analysis offers the engine and the decisions.
#pragma once

#include "analysis/AnalysisReset.h"
#include "analysis/BearOffAnalysis.h"
#include "analysis/CubeBlotRisk.h"
#include "analysis/DoubleDecision.h"
#include "analysis/DoublingValue.h"
#include "analysis/HitProbably.h"
#include "analysis/PipCount.h"
#include "analysis/PositionFacts.h"
#include "analysis/ProjectWinner.h"
#include "analysis/Resignation.h"
#include "analysis/ShotsAndTiming.h"
#include "analysis/TakeDecision.h"
