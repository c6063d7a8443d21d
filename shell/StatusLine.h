// The status line of the board window and the information windows: the Information window, the long
// notice with one button, the long text with a Done button, and the application-modal loop they and a
// few dialogs share.
#pragma once

#include <cstdint>
#include <string_view>

// The status field of the board window.
namespace statusline {
inline constexpr int _statusLineField = 15;
inline constexpr std::int16_t _fontStyleFlags = 69;   // font, size and justification given
inline constexpr const char* _largeTextBoard = "Lumo's gold board";
} // namespace statusline

// The style applied to the status field, in the layout of a control font style record.
struct ControlFontStyleRec {
    std::int16_t flags = 0;
    std::int16_t font = 0;
    std::int16_t size = 0;
    std::int16_t style = 0;
    std::int16_t mode = 0;
    std::int16_t just = 0;
    std::uint32_t foreColor = 0;
    std::uint32_t backColor = 0;
};
extern ControlFontStyleRec gStatusFontStyle;

// Shows the text (already cut and kept in gStatusText) in field 15 of the current output window; spoken
// when speech is on and `speak` asks for it, else marked by the alert sound when sounds and the beep are
// on, start-up is over and the text is not empty.
void showStatusLine(std::string_view text, bool speak);
// The status text size from the board's width (halves up), 3 points more on the large-text board.
int statusTextSizeFor(int boardWidth, std::string_view boardName);
void setStatusTextSize();

// Shows the text in the Information window and returns when it is closed (the showInformationMessage
// of model/Services.h comes here).
void informationModal(std::string_view text);

// Runs the current output window as an application-modal window: true when ended by OK, Return, Enter or
// the second die button, false when cancelled.
bool runModalDialog();

// A long text with one button in window 253; returns when it is closed.
void largeMessageNotice(int width, int height, std::string_view text);
// A titled text with a Done button in window 259; returns at once, the window stays as the active dialog.
void largeMessageDone(std::string_view title, std::string_view text);

void resetStatusLineRecords();
