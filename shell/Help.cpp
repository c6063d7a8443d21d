/*
 * Opens one help page in a rich text window, prints it, and builds the separate button-help
 * window. showHelpTopic derives the page's file name, openHelpWindow builds the window and loads
 * the page or its English counterpart, and installHelpWindowHandler then ties the close box and
 * activation to handleHelpWindowEvent. Commands from the page's menu bar that print or close meet
 * in that same function. The open flag, the view number and the page's HTML are shared:
 * closeHelpWindow clears the first two, while the HTML stays until another page is opened.
 */
#include "shell/Help.h"

#include <algorithm>

#include "model/GameRecord.h"
#include "model/MessageTable.h"
#include "model/ProgramConstants.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "platform/core/Folders.h"
#include "platform/core/Log.h"
#include "platform/core/PrivateEvents.h"
#include "platform/core/TextFile.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Drawing.h"
#include "platform/gui/Menus.h"
#include "platform/gui/Printing.h"
#include "platform/gui/RichTextView.h"
#include "platform/gui/Windows.h"
#include "shell/MenuBar.h"
#include "shell/MenuCommands.h"
#include "shell/MenuState.h"
#include "shell/ShellRecords.h"

platform::BoundedArray<platform::BoundedArray<platform::Str63, 0, 7>, 0, 12> gHelpTitles;
Flag gHelpWindowOpen = kFalse;
int gHelpTextView = 0;
std::string gHelpPrintText;

namespace {

constexpr const char* kTitlesFile = "Help Titles.txt";
constexpr std::size_t kTitleLineLimit = 255;
constexpr std::size_t kNameLimit = 63;
constexpr std::uint32_t kPrint = platform::fourCharCode("prnt");
constexpr std::uint32_t kPageSetup = platform::fourCharCode("page");
constexpr int kEventClose = 1;
constexpr int kEventClosed = 2;
constexpr int kEventCommand = 3;
constexpr int kEventActivated = 4;
constexpr int kHandled = 0;
constexpr int kNotHandled = -9874;
constexpr int kHelpFileMenu = 40;
constexpr int kHelpEditMenu = 41;
constexpr int kQuitProgram = 103;
constexpr int kHelpWidth = 620;
constexpr int kHelpHeight = 560;
constexpr int kButtonHelpWidth = 520;
constexpr int kButtonHelpHeight = 330;
constexpr int kPieceSpeedSlider = 8;
constexpr int kDirectionText = 100;
constexpr int kTranslationText = 300;
constexpr int kProductText = 301;
constexpr platform::TextColour kProductColour{45000, 0, 7000};
// Set while the help window carries its handlers. closeHelpWindow clears it so that the next help
// window gets handlers of its own.
bool gHandlerInstalled = false;

std::string helpFolder()
{
    return platform::joinPath(platform::resourcesFolder(), "help");
}

std::string cut(std::string text, std::size_t limit)
{
    // The length comes from utf8CutLength, not from the bare limit, so that a character of several
    // bytes is not split at the cut.
    platform::Str255 s(text);
    return std::string(s.view().substr(0, platform::utf8CutLength(s.view(), limit)));
}

// The button-help window's labels come from the help folder, per language, as "id=text" lines.
std::string buttonHelpLabel(int id, std::string_view english)
{
    static const char* const kLabelFile = " Button Help.txt";
    // The current language's file is tried first, then the English one. A file that is missing,
    // unreadable or lacks the id passes the search on, and the built-in English text is the last
    // resort.
    for (int language : {int(gLanguage), int(messages::_englishLanguage)}) {
        // The range test also keeps the index into gLanguages within 1 to 8.
        if (language < 1 || language > 8) continue;
        std::string path = platform::joinPath(helpFolder(), gLanguages[language].name.str() + kLabelFile);
        std::string contents;
        if (!platform::readWholeFile(path, contents, 16 * 1024).ok) continue;
        // The equals sign belongs to the key, so id 1 looks for "1=" and does not match a line
        // that starts with "11=". A line "200=Speed" gives "Speed", and a line with nothing after
        // the sign gives an empty label without trying the next file.
        std::string key = std::to_string(id) + "=";
        for (const auto& line : platform::splitLines(contents, 255))
            if (line.rfind(key, 0) == 0) return line.substr(key.size());
    }
    return std::string(english);
}

} // namespace

