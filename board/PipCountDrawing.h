// Each side's pip count drawn in the trays at the side of the board.
#pragma once

#include "platform/gui/Offscreen.h"

// Draws the counts last stored in the player records into the port (wiping the old ones from the board
// picture); nothing on a board without trays.
void drawPipCountsInto(platform::Offscreen* port);
