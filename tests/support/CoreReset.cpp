#include "tests/support/Reset.h"

#include "analysis/AnalysisReset.h"
#include "engine/EngineRecords.h"
#include "model/ModelReset.h"
#include "model/Services.h"
#include "platform/core/PrivateEvents.h"

namespace bgtest {

// The records of the game logic (model, analysis, engine).
void resetCoreRecords()
{
    platform::privateEvents().clear();
    services::resetHooks();
    resetEngineRecords();
    resetModelRecords();
    resetAnalysisRecords();
}

} // namespace bgtest
