/*
 * Keeps the board window: its surface, its place on the screen and the cursor over it. Drawing
 * goes to an offscreen surface reached through gBoardWindowPort, which the window shows as its
 * picture; flushBoardWindow and invalidateBoardWindow then bring changes to the screen.
 * createBoardWindow and resizeBoardWindow work out a place, set the window up and make a new
 * surface, so gBoardWidth and gBoardHeight must hold the new board's size before either is called.
 */
#include "board/BoardWindow.h"

#include <algorithm>
#include <string>

#include "board/BoardGeometry.h"
#include "board/BoardHooks.h"
#include "board/BoardMouse.h"
#include "board/PossibleMovesDrawing.h"
#include "board/ScoreDrawer.h"
#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/Players.h"
#include "model/ProgramConstants.h"
#include "model/RunFlags.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "platform/gui/Drawing.h"
#include "platform/gui/ImageCursor.h"
#include "platform/gui/Mouse.h"
#include "platform/gui/WindowPicture.h"
#include "platform/gui/Windows.h"

BoardRect gBoardClipRect;
// Borrowed from gWindowSurface and replaced whenever makeSurface runs, so a copy must not be kept
// across a resize. It is null before the window is made and after a reset.
platform::Offscreen* gBoardWindowPort = nullptr;
Flag gDrawerBuilt = kFalse;

namespace {

using namespace boardwindow;

OffscreenPtr gWindowSurface;

constexpr std::uint32_t kBandColour = 0xFFE6E6E6;

int menuBarHeight()
{
    // The menu bar is taken as the gap between the top of the screen and the top of its usable
    // area, 0 where there is none.
    return std::max(0, platform::mainScreenAvailableRect().top() - platform::mainScreenRect().top());
}

// A new surface for the window's content, the band under the board painted like a dialog.
void makeSurface()
{
    OffscreenPtr surface = platform::newOffscreen(platform::makeRect(0, 0, gBoardWidth, gBoardHeight + _bandHeight));
    if (surface)
        platform::fillOffscreenRect(surface.get(), platform::makeRect(0, 0, gBoardWidth, gBoardHeight + _bandHeight),
                                    kBandColour);
    // The old surface is freed here, so the port has to be renewed at once. The picture function
    // reads the port when called and therefore follows later changes.
    gWindowSurface = std::move(surface);
    gBoardWindowPort = gWindowSurface.get();
    platform::setWindowPicture(_boardWindow, [] { return static_cast<const platform::Offscreen*>(gBoardWindowPort); });
    platform::invalidateWindowRect(_boardWindow);
}

void setClipRect() { gBoardClipRect = boardRect(0, 0, gBoardWidth, gBoardHeight + _bandHeight); }

} // namespace

bool rectHolds(const BoardRect& r, platform::Point16 p)
{
    // Right and bottom edges are outside, so of two rectangles sharing the edge x = 30 only the
    // right one holds a point there.
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

BoardRect unionRect(const BoardRect& a, const BoardRect& b)
{
    // An empty rectangle is left out; otherwise a cleared one at 0,0 would stretch the union to
    // the corner of the board.
    if (a.right <= a.left || a.bottom <= a.top) return b;
    if (b.right <= b.left || b.bottom <= b.top) return a;
    return boardRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                     std::max(a.bottom, b.bottom));
}

BoardRect rectAt(const BoardRect& bounds, int left, int top)
{
    return boardRect(left, top, left + rectWidth(bounds), top + rectHeight(bounds));
}

platform::Point16 boardMouse()
{
    if (!platform::windowExists(_boardWindow)) return {};
    QPoint p = platform::mouseLocation(_boardWindow);
    return {static_cast<std::int16_t>(p.x()), static_cast<std::int16_t>(p.y())};
}

bool isBoardWindowPort(const platform::Offscreen* port) { return port && port == gBoardWindowPort; }

void eraseBoardBand(const BoardRect& strip)
{
    if (!gBoardWindowPort) return;
    platform::fillOffscreenRect(gBoardWindowPort, toRect16(strip), kBandColour);
    invalidateBoardWindow(strip);
}

