/*
 * Drives the controls of two windows through the platform's number-based calls and checks both
 * what those calls report and what the Qt widgets behind them show. A control is addressed by
 * window number and id. User actions are simulated on the widget, and the application-wide handler
 * set up by the fixture records each hit it gets as a window and id pair. The tests then compare
 * that record with the clicks made, which also shows that changes made by the program itself are
 * not reported as hits.
 */
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>

#include <chrono>

#include "platform/gui/Controls.h"
#include "platform/gui/Drawing.h"
#include "platform/gui/Menus.h"
#include "platform/gui/Windows.h"
#include "tests/platformgui/GuiTestSupport.h"
#include "tests/support/TextFit.h"

using namespace platform;

namespace {

// Window 222 is selected last and is therefore in front when a test starts; window 1 stands behind
// it for the tests that need a second one.
class ControlsTest : public guitest::GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        createWindow(1, WindowClass::document, "Board", QSize(300, 200));
        selectWindow(1);
        createWindow(222, WindowClass::movableModal, "Preferences", QSize(500, 400));
        selectWindow(222);
        setApplicationControlHitHandler([this](int window, int id) { hits.push_back({window, id}); });
    }

    // Near the left edge, where a box's or radio button's indicator is.
    void click(int window, int id) { QTest::mouseClick(controlWidget(window, id), Qt::LeftButton, {}, QPoint(8, 10)); }

    // In order of arrival and never emptied within a test, so a comparison covers everything since
    // the start.
    std::vector<std::pair<int, int>> hits;
};

TEST_F(ControlsTest, CreationNeedsTheWindowAFreeIdAndTheEmbeddingControl)
{
    EXPECT_TRUE(createPushButton(222, 1, QRect(10, 10, 80, 24), "OK"));
    // Ids are shared by all kinds of control in a window, so a check box cannot take the number of
    // a push button.
    EXPECT_FALSE(createCheckBox(222, 1, QRect(10, 40, 80, 24), "taken"));
    EXPECT_FALSE(createPushButton(999, 1, QRect(10, 10, 80, 24), "no window"));
    // The last argument names the control to embed in; there is no 55, so nothing is created.
    EXPECT_FALSE(createStaticText(222, 7, QRect(0, 0, 10, 10), "x", {}, 55));
    EXPECT_TRUE(createPushButton(1, 1, QRect(10, 10, 80, 24), "same id, other window"));
    closeWindow(222);
    // The window number is used again, but the new window starts without the old one's controls,
    // so id 1 is free.
    createWindow(222, WindowClass::movableModal, "again", QSize(100, 100));
    EXPECT_FALSE(controlExists(222, 1)) << "a control outlived its window";
    EXPECT_TRUE(createPushButton(222, 1, QRect(10, 10, 80, 24), "OK"));
}

TEST_F(ControlsTest, AmpersandsInTitlesShowAsTheyStand)
{
    createPushButton(222, 1, QRect(10, 10, 120, 24), "Sound & Speech");
    createCheckBox(222, 2, QRect(10, 40, 120, 24), "Rock & Roll");
    createGroupBox(222, 3, QRect(10, 70, 200, 60), "Dice & Cube");
    // Qt would take a lone "&" as a shortcut marker and show "Sound _Speech".
    EXPECT_EQ(qobject_cast<QAbstractButton*>(controlWidget(222, 1))->text(), "Sound && Speech");
    // The doubling is only for the widget; reading the title gives the single "&" back.
    EXPECT_EQ(getControlTitle(222, 1), "Sound & Speech");
    EXPECT_EQ(getControlTitle(222, 2), "Rock & Roll");
    EXPECT_EQ(getControlTitle(222, 3), "Dice & Cube");
    setControlTitle(222, 1, "A & B");
    EXPECT_EQ(getControlTitle(222, 1), "A & B");
}

TEST_F(ControlsTest, HitsGoToTheApplicationAsFrontWindowAndIdUnlessTheControlHasItsOwnHandler)
{
    createPushButton(222, 1, QRect(10, 10, 80, 24), "OK");
    createBevelButton(222, 9, QRect(100, 10, 80, 24), "Bevel");
    createPushButton(1, 3, QRect(10, 10, 80, 24), "Roll");
    int own = 0;
    setControlHandler(222, 9, [&] { ++own; });
    click(222, 1);
    click(222, 9);
    // With the front window closed, window 1 takes its place and its button can be clicked.
    closeWindow(222);
    click(1, 3);
    // The bevel button's click is missing here because its own handler took it; it is counted in
    // `own` instead.
    EXPECT_EQ(hits, (std::vector<std::pair<int, int>>{{222, 1}, {1, 3}}));
    EXPECT_EQ(own, 1);
}

