// Pictures of the board window as the screen shows it: saved as a JPEG file, or kept for a report.
#pragma once

#include "platform/gui/Drawing.h"

// What covers the current output window's content on the screen; a null image when there is none.
QImage captureWindowImage();
// Asks where to save (the Desktop, "BoardPicture") and writes the picture there as a JPEG file.
void saveBoardPicture();