bool loadHelpTitles()
{
    std::string contents;
    std::string path = platform::joinPath(platform::resourcesFolder(), kTitlesFile);
    if (!platform::fileExists(path)) return false;
    if (const platform::FileResult read = platform::readWholeFile(path, contents, 64 * 1024); !read) {
        platform::devLog("help titles not read: " + read.message);
        return false;
    }
    std::vector<std::string> lines = platform::splitLines(contents, kTitleLineLimit);
    // The lines run language by language, eleven topics to each, so a title stands at index
    // (language - 1) * 11 + topic - 1. Topic 3 of language 2 is at index 13, the fourteenth line.
    // When the file is short, the titles beyond its end become empty.
    std::size_t next = 0;
    for (int language = 1; language <= help::_lastTitledLanguage; ++language)
        for (int topic = 1; topic <= help::_lastTopic; ++topic, ++next)
            gHelpTitles[topic][language] = next < lines.size() ? std::string_view(lines[next]) : std::string_view("");
    return true;
}

std::string helpPageFileName(int item)
{
    std::string name;
    // A language number outside the menu adds nothing, and the name then starts with the blank.
    if (gLanguage >= 1 && gLanguage <= platform::countMenuItems(gEnglishLanguageMenu))
        name = platform::menuItemText(gEnglishLanguageMenu, gLanguage);
    name += " ";
    // Item 9 is tested before the range, so it takes the support entry even if the Help menu has
    // nine items or more. Another item outside the menu adds no text.
    if (item == 9) name += platform::menuItemText(gEnglishSupportMenu, 1);
    else if (item >= 1 && item <= platform::countMenuItems(gEnglishHelpMenu))
        name += platform::menuItemText(gEnglishHelpMenu, item);
    name += ".html";
    return cut(name, kNameLimit);
}

std::string englishHelpPageName(std::string_view fileName)
{
    // "French Rules.html" becomes "English Rules.html". A name without a blank is kept whole
    // behind the new word, so "Rules.html" gives the same result.
    std::size_t blank = fileName.find(' ');
    std::string rest = blank == std::string_view::npos ? std::string(fileName) : std::string(fileName.substr(blank + 1));
    return "English " + rest;
}

std::string helpPagePath(std::string_view fileName)
{
    return platform::joinPath(helpFolder(), std::string(fileName));
}

void showHelpTopic(int topic, int item)
{
    // Nothing happens while a man is in hand or a page is already open, so one page is shown at a
    // time.
    if (gMenInHand > 0 || gHelpWindowOpen != kFalse) return;
    std::string fileName = helpPageFileName(item);
    showStatusMessage(fileName, false);
    // The front window has to be noted before the help window opens, since the help window then
    // comes to the front itself.
    gPreviousDialog = static_cast<std::int16_t>(platform::frontWindow());
    gActiveDialog = help::_helpWindow;
    gHelpWindowOpen = kTrue;
    gHelpTextView = openHelpWindow(help::_helpWindow, fileName, "Window");
    if (gHelpTextView == 0) {
        // Without a window there is nothing to close later: the help is not open after all.
        gHelpWindowOpen = kFalse;
        // If no window was in front before, the board becomes the active one.
        gActiveDialog = static_cast<std::int16_t>(gPreviousDialog > 0 ? gPreviousDialog : platform::windownum::board);
        return;
    }
    // The test matches the bounds of gHelpTitles, topics 0 to 12 and languages 0 to 7. Outside
    // them the title is not set here.
    if (topic >= 0 && topic <= 12 && gLanguage >= 0 && gLanguage <= 7)
        platform::setWindowTitle(help::_helpWindow, gHelpTitles[topic][gLanguage].view());
    // This must follow the opening, because the handlers are not installed when the window does
    // not exist.
    installHelpWindowHandler();
}

int openHelpWindow(int window, const std::string& fileName, std::string_view)
{
    // A window still open under this number is closed first, so the page starts in a fresh one.
    platform::closeWindow(window);
    if (!platform::createWindow(window, platform::WindowClass::document, "", QSize(kHelpWidth, kHelpHeight)))
        return 0;
    if (!platform::createRichTextView(window)) {
        // The half-built window goes too, so that a result of 0 means no help window is left
        // behind.
        platform::closeWindow(window);
        return 0;
    }
    if (!gHelpMenuBar.empty()) {
        platform::attachMenuBar(gHelpMenuBar, window);
        // The page's bar is the program's bar while it is open, on the board beside it too: the game's
        // menus come back when the page closes, so nothing chosen there can leave the page unclosable.
        platform::attachMenuBar(gHelpMenuBar, platform::windownum::board);
    }
    // Cleared before loading, so that if neither page can be read, printing does not bring out the
    // page shown before.
    gHelpPrintText.clear();
    // The English page is the second choice. If that one fails as well, the window still opens
    // without a page, and the caller gets the window number as usual.
    if (loadHelpTextFile(window, fileName) == help::_fileNotFound)
        loadHelpTextFile(window, englishHelpPageName(fileName));
    // The page replaces the document, so its margin is set after it.
    setHelpTextMargins(window, 8, 0, 0, 0);
    platform::showWindow(window);
    platform::selectWindow(window);
    // The window's number doubles as the number of its text view, which is why showHelpTopic can
    // keep it in gHelpTextView.
    return window;
}

