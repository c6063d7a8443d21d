/*
 * Builds the window for a position arranged by hand, keeps its dice controls in step with two
 * check boxes, and passes the choices on when OK is clicked. The window's own controls hold the
 * state between clicks: nothing is copied out until OK, when readSetupWindow gathers the values
 * for readSetupControls. openSetupWindow must therefore run first, and the values must be read
 * before the window closes.
 */
#include "flow/SetupWindow.h"

#include "flow/BoardSetup.h"
#include "flow/FlowEngine.h"
#include "flow/FlowHooks.h"
#include "model/Services.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Drawing.h"
#include "platform/gui/Menus.h"
#include "platform/gui/Windows.h"

using namespace setupwin;

namespace {
constexpr int _w = _boardSetupWindow;
constexpr int _sideGroup = 16;
constexpr int _diceRolledBox = 11;
constexpr int _randomDiceBox = 10;
constexpr int _die1Popup = 22;
constexpr int _die2Popup = 23;
constexpr int _cubeOwnerGroup = 13;
constexpr int _cubePopup = 19;

// Rectangles as left, top, right, bottom, placed inside a group whose window origin is (dx, dy).
platform::Box at(int dx, int dy, int left, int top, int right, int bottom)
{
    // Turns edges into an origin and a size: at(14, 80, 4, 19, 164, 37) gives left 18, top 99,
    // width 160, height 18.
    return platform::Box(dx + left, dy + top, right - left, bottom - top);
}

int w(int message) { return platform::textWidth(msg(message), 0, 12); }

void makeMenus()
{
    // Each menu is filled only when it is created, so opening the window again adds no second set
    // of items.
    if (!platform::menuExists(_cubeLevelMenu)) {
        platform::createMenu(_cubeLevelMenu, "");
        // Item n reads 2 to the power n - 1: the fourth is 8.
        for (const char* value : {"1", "2", "4", "8", "16", "32", "64"}) platform::appendMenuItem(_cubeLevelMenu, value);
    }
    if (!platform::menuExists(_dieMenu)) {
        platform::createMenu(_dieMenu, "");
        for (const char* value : {"1", "2", "3", "4", "5", "6"}) platform::appendMenuItem(_dieMenu, value);
    }
}

// A pop-up's title is the static text before it, at the pop-up's id plus this.
constexpr int kTitleOffset = 100;

bool hasTitle(int id) { return id == _die1Popup || id == _die2Popup || id == _cubePopup; }

// Calls itself once for the title. Title ids such as 122 fail hasTitle, so it goes no deeper.
void setShown(int id, bool on)
{
    if (on) platform::showControl(_w, id);
    else platform::hideControl(_w, id);
    if (hasTitle(id)) setShown(id + kTitleOffset, on);
}

// The pop-up and its title share the rectangle: the title first, the menu part in the rest.
void titledPopup(int id, int message, platform::Box box, int menu, int embedIn)
{
    // For the cube the box is 64 + w(32) wide and the title takes w(32) + 4, which leaves 60
    // pixels for the menu part however long the text.
    const int titleWidth = w(message) + 4;
    platform::createStaticText(_w, id + kTitleOffset, platform::Box(box.left, box.top + 2, titleWidth, box.height - 2),
                               msg(message), platform::TextStyle{0, 12}, embedIn);
    platform::createPopup(_w, id, platform::Box(box.left + titleWidth, box.top, box.width - titleWidth, box.height),
                          menu, 1, embedIn);
}

bool ticked(int id)
{
    // Exactly 1 or 0, whatever state the box was left in.
    const int value = platform::getControlValue(_w, id) == 1 ? 1 : 0;
    // Written back so that later reads that test for 1, as in readSetupWindow, agree with the
    // answer given here.
    platform::setControlValue(_w, id, value);
    return value == 1;
}
} // namespace

