// The pip counts painted into the trays: shown only with the option on, wiped from the bare board.
#include <gtest/gtest.h>

#include "board/BoardCoordinates.h"
#include "board/BoardGeometry.h"
#include "board/BoardImageSet.h"
#include "board/BoardWindow.h"
#include "board/PipCountDrawing.h"
#include "model/Players.h"
#include "model/Settings.h"
#include "platform/gui/Offscreen.h"
#include "tests/support/Reset.h"

namespace {

constexpr std::uint32_t kGreen = 0xFF008000u;

// Sets up a board whose bare picture and drawing target are the same flat green, so a pixel of any
// other colour in the target must come from the pip counts.
class PipCountDrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        bgtest::resetAllRecords();
        BoardCoordinatesRec& c = gBoardCoordinates;
        // The right-hand tray starts at x 150 and is 40 wide, ending at 190. paintedInTray relies
        // on these numbers.
        c.trayTopLeft = {10, 10};
        c.trayBottomLeft = {10, 190};
        c.trayBottomRight = {150, 190};
        c.trayWidth = 40;
        c.trayHeight = 80;
        c.pipcountColor = {0xFFFF, 0xFFFF, 0};
        gPipCountTextSize = 14;
        gBoardClipRect = {0, 0, 200, 200};
        // This is the bare board that old counts are wiped from. It must match the port's green
        // exactly, or the wipe itself would be counted as paint.
        gBoardGWorld = platform::newOffscreen(platform::makeRect(0, 0, 200, 200));
        platform::fillOffscreenRect(gBoardGWorld.get(), platform::makeRect(0, 0, 200, 200), kGreen);
        port = platform::newOffscreen(platform::makeRect(0, 0, 200, 200));
        platform::fillOffscreenRect(port.get(), platform::makeRect(0, 0, 200, 200), kGreen);
        gPlayers[0].pipCount = 167;
        gPlayers[1].pipCount = 159;
        gPlayers[0].direction = 0;
        gPlayers[1].direction = 1;
    }
    void TearDown() override { bgtest::resetAllRecords(); }

    // Pixels of the right-hand tray that are not the board's green.
    int paintedInTray()
    {
        int painted = 0;
        // Columns 145 to 194 take in the tray with 5 pixels to spare on either side, and the full
        // height is scanned, so text slightly outside the tray is counted too.
        for (int y = 0; y < 200; ++y)
            for (int x = 145; x < 195; ++x)
                if (platform::offscreenPixel(port.get(), x, y) != kGreen) ++painted;
        return painted;
    }

    platform::OffscreenPtr port;
};

TEST_F(PipCountDrawingTest, CountsAppearOnlyWithTheOptionAndAreWipedWhenItGoesOff)
{
    gOptions.showPipCount = kFalse;
    drawPipCountsInto(port.get());
    EXPECT_EQ(paintedInTray(), 0);

    gOptions.showPipCount = kTrue;
    drawPipCountsInto(port.get());
    EXPECT_GT(paintedInTray(), 0);

    // The port still carries the counts from the previous step, so a zero here proves they were
    // removed and not merely left undrawn.
    gOptions.showPipCount = kFalse;
    drawPipCountsInto(port.get());
    EXPECT_EQ(paintedInTray(), 0) << "the old counts stay on the board";
}

TEST_F(PipCountDrawingTest, ABoardWithoutTraysShowsNoCounts)
{
    gOptions.showPipCount = kTrue;
    // The option is on, leaving the zero height as the only reason for drawing nothing.
    gBoardCoordinates.trayHeight = 0;
    drawPipCountsInto(port.get());
    EXPECT_EQ(paintedInTray(), 0);
}

} // namespace
