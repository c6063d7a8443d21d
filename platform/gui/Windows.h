// Windows addressed by small numbers (1 the board, 3 help, 6 the drawer, 222 and up dialogs, 500 the
// information window), with our own front-to-back stack: X11 and Wayland report no reliable z-order.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/Layout.h"

class QPainter;
class QWidget;

namespace platform {

namespace windownum {
constexpr int board = 1;
constexpr int help = 3;
constexpr int mainSplash = 4;
constexpr int boardSplash = 5;
constexpr int drawer = 6;
constexpr int speechFeedback = 7;
constexpr int buttonHelp = 8;
constexpr int backdrop = 9;
constexpr int firstDialog = 222;
constexpr int information = 500;
} // namespace windownum

// document: an ordinary window; movableModal: blocks the other windows while the main loop runs on;
// applicationModal: run by runModalDialog with its own loop; floating: a tool window that never counts
// as front; borderless: no frame (splashes, the full-screen backdrop); panel: a strip inside the board
// window under its content, which makes the board window taller while shown and moves with it (the
// score drawer); it never counts as front and needs the board window to exist. overBoard: a frameless strip
// that stays over the board window (the spoken-command feedback), never takes the focus, never counts as front.
enum class WindowClass { document, movableModal, applicationModal, floating, borderless, panel, overBoard };

struct WindowPlacement {
    enum class Kind { centredOnScreen, atScreenPoint, relativeToBoard };
    Kind kind = Kind::centredOnScreen;
    QPoint point;  // the content's top-left on the screen, or its offset from the board's content

    static WindowPlacement centred() { return {}; }
    static WindowPlacement at(QPoint screenPoint) { return {Kind::atScreenPoint, screenPoint}; }
    static WindowPlacement fromBoard(QPoint offset) { return {Kind::relativeToBoard, offset}; }
};

// Mouse buttons as the program counts them: 1 primary, 2 secondary (right), 3 middle.
struct MouseInfo {
    QPoint where;             // in the window's content coordinates
    int button = 1;
    std::uint32_t modifiers = 0;  // the modifier bits of Keys.h
    int clickCount = 1;
};

// What a window tells the program. Unset entries do nothing. The close box never closes a window by
// itself: the handler decides (a window without one stays open).
struct WindowHandlers {
    std::function<void()> closeBox;
    std::function<void()> activated;
    std::function<void()> deactivated;
    std::function<void(QPainter& painter, const QRect& dirty)> paint;
    std::function<void(const MouseInfo&)> mouseDown;
    std::function<void(const MouseInfo&)> mouseUp;
    std::function<void(const MouseInfo&)> mouseMoved;
    std::function<void()> mouseEntered;
    std::function<void()> mouseExited;
    // The window moved or changed size on the screen, by the program, the user or the window manager.
    std::function<void()> frameChanged;
};

// Creates the window hidden. False when the number is taken or not positive.
bool createWindow(int number, WindowClass kind, std::string_view title, QSize contentSize,
                  WindowPlacement placement = {});
// For tests: the windows this refuses to create, as a system short of resources would (empty: none).
// Closing every window ends it.
void setWindowCreationRefusal(std::function<bool(int number)> refuse);
// Destroys the window and its controls; the stack and the current output window forget it.
void closeWindow(int number);
void closeAllWindows();
bool windowExists(int number);
WindowClass windowClass(int number);

void showWindow(int number);
// Shows the window and waits, a second at most, until it is drawn on the screen: for a window whose work
// keeps the event loop busy from the start, which would leave it blank until the first pause.
void showWindowDrawn(int number);
void hideWindow(int number);
bool isWindowVisible(int number);
// Shows the window over the whole main screen (the full-screen backdrop and board).
void showWindowFullScreen(int number);
// The main screen's whole area and the part free of panels and docks.
QRect mainScreenRect();
QRect mainScreenAvailableRect();
// Shows, raises and activates the window and makes it the current output window.
void selectWindow(int number);
// The window that drawing and status output go to; changing it raises nothing.
void setCurrentOutputWindow(int number);
int currentOutputWindow();

// The frontmost visible window of the program: its number, or 0 when it has none (a file panel) or no
// window is shown. The drawer, the speech feedback window and floating windows never count.
int frontWindow();
// Every window the program made, shown or not, by number.
std::vector<int> windowNumbers();
// Visible windows, front first (0 for an unnumbered one), the ones that never count left out.
std::vector<int> windowStack();

void setWindowTitle(int number, std::string_view title);
std::string windowTitle(int number);
// The content area on the screen.
QRect windowContentRect(int number);
Box windowContentBox(int number);
// The whole window on the screen: its content, menu bar and what the window manager draws around it (as
// an earlier window of ours was given, until this one is framed).
QRect windowFrameRect(int number);
// The content area at the place the user left: where the program moved the window only to keep it on
// the screen (a saved place off it, or grown past its edge), at the place asked for; once the user has
// moved the window, where it stands.
QRect windowContentRectToKeep(int number);
// Moves the window so that its content's top-left is there, unless that takes its frame out of the free
// area of the screen it is on (the main screen when on none): then just far enough in, its title bar
// first. createWindow places the same way.
void moveWindowContent(int number, QPoint screenTopLeft);
void resizeWindowContent(int number, QSize size);

// The program as a whole becoming active (true) or giving way to another program (false).
void setApplicationActivationHandler(std::function<void(bool active)> handler);

WindowHandlers& windowHandlers(int number);  // the window must exist
QWidget* windowContent(int number);           // where controls and drawing go; null when missing
QWidget* windowFrame(int number);             // the top-level widget
// The whole window's opacity, 0 (clear) to 1; a missing window is left alone.
void setWindowOpacity(int number, double opacity);
// The number of the window that holds the widget, 0 when none does.
int windowNumberOf(const QWidget* widget);

} // namespace platform
