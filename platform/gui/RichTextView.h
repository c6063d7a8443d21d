// A read-only view of rich text (the help pages) filling a window's content, with the selection, the
// clipboard and printing the help window needs. The pages are the program's own HTML files.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Puts a rich-text view over the whole content of the window (replacing one it had); false when the
// window is missing.
bool createRichTextView(int window);
bool hasRichTextView(int window);
void setRichTextHtml(int window, std::string_view html);
void setRichTextMargins(int window, int left, int top, int right, int bottom);
std::string richTextPlainText(int window);
// Selects the whole text, or sets the selection to [start, end) in characters.
void selectAllRichText(int window);
void setRichTextSelection(int window, int start, int end);
std::string richTextSelectedText(int window);
// Copies the selection to the clipboard.
void copyRichTextSelection(int window);
// The clipboard's text.
std::string clipboardText();
// Prints the HTML (page set-up and print dialog of Printing.h); false when cancelled or failed.
bool printRichText(std::string_view html, std::string_view documentName);

} // namespace platform