void flushBoardWindow(const BoardRect& changed)
{
    if (!gBoardWindowPort || !platform::windowExists(_boardWindow)) return;
    const platform::Rect16 r = toRect16(changed);
    platform::flushWindowRect(_boardWindow, r.empty() ? QRect() : QRect(r.left, r.top, r.width(), r.height()));
}

void invalidateBoardWindow(const BoardRect& changed)
{
    if (!gBoardWindowPort || !platform::windowExists(_boardWindow)) return;
    const platform::Rect16 r = toRect16(changed);
    platform::invalidateWindowRect(_boardWindow, r.empty() ? QRect() : QRect(r.left, r.top, r.width(), r.height()));
}

platform::Point16 boardWindowPlace(platform::Rect16 screen, int boardWidth, int boardHeight, platform::Point16 saved,
                                   int menuBarHeight)
{
    // 0,0 stands for "no place saved", so a window saved exactly in that corner is placed anew.
    if (saved.x != 0 || saved.y != 0) return saved;
    // Centred across the screen: a board 1000 wide on a screen 1440 wide gets left 220.
    int left = screen.left + (screen.width() - boardWidth) / 2;
    int top = screen.top + (screen.height() - boardHeight + _bandHeight) / 2;
    if (screen.width() == _specialDisplayWidth) top = screen.top + 2 * menuBarHeight;
    return {static_cast<std::int16_t>(left), static_cast<std::int16_t>(top)};
}

platform::Point16 resizedBoardWindowPlace(platform::Rect16 oldContent, int boardWidth, int boardHeight,
                                          int menuBarHeight, bool& grows)
{
    // The content rectangle leaves out the title bar, so its height is added to work with the
    // whole frame.
    const int frameTop = oldContent.top - _frameTop;
    const int frameHeight = oldContent.height() + _frameTop;
    const int cx = oldContent.left + oldContent.width() / 2;
    const int cy = frameTop + frameHeight / 2;
    int left = cx - boardWidth / 2;
    // An equal height counts as growing.
    grows = !(oldContent.height() > boardHeight);
    // A growing window keeps its bottom edge and extends upwards: content from 100 to 600, a new
    // board 560 high and a band of, say, 20 give top 20. A shrinking one is centred on the old
    // frame.
    int top = grows ? frameTop + frameHeight - boardHeight - _bandHeight : cy - boardHeight / 2;
    // The limits come last and win over the rules above, so the title bar stays below the menu bar
    // even if the bottom edge then moves down.
    left = std::max(left, _minimumLeft);
    top = std::max(top, menuBarHeight + _frameTop);
    return {static_cast<std::int16_t>(left), static_cast<std::int16_t>(top)};
}

void createBoardWindow()
{
    const QRect screen = platform::mainScreenRect();
    const platform::Point16 place = boardWindowPlace(
        platform::makeRect(screen.left(), screen.top(), screen.left() + screen.width(), screen.top() + screen.height()),
        gBoardWidth, gBoardHeight, {gSavedWindowRect.left, gSavedWindowRect.top}, menuBarHeight());
    const int left = place.x, top = place.y;
    // This is a notice and nothing more; the window is made all the same. A width of 0 means the
    // screen size is not known, and no notice is given.
    if (screen.width() > 0 && screen.width() < gBoardWidth) {
        std::string text = "This board is larger than your display. You can either increase the resolution of your "
                           "monitor or try a smaller board\r\r";
        text += gOtherBoardsUrl.str();
        text += "\r\rUse the Help menu for how to use other boards";
        if (boardhooks::hooks().largeMessageNotice)
            boardhooks::hooks().largeMessageNotice(_noticeWidth, _noticeHeight, text);
        else
            showInformationMessage(text);
    }
    setClipRect();
    if (!platform::windowExists(_boardWindow))
        platform::createWindow(_boardWindow, platform::WindowClass::document, "",
                               QSize(gBoardWidth, gBoardHeight + _bandHeight),
                               platform::WindowPlacement::at(QPoint(left, top)));
    // Comes after the window exists, because the surface is attached to it as its picture.
    makeSurface();
    services::setActiveDialog(_boardWindow);
    gDrawerBuilt = kTrue;
    buildDrawer();
}

