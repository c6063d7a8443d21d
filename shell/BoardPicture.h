// Pictures of the board window: as the screen shows it, kept for a report, or the board's own
// rendering saved as a JPEG file.
#pragma once

#include "platform/gui/Drawing.h"

// What covers the current output window's content on the screen; a null image when there is none.
QImage captureWindowImage();
// Asks where to save (the Desktop, "BoardPicture.jpg") and writes the board window's own rendering
// there as a JPEG file; a name without an extension gets ".jpg".
void saveBoardPicture();