TEST_F(ControlsTest, CheckBoxValuesAndTheInactiveBox)
{
    createCheckBox(222, 10, QRect(10, 10, 150, 24), "Manual dice", 0);
    click(222, 10);
    EXPECT_EQ(getControlValue(222, 10), 1);
    click(222, 10);
    EXPECT_EQ(getControlValue(222, 10), 0);
    // 2 is the mixed state, which the program can set; the clicks above only went between 0 and 1.
    setControlValue(222, 10, 2);
    EXPECT_EQ(getControlValue(222, 10), 2);
    click(222, 10);
    EXPECT_EQ(getControlValue(222, 10), 1) << "a click on a mixed box checks it";
    disableControl(222, 10);
    // An inactive box reads as 0 whatever it held. The 1 from the last click is kept aside and
    // comes back when the box is enabled.
    EXPECT_EQ(getControlValue(222, 10), 0);
    enableControl(222, 10);
    EXPECT_EQ(getControlValue(222, 10), 1);
    // One for each of the three clicks; setting the value, disabling and enabling add none.
    EXPECT_EQ(hits.size(), 3u);
}

TEST_F(ControlsTest, RadioGroupValueIsTheButtonsPositionInCreationOrder)
{
    // Positions count from 1 in the order the buttons are added, not by id or by place on the
    // screen: 20 is 1, 18 is 2 and 19 is 3. The value is 0 while no button is chosen.
    createRadioGroup(222, 17, QRect(10, 100, 200, 90));
    addRadioButton(222, 17, 20, QRect(10, 160, 180, 24), "third added first");
    addRadioButton(222, 17, 18, QRect(10, 100, 180, 24), "first");
    addRadioButton(222, 17, 19, QRect(10, 130, 180, 24), "second");
    EXPECT_EQ(getControlValue(222, 17), 0);
    click(222, 19);
    EXPECT_EQ(getControlValue(222, 17), 3);
    // Position 1 is the button added first, number 20, although it lies lowest in the window.
    setControlValue(222, 17, 1);
    EXPECT_TRUE(static_cast<QRadioButton*>(controlWidget(222, 20))->isChecked());
    EXPECT_EQ(controlRect(222, 18), QRect(10, 100, 180, 24)) << "embedded rectangles are window coordinates";
    // The hit carries the group's id 17, not that of the clicked button 19, and the program's own
    // change left no entry.
    EXPECT_EQ(hits, (std::vector<std::pair<int, int>>{{222, 17}}));
}

TEST_F(ControlsTest, APopUpShowsItsMenuAndReadsTheItemNumber)
{
    createMenu(15, "Skill");
    appendMenuItems(15, "Beginner;Novice;-;Expert");
    createPopup(222, 60, QRect(10, 10, 150, 24), 15, 4);
    auto* box = static_cast<QComboBox*>(controlWidget(222, 60));
    EXPECT_EQ(box->count(), 4);
    EXPECT_EQ(box->currentText(), "Expert");
    EXPECT_EQ(getControlValue(222, 60), 4);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Up);  // skips the separator
    EXPECT_EQ(getControlValue(222, 60), 2);
    appendMenuItem(15, "Master");
    // Giving the control its menu again brings in the item added since, and the choice made before
    // stays.
    setControlMenu(222, 60, 15);
    EXPECT_EQ(box->count(), 5);
    EXPECT_EQ(getControlValue(222, 60), 2);
}

TEST_F(ControlsTest, TextsArePlainUtf8)
{
    createStaticText(222, 4, QRect(10, 10, 300, 40), "<b>Zoë</b> &amp;", {fontnum::geneva, 14, true});
    createEditField(222, 5, QRect(10, 60, 300, 24), "Jürgen");
    createEditField(222, 6, QRect(10, 90, 300, 80), "line one\nline two", true);
    // Qt guesses at rich text by default, which would turn the tags into bold type and the entity
    // into a plain "&".
    EXPECT_EQ(static_cast<QLabel*>(controlWidget(222, 4))->textFormat(), Qt::PlainText);
    EXPECT_EQ(getControlText(222, 4), "<b>Zoë</b> &amp;");
    EXPECT_TRUE(controlWidget(222, 4)->font().bold());
    EXPECT_EQ(getControlText(222, 5), "Jürgen");
    QTest::keyClick(controlWidget(222, 5), Qt::Key_End);  // a field shows its start: type after the name
    guitest::typeText(controlWidget(222, 5), "é");
    EXPECT_EQ(getControlText(222, 5), "Jürgené");
    EXPECT_EQ(getControlText(222, 6), "line one\nline two");
    setControlText(222, 6, "新しい");
    EXPECT_EQ(getControlText(222, 6), "新しい");

    setEditFieldReadOnly(222, 5, true);
    guitest::typeText(controlWidget(222, 5), "x");
    EXPECT_EQ(getControlText(222, 5), "Jürgené");
    setControlText(222, 5, "Your turn");  // the program still writes it
    EXPECT_EQ(getControlText(222, 5), "Your turn");
}

