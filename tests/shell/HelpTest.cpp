/*
 * Opens help pages and the button-help window, from the menus and by direct calls, and checks the
 * titles, text, printing and shared state that result. Opening a topic reports the page's file
 * name through the status hook, so the last status entry tells a test which page was chosen.
 * gHelpWindowOpen and gActiveDialog have to follow the window through opening, closing and a
 * refused creation, since the next topic and the board's clicks are tested after each. Tests that
 * trigger menu items install the menu command handler first. Failures are produced by pointing the
 * resources variable at a scratch folder or by refusing the window.
 */
#include "tests/shell/MenuStateFixture.h"

#include <cstdlib>
#include <filesystem>

#include "model/GameRecord.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Drawing.h"
#include "platform/gui/Printing.h"
#include "platform/gui/RichTextView.h"
#include "board/BoardImageSet.h"
#include "shell/BoardWindowEvents.h"
#include "shell/Help.h"
#include "shell/ShellHooks.h"
#include "shell/ShellRecords.h"
#include "platform/core/Folders.h"
#include "platform/core/TextFile.h"
#include "tests/support/TestDirs.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QProcess>
#include <QStandardPaths>

namespace {

class HelpTest : public shelltest::MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        buildMenus();
        loadHelpTitles();
        services::hooks().showStatusMessage = [this](std::string_view text, bool speak) {
            status.emplace_back(text);
            // Once a message has asked for speech the flag stays true, so a later silent message
            // cannot hide it.
            spoken = spoken || speak;
        };
    }
    // Holds the reported page names in order; the test with the refused window also records its
    // board clicks here.
    std::vector<std::string> status;
    bool spoken = false;
};

// The page's own title, read from the file the status line names, as it is called in the help folder.
std::string pageTitle(const std::string& fileName)
{
    std::string html;
    const std::string path = platform::joinPath(platform::joinPath(platform::resourcesFolder(), "help"), fileName);
    EXPECT_TRUE(platform::readWholeFile(path, html, 1 << 20).ok) << fileName;
    const std::size_t open = html.find("<title>");
    const std::size_t close = html.find("</title>");
    // The text returned here serves as a title that should match no window, so the failed
    // comparison names the file at fault.
    if (open == std::string::npos || close == std::string::npos) return "no title in " + fileName;
    // The tag "<title>" is 7 characters long. With the opening tag at 20 and the closing tag at
    // 35, the title starts at 27 and has 35 - 20 - 7 = 8 characters.
    return html.substr(open + 7, close - open - 7);
}

TEST_F(HelpTest, EachHelpItemOpensUnderItsOwnPagesTitleInEveryLanguage)
{
    installMenuCommandHandler();
    for (int language = 1; language <= 6; ++language) {
        buildMenus(language);
        enableMenus();
        for (int item : {1, 2, 3, 4, 5, 6, 9}) {
            SCOPED_TRACE("language " + std::to_string(language) + ", Help item " + std::to_string(item));
            // Emptied for each item, so that the last entry belongs to this page and not to the
            // one before it.
            status.clear();
            platform::menuWidget(menus::_helpMenu)->actions().at(item - 1)->trigger();
            ASSERT_TRUE(platform::windowExists(help::_helpWindow));
            ASSERT_FALSE(status.empty());
            EXPECT_EQ(platform::windowTitle(help::_helpWindow), pageTitle(status.back()));
            // Two empty titles would pass the comparison above, so an empty one is ruled out
            // separately.
            EXPECT_FALSE(platform::windowTitle(help::_helpWindow).empty());
            // Without this the next item would open nothing, because a topic is refused while a
            // help window is up.
            closeHelpWindow();
        }
    }
    // The first index is the topic and the second the language, so this is topic 1 in a seventh
    // language, beyond the six that have titles.
    EXPECT_TRUE(gHelpTitles[1][7].empty());
}

TEST_F(HelpTest, AMissingOrOddTitlesFileLeavesTitlesAsTheyWere)
{
    // SetUp has already loaded the real titles; they are cleared so that whatever appears below
    // comes from the scratch file.
    gHelpTitles = {};
    std::string folder = bgtest::makeScratchFolder("helptitles");
    // Copied into a string because the pointer from getenv may no longer be valid after setenv.
    // The value is needed again to restore the variable for later tests.
    const std::string resources = std::getenv("TAVRENIX_RESOURCES");
    ::setenv("TAVRENIX_RESOURCES", folder.c_str(), 1);
    loadHelpTitles();
    EXPECT_TRUE(gHelpTitles[1][1].empty());
    std::string longLine(300, 'T');
    // The first line ends in a carriage return and the others in a line feed, and both must count
    // as line ends. The second title has 300 characters and is cut to 63 without disturbing the
    // third.
    platform::writeFileAtomic(folder + "/Help Titles.txt", "First\r" + longLine + "\nThird\n");
    loadHelpTitles();
    ::setenv("TAVRENIX_RESOURCES", resources.c_str(), 1);
    EXPECT_EQ(gHelpTitles[1][1].view(), "First");
    EXPECT_EQ(gHelpTitles[2][1].size(), 63u);
    EXPECT_EQ(gHelpTitles[3][1].view(), "Third");
    EXPECT_TRUE(gHelpTitles[4][1].empty());
}