void openSetupWindow()
{
    services::setActiveDialog(_w);
    makeMenus();
    platform::createWindow(_w, platform::WindowClass::movableModal, msg(23), platform::Extent(409, 218));
    // The right edge of both die pop-ups, measured from the second one's title.
    const int dieWidth = 61 + w(31);
    platform::createPushButton(_w, 1, at(0, 0, 275, 169, 303 + w(33), 189), msg(33));
    platform::createGroupBox(_w, 15, at(0, 0, 14, 12, 195, 72), msg(24));
    platform::createRadioGroup(_w, _sideGroup, at(14, 12, 0, 0, 181, 60), 15);
    platform::addRadioButton(_w, _sideGroup, 17, at(14, 12, 4, 16, 164, 36), msg(27));
    platform::addRadioButton(_w, _sideGroup, 18, at(14, 12, 4, 36, 164, 56), msg(28));
    platform::setControlValue(_w, _sideGroup, 0);
    platform::createGroupBox(_w, 14, at(0, 0, 14, 80, 195, 205), msg(26));
    platform::createCheckBox(_w, _diceRolledBox, at(14, 80, 4, 19, 164, 37), msg(175), 0, 14);
    platform::createCheckBox(_w, _randomDiceBox, at(14, 80, 4, 41, 177, 59), msg(29), 0, 14);
    platform::hideControl(_w, _randomDiceBox);
    // As tall as the cube's pop-up: a value needs 20 pixels to show whole.
    titledPopup(_die1Popup, 30, at(14, 80, 6, 67, dieWidth, 87), _dieMenu, 14);
    titledPopup(_die2Popup, 31, at(14, 80, 6, 93, dieWidth, 113), _dieMenu, 14);
    // Matches the unticked dice box: updateSetupDiceControls brings these up later.
    setShown(_die1Popup, false);
    setShown(_die2Popup, false);
    platform::createGroupBox(_w, 12, at(0, 0, 205, 12, 395, 137), msg(25));
    platform::createRadioGroup(_w, _cubeOwnerGroup, at(205, 12, 2, 2, 190, 62), 12);
    // The origin (207, 14) is the radio group's own corner: (205, 12) plus its inset of 2 and 2.
    platform::addRadioButton(_w, _cubeOwnerGroup, 20, at(207, 14, 2, 14, 152, 34), msg(27));
    platform::addRadioButton(_w, _cubeOwnerGroup, 21, at(207, 14, 2, 34, 152, 54), msg(28));
    platform::setControlValue(_w, _cubeOwnerGroup, 0);
    titledPopup(_cubePopup, 32, at(205, 12, 4, 74, 68 + w(32), 94), _cubeLevelMenu, 12);
    platform::setDefaultButton(_w, 1);
    flow::call(flow::hooks().setDialogButtonLive, 1, true);
    flow::call(flow::hooks().setDialogButtonLive, 2, false);
    platform::showWindow(_w);
}

void updateSetupDiceControls(int id)
{
    if (id == _randomDiceBox) {
        // The rolled box need not be checked here, because this box is shown only while that one
        // is ticked.
        const bool random = ticked(_randomDiceBox);
        setShown(_die1Popup, !random);
        setShown(_die2Popup, !random);
    } else if (id == _diceRolledBox) {
        const bool rolled = ticked(_diceRolledBox);
        // Hiding the random box does not untick it here. If it was ticked before, ticking the
        // rolled box again brings back that box alone, without the pop-ups.
        const bool random = platform::getControlValue(_w, _randomDiceBox) == 1;
        setShown(_die1Popup, rolled && !random);
        setShown(_die2Popup, rolled && !random);
        setShown(_randomDiceBox, rolled);
    }
}

void readSetupWindow()
{
    // Hidden controls are read too, so randomDice can be true while diceRolled is false.
    SetupChoices c;
    c.sideGroup = platform::getControlValue(_w, _sideGroup);
    c.die1 = platform::getControlValue(_w, _die1Popup);
    c.die2 = platform::getControlValue(_w, _die2Popup);
    c.cubeLevel = platform::getControlValue(_w, _cubePopup);
    c.cubeOwnerGroup = platform::getControlValue(_w, _cubeOwnerGroup);
    c.randomDice = platform::getControlValue(_w, _randomDiceBox) == 1;
    c.diceRolled = platform::getControlValue(_w, _diceRolledBox) == 1;
    readSetupControls(c);
}

void handleSetupWindowCommand(int id)
{
    // Radio button and pop-up ids also come this way, and updateSetupDiceControls ignores them.
    if (id != 1) {
        updateSetupDiceControls(id);
        return;
    }
    // Has to come before the close, since the choices exist only in the window's controls.
    readSetupWindow();
    if (platform::windowExists(_w)) platform::closeWindow(_w);
    services::closeActiveDialog();
    startFromSetup();
}
