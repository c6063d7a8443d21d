// The menus of the whole program as a user meets them: each command chosen from the menu bar does what
// its item says, in the started program rather than against stand-ins.
#include <string>

#include "board/ScoreDrawer.h"
#include "model/GameState.h"
#include "model/MessageTable.h"
#include "model/Players.h"
#include "shell/MenuBar.h"
#include "tests/support/BoardInput.h"
#include "tools/RolloutProgress.h"
#include "tools/RolloutRecords.h"
#include "tools/RolloutSetup.h"

// After the game headers: Qt's keyword macros would clash with their field names.
#include "tests/support/ProgramFixture.h"
#include "tests/tools/ToolsFixture.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>

#include "platform/core/TextFile.h"
#include "platform/gui/Drawing.h"
#include "platform/gui/FilePanels.h"
#include "platform/gui/PictureWindows.h"
#include "platform/gui/Printing.h"

namespace bgtest {
namespace {

constexpr int kFileMenu = 1;
constexpr int kOpenGameItem = 8;
constexpr int kSaveGameAsItem = 10;
constexpr int kPrintGameRecordItem = 12;
constexpr int kCommentWindow = 255;

class MenuProgramTest : public ProgramTest {
protected:
    void TearDown() override
    {
        platform::setPrintToPdf("");
        platform::setFilePanelResponder(nullptr);
        platform::injectWriteFailureAfter(-1);
        ProgramTest::TearDown();
    }
    // The game record printed from the File menu, as the text of the PDF; empty without pdftotext.
    std::string printRecordFromTheMenu()
    {
        const std::string pdf = home + "/record.pdf";
        platform::setPrintToPdf(pdf);
        chooseMenuItem(kFileMenu, kPrintGameRecordItem);
        if (!waitFor([&] { return platform::fileExists(pdf); }, 5000)) ADD_FAILURE() << "nothing was printed";
        return toolstest::pdfText(pdf);
    }
};

TEST_F(MenuProgramTest, PrintGameRecordPrintsTheGameInProgress)
{
    startAsUsual();
    clickControl(1, 3);  // the opening roll: a game with a turn to print
    const std::string text = printRecordFromTheMenu();
    if (HasFailure()) return;
    if (text.empty()) GTEST_SKIP() << "pdftotext is not installed";
    for (const char* expected : {"Print Date -", "Scores: Ann", "Rolled"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
}

// Printed in the middle of Ann's turn: her double, which the computer took, and the man she has moved
// so far are in the record, as the board shows them.
TEST_F(MenuProgramTest, ARecordPrintedMidTurnShowsWhatTheTurnHasDone)
{
    startAsUsual({"CUBEUSED  -1", "BEAVERSALLOWED  0"});
    playOnFromTheStart(0);
    clickControl(1, 8);  // Double
    ASSERT_EQ(gCube.value, 2) << "the computer takes";
    gTurns[gGame.turnIndex].dice[0] = 3;
    gTurns[gGame.turnIndex].dice[1] = 1;
    clickControl(1, 3);  // Roll
    boardinput::Player ann;
    ann.makeStep(2, 0, {{8, 5}, {6, 5}});
    settle();
    ASSERT_EQ(gTurns[gGame.turnIndex].movesMade, 1);

    const std::string text = printRecordFromTheMenu();
    if (HasFailure()) return;
    if (text.empty()) GTEST_SKIP() << "pdftotext is not installed";
    const std::size_t turn = text.rfind("Rolled 3-1");
    ASSERT_NE(turn, std::string::npos) << text;
    const std::string lines = "\n" + text.substr(turn) + "\n";
    EXPECT_NE(lines.find("Doubled the cube to 2"), std::string::npos) << lines;
    EXPECT_EQ(lines.find("No moves were made"), std::string::npos) << lines;
    // The move line's columns come out of the PDF one to a line: "move", the die, from and to.
    for (const char* column : {"\nmove\n", "\n3\n", "\n8\n", "\n5\n"})
        EXPECT_NE(lines.find(column), std::string::npos) << column << " in" << lines;
}

// A language chosen as a person does: the File menu, its Language item, then the language's item.
void chooseLanguage(int item)
{
    auto* bar = platform::windowFrame(1)->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    QMenu* file = platform::menuWidget(kFileMenu);
    ASSERT_NE(file, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file->menuAction()).center());
    ASSERT_TRUE(ProgramTest::waitFor([file] { return file->isVisible(); }, 2000));
    QMenu* languages = platform::menuWidget(gLanguageMenu);
    ASSERT_NE(languages, nullptr);
    QTest::mouseClick(file, Qt::LeftButton, {}, file->actionGeometry(languages->menuAction()).center());
    ASSERT_TRUE(ProgramTest::waitFor([languages] { return languages->isVisible(); }, 2000));
    QAction* chosen = languages->actions().at(item - 1);
    QTest::mouseClick(languages, Qt::LeftButton, {}, languages->actionGeometry(chosen).center());
    ProgramTest::settle();
}

// After a language change the drawer's last turn reads in the new language, as the buttons beside it do.
TEST_F(MenuProgramTest, TheLastTurnInTheDrawerFollowsTheLanguageChosen)
{
    constexpr int kGerman = 3;
    startAsUsual({"DRAWEROPEN  -1"});
    playOnFrom({{1, 24, 2}, {1, 13, 5}, {1, 8, 3}, {1, 6, 5}, {0, 24, 2}, {0, 13, 5}, {0, 8, 3}, {0, 6, 5}}, 1);
    postPrivateEvent(100);
    settle();
    ASSERT_EQ(gGame.sideToMove, 0) << "the computer has moved";
    const std::string english = platform::getControlText(drawer::_drawerWindow, drawer::_lastTurnField1);
    ASSERT_EQ(english, "Last turn: " + gPlayers[1].name.str());

    chooseLanguage(kGerman);
    ASSERT_EQ(gLanguage, kGerman);
    EXPECT_EQ(platform::getControlText(drawer::_drawerWindow, drawer::_lastTurnField1),
              std::string(messageText(365)) + gPlayers[1].name.str());
    EXPECT_NE(std::string(messageText(365)), "Last turn: ");
}

// A language change builds the menus afresh: Undo stays off while there is nothing to undo, and stays on,
// in the new language's words, while the roll can be undone.
TEST_F(MenuProgramTest, UndoKeepsItsStateAcrossALanguageChange)
{
    constexpr int kEditMenu = 2;
    constexpr int kUndoItem = 1;
    constexpr int kFrench = 2;
    constexpr int kGerman = 3;
    startAsUsual();
    ASSERT_FALSE(platform::isMenuItemEnabled(kEditMenu, kUndoItem)) << "nothing to undo before the first roll";
    chooseLanguage(kGerman);
    ASSERT_EQ(gLanguage, kGerman);
    EXPECT_FALSE(platform::isMenuItemEnabled(kEditMenu, kUndoItem)) << "Undo came back on with the German menus";

    // Roll until the human's dice show: the computer may win the opening roll and play first.
    for (int roll = 0; roll < 3 && !(gGame.sideToMove == 0 && isSet(gGame.diceShowing)); ++roll) {
        clickControl(1, 3);
        settle();
    }
    ASSERT_TRUE(gGame.sideToMove == 0 && isSet(gGame.diceShowing));
    ASSERT_TRUE(platform::isMenuItemEnabled(kEditMenu, kUndoItem));
    chooseLanguage(kFrench);
    EXPECT_TRUE(platform::isMenuItemEnabled(kEditMenu, kUndoItem));
    EXPECT_EQ(platform::menuItemText(kEditMenu, kUndoItem), std::string(messageText(359)));
}

// While a help page is open the board beside it carries the page's menus, as the program's only bar:
// the game's menus, which a turn played meanwhile turns on, come back when the page is closed, and no
// game command chosen in between leaves the page unclosable.
TEST_F(MenuProgramTest, TheBoardCarriesTheHelpPagesMenusWhileItIsOpen)
{
    constexpr int kHelpMenu = 6;
    constexpr int kHelpWindow = 3;
    startAsUsual();
    const std::string gameBar = platform::attachedMenuBar(1);
    chooseMenuItem(kHelpMenu, 1);
    ASSERT_TRUE(platform::windowExists(kHelpWindow));
    EXPECT_EQ(platform::attachedMenuBar(1), platform::attachedMenuBar(kHelpWindow));
    QApplication::setActiveWindow(platform::windowFrame(1));  // the board clicked beside the page
    clickControl(1, 3);
    settle();
    EXPECT_NE(platform::attachedMenuBar(1), gameBar) << "the game's menus are back with the page open";

    // Close Help from the board's bar, by its key.
    QTest::keyClick(platform::windowContent(1), Qt::Key_W, Qt::ControlModifier);
    settle();
    ASSERT_FALSE(platform::windowExists(kHelpWindow));
    EXPECT_EQ(platform::attachedMenuBar(1), gameBar);
    EXPECT_EQ(informationShown, std::vector<std::string>{});
}

// The notice of a save that failed names the file the panel chose and says what became of it: kept when
// there was one, and nothing about an earlier version where none existed; saved games and the dice-roll
// report alike.
TEST_F(MenuProgramTest, ASaveThatFailsTellsWhetherAnEarlierFileWasKept)
{
    constexpr int kStatsMenu = 5;
    constexpr int kDiceAnalysisItem = 7;
    struct Case {
        const char* name;
        int menu, item;
        const char* file;  // under the home folder
        bool existed;
    };
    for (const Case& c : {Case{"a new game in a folder that is gone", kFileMenu, kSaveGameAsItem, "gone/New Game", false},
                          Case{"a game saved before", kFileMenu, kSaveGameAsItem, "Earlier Game", true},
                          Case{"a dice report in a folder that is gone", kStatsMenu, kDiceAnalysisItem,
                               "gone/My Dice", false}}) {
        SCOPED_TRACE(c.name);
        restart();
        startAsUsual();
        answers[kCommentWindow] = 1;
        informationShown.clear();
        const std::string path = home + "/" + c.file;
        if (c.existed) {
            ASSERT_TRUE(platform::writeFileAtomic(path, "Comments kept\r"));
        }
        platform::setFilePanelResponder(
            [&path](const platform::FilePanelRequest&) -> std::optional<std::string> { return path; });
        // The folder that is gone fails by itself; the file there before is kept by a write cut short.
        if (c.existed) platform::injectWriteFailureAfter(10);
        chooseMenuItem(c.menu, c.item);
        ASSERT_TRUE(waitFor([this] { return !informationShown.empty(); }, 5000)) << "no notice";
        ASSERT_EQ(informationShown.size(), 1u);
        const std::string& notice = informationShown[0];
        const std::string shortName = path.substr(path.find_last_of('/') + 1);
        EXPECT_NE(notice.find("\"" + shortName + "\" could not be saved"), std::string::npos) << notice;
        EXPECT_EQ(notice.find("was kept") != std::string::npos, c.existed) << notice;
        std::string text;
        EXPECT_EQ(static_cast<bool>(platform::readWholeFile(path, text)), c.existed);
        if (c.existed) {
            EXPECT_EQ(text, "Comments kept\r");
        }
    }
}

// The rollout's set-up window is closed by its OK before the rollout keeps the game, so a keep that fails
// is noticed while no window but the board stands: the notice is centred over the board, as every
// other is, not at the corner of the screen.
TEST_F(MenuProgramTest, ASaveThatFailsRightAfterTheRolloutSetUpIsNoticedOverTheBoard)
{
    constexpr int kGameMenu = 3;
    constexpr int kRollOutItem = 11;
    startAsUsual();
    // Where the notice stands when it shows; then the user reads it and clicks OK.
    std::vector<QRect> placed;
    QTimer reader;
    QObject::connect(&reader, &QTimer::timeout, [this, &placed] {
        QWidget* ok = platform::controlWidget(kInformationWindow, 1);
        if (ok == nullptr || !ok->isVisible()) return;
        placed.push_back(platform::windowContentRect(kInformationWindow));
        informationShown.push_back(platform::getControlText(kInformationWindow, 4));
        platform::injectWriteFailureAfter(-1);
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    answers.erase(kInformationWindow);
    reader.start(10);
    chooseMenuItem(kGameMenu, kRollOutItem);
    ASSERT_EQ(platform::frontWindow(), rollout::_rolloutSetupWindow);
    platform::setControlText(rollout::_rolloutSetupWindow, rollout::_setupGamesField, "2");
    platform::setControlText(rollout::_rolloutSetupWindow, rollout::_setupMinGamesField, "0");
    platform::injectWriteFailureAfter(0);
    QTest::mouseClick(platform::controlWidget(rollout::_rolloutSetupWindow, rollout::_setupOk), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&placed] { return !placed.empty(); }, 5000)) << "no notice";
    ASSERT_NE(informationShown[0].find("could not be saved"), std::string::npos) << informationShown[0];
    const QRect board = platform::windowContentRect(1);
    EXPECT_LE(std::abs(placed[0].center().x() - board.center().x()), 1)
        << "board at " << board.x() << "," << board.y() << ", notice at " << placed[0].x() << "," << placed[0].y();
    EXPECT_TRUE(board.contains(placed[0].center()));
    ASSERT_TRUE(waitFor([] { return gRollout.gamesPlayed >= 2 && platform::frontWindow() == rollout::_rolloutProgressWindow; }, 60000));
    QTest::mouseClick(platform::controlWidget(rollout::_rolloutProgressWindow, rollout::_returnButton), Qt::LeftButton);
}

// Where the full-screen hint is drawn, in the backdrop's coordinates, and how many of its pixels the
// board window covers.
struct HintPlace {
    QRect drawn;
    int covered = 0;
};
HintPlace fullScreenHint(int backdropWindow)
{
    const QRect backdrop = platform::windowContentRect(backdropWindow);
    const QRect board = platform::windowFrameRect(1).translated(-backdrop.topLeft());
    const QImage shown = platform::captureWindow(backdropWindow);
    HintPlace hint;
    // The hint's pixels: green, where the backdrop is black.
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (qGreen(shown.pixel(x, y)) > 60) {
                hint.drawn |= QRect(x, y, 1, 1);
                hint.covered += board.contains(x, y) ? 1 : 0;
            }
    return hint;
}

// The full-screen hint is read wherever the board window stands, in the user's language: at the top of
// the screen, unless the board stands there; then under the board, the drawer included. It follows the
// board when the board moves, and comes up so at a start in full screen too.
TEST_F(MenuProgramTest, TheFullScreenHintIsNeverBehindTheBoardAndSpeaksTheUsersLanguage)
{
    constexpr int kBoardMenu = 4;
    constexpr int kFullScreenItem = 2;
    constexpr int kBackdrop = 9;
    constexpr int kFrench = 2;
    struct Case {
        const char* top;
        int language;
        bool startedFullScreen;
    };
    for (const Case& c : {Case{"WINDOWY1  1", 1, false}, Case{"WINDOWY1  200", kFrench, false}, Case{"WINDOWY1  1", kFrench, true}}) {
        SCOPED_TRACE(std::string(c.top) + (c.startedFullScreen ? ", started in full screen" : ""));
        restart();
        startAsUsual({"WINDOWX1  40", c.top, "LANGUAGE  " + std::to_string(c.language), "DRAWEROPEN  -1",
                      c.startedFullScreen ? "SCREENBLACK  -1" : "SCREENBLACK  0"});
        if (!c.startedFullScreen) chooseMenuItem(kBoardMenu, kFullScreenItem);
        ASSERT_TRUE(platform::isWindowVisible(kBackdrop));
        settle();
        const QRect board = platform::windowFrameRect(1).translated(-platform::windowContentRect(kBackdrop).topLeft());
        HintPlace hint = fullScreenHint(kBackdrop);
        ASSERT_FALSE(hint.drawn.isEmpty()) << "no hint drawn";
        EXPECT_EQ(hint.covered, 0) << "hint rows " << hint.drawn.top() << "-" << hint.drawn.bottom() << ", board "
                                   << board.top() << "-" << board.bottom();
        EXPECT_TRUE(hint.drawn.bottom() < 40 || hint.drawn.top() > board.bottom()) << "at the top, or else just under the board";
        // About as wide as the language's own words (the painter's font differs a little from the one measured).
        const std::string words(messageText(131));
        const int measured = platform::familyTextWidth(words, "", 18);
        EXPECT_NEAR(hint.drawn.width(), measured, measured / 8) << words;
        if (c.language == kFrench) EXPECT_EQ(words.find("Press"), std::string::npos) << words;

        // The board taken to the top of the screen, or away from it: the hint follows.
        platform::moveWindowContent(1, QPoint(40, board.top() < 40 ? 300 : 1));
        settle();
        hint = fullScreenHint(kBackdrop);
        EXPECT_EQ(hint.covered, 0) << "after the board moved";
        EXPECT_EQ(hint.drawn.bottom() < 40, board.top() < 40) << "the hint did not follow the board";
    }
}

// A menu command given by its key: the Ctrl the key equivalent is made of does not count as held, so
// Ctrl+O opens the panel that choosing Open Game... with the mouse opens.
TEST_F(MenuProgramTest, OpenGameByItsKeyOpensThePanel)
{
    startAsUsual();
    int panels = 0;
    platform::setFilePanelResponder([&panels](const platform::FilePanelRequest& request) -> std::optional<std::string> {
        if (request.kind == platform::FilePanelKind::open) ++panels;
        return std::nullopt;
    });
    QApplication::setActiveWindow(platform::windowFrame(1));  // as the window manager does; key equivalents need it
    QTest::keyClick(platform::windowContent(1), Qt::Key_O, Qt::ControlModifier);
    settle();
    EXPECT_EQ(panels, 1) << "Ctrl+O asked for no file";
    chooseMenuItem(kFileMenu, kOpenGameItem);
    EXPECT_EQ(panels, 2) << "the menu item asked for no file";
}

// The buttons of the file panel that Open Game... shows, as the user reads them; the user then cancels it.
std::vector<std::string> openPanelButtons()
{
    std::vector<std::string> titles;
    QTimer reader;
    QObject::connect(&reader, &QTimer::timeout, [&titles] {
        auto* panel = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (panel == nullptr || !panel->isVisible() || !titles.empty()) return;
        auto* box = panel->findChild<QDialogButtonBox*>();
        if (box == nullptr) return;
        for (QAbstractButton* button : box->buttons()) titles.push_back(button->text().remove('&').toStdString());
        QTest::mouseClick(box->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    reader.start(20);
    ProgramTest::chooseMenuItem(kFileMenu, kOpenGameItem);
    return titles;
}

// Qt's own panels speak the interface language: the one the program starts in, then each one chosen, and
// English again once English is chosen.
TEST_F(MenuProgramTest, TheFilePanelSpeaksTheInterfaceLanguage)
{
    if (platform::isHeadless()) GTEST_SKIP() << "a file panel shows only on a screen";
    constexpr int kEnglish = 1;
    constexpr int kGerman = 3;
    constexpr int kSpanish = 6;
    startAsUsual({"LANGUAGE  3"});
    ASSERT_EQ(gLanguage, kGerman);
    using Titles = std::vector<std::string>;
    EXPECT_EQ(openPanelButtons(), (Titles{"Öffnen", "Abbrechen"})) << "started in German";
    chooseLanguage(kEnglish);
    EXPECT_EQ(openPanelButtons(), (Titles{"Open", "Cancel"})) << "English chosen";
    chooseLanguage(kSpanish);
    EXPECT_EQ(openPanelButtons(), (Titles{"Abrir", "Cancelar"})) << "Spanish chosen";
}

} // namespace
} // namespace bgtest
