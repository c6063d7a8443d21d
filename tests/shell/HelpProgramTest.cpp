// The help windows as a user opens them from the board, in each of the six languages.
#include <string>

#include "flow/FlowRecords.h"
#include "model/MessageTable.h"
#include "model/ProgramConstants.h"
#include "shell/Help.h"

// After the game headers: Qt's keyword macros would clash with their field names.
#include "tests/support/ProgramFixture.h"
#include "tests/support/TextFit.h"

#include "platform/core/TextFile.h"
#include "platform/gui/Printing.h"
#include "platform/gui/RichTextView.h"

namespace bgtest {
namespace {

// The text holds the name as a word of its own: after a blank, before a blank or a mark.
bool namesWord(const std::string& text, const std::string& name)
{
    for (std::size_t at = text.find(" " + name); at != std::string::npos; at = text.find(" " + name, at + 1)) {
        const std::size_t end = at + 1 + name.size();
        if (end == text.size() || std::string(" ,.;:").find(text[end]) != std::string::npos) return true;
    }
    return false;
}

// Every label and button of the window, opened with the board's button-help button, shows its words whole
// and clear of the others; the piece-speed label keeps clear of its slider.
TEST_F(ProgramTest, TheButtonHelpWindowShowsItsWordsWholeInEveryLanguage)
{
    constexpr int kWindow = help::_buttonHelpWindow;
    constexpr int kSpeedLabel = 200;
    constexpr int kSpeedSlider = 8;
    for (int language = 1; language <= 6; ++language) {
        startAsUsual({"LANGUAGE  " + std::to_string(language)});
        SCOPED_TRACE(gLanguages[language].name.str());
        ASSERT_EQ(gLanguage, language);
        clickControl(1, flow::_buttonHelpButton);
        ASSERT_TRUE(platform::windowExists(kWindow) && platform::isWindowVisible(kWindow));
        keepPicture(kWindow, "button-help-" + gLanguages[language].name.str());
        EXPECT_EQ(textfit::describe(textfit::checkWindow(kWindow)), "");
        const QRect label = platform::controlRect(kWindow, kSpeedLabel);
        const int words = platform::textWidth(platform::getControlText(kWindow, kSpeedLabel), 0, 12);
        EXPECT_LE(label.left() + words, platform::controlRect(kWindow, kSpeedSlider).left()) << "under the slider";
        clickControl(kWindow, 1);
        EXPECT_FALSE(platform::windowExists(kWindow) && platform::isWindowVisible(kWindow));
        restart();
    }
}

// The page How to Play, chosen from the Help menu, tells the user to press the board's Roll and Done
// buttons by the names those buttons carry in the same language.
TEST_F(ProgramTest, HowToPlayNamesTheRollAndDoneButtonsAsTheBoardShowsThem)
{
    constexpr int kHelpMenu = 6;
    constexpr int kHowToPlayItem = 1;
    constexpr int kRollButton = 3;
    for (int language = 1; language <= 6; ++language) {
        startAsUsual({"LANGUAGE  " + std::to_string(language)});
        SCOPED_TRACE(gLanguages[language].name.str());
        const std::string roll = platform::getControlTitle(1, kRollButton);
        ASSERT_EQ(roll, messageText(2));
        chooseMenuItem(kHelpMenu, kHowToPlayItem);
        ASSERT_TRUE(platform::windowExists(help::_helpWindow));
        const std::string page = platform::richTextPlainText(help::_helpWindow);
        EXPECT_TRUE(namesWord(page, roll)) << page;
        EXPECT_TRUE(namesWord(page, std::string(messageText(155)))) << page;
        restart();
    }
}

// The page's own File menu sets up the page and prints it, chosen from the page's bar as a user does;
// the page stays open for both.
TEST_F(ProgramTest, TheHelpPagesFileMenuPrintsThePageAndKeepsItOpen)
{
    constexpr int kHelpMenu = 6;
    constexpr int kHowToPlayItem = 1;
    constexpr int kHelpFileMenu = 40;
    constexpr int kPageSetupItem = 1;
    constexpr int kPrintHelpItem = 2;
    startAsUsual();
    chooseMenuItem(kHelpMenu, kHowToPlayItem);
    ASSERT_TRUE(platform::windowExists(help::_helpWindow));
    chooseMenuItem(kHelpFileMenu, kPageSetupItem, help::_helpWindow);
    ASSERT_TRUE(platform::windowExists(help::_helpWindow)) << "Page Setup... closed the page";
    const std::string pdf = home + "/help.pdf";
    platform::setPrintToPdf(pdf);
    chooseMenuItem(kHelpFileMenu, kPrintHelpItem, help::_helpWindow);
    EXPECT_TRUE(waitFor([&] { return platform::fileExists(pdf); }, 5000)) << "nothing was printed";
    EXPECT_TRUE(platform::windowExists(help::_helpWindow)) << "Print Help... closed the page";
    platform::setPrintToPdf("");
}

} // namespace
} // namespace bgtest
