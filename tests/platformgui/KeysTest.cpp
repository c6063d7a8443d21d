/*
 * Sends simulated key strokes to a dialog that stands over the board and checks what the program's
 * key handler is told. The fixture installs one handler that records each KeyPress and answers
 * with `swallow`, and another that records button hits, so a test sends keys and then reads both
 * vectors. The later tests ask isModifierKeyDown instead, whose answer draws on held keys, on
 * gContextClickHeld and on switches read at start-up.
 */
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>

#include "platform/gui/Controls.h"
#include "platform/gui/Keys.h"
#include "platform/gui/Windows.h"
#include "tests/platformgui/GuiTestSupport.h"

using namespace platform;

namespace {

class KeysTest : public guitest::GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        createWindow(1, WindowClass::document, "Board", QSize(300, 200));
        selectWindow(1);
        createWindow(222, WindowClass::movableModal, "Dialog", QSize(300, 200));
        createPushButton(222, 1, QRect(200, 160, 80, 24), "OK");
        createPushButton(222, 2, QRect(100, 160, 80, 24), "Cancel");
        setDefaultButton(222, 1);
        createEditField(222, 5, QRect(10, 10, 200, 24), "");
        setApplicationControlHitHandler([this](int window, int id) { hits.push_back({window, id}); });
        // The answer decides whether the key goes on to the widget: false lets the field have it,
        // true keeps it from the field.
        setApplicationKeyHandler([this](const KeyPress& key) {
            keys.push_back(key);
            return swallow;
        });
        selectWindow(222);
    }

    std::vector<std::pair<int, int>> hits;
    std::vector<KeyPress> keys;
    bool swallow = false;
};

TEST_F(KeysTest, ReturnEnterAndEscapeReachTheProgramAndNeverPressOrClose)
{
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int character;
    };
    // Return and the keypad's Enter stay distinct, 13 against 3, so a handler that treats them
    // alike has to accept both codes.
    const Case cases[] = {{Qt::Key_Return, Qt::NoModifier, 13},
                          {Qt::Key_Enter, Qt::KeypadModifier, 3},
                          {Qt::Key_Escape, Qt::NoModifier, 27}};
    // The field, the default button and Cancel each take a turn with the focus, because a focused
    // or default button is where a toolkit would turn these keys into a press by itself.
    for (QWidget* target : {controlWidget(222, 5), controlWidget(222, 1), controlWidget(222, 2)}) {
        target->setFocus();
        for (const Case& c : cases) {
            keys.clear();
            QTest::keyClick(target, c.key, c.modifiers);
            ASSERT_EQ(keys.size(), 1u);
            EXPECT_EQ(keys[0].character, c.character);
            EXPECT_EQ(keys[0].window, 222);
        }
    }
    EXPECT_TRUE(hits.empty()) << "a key pressed a button by itself";
    EXPECT_TRUE(isWindowVisible(222));
}

TEST_F(KeysTest, OtherKeysCarryTheirCharacterAndModifiers)
{
    QWidget* field = controlWidget(222, 5);
    field->setFocus();
    QTest::keyClick(field, 'A', Qt::ShiftModifier);
    QTest::keyClick(field, Qt::Key_T, Qt::ControlModifier);
    // The event carries Qt::Key_unknown, so the character has to come from its text: é is U+00E9,
    // hence 0xE9 below.
    guitest::typeText(field, "é");
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].character, 'A');
    EXPECT_EQ(keys[0].modifiers, modkey::shift);
    EXPECT_EQ(keys[1].character, 't');  // not the control character Ctrl+T types
    EXPECT_EQ(keys[1].modifiers, modkey::command);
    EXPECT_EQ(keys[2].character, 0xE9);
    EXPECT_EQ(keys[2].text, "é");
}

TEST_F(KeysTest, AKeyTheProgramTakesNeverReachesTheField)
{
    auto* field = static_cast<QLineEdit*>(controlWidget(222, 5));
    field->setFocus();
    QTest::keyClicks(field, "ab");
    EXPECT_EQ(field->text(), "ab");
    swallow = true;
    QTest::keyClicks(field, "cd");
    EXPECT_EQ(field->text(), "ab");
    // All four letters were recorded, so the handler still sees the two keys that the field did
    // not get.
    EXPECT_EQ(keys.size(), 4u);
}

TEST_F(KeysTest, AKeyIsSeenOnceWhileQtPassesItToTheParents)
{
    QWidget* button = controlWidget(222, 1);  // a button ignores letters, so they climb to the window
    button->setFocus();
    QTest::keyClick(button, Qt::Key_S);
    EXPECT_EQ(keys.size(), 1u);
}

TEST_F(KeysTest, ModifierKeysFollowTheMapping)
{
    if (QGuiApplication::platformName() != "offscreen")
        GTEST_SKIP() << "an X server is asked for its modifiers, which test keys never reach";
    QWidget* field = controlWidget(222, 5);
    struct Case {
        Qt::Key key;
        int number;
    };
    // A held key answers -1 and a free one 0, so callers should compare with 0 and not look for a
    // positive number.
    for (Case c : {Case{Qt::Key_Control, 8}, Case{Qt::Key_Shift, 9}, Case{Qt::Key_Alt, 11}, Case{Qt::Key_Meta, 12}}) {
        EXPECT_EQ(isModifierKeyDown(c.number), 0) << c.number;
        QTest::keyPress(field, c.key);
        EXPECT_EQ(isModifierKeyDown(c.number), -1) << c.number;
        QTest::keyRelease(field, c.key);
        EXPECT_EQ(isModifierKeyDown(c.number), 0) << c.number;
    }
    EXPECT_EQ(isModifierKeyDown(10), 0);
}

TEST_F(KeysTest, AContextClickCountsAsControlHeld)
{
    EXPECT_EQ(isModifierKeyDown(12), 0);
    gContextClickHeld = -1;
    EXPECT_EQ(isModifierKeyDown(12), -1);
    EXPECT_EQ(isModifierKeyDown(8), 0);
    // The flag is a global, so it goes back to 0 here as well as to show that the answer follows
    // it at once.
    gContextClickHeld = 0;
    EXPECT_EQ(isModifierKeyDown(12), 0);
}

TEST_F(KeysTest, StartUpSwitchesHoldModifiersUntilCleared)
{
    char program[] = "game";
    char command[] = "--hold-command";
    char control[] = "--hold-control";
    char other[] = "--post-event";
    // The unrelated switch stands between the two modifiers to show that it is passed over and
    // does not end the reading.
    char* argv[] = {program, command, other, control};
    readStartupModifierSwitches(4, argv);
    EXPECT_EQ(isModifierKeyDown(8), -1);
    EXPECT_EQ(isModifierKeyDown(12), -1);
    EXPECT_EQ(isModifierKeyDown(9), 0);
    EXPECT_EQ(isModifierKeyDown(11), 0);
    clearStartupModifiers();
    EXPECT_EQ(isModifierKeyDown(8), 0);
}

} // namespace