// The first half opens a page that exists in French, so the file name, title and text are all
// French. The fall back to English is tested in the second half, with a language that has no such
// page.
TEST_F(HelpTest, APageMissingInTheLanguageFallsBackToEnglishUnderTheLanguagesTitle)
{
    gLanguage = 2;
    showHelpTopic(4, 4);
    ASSERT_FALSE(status.empty());
    EXPECT_EQ(status.back(), "French Match Play.html");
    EXPECT_FALSE(spoken);
    EXPECT_EQ(gActiveDialog, help::_helpWindow);
    EXPECT_EQ(gHelpWindowOpen, kTrue);
    EXPECT_EQ(platform::windowTitle(help::_helpWindow), gHelpTitles[4][2].view());
    EXPECT_NE(platform::richTextPlainText(help::_helpWindow).find("Le jeu en match"), std::string::npos);
    closeHelpWindow();

    // A page the language lacks is the English page of the same name; with neither, no text.
    EXPECT_EQ(englishHelpPageName("Greek How to Play.html"), "English How to Play.html");
    ASSERT_EQ(openHelpWindow(help::_helpWindow, "Greek How to Play.html", "Window"), help::_helpWindow);
    EXPECT_NE(platform::richTextPlainText(help::_helpWindow).find("Backgammon is played by two players"), std::string::npos);
    EXPECT_EQ(loadHelpTextFile(help::_helpWindow, "Greek Nothing.html"), help::_fileNotFound);
    // The window still opens when neither page exists. Its empty text also shows that the page
    // from the previous call has not stayed behind.
    ASSERT_EQ(openHelpWindow(help::_helpWindow, "Greek Nothing.html", "Window"), help::_helpWindow);
    EXPECT_EQ(platform::richTextPlainText(help::_helpWindow), "");
}

TEST_F(HelpTest, NoSecondHelpWindowAndNoneWhileAManIsHeld)
{
    gMenInHand = 1;
    showHelpTopic(1, 1);
    EXPECT_FALSE(platform::windowExists(help::_helpWindow));
    EXPECT_TRUE(status.empty());
    gMenInHand = 0;
    showHelpTopic(1, 1);
    ASSERT_TRUE(platform::windowExists(help::_helpWindow));
    showHelpTopic(2, 2);
    // The count is still 1, so the refused second topic did not even report its page name.
    EXPECT_EQ(status.size(), 1u);
    EXPECT_EQ(platform::attachedMenuBar(help::_helpWindow), "HelpMenuBar");

    // Closing by the close box brings the board's bar back and allows the next topic.
    platform::windowHandlers(help::_helpWindow).closeBox();
    EXPECT_FALSE(platform::windowExists(help::_helpWindow));
    EXPECT_EQ(gHelpWindowOpen, kFalse);
    showHelpTopic(2, 2);
    EXPECT_TRUE(platform::windowExists(help::_helpWindow));
}

// What a poppler tool prints for a PDF; empty when the tool is missing.
std::string popplerOutput(const char* tool, const QStringList& arguments)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) return {};
    QProcess run;
    run.start(program, arguments);
    // After 30 seconds the wait gives up, and whatever the tool has printed by then is returned.
    run.waitForFinished(30000);
    return run.readAllStandardOutput().toStdString();
}

TEST_F(HelpTest, PrintingPrintsThePageAndLeavesTheClipboardAndSelectionAlone)
{
    std::string pdf = bgtest::makeScratchFolder("helpprint") + "/help.pdf";
    platform::setPrintToPdf(pdf);
    QGuiApplication::clipboard()->setText("Copied before printing");
    showHelpTopic(2, 2);
    // The clipboard and the selection both get known contents before printing, so a print that
    // went through either of them would be noticed.
    platform::setRichTextSelection(help::_helpWindow, 3, 9);
    const std::string selected = platform::richTextSelectedText(help::_helpWindow);
    ASSERT_FALSE(selected.empty());

    // File > Print Help... of the help window's own menus.
    installMenuCommandHandler();
    QAction* print = nullptr;
    // The item is found by the start of its text rather than by its position; if several matched,
    // the last would be used.
    for (QAction* action : platform::menuWidget(40)->actions())
        if (action->text().startsWith("Print")) print = action;
    ASSERT_NE(print, nullptr);
    print->trigger();

    EXPECT_EQ(platform::clipboardText(), "Copied before printing");
    EXPECT_EQ(platform::richTextSelectedText(help::_helpWindow), selected);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    // The file name "-" makes pdftotext write to standard output, where popplerOutput reads it.
    const std::string text = popplerOutput("pdftotext", {QString::fromStdString(pdf), "-"});
    // The skip comes after the checks on the clipboard, the selection and the file, so those count
    // even where the tools are not installed.
    if (text.empty()) GTEST_SKIP() << "poppler-utils is not installed";
    EXPECT_NE(text.find("Moving the Pieces"), std::string::npos);
    EXPECT_NE(text.find("Drag a piece with the mouse"), std::string::npos);
    // The page is printed as the page, its heading in bold, not as plain typewriter text.
    EXPECT_NE(popplerOutput("pdffonts", {QString::fromStdString(pdf)}).find("Bold"), std::string::npos);
}

