// The help window (one help page of the current language under its title, printable) and the
// button-help window (whose pieces are whose, a piece-speed slider and a few shortcuts).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/Flags.h"
#include "platform/core/BoundedArray.h"
#include "platform/core/ShortString.h"

namespace help {
inline constexpr int _helpWindow = 3;
inline constexpr int _buttonHelpWindow = 8;
inline constexpr int _fileNotFound = -43;
inline constexpr int _lastTopic = 11;
inline constexpr int _lastTitledLanguage = 6;
} // namespace help

// [topic 0..12][language 0..7]; topics 1 to 11 of languages 1 to 6 are read.
extern platform::BoundedArray<platform::BoundedArray<platform::Str63, 0, 7>, 0, 12> gHelpTitles;
extern Flag gHelpWindowOpen;
// The window that shows the open help page (0 when none), and the page as loaded, which printing prints.
extern int gHelpTextView;
extern std::string gHelpPrintText;

// Reads "Help Titles.txt"; false, with every title kept, when there is none or it cannot be read.
bool loadHelpTitles();
// The page's file name: the language's English name, a blank, the English text of the Help menu item
// (for item 9 the first support entry) and ".html", cut to 63 characters: the name of the file shown.
std::string helpPageFileName(int item);
// The English page of the same name: everything before the first blank replaced by "English".
std::string englishHelpPageName(std::string_view fileName);
// The resource that holds a page: the help folder's file of that name.
std::string helpPagePath(std::string_view fileName);
void showHelpTopic(int topic, int item);
// Returns the window number of the text view, 0 when the window cannot be built.
int openHelpWindow(int window, const std::string& fileName, std::string_view windowName);
int loadHelpTextFile(int textView, const std::string& fileName);
void setHelpTextMargins(int textView, int left, int top, int right, int bottom);
void installHelpWindowHandler();
// The help window's events: 1 close, 2 closed, 3 a command (with its code), 4 activated. Returns
// 0 when handled, -9874 when the standard handling should see it too.
int handleHelpWindowEvent(int event, std::uint32_t command);
// A command of the help window's menu bar.
void handleHelpMenuCommand(int menu, int item, std::uint32_t command);
void printHelpText();
void closeHelpWindow();
std::string buildDirectionSentence();
void displayButtonHelp();

void resetHelpRecords();
