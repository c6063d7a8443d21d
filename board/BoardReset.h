// Puts every record of the board window back to its start-up state.
#pragma once

void resetBoardRecords();
