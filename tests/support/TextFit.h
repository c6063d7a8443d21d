// Whether what a window shows fits in it. Every static text, button, check box, radio button, group-box
// title, tab and pop-up of the window is measured in the font it is drawn in against the room its
// control gives the text; every control must lie inside its window and inside the control that holds
// it. A static text is one line unless its control is tall enough for several; a line break in its text
// ("\r" or "\n") starts a new line whichever way the label shows it.
#pragma once

#include <string>
#include <vector>

class QWidget;

namespace textfit {

struct Problem {
    int window = 0;
    int control = 0;
    std::string text;
    std::string what;   // what does not fit, with the sizes
};

// The problems of one window as it stands now (hidden panes included; controls hidden themselves not).
std::vector<Problem> checkWindow(int window);
// The controls of one window that show the same title as another of its buttons, check boxes, radio
// buttons, group boxes or tabs: two things a person tells apart by their words.
std::vector<Problem> repeatedTitles(int window);
// One line per problem, for a test's failure message.
std::string describe(const std::vector<Problem>& problems);
// The lines of text a control shows as it is drawn now: the bands of rows that hold dark ink.
int drawnLines(QWidget* widget);
// How far each of those lines reaches from the control's left edge, in pixels, top line first.
std::vector<int> drawnLineWidths(QWidget* widget);

} // namespace textfit
