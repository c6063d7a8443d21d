// Controls addressed by (window, id), ids unique within a window. Every text is plain text (never rich
// text) in UTF-8. Rectangles are always in the window's content coordinates, embedded controls included.
#pragma once

#include <QRect>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/Layout.h"

class QWidget;

namespace platform {

enum class ControlKind {
    pushButton, bevelButton, staticText, editField, checkBox, radioGroup, radioButton, popup,
    tabControl, userPane, groupBox, slider, separator
};

enum class Justification { left, centre, right };

// A text colour in 16-bit channels, as the program's colour records hold them.
struct TextColour {
    std::uint16_t red = 0;
    std::uint16_t green = 0;
    std::uint16_t blue = 0;
};

// Font numbers of the original fonts, mapped to installed families by Drawing.h (0 the system font).
// Without a colour the text takes the desktop's.
// Callers name only the leading members they change, so the defaults live in the constructor.
struct TextStyle {
    constexpr TextStyle(int font = 0, int size = 12, bool bold = false,
                        Justification justification = Justification::left,
                        std::optional<TextColour> colour = std::nullopt)
        : font(font), size(size), bold(bold), justification(justification), colour(colour)
    {
    }
    // The same style for a one-line text that may not fit its box, such as a player's name: it ends in an
    // ellipsis there, where a centred text would lose both its ends.
    constexpr TextStyle elided() const
    {
        TextStyle style = *this;
        style.elideEnd = true;
        return style;
    }
    int font;
    int size;
    bool bold;
    Justification justification;
    std::optional<TextColour> colour;
    bool elideEnd = false;
};

// Each creator returns false when the window is missing, the id is taken in it, or the embedding
// control (0 for none) is missing. Controls are created visible and enabled.
bool createPushButton(int window, int id, QRect rect, std::string_view title, int embedIn = 0);
bool createBevelButton(int window, int id, QRect rect, std::string_view title, int embedIn = 0);
bool createStaticText(int window, int id, QRect rect, std::string_view text, TextStyle style = {},
                      int embedIn = 0);
bool createEditField(int window, int id, QRect rect, std::string_view text, bool multiLine = false,
                     TextStyle style = {}, int embedIn = 0);
// Values 0 unchecked, 1 checked, 2 mixed.
bool createCheckBox(int window, int id, QRect rect, std::string_view title, int value = 0, int embedIn = 0);
// A radio group's value is the 1-based position of its checked button in the order they were added.
bool createRadioGroup(int window, int id, QRect rect, int embedIn = 0);
bool addRadioButton(int window, int groupId, int id, QRect rect, std::string_view title);
// A pop-up shows the items of a menu (separators count as items); its value is the item number.
bool createPopup(int window, int id, QRect rect, int menu, int value = 1, int embedIn = 0);
bool createTabControl(int window, int id, QRect rect, const std::vector<std::string>& titles, int value = 1,
                      int embedIn = 0);
// A user pane holds other controls and is shown or hidden as a whole.
bool createUserPane(int window, int id, QRect rect, int embedIn = 0);
bool createGroupBox(int window, int id, QRect rect, std::string_view title, int embedIn = 0);
bool createSlider(int window, int id, QRect rect, int minimum, int maximum, int value, int embedIn = 0);
// Horizontal when the rectangle is wider than tall.
bool createSeparator(int window, int id, QRect rect, int embedIn = 0);

bool controlExists(int window, int id);
ControlKind controlKind(int window, int id);
void removeControl(int window, int id);

// An inactive check box reads 0. A push button reads 1 while it is shown pressed.
int getControlValue(int window, int id);
void setControlValue(int window, int id, int value);
void setControlRange(int window, int id, int minimum, int maximum);
// Edit fields and static texts.
std::string getControlText(int window, int id);
void setControlText(int window, int id, std::string_view text);
// Buttons, boxes, radio buttons, group boxes.
std::string getControlTitle(int window, int id);
void setControlTitle(int window, int id, std::string_view title);
void setControlStyle(int window, int id, TextStyle style);
// An edit field the user can read and select but not change (the status line).
void setEditFieldReadOnly(int window, int id, bool readOnly);
// Refills a pop-up from its menu (after the menu changed).
void setControlMenu(int window, int id, int menu);

void enableControl(int window, int id);
void disableControl(int window, int id);
bool isControlEnabled(int window, int id);
void showControl(int window, int id);
void hideControl(int window, int id);
// Whether the control itself is set to show (a hidden pane hides its contents without changing them).
bool isControlShown(int window, int id);
void focusControl(int window, int id);
QRect controlRect(int window, int id);
void moveControl(int window, int id, QRect rect);

// The default button only decides which button Return flashes; nothing activates by itself.
void setDefaultButton(int window, int id);
int defaultButton(int window);
// Value 1, a synchronous redraw, 100 ms, value 0.
void flashControl(int window, int id);

// A hit on a control that has no handler of its own goes to the application as (front window, id).
using ControlHitHandler = std::function<void(int frontWindow, int id)>;
void setApplicationControlHitHandler(ControlHitHandler handler);
void setControlHandler(int window, int id, std::function<void()> handler);
// Routes every hit of one window elsewhere (the application-modal loop); empty to end it.
void setWindowHitInterceptor(int window, std::function<bool(int id)> interceptor);

QWidget* controlWidget(int window, int id);
void resetControlRecords();

} // namespace platform
