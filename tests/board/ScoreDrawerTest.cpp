// The score drawer in the running program at a first start, while the names are asked for.
#include "board/ScoreDrawer.h"
#include "model/GameState.h"
#include "model/MessageTable.h"
#include "model/Places.h"
#include "platform/gui/Drawing.h"

// After the game headers: Qt's keyword macros would clash with their field names.
#include "tests/support/ProgramFixture.h"
#include "tests/support/TextFit.h"

#include <QLabel>

namespace bgtest {
namespace {

constexpr int kNamesWindow = 229;
constexpr int kDrawer = drawer::_drawerWindow;

TEST_F(ProgramTest, BeforeTheNamesAreGivenTheLastTurnFieldsShowTheirTitlesWholeBetweenScoresAndButtons)
{
    leavePreferences({"DRAWEROPEN  -1", "SOUND  0", "SPEECH  0"});
    clickThroughSplash = true;
    startProgram();
    ASSERT_EQ(platform::frontWindow(), kNamesWindow) << "a first start asks for the names";
    ASSERT_TRUE(platform::isWindowVisible(kDrawer)) << "the drawer was left open";
    keepPicture(kDrawer, "drawer-while-the-names-are-asked");

    const QRect scores = platform::controlRect(kDrawer, drawer::_drawerScoreField1);
    const int buttons = std::min(platform::controlRect(kDrawer, drawer::_drawerRollsLeftButton).left(),
                                 platform::controlRect(kDrawer, drawer::_drawerCloseButton).left());
    const std::pair<int, const char*> fields[] = {{drawer::_lastTurnField1, "Last Turn"},
                                                  {drawer::_lastTurnField2, "Last Turn Data"}};
    for (const auto& [id, title] : fields) {
        SCOPED_TRACE(title);
        QWidget* field = platform::controlWidget(kDrawer, id);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(platform::getControlText(kDrawer, id), title);
        const QRect at = platform::controlRect(kDrawer, id);
        const int titleWidth = platform::textWidth(title, platform::fontnum::system, gDrawerFontSize);
        EXPECT_EQ(at.width(), titleWidth + 3);
        EXPECT_GT(at.left(), scores.right()) << "over player 1's score";
        EXPECT_LT(at.right(), buttons) << "under the buttons";
        // The ink drawn reaches across the title, not a sliver of its first letter.
        const std::vector<int> drawn = textfit::drawnLineWidths(field);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_GT(drawn[0], titleWidth * 3 / 4);
    }
    // Both lines start at one x, the wider centred between player 1's score and the buttons.
    const QRect wider = platform::controlRect(kDrawer, drawer::_lastTurnField2);
    EXPECT_EQ(platform::controlRect(kDrawer, drawer::_lastTurnField1).left(), wider.left());
    const int before = wider.left() - (scores.left() + scores.width());
    const int after = buttons - (wider.left() + wider.width() - 3);
    EXPECT_LE(std::abs(before - after), 1) << before << " pixels before it, " << after << " after";
    EXPECT_EQ(textfit::describe(textfit::checkWindow(kDrawer)), "");

    // The first game empties them: no turn has ended yet.
    typeInto(kNamesWindow, 11, "Ann");
    clickControl(kNamesWindow, 1);
    ASSERT_FALSE(platform::windowExists(kNamesWindow));
    EXPECT_EQ(platform::getControlText(kDrawer, drawer::_lastTurnField1), "");
    EXPECT_EQ(platform::getControlText(kDrawer, drawer::_lastTurnField2), "");
    EXPECT_EQ(textfit::describe(textfit::checkWindow(kDrawer)), "");
}

// The program started with the drawer open, these names and preferences, and the computer's first turn
// played.
class LongNamesInTheDrawer : public ProgramTest {
protected:
    void startAndLetTheComputerMove(std::vector<std::string> preferences, const std::string& human,
                                    const std::string& computer)
    {
        preferences.insert(preferences.end(), {"DRAWEROPEN  -1", "PLAYERNAME0  " + human, "PLAYERNAME1  " + computer});
        startAsUsual(preferences);
        ASSERT_NE(gLanguage, 1) << "the language chosen was not taken";
        playOnFromTheStart(1);
        postPrivateEvent(100);  // the computer's turn
        settle();
        ASSERT_EQ(gGame.sideToMove, 0) << "the computer has moved";
    }
};

// Long names leave less room between the scores and the buttons than the last turn's first line takes,
// in German the more: the line starts after the scores and ends in an ellipsis before the buttons.
TEST_F(LongNamesInTheDrawer, ALastTurnWiderThanItsRoomEndsBeforeTheButtonsInAnEllipsis)
{
    const std::string computer = "Bartholomew the Grand Computer";  // the line still too wide once the names give way
    ASSERT_NO_FATAL_FAILURE(startAndLetTheComputerMove({"LANGUAGE  3"}, "Maximilian Alexander Habsburg", computer));
    keepPicture(kDrawer, "drawer-after-a-long-name-moved");

    const std::string line = std::string(messageText(365)) + computer;
    ASSERT_EQ(platform::getControlText(kDrawer, drawer::_lastTurnField1), line) << "the line is kept whole";
    const QRect scores = platform::controlRect(kDrawer, drawer::_drawerScoreField1);
    const int buttons = std::min(platform::controlRect(kDrawer, drawer::_drawerRollsLeftButton).left(),
                                 platform::controlRect(kDrawer, drawer::_drawerCloseButton).left());
    ASSERT_LT(buttons - (scores.left() + scores.width()),
              platform::textWidth(line, platform::fontnum::system, gDrawerFontSize))
        << "the names leave the line too little room";
    for (const int id : {drawer::_lastTurnField1, drawer::_lastTurnField2}) {
        const QRect at = platform::controlRect(kDrawer, id);
        EXPECT_GE(at.left(), scores.left() + scores.width()) << id << " over player 1's score";
        EXPECT_LE(at.left() + at.width(), buttons) << id << " under the buttons";
    }
    const QString shown = qobject_cast<QLabel*>(platform::controlWidget(kDrawer, drawer::_lastTurnField1))->text();
    EXPECT_TRUE(shown.endsWith(QChar(0x2026)) && QString::fromStdString(line).startsWith(shown.chopped(1)))
        << shown.toStdString();
    EXPECT_EQ(textfit::describe(textfit::checkWindow(kDrawer)), "");
}

// Two long names on the small board, in French, whose buttons are wide: the names give up width before the
// last turn does. They end in an ellipsis, and the scores end by the middle of the row left of the
// buttons, so that the moves of the last turn are read whole.
TEST_F(LongNamesInTheDrawer, LongNamesGiveUpWidthSoThatTheLastTurnCanBeRead)
{
    const std::string human = "Maximilian Alexander Habsburg", computer = "Bartholomew the Computer";
    ASSERT_NO_FATAL_FAILURE(startAndLetTheComputerMove({"LANGUAGE  2", "BOARDNAME  builtInSmallBoard"}, human, computer));
    keepPicture(kDrawer, "drawer-two-long-names-in-french");

    const auto shownText = [](int id) {
        return qobject_cast<QLabel*>(platform::controlWidget(kDrawer, id))->text().toStdString();
    };
    const int buttons = std::min(platform::controlRect(kDrawer, drawer::_drawerRollsLeftButton).left(),
                                 platform::controlRect(kDrawer, drawer::_drawerCloseButton).left());
    const QRect scores = platform::controlRect(kDrawer, drawer::_drawerScoreField1);
    EXPECT_LE(scores.left() + scores.width(), 8 + (buttons - 8) / 2 + 1);
    const std::string moves = platform::getControlText(kDrawer, drawer::_lastTurnField2);
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(shownText(drawer::_lastTurnField2), moves) << "the moves are cut";
    for (const auto& [id, name] : {std::pair{drawer::_drawerNameField0, human}, std::pair{drawer::_drawerNameField1, computer}}) {
        const QString shown = QString::fromStdString(shownText(id));
        EXPECT_TRUE(shown.endsWith(QChar(0x2026)) && shown.size() > 6) << shown.toStdString();
        EXPECT_TRUE(QString::fromStdString(platform::getControlText(kDrawer, id)).startsWith(shown.chopped(1)))
            << shown.toStdString();
    }
    EXPECT_EQ(textfit::describe(textfit::checkWindow(kDrawer)), "");
}

} // namespace
} // namespace bgtest