int loadHelpTextFile(int textView, const std::string& fileName)
{
    std::string path = helpPagePath(fileName);
    if (!platform::fileExists(path)) return help::_fileNotFound;
    std::string html;
    // A page that exists but cannot be read is reported like a missing one, so openHelpWindow
    // turns to the English page in both cases.
    if (!platform::readWholeFile(path, html, 1 << 20).ok) return help::_fileNotFound;
    platform::setRichTextHtml(textView, html);
    // The page as loaded is what File > Print prints, headings and lists included.
    gHelpPrintText = html;
    return 0;
}

void setHelpTextMargins(int textView, int left, int top, int right, int bottom)
{
    platform::setRichTextMargins(textView, left, top, right, bottom);
}

void installHelpWindowHandler()
{
    // The flag makes a second call harmless while the same window is open.
    if (gHandlerInstalled || !platform::windowExists(help::_helpWindow)) return;
    auto& handlers = platform::windowHandlers(help::_helpWindow);
    handlers.closeBox = [] { handleHelpWindowEvent(kEventClose, 0); };
    handlers.activated = [] { handleHelpWindowEvent(kEventActivated, 0); };
    gHandlerInstalled = true;
}

int handleHelpWindowEvent(int event, std::uint32_t command)
{
    switch (event) {
    case kEventCommand:
        if (command == kPrint) printHelpText();
        else if (command == kPageSetup) platform::runPageSetup();
        // Print and page setup also end here: a command is reported as not handled even after it
        // was carried out, so the standard handling still sees it.
        return kNotHandled;
    case kEventClose:
        // Close Help may come from the board's bar while the board is in front: the page is what closes.
        if (platform::windowExists(help::_helpWindow)) platform::selectWindow(help::_helpWindow);
        // When the menu actions supply a dialog handler, closing is left to it. closeHelpWindow is
        // called from here only when there is none.
        if (menuActions().handleCEDialogEvents) menuActions().handleCEDialogEvents(4, 0);
        else closeHelpWindow();
        return kHandled;
    case kEventClosed:
    case kEventActivated: return kHandled;
    default: return kNotHandled;
    }
}

void handleHelpMenuCommand(int menu, int item, std::uint32_t command)
{
    if (command == platform::fourCharCode("quit")) {
        postPrivateEvent(kQuitProgram);
        return;
    }
    // Items with a command code go by that code. Only items whose code is 0 are told apart by menu
    // and position below.
    if (command != 0) {
        handleHelpWindowEvent(kEventCommand, command);
        return;
    }
    std::string text = platform::menuItemText(menu, item);
    if (menu == kHelpFileMenu) {
        // Close and Quit sit after the print commands; separators carry no text.
        int count = platform::countMenuItems(menu);
        // The last item quits, and any other item that has text and is no separator closes the
        // page. In a menu of five items, item 5 quits and item 4 closes.
        if (item == count) postPrivateEvent(kQuitProgram);
        else if (!text.empty() && !platform::isMenuItemSeparator(menu, item)) handleHelpWindowEvent(kEventClose, 0);
    } else if (menu == kHelpEditMenu) {
        if (item == 1) platform::copyRichTextSelection(help::_helpWindow);
        else if (item == 2) platform::selectAllRichText(help::_helpWindow);
    }
}

void printHelpText()
{
    // Printed straight from the page: the clipboard and the reader's selection are left alone.
    if (gHelpTextView == 0) return;
    // The stored HTML is printed under the window's current title, which is the topic's title when
    // showHelpTopic found one.
    platform::printRichText(gHelpPrintText, platform::windowTitle(help::_helpWindow));
}

void closeHelpWindow()
{
    if (platform::windowExists(help::_helpWindow)) platform::selectWindow(help::_helpWindow);
    gHelpWindowOpen = kFalse;
    services::closeActiveDialog();
    // Closed by number here, whatever the service above did about the window.
    platform::closeWindow(help::_helpWindow);
    gHandlerInstalled = false;
    gHelpTextView = 0;
    // openHelpWindow may have put the help bar on the board window too, so the game's own menus
    // have to be brought back here.
    restoreMainMenuBar();
}

