// The board window: created for the first board, fitted to every later one, its drawing surface and clip
// rectangle, and the cursor over it.
#pragma once

#include <cstdint>

#include "board/BoardImageSet.h"

namespace boardwindow {
inline constexpr int _boardWindow = 1;
inline constexpr int _drawerWindow = 6;
inline constexpr int _bandHeight = 39;           // the buttons and the status line under the picture
inline constexpr int _specialDisplayWidth = 1024;
inline constexpr int _noticeWidth = 350;
inline constexpr int _noticeHeight = 230;
inline constexpr int _minimumLeft = 5;
inline constexpr int _frameTop = 27;             // title bar above the content
inline constexpr int _frameSide = 5;
} // namespace boardwindow

// The whole content of the board window, top 0, left 0, bottom board height + 39, right board width.
extern BoardRect gBoardClipRect;
// The board window's drawing surface (null while there is no board window).
extern platform::Offscreen* gBoardWindowPort;
// 255 once the score drawer has been built.
extern Flag gDrawerBuilt;

// Where the content's top-left goes: the saved place, or centred on the display (at twice the menu-bar
// height from the top on a display exactly 1024 wide).
platform::Point16 boardWindowPlace(platform::Rect16 screen, int boardWidth, int boardHeight,
                                   platform::Point16 saved, int menuBarHeight);
// The content's new top-left for a new board: centred on the old centre, or keeping the bottom edge when
// the window grows; never left of 5 or above the menu bar + 27. `grows` tells which.
platform::Point16 resizedBoardWindowPlace(platform::Rect16 oldContent, int boardWidth, int boardHeight,
                                          int menuBarHeight, bool& grows);

void createBoardWindow();
void resizeBoardWindow();
void updateBoardCursor();

// Puts the changed rectangle of the window surface on the screen now (the whole window for none).
void flushBoardWindow(const BoardRect& changed = {});
// Asks for the rectangle to be repainted at the next turn of the loop.
void invalidateBoardWindow(const BoardRect& changed = {});
bool isBoardWindowPort(const platform::Offscreen* port);
// Paints the rectangle of the band under the board in the band's own colour.
void eraseBoardBand(const BoardRect& strip);

// Whether the rectangle holds the point (right and bottom edges outside).
bool rectHolds(const BoardRect& r, platform::Point16 p);
BoardRect unionRect(const BoardRect& a, const BoardRect& b);
BoardRect rectAt(const BoardRect& bounds, int left, int top);
// The mouse in board-window coordinates.
platform::Point16 boardMouse();

void resetBoardWindowRecords();