TEST_F(HelpTest, AHelpWindowThatCannotBeBuiltLeavesTheBoardAsItWas)
{
    shell::upper().handleBoardMouseDown = [this](int mode) { status.push_back("board " + std::to_string(mode)); };
    installBoardWindowHandlers();
    installMenuCommandHandler();
    enableMenus();
    gAppActive = -1;
    // The image area has to contain the point (50, 50), which is clicked further down.
    gBoardImageRect = BoardRect{0, 0, 400, 300};
    // Only the help window is refused, so other windows can still be created during the test.
    platform::setWindowCreationRefusal([](int number) { return number == help::_helpWindow; });
    platform::menuWidget(menus::_helpMenu)->actions().at(0)->trigger();
    EXPECT_FALSE(platform::windowExists(help::_helpWindow));
    EXPECT_EQ(gHelpWindowOpen, kFalse);
    // The active dialog must still be the board, although the command had started to open another
    // window.
    EXPECT_EQ(gActiveDialog, platform::windownum::board);

    // The board still takes its clicks, and the next topic opens once windows can be made again.
    status.clear();
    QTest::mouseClick(platform::windowContent(platform::windownum::board), Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(status, std::vector<std::string>{"board 1"});
    platform::setWindowCreationRefusal({});
    platform::menuWidget(menus::_helpMenu)->actions().at(1)->trigger();
    EXPECT_TRUE(platform::windowExists(help::_helpWindow));
    EXPECT_EQ(gActiveDialog, help::_helpWindow);
}

// Colour 0 with direction 0 gives lighter pieces, clockwise play and a tray on the left; colour 1
// with direction 1 gives the opposite of each. The dice stay on the right in both.
TEST_F(HelpTest, TheDirectionSentence)
{
    gOptions.pieceColour = 0;
    gMoving.playDirection = 0;
    EXPECT_EQ(buildDirectionSentence(),
              "Your pieces are the lighter pieces and you are moving clockwise. Your tray is on the bottom left and "
              "your dice are rolled on the right.");
    gOptions.pieceColour = 1;
    gMoving.playDirection = 1;
    EXPECT_EQ(buildDirectionSentence(),
              "Your pieces are the darker pieces and you are moving counter-clockwise. Your tray is on the bottom "
              "right and your dice are rolled on the right.");
}

TEST_F(HelpTest, ButtonHelpOpensOnlyOverTheBoard)
{
    // The speed is set before the window opens, so that control 8 can be seen to start from the
    // setting.
    gMoving.pieceSpeed = 6;
    displayButtonHelp();
    ASSERT_TRUE(platform::windowExists(help::_buttonHelpWindow));
    EXPECT_EQ(gActiveDialog, help::_buttonHelpWindow);
    EXPECT_EQ(gPreviousDialog, 1);
    EXPECT_EQ(platform::getControlValue(help::_buttonHelpWindow, 8), 6);
    EXPECT_EQ(platform::getControlText(help::_buttonHelpWindow, 100), buildDirectionSentence());
    EXPECT_EQ(platform::getControlText(help::_buttonHelpWindow, 300), " ");
    EXPECT_EQ(platform::windowTitle(help::_buttonHelpWindow), messageText(322));
    // The product name is drawn in its own red.
    const QImage shot = platform::captureWindow(help::_buttonHelpWindow);
    int red = 0;
    for (int y = 10; y < 34; ++y)
        for (int x = 20; x < 500; ++x) {
            const QColor c = shot.pixelColor(x, y);
            // Only strong red counts: (150, 30, 40) does, while black fails on red and white on
            // green. Letter edges blended into a light background drop out too, so the test asks
            // for just over 30 pixels.
            if (c.red() > 120 && c.green() < 50 && c.blue() < 70) ++red;
        }
    EXPECT_GT(red, 30);
    EXPECT_FALSE(platform::isMenuItemEnabled(menus::_gameMenu, 0));
    // Closed first, so that finding no button-help window at the end proves the second call was
    // refused.
    platform::closeWindow(help::_buttonHelpWindow);

    platform::createWindow(240, platform::WindowClass::movableModal, "Dialog", QSize(100, 100));
    platform::selectWindow(240);
    // Lets pending window events run, so that the dialog is in front when button help is asked
    // for.
    QTest::qWait(20);
    displayButtonHelp();
    EXPECT_FALSE(platform::windowExists(help::_buttonHelpWindow));
}

} // namespace
