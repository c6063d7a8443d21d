// Puts every record of the position analysis back to its start-up state.
#pragma once

void resetAnalysisRecords();
