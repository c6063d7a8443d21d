// Puts every record of the game logic back to its start-up state.
#pragma once

void resetModelRecords();
