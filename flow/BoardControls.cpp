/*
 * Lays out, creates and refreshes the buttons and the status line in the band below the board
 * picture, and updates the drawer's controls when the drawer exists. layoutBoardButtons works out
 * gControlRects from title widths and the picture's size, so createBoardControls and
 * relayoutBoardControls call it before they place anything. Board buttons are created hidden;
 * setButton gives them their first state, and later refreshes follow the gButtonShown record.
 * recreateBoardButtons sets the titles again from the loaded messages but leaves the board's
 * rectangles as they are.
 */
#include "flow/BoardControls.h"

#include <string>

#include "board/BoardImageSet.h"
#include "board/ScoreDrawer.h"
#include "flow/ButtonCode.h"
#include "flow/FlowEngine.h"
#include "flow/FlowRecords.h"
#include "model/Players.h"
#include "model/ProgramConstants.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "model/Stats.h"
#include "platform/core/NumberText.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Drawing.h"
#include "platform/gui/HelpTags.h"
#include "platform/gui/Windows.h"

using namespace flow;

// Indexed by control id; the status line's rectangle sits among the buttons' under
// _statusLineField.
platform::BoundedArray<BoardRect, 0, 30> gControlRects;
// Shared by buttons 3, 6 and 14, each centred in it.
BoardRect gCentreButtonSlot;
// The space from the centre slot to button 13.
BoardRect gRightButtonZone;

