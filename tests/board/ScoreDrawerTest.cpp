// The score drawer in the running program at a first start, while the names are asked for.
#include "board/ScoreDrawer.h"
#include "model/Places.h"
#include "platform/gui/Drawing.h"

// After the game headers: Qt's keyword macros would clash with their field names.
#include "tests/support/ProgramFixture.h"
#include "tests/support/TextFit.h"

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

} // namespace
} // namespace bgtest