// Joins fixed phrases according to the piece colour and the playing direction. With both 0 the
// result is "Your pieces are the lighter pieces and you are moving clockwise. Your tray is on the
// bottom left and your dice are rolled on the right." The side of the dice does not depend on
// either setting.
std::string buildDirectionSentence()
{
    std::string s = "Your pieces are the ";
    s += gOptions.pieceColour == 0 ? "lighter" : "darker";
    s += " pieces and you are moving ";
    s += gMoving.playDirection == 0 ? "clockwise." : "counter-clockwise.";
    s += " ";
    s += "Your tray is on the bottom ";
    s += gMoving.playDirection == 0 ? "left" : "right";
    s += " and your dice are rolled on the right.";
    return s;
}

void displayButtonHelp()
{
    using help::_buttonHelpWindow;
    // The window opens only over the board, which is why the board can be recorded below as the
    // previous dialog without asking again.
    if (platform::frontWindow() != platform::windownum::board) return;
    platform::closeWindow(_buttonHelpWindow);
    if (!platform::createWindow(_buttonHelpWindow, platform::WindowClass::movableModal, "",
                                QSize(kButtonHelpWidth, kButtonHelpHeight)))
        return;
    // The id serves twice, as the control's number and as the key of its label in the language
    // files. The English text is used when no file has that key.
    struct Button {
        int id;
        const char* english;
        QRect rect;
    };
    const Button buttons[] = {
        {3, "Change Direction", QRect(20, 150, 150, 24)}, {4, "Swap Colours", QRect(185, 150, 150, 24)},
        {5, "Default Options", QRect(350, 150, 150, 24)}, {11, "Beginner Options", QRect(20, 182, 150, 24)},
        {6, "Preferences...", QRect(185, 182, 150, 24)},  {10, "How to Play", QRect(350, 182, 150, 24)},
        {7, "More Boards", QRect(20, 214, 150, 24)},      {9, "Contact Us", QRect(185, 214, 150, 24)},
        {1, "OK", QRect(420, 290, 80, 26)},
    };
    platform::TextStyle productStyle{5, 16, true};
    productStyle.colour = kProductColour;
    platform::createStaticText(_buttonHelpWindow, kProductText, QRect(20, 10, 480, 24), gProductName.view(),
                               productStyle);
    platform::createStaticText(_buttonHelpWindow, kDirectionText, QRect(20, 40, 480, 60), buildDirectionSentence());
    platform::createStaticText(_buttonHelpWindow, kTranslationText, QRect(20, 104, 480, 40),
                               buttonHelpLabel(kTranslationText, ""));
    // The direction sentence above is already in English, so in that language the translation line
    // is blanked with a single space.
    if (gLanguage == messages::_englishLanguage) platform::setControlText(_buttonHelpWindow, kTranslationText, " ");
    // A longer translation of the speed label moves the slider's left end, never its right one.
    const std::string speedLabel = buttonHelpLabel(200, "Piece Speed");
    const int labelWidth = std::max(120, platform::textWidth(speedLabel, 0, 12) + 4);
    platform::createStaticText(_buttonHelpWindow, 200, QRect(20, 252, labelWidth, 20), speedLabel);
    // What the label gains beyond 120 is taken from the slider's width. A label 154 wide starts
    // the slider at 174 and leaves it 226, ending at 400, just as 140 plus 260 does for the
    // shortest label.
    platform::createSlider(_buttonHelpWindow, kPieceSpeedSlider, QRect(20 + labelWidth, 250, 260 - (labelWidth - 120), 24), 1,
                           11, gMoving.pieceSpeed);
    for (const auto& b : buttons)
        platform::createPushButton(_buttonHelpWindow, b.id, b.rect, buttonHelpLabel(b.id, b.english));
    platform::setDefaultButton(_buttonHelpWindow, 1);
    platform::setWindowTitle(_buttonHelpWindow, cut(std::string(messageText(322)), kNameLimit));
    platform::showWindow(_buttonHelpWindow);
    platform::selectWindow(_buttonHelpWindow);
    disableMenus();
    // These two records name the board as the window to go back to and this one as the dialog in
    // use.
    gPreviousDialog = platform::windownum::board;
    gActiveDialog = _buttonHelpWindow;
    // Return flashes OK; there is no cancel button.
    gDialogButtonLive[1] = kTrue;
    gDialogButtonLive[2] = kFalse;
}

// Only the records return to their starting values; a window that is open is not closed here.
void resetHelpRecords()
{
    gHelpTitles = {};
    gHelpWindowOpen = kFalse;
    gHelpTextView = 0;
    gHelpPrintText.clear();
    gHandlerInstalled = false;
}