// The program ends its lines with CR; a label draws it as a new line, as it does LF and CR LF, gives the
// text back as it was set, and the measure of a text's height counts those lines and the wrapped ones.
TEST_F(ControlsTest, AStaticTextStartsANewLineAtEachLineBreak)
{
    const std::vector<std::pair<const char*, std::string>> breaks = {
        {"CR", "Ann wins a single game - 1 point\rWon by a declined double"},
        {"LF", "Ann wins a single game - 1 point\nWon by a declined double"},
        {"CR LF", "Ann wins a single game - 1 point\r\nWon by a declined double"}};
    // The three labels get the ids 4, 5 and 6; the first is used again below to see the line count
    // follow a changed text.
    int id = 4;
    for (const auto& [name, text] : breaks) {
        createStaticText(222, id, QRect(10, 10, 400, 45), text, {0, 12});
        EXPECT_EQ(textfit::drawnLines(controlWidget(222, id)), 2) << name;
        EXPECT_EQ(getControlText(222, id), text) << name;
        ++id;
    }
    setControlText(222, 4, "one line");
    EXPECT_EQ(textfit::drawnLines(controlWidget(222, 4)), 1);
    setControlText(222, 4, "first\rsecond\rthird");
    EXPECT_EQ(textfit::drawnLines(controlWidget(222, 4)), 3);
    EXPECT_EQ(getControlText(222, 4), "first\rsecond\rthird");

    const int one = textHeight("first", 0, 12, 400);
    EXPECT_GT(one, 0);
    EXPECT_EQ(textHeight("first\rsecond", 0, 12, 400), textHeight("first\nsecond", 0, 12, 400));
    // Two lines may come out slightly lower than twice a single one, so a little is allowed for:
    // with a line of 15 pixels, 28 are enough.
    EXPECT_GE(textHeight("first\rsecond", 0, 12, 400), 2 * one - 2);
    // No break in this text; the width of 80 pixels has to wrap it into at least three lines.
    EXPECT_GE(textHeight("a long first line that cannot stay on one line", 0, 12, 80), 3 * one - 3);
}

TEST_F(ControlsTest, AUserPaneShowsAndHidesItsControlsAsAWhole)
{
    createUserPane(222, 30, QRect(0, 50, 400, 300));
    // The last argument puts the box inside pane 30, though its rectangle is still given in window
    // coordinates.
    createCheckBox(222, 31, QRect(10, 60, 150, 24), "inside", 0, 30);
    createTabControl(222, 3, QRect(0, 0, 400, 30), {"Rules", "Moving", "Sound"});
    hideControl(222, 30);
    EXPECT_FALSE(controlWidget(222, 31)->isVisible());
    // Being shown is the control's own setting and survives the hiding of its pane, while Qt's
    // visibility also depends on the parents. Showing the pane again therefore brings the box back
    // without a call for it.
    EXPECT_TRUE(isControlShown(222, 31));
    showControl(222, 30);
    EXPECT_TRUE(controlWidget(222, 31)->isVisible());

    auto* tabs = static_cast<QTabBar*>(controlWidget(222, 3));
    // Qt counts tabs from 0 and the control's value from 1, so the tab at index 2 reads as 3.
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(2).center());
    EXPECT_EQ(getControlValue(222, 3), 3);
    setControlValue(222, 3, 1);  // the program's own change is no hit
    EXPECT_EQ(hits, (std::vector<std::pair<int, int>>{{222, 3}}));
}

TEST_F(ControlsTest, SliderAndTitles)
{
    // The range is 1 to 11 with 5 as the start, so one key press to the right gives 6.
    createSlider(222, 8, QRect(10, 10, 200, 24), 1, 11, 5);
    auto* slider = static_cast<QSlider*>(controlWidget(222, 8));
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Right);
    guitest::settle();
    EXPECT_EQ(getControlValue(222, 8), 6);
    EXPECT_EQ(hits, (std::vector<std::pair<int, int>>{{222, 8}}));

    // A frame and a button are different widgets, yet the same title calls have to serve both.
    createGroupBox(222, 16, QRect(10, 50, 200, 100), "Who rolls first");
    createPushButton(222, 1, QRect(10, 200, 80, 24), "OK");
    setControlTitle(222, 16, "Qui commence");
    setControlTitle(222, 1, "D'accord");
    EXPECT_EQ(getControlTitle(222, 16), "Qui commence");
    EXPECT_EQ(getControlTitle(222, 1), "D'accord");
}

TEST_F(ControlsTest, FlashShowsTheButtonPressedAndLeavesItUp)
{
    createPushButton(222, 1, QRect(10, 10, 80, 24), "OK");
    auto start = std::chrono::steady_clock::now();
    flashControl(222, 1);
    // The flash holds the caller until it is over, so the time can be measured around the call.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    EXPECT_EQ(getControlValue(222, 1), 0);
    EXPECT_TRUE(hits.empty()) << "a flash pressed the button";
    flashControl(222, 77);  // missing: nothing
}

} // namespace
