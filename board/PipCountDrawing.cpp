/*
 * Paints a number into the tray column for side 0 and for side 1, first laying the clean board
 * picture back so that old digits vanish. Positions and colour come from gBoardCoordinates and the
 * numbers from gPlayers; nothing is stored here. The clip put on the port before the loop is taken
 * off again at the end.
 */
#include "board/PipCountDrawing.h"

#include <cmath>
#include <string>

#include "board/BoardCoordinates.h"
#include "board/BoardGeometry.h"
#include "board/BoardImageSet.h"
#include "board/BoardWindow.h"
#include "model/Flags.h"
#include "model/Players.h"
#include "model/Settings.h"
#include "platform/gui/Drawing.h"
#include "platform/gui/OffscreenText.h"

void drawPipCountsInto(platform::Offscreen* port)
{
    const BoardCoordinatesRec& c = gBoardCoordinates;
    if (!port || c.trayHeight == 0 || c.trayWidth == 0) return;
    const int size = gPipCountTextSize;
    const int font = platform::fontnum::helvetica;
    const std::uint32_t colour = (static_cast<std::uint32_t>(c.pipcountColor.red >> 8) << 16) |
                                 (static_cast<std::uint32_t>(c.pipcountColor.green >> 8) << 8) |
                                 static_cast<std::uint32_t>(c.pipcountColor.blue >> 8);
    // With the option off, or both counts at zero, the loop below still wipes, so figures drawn
    // earlier disappear.
    const bool show = isSet(gOptions.showPipCount) && (gPlayers[0].pipCount > 0 || gPlayers[1].pipCount > 0);
    platform::setOffscreenClip(port, toRect16(gBoardClipRect));
    for (int side = 0; side <= 1; ++side) {
        const std::string text = std::to_string(std::abs(static_cast<int>(gPlayers[side].pipCount)) % 10000);
        const int trayX = gMoving.playDirection == 0 ? c.trayBottomRight.x : c.trayBottomLeft.x;
        const int x = static_cast<int>(std::trunc(trayX + (c.trayWidth - platform::textWidth(text, font, size)) / 2.0 - 2));
        const int gap = c.trayBottomLeft.y - c.trayTopLeft.y - 2 * c.trayHeight;
        const int cubeHeight = gCubeRects[0][0].bottom - gCubeRects[0][0].top;
        // A cube taller than the room between the trays pushes both counts away from the middle:
        // height 40 in a gap of 30 gives 10, the lower count going 10 down and the upper 10 up.
        const int shift = std::max(0, cubeHeight - gap);
        double y = gPlayers[side].direction == 0 ? c.trayBottomLeft.y - c.trayHeight + shift
                                                 : std::trunc(c.trayTopLeft.y + c.trayHeight - 1.8 * size - shift);
        const int baseline = static_cast<int>(std::trunc(y + 1.2 * size));
        const int w = platform::textWidth("222", font, size);
        const int left = static_cast<int>(std::trunc(trayX + (c.trayWidth - w) / 2.0 - 2));
        // Three digits wide whatever the present text, so 98 drawn after 103 leaves no edges of
        // the wider number.
        const platform::Rect16 wipe = platform::makeRect(left, static_cast<int>(std::trunc(baseline - 1.2 * size)),
                                                         left + w, baseline + 3);
        if (gBoardGWorld) platform::copyOffscreen(gBoardGWorld.get(), port, wipe, wipe);
        if (show) platform::drawOffscreenText(port, x, baseline, text, font, size, colour);
    }
    platform::clearOffscreenClip(port);
}
