// Between the platform's own window, menu and control code; not for the program.
#pragma once

class QWidget;

namespace platform {

// Puts a menu bar (or nothing) above the window's content.
void setWindowMenuBar(int number, QWidget* menuBar);

} // namespace platform