namespace {
constexpr int _board = platform::windownum::board;
constexpr int _drawer = platform::windownum::drawer;
constexpr int _titleSize = 13;
constexpr int _buttonHeight = 21;
// Height of the strip under the picture. A button of 21 in it leaves (39 - 21) / 2 = 9 above and
// below.
constexpr int _bandHeight = 39;

// The last three fields are message numbers. Only button 6 has a second title that differs from
// its first: 351 at creation, 359 when recreateBoardButtons sets the titles.
struct ButtonText { int id; int created; int retitled; int help; };
constexpr ButtonText kButtons[] = {
    {3, 2, 2, 193},     {4, 3, 3, 185},     {5, 349, 349, 350}, {6, 351, 359, 351}, {7, 4, 4, 186},
    {8, 5, 5, 188},     {9, 322, 322, 328}, {10, 6, 6, 190},    {11, 8, 8, 187},    {12, 7, 7, 191},
    {13, 117, 117, 192}, {14, 155, 155, 194}, {16, 118, 118, 195}};
struct DrawerText { int id; int title; int help; };
constexpr DrawerText kDrawerButtons[] = {{17, 147, 320}, {18, 8, 187}, {19, 4, 186},
                                         {20, 172, 319}, {21, 118, 195}, {22, 119, 321}};

const ButtonText& button(int id)
{
    for (const ButtonText& b : kButtons)
        if (b.id == id) return b;
    // An id without a row, such as 15, gets button 3's texts, so a new button needs its row before
    // its id joins the loops below.
    return kButtons[0];
}

int titleWidth(int message) { return platform::textWidth(msg(message), 0, _titleSize); }
int width(const BoardRect& r) { return r.right - r.left; }

QRect toQRect(const BoardRect& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

// Keeps the size and changes the place. The arguments are left, top, but a BoardRect is filled in
// the order top, left, bottom, right.
BoardRect moveTo(BoardRect r, int left, int top)
{
    const int w = width(r);
    const int h = r.bottom - r.top;
    return BoardRect{static_cast<std::int16_t>(top), static_cast<std::int16_t>(left),
                     static_cast<std::int16_t>(top + h), static_cast<std::int16_t>(left + w)};
}

int clipBottom() { return gBoardImageRect.bottom + _bandHeight; }

BoardRect frameRect(bool atCreation)
{
    BoardRect f = gControlRects[_statusLineField];
    f.bottom = static_cast<std::int16_t>(f.bottom - 2);
    // Applied at creation only; relayoutBoardControls places the frame without it.
    if (atCreation) f = offsetRect(f, -1);
    return f;
}

BoardRect statusRect(const BoardRect& frame)
{
    BoardRect s{static_cast<std::int16_t>(frame.top + 3), static_cast<std::int16_t>(frame.left + 6),
                static_cast<std::int16_t>(frame.bottom - 3), static_cast<std::int16_t>(frame.right - 6)};
    return offsetRect(s, 0, 1);
}

platform::TextStyle statusStyle() { return platform::TextStyle{0, gStatusTextSize, false, platform::Justification::left}; }

// Shown when the button logic last showed it, hidden otherwise.
void applyRecordedVisibility(int window, int id)
{
    // The ids are positive, so the product is above 0 just when the recorded value is.
    if (gButtonShown[id] * id > 0) platform::showControl(window, id);
    else platform::hideControl(window, id);
}
} // namespace

bool drawerBuilt() { return platform::windowExists(_drawer); }

// A title 40 wide gives 65; one of 30 or less gives the minimum of 55.
int buttonWidthForTitle(int titleWidth)
{
    const int w = titleWidth + 25;
    return w < 55 ? 55 : w;
}

// Needs gBoardImageRect, gStatusTextSize and the messages in place, as the results follow from
// them. It changes rectangles only; moving the controls is left to the callers.
void layoutBoardButtons()
{
    // Each button first gets its size at 0, 0; the steps below move rectangles without resizing
    // them.
    for (int id : {3, 4, 5, 6, 7, 11, 8, 9, 10, 12, 13, 14, 16})
        gControlRects[id] = BoardRect{0, 0, _buttonHeight,
                                      static_cast<std::int16_t>(buttonWidthForTitle(titleWidth(button(id).created)))};
    const int boardRight = gBoardImageRect.right;
    const int y = gBoardImageRect.bottom + (_bandHeight - _buttonHeight) / 2;
    // The slot must hold the widest of its three buttons, with 10 to spare: widths of 60, 75 and
    // 55 give 85. On a board ending at 600 it then starts at 300 - 42.5, cut to 257.
    int slot = width(gControlRects[3]);
    if (width(gControlRects[14]) > slot) slot = width(gControlRects[14]);
    if (width(gControlRects[6]) > slot) slot = width(gControlRects[6]);
    slot += 10;
    const int x0 = static_cast<int>(boardRight / 2.0 - slot / 2.0);
    gCentreButtonSlot = BoardRect{static_cast<std::int16_t>(y), static_cast<std::int16_t>(x0),
                                  static_cast<std::int16_t>(y + _buttonHeight), static_cast<std::int16_t>(x0 + slot)};
    // The margin to the right of button 13 is an eightieth of the board's right edge, 8 at 640.
    // This button has to be placed before gRightButtonZone, which ends 2 short of it.
    const int reserve = static_cast<int>(width(gControlRects[13]) + boardRight / 80.0);
    gControlRects[13] = moveTo(gControlRects[13], boardRight - reserve, y);
    gRightButtonZone = BoardRect{static_cast<std::int16_t>(y), gCentreButtonSlot.right,
                                 static_cast<std::int16_t>(y + _buttonHeight),
                                 static_cast<std::int16_t>(gControlRects[13].left - 2)};
    for (int id : {3, 14, 6})
        gControlRects[id] = moveTo(gControlRects[id], x0 + static_cast<int>((slot - width(gControlRects[id])) / 2.0), y);
    const int zone = width(gRightButtonZone);
    // These seven are centred in the same zone, so two shown together would overlap.
    for (int id : {4, 5, 8, 9, 10, 12, 16})
        gControlRects[id] = moveTo(gControlRects[id],
                                   gRightButtonZone.left + static_cast<int>((zone - width(gControlRects[id])) / 2.0), y);
    // With a text size of 12, m is (39 - 24) / 2, cut to 7, and the field runs from 9 to 35 below
    // the picture. frameRect later takes 2 off the bottom.
    const int m = static_cast<int>(((clipBottom() - gBoardImageRect.bottom) - (gStatusTextSize + 12)) / 2.0);
    gControlRects[_statusLineField] =
        BoardRect{static_cast<std::int16_t>(gBoardImageRect.bottom + m + 2), 4,
                  static_cast<std::int16_t>(clipBottom() - m + 3), static_cast<std::int16_t>(gCentreButtonSlot.left - 1)};
}

void createBoardControls()
{
    layoutBoardButtons();
    const BoardRect frame = frameRect(true);
    platform::createGroupBox(_board, _statusFrame, toQRect(frame), "");
    platform::createStaticText(_board, _statusLineField, toQRect(statusRect(frame)), "", statusStyle());
    platform::hideControl(_board, _statusLineField);
    platform::setControlText(_board, _statusLineField, gStatusText.view());
    for (int id : {4, 5, 6, 7, 11, 8, 9, 10, 12, 13, 3, 14, 16}) {
        platform::createPushButton(_board, id, toQRect(gControlRects[id]), msg(button(id).created));
        platform::hideControl(_board, id);
        // The id is captured by value because the handler runs long after the loop variable is
        // gone.
        platform::setControlHandler(_board, id, [id] { handleBoardButton(id); });
    }
    setBoardButtonHelpTags();
    // The starting states come after the loop, when each board button exists.
    setButton(_takeBackMoveButton, false);
    setButton(_takeBackCubeButton, false);
    setButton(_undoRollButton, false);
    setMenuItemEnabled(_editMenu, _undoItem, false);
    setButton(_passCubeButton, false);
    setButton(_buttonHelpButton, true);
    setButton(_suggestionsButton, false);
    setButton(_setupDoneButton, false);
    // One of these three buttons is turned on in each branch: the info button with a drawer,
    // otherwise rolls left or pip count as the option says.
    if (drawerBuilt()) {
        setButton(_rollsLeftButton, false);
        setButton(_pipCountButton, false);
        setButton(_infoButton, true);
    } else if (gOptions.rollButtonLeft == kTrue) {
        setButton(_rollsLeftButton, true);
        setButton(_pipCountButton, false);
        setButton(_infoButton, false);
    } else {
        setButton(_pipCountButton, true);
        setButton(_rollsLeftButton, false);
        setButton(_infoButton, false);
    }
    setButton(_rollButton, false);
    setButton(_doneButton, false);
    setButton(_cubeAdviceButton, false);
}

// The messages are looked up at each call, so this has to run again after a change of language.
void setBoardButtonHelpTags()
{
    for (int id : {4, 5, 6, 7, 11, 8, 9, 10, 12, 13, 3, 14, 16})
        platform::setControlHelpTag(_board, id, msg(button(id).help));
    if (drawerBuilt())
        for (int id : {18, 19, 20, 21, 17, 22})
            for (const DrawerText& d : kDrawerButtons)
                if (d.id == id) platform::setControlHelpTag(_drawer, id, msg(d.help));
}

void recreateBoardButtons()
{
    for (int id : {3, 7, 8, 9, 10, 12, 11, 13, 14, 16, 4, 5, 6}) {
        platform::setControlTitle(_board, id, msg(button(id).retitled));
        applyRecordedVisibility(_board, id);
    }
    if (drawerBuilt()) {
        // The drawer keeps its own rectangles; its layout measures the titles of the language now loaded.
        for (const DrawerText& d : kDrawerButtons) platform::setControlTitle(_drawer, d.id, msg(d.title));
        // Must come before the moves below, which use the rectangles it sets.
        layoutDrawer();
        for (const DrawerText& d : kDrawerButtons) {
            platform::moveControl(_drawer, d.id, toQRect(gDrawerControlRects[d.id]));
            // The drawer's buttons are shown without a look at the record, unlike the board's.
            platform::showControl(_drawer, d.id);
        }
        // The names keep the side-to-move marker they had: a new board or language does not change who moves.
        platform::setControlText(_drawer, drawer::_drawerNameField0, drawerNameField(0));
        platform::setControlText(_drawer, drawer::_drawerScoreField0, platform::numToString(gSessionStats.pointsWon[0]));
        platform::setControlText(_drawer, drawer::_drawerNameField1, drawerNameField(1));
        platform::setControlText(_drawer, drawer::_drawerScoreField1, platform::numToString(gSessionStats.pointsWon[1]));
        // Counts through the ids, so the fields from the first score to the last turn field must
        // stay consecutive, each with a rectangle.
        for (int id = drawer::_drawerScoreField0; id <= drawer::_lastTurnField2; ++id)
            platform::moveControl(_drawer, id, toQRect(gDrawerControlRects[id]));
    }
    setBoardButtonHelpTags();
}

// Used when the board's size changes: the controls stay the same and only their places, style and
// visibility are set again. The frame is hidden while things move and shown at the end.
void relayoutBoardControls()
{
    layoutBoardButtons();
    const BoardRect frame = frameRect(false);
    platform::hideControl(_board, _statusFrame);
    platform::moveControl(_board, _statusFrame, toQRect(frame));
    // statusStyle reads the text size now in force, the same one layoutBoardButtons has just used
    // for the field's height.
    platform::setControlStyle(_board, _statusLineField, statusStyle());
    for (int id : {3, 4, 5, 6, 7, 11, 8, 10, 12, 13, 14, 16, 9}) {
        platform::moveControl(_board, id, toQRect(gControlRects[id]));
        // Goes by the record, so a button that was hidden does not appear because it was moved.
        applyRecordedVisibility(_board, id);
    }
    platform::moveControl(_board, _statusLineField, toQRect(statusRect(frame)));
    platform::showControl(_board, _statusLineField);
    platform::showControl(_board, _statusFrame);
    platform::setControlText(_board, _statusLineField, gStatusText.view());
}

// Empties the stored rectangles and leaves the controls alone; layoutBoardButtons has to run
// before the rectangles are used again.
void resetBoardControlsRecords()
{
    gControlRects.fill(BoardRect{});
    gCentreButtonSlot = BoardRect{};
    gRightButtonZone = BoardRect{};
}