void resizeBoardWindow()
{
    if (!platform::windowExists(_boardWindow)) {
        createBoardWindow();
        return;
    }
    const QRect content = platform::windowContentRect(_boardWindow);
    bool grows = false;
    const platform::Point16 place = resizedBoardWindowPlace(
        platform::makeRect(content.left(), content.top(), content.left() + content.width(),
                           content.top() + content.height()),
        gBoardWidth, gBoardHeight, menuBarHeight(), grows);
    const int newLeft = place.x, newTop = place.y;
    setClipRect();
    if (grows) boardhooks::call(boardhooks::hooks().relayoutBoardControls);
    // One step, no slide: each move a program asks for is the window manager's to place or refuse
    // (Wayland refuses them), so the frames of a slide would only add moves that may land elsewhere.
    platform::resizeWindowContent(_boardWindow, QSize(gBoardWidth, gBoardHeight + _bandHeight));
    platform::moveWindowContent(_boardWindow, QPoint(newLeft, newTop));
    // The new surface is filled with the band colour throughout, so the board has to be drawn
    // again after a resize.
    makeSurface();
    layoutDrawer();
}

void updateBoardCursor()
{
    if (platform::frontWindow() != _boardWindow) {
        platform::setArrowCursor();
        return;
    }
    const platform::Point16 mouse = boardMouse();
    if (!rectHolds(gBoardImageRect, mouse) || !boardhooks::ask(boardhooks::hooks().appActive, true)) {
        platform::setArrowCursor();
        return;
    }
    if (isSet(gGame.diceShowing)) {
        platform::setImageCursor("openHandCursor");
        const int side = gGame.sideToMove == 1 ? 1 : 0;
        // Here the cursor update also draws: with empty hands it shows the possible moves of the
        // place under the mouse, for a player of direction 0 and not while listening.
        if (gPlayers[side].direction == 0 && gMenInHand == 0) {
            const int place = hitTestBoard(mouse);
            if (!boardhooks::ask(boardhooks::hooks().listening)) showPossibleMovesFrom(gBoardWindowPort, place);
        }
        return;
    }
    // From here on the dice have not been rolled. The pointing cursors belong to a part of the
    // board and are not used during setup.
    if (isSet(gBoardSetupMode) || !rectHolds(gPointCursorArea, mouse)) {
        platform::setImageCursor("openHandCursor");
        return;
    }
    const char* cursor = "openHandCursor";
    if (gMoving.playDirection == 0) {
        if (rectHolds(gPointCursorZones[0], mouse)) cursor = "DPointCursor";
        else if (rectHolds(gPointCursorZones[2], mouse)) cursor = "LPointCursor";
        else if (rectHolds(gPointCursorZones[3], mouse)) cursor = "RPointCursor";
    } else if (gMoving.playDirection == 1) {
        // The other direction of play mirrors the board: zone 1 takes the part of zone 0, and
        // zones 2 and 3 exchange their cursors.
        if (rectHolds(gPointCursorZones[1], mouse)) cursor = "DPointCursor";
        else if (rectHolds(gPointCursorZones[2], mouse)) cursor = "RPointCursor";
        else if (rectHolds(gPointCursorZones[3], mouse)) cursor = "LPointCursor";
    }
    platform::setImageCursor(cursor);
}

void resetBoardWindowRecords()
{
    // The picture is detached before the surface is freed, since its function would otherwise hand
    // the window a pointer to freed memory.
    if (platform::windowExists(_boardWindow)) platform::setWindowPicture(_boardWindow, nullptr);
    gWindowSurface.reset();
    gBoardWindowPort = nullptr;
    gBoardClipRect = {};
    gDrawerBuilt = kFalse;
}
