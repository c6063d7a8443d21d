// The board window's buttons and status line: their layout from the board geometry, creation and retitling.
#include "tests/flow/FlowDriver.h"

#include <QSize>

#include "board/BoardImageSet.h"
#include "flow/BoardControls.h"
#include "model/ProgramConstants.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Drawing.h"
#include "platform/gui/Windows.h"

using namespace flowtest;

namespace {

constexpr int _board = platform::windownum::board;

int width(const BoardRect& r) { return r.right - r.left; }
int centre(const BoardRect& r) { return (r.left + r.right) / 2; }

// Every test starts from one fixed board geometry, so the pixel numbers below can be worked out by
// hand. A test that changes the geometry must lay the controls out again before it checks them.
class Controls : public FlowGame {
protected:
    void SetUp() override
    {
        FlowGame::SetUp();
        // BoardRect takes top, left, bottom, right: this board is 600 high and 800 wide, which is
        // why the row stands just below 600 and the middle is 400.
        gBoardImageRect = BoardRect{0, 0, 600, 800};
        gStatusTextSize = 16;
    }
    void TearDown() override { platform::closeAllWindows(); }
};

TEST_F(Controls, TheRowIsLaidOutFromTheBoardAndTheTitles)
{
    layoutBoardButtons();
    EXPECT_EQ(buttonWidthForTitle(20), 55);
    // A title 40 wide gives 65, which is 25 more. The same margin on 20 would give only 45, so the
    // 55 above is the minimum width.
    EXPECT_EQ(buttonWidthForTitle(40), 65);
    for (int id : {3, 4, 5, 6, 8, 9, 10, 12, 13, 14, 16}) {
        SCOPED_TRACE(id);
        EXPECT_GE(width(gControlRects[id]), 55);
        EXPECT_EQ(gControlRects[id].bottom - gControlRects[id].top, 21);
        EXPECT_EQ(gControlRects[id].top, 609);
    }
    const int slot = std::max({width(gControlRects[3]), width(gControlRects[14]), width(gControlRects[6])}) + 10;
    EXPECT_EQ(width(gCentreButtonSlot), slot);
    // The half is taken in floating point and the result cut afterwards. For a slot of 75, 400 -
    // 37.5 = 362.5 becomes 362, while whole-number halving would give 363.
    EXPECT_EQ(gCentreButtonSlot.left, static_cast<int>(400 - slot / 2.0));
    // centre() drops the half pixel of an odd sum, so two rectangles on one centre may differ by
    // 1.
    for (int id : {3, 14, 6}) EXPECT_LE(std::abs(centre(gControlRects[id]) - centre(gCentreButtonSlot)), 1) << id;
    // The seven right-zone buttons stand at one centre.
    for (int id : {4, 5, 8, 9, 10, 12, 16}) EXPECT_LE(std::abs(centre(gControlRects[id]) - centre(gRightButtonZone)), 1) << id;
    EXPECT_EQ(gControlRects[13].right, 800 - 10);
    EXPECT_EQ(gRightButtonZone.right, gControlRects[13].left - 2);
    // Text size 16 on a band of 39 pixels: m = 5.
    EXPECT_EQ(gControlRects[15].top, 600 + 5 + 2);
    EXPECT_EQ(gControlRects[15].bottom, 639 - 5 + 3);
    EXPECT_EQ(gControlRects[15].left, 4);
    EXPECT_EQ(gControlRects[15].right, gCentreButtonSlot.left - 1);
}

TEST_F(Controls, CreationHidesTheTurnButtonsAndRetitlingKeepsWhatIsShown)
{
    // The height is the board's 600 plus the 39-pixel band that holds the buttons and the status
    // line.
    ASSERT_TRUE(platform::createWindow(_board, platform::WindowClass::document, "board", QSize(800, 639)));
    createBoardControls();
    for (int id : {3, 4, 5, 6, 7, 8, 10, 12, 14, 16}) EXPECT_FALSE(isButtonShown(id)) << id;
    EXPECT_TRUE(isButtonShown(flow::_buttonHelpButton));
    EXPECT_TRUE(isButtonShown(flow::_pipCountButton));   // no drawer has been built
    EXPECT_EQ(platform::getControlTitle(_board, 6), messageText(351));

    // Both settings are the reverse of the state after creation, so default visibility on
    // rebuilding would fail the checks below.
    setButton(flow::_rollButton, true);
    setButton(flow::_buttonHelpButton, false);
    recreateBoardButtons();
    EXPECT_TRUE(platform::isControlShown(_board, flow::_rollButton));
    EXPECT_FALSE(platform::isControlShown(_board, flow::_buttonHelpButton));
    EXPECT_FALSE(platform::isControlShown(_board, flow::_doneButton));
    EXPECT_EQ(platform::getControlTitle(_board, 6), messageText(359));

    // A wider board moves the row with it and keeps the visibility.
    gBoardImageRect = BoardRect{0, 0, 700, 1000};
    relayoutBoardControls();
    EXPECT_TRUE(platform::isControlShown(_board, flow::_rollButton));
    EXPECT_TRUE(platform::isControlShown(_board, flow::_statusLineField));
    // The row keeps its distance of 9 below the board image: 609 for a bottom edge of 600, 709 for
    // 700.
    EXPECT_EQ(platform::controlRect(_board, flow::_rollButton).top(), 709);
}

} // namespace
