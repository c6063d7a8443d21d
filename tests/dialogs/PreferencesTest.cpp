// The preferences dialog: its panes and the boxes that follow each other, the exchange with the settings
// records on OK, Cancel, the steps after OK, and fast play.
#include "tests/dialogs/DialogFixture.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QSet>
#include <QTabBar>

#include <algorithm>

#include "dialogs/PreferencesDialog.h"
#include "files/FileLocations.h"
#include "files/Preferences.h"
#include "model/DiceTable.h"
#include "model/GameState.h"
#include "platform/gui/Drawing.h"
#include "model/Players.h"
#include "model/Settings.h"
#include "platform/core/TextFile.h"
#include "shell/KeyboardShortcuts.h"
#include "shell/ShellHooks.h"
#include "speech/RecognizerCalls.h"
#include "speech/SpeechCode.h"
#include "speech/SpeechRecognition.h"
#include "speech/SynthesizerCalls.h"
#include "tests/support/TestDirs.h"

namespace bgtest {
namespace {

constexpr int P = dlg::_preferencesWindow;

// Each test starts from the default options and freshly set up players. The helpers work the
// dialog through its controls, as a user would: open it, choose a pane, and bring a box to a
// wanted state.
class PreferencesTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        setDefaultOptions();
        setupPlayerInfo();
    }
    void open()
    {
        preferencesDialog();
        ASSERT_EQ(front(), P);
    }
    // Sets the tab control and then sends the hit that makes the dialog change panes. Tabs count
    // from 1, and tab n shows pane control n + 3: tab 1 shows control 4, tab 5 control 8.
    void tab(int n)
    {
        platform::setControlValue(P, 3, n);
        handleCEDialogEvents(dlg::_dialogControlHit, 3);
    }
    // A click turns a box over, so it is sent only when the box differs from the wanted state. The
    // click also runs the rules between boxes, so ticking one may change others; the order of
    // ticks in a test matters.
    void tick(int id, bool on)
    {
        if ((value(P, id) == 1) != on) click(P, id);
        ASSERT_EQ(value(P, id), on ? 1 : 0) << "box " << id;
    }
};

TEST_F(PreferencesTest, OpensOnlyOverTheBareBoard)
{
    // Marking another dialog as active is enough, no window is needed: the preferences must
    // neither open nor take its place.
    gActiveDialog = dlg::_oneLineWindow;
    preferencesDialog();
    EXPECT_FALSE(platform::windowExists(P));
    EXPECT_EQ(gActiveDialog, dlg::_oneLineWindow);
}

TEST_F(PreferencesTest, OpensOnTheRulesPaneAndTabsShowOnePaneEach)
{
    open();
    EXPECT_EQ(platform::windowTitle(P), msg(42));
    EXPECT_EQ(platform::windowContentRect(P).size(), QSize(540, 325));
    EXPECT_TRUE(platform::isControlShown(P, 4));
    for (int pane = 5; pane <= 8; ++pane) EXPECT_FALSE(platform::isControlShown(P, pane));
    // The test starts from whatever the default is and turns it over, so it holds for either
    // value.
    const bool cube = isSet(gRules.cubeUsed);
    tick(10, !cube);
    tab(5);
    EXPECT_TRUE(platform::isControlShown(P, 8));
    EXPECT_FALSE(platform::isControlShown(P, 4));
    tab(1);
    // Switching tabs keeps what was edited, and nothing is stored before OK.
    EXPECT_EQ(value(P, 10), cube ? 0 : 1);
    EXPECT_EQ(isSet(gRules.cubeUsed), cube);
    EXPECT_EQ(gDialogButtonLive[1], kTrue);
    EXPECT_EQ(gDialogButtonLive[2], kTrue);
    // The menus were disabled once, on opening; changing panes has not done it again.
    EXPECT_EQ(menusDisabled, 1);
}

TEST_F(PreferencesTest, DependentBoxesFollowTheirRules)
{
    open();
    tab(3);
    // The before values are written straight into the boxes, so no rule runs until the one click;
    // the after values are therefore the work of that click alone.
    struct Case {
        std::vector<std::pair<int, bool>> before;
        int clicked;
        std::vector<std::pair<int, int>> after;
    };
    // Box 28 stands over 29 and 30. Ticking it with both off ticks both, ticking it with 29
    // already on keeps that choice and leaves 30 off, and unticking it clears both. Boxes 26 and
    // 27, and 63 and 64, are pairs in which the second needs the first.
    const std::vector<Case> cases = {
        {{{26, false}, {27, false}}, 26, {{26, 1}, {27, 1}}},   // speech on ticks move errors
        {{{26, true}, {27, true}}, 26, {{26, 0}, {27, 0}}},     // and off unticks it
        {{{26, false}, {27, false}}, 27, {{26, 1}, {27, 1}}},   // move errors need speech
        {{{26, true}, {27, true}}, 27, {{26, 1}, {27, 0}}},     // unticking it leaves speech
        {{{28, false}, {29, false}, {30, false}}, 28, {{28, 1}, {29, 1}, {30, 1}}},
        {{{28, false}, {29, true}, {30, false}}, 28, {{28, 1}, {29, 1}, {30, 0}}},
        {{{28, true}, {29, false}, {30, false}}, 28, {{28, 0}, {29, 0}, {30, 0}}},
        {{{63, false}, {64, false}}, 64, {{63, 1}, {64, 1}}},   // asking to swap needs the dice file
        {{{63, true}, {64, true}}, 63, {{63, 0}, {64, 0}}},
        {{{63, false}, {64, false}}, 63, {{63, 1}, {64, 0}}},
        {{{63, true}, {64, true}}, 64, {{63, 1}, {64, 0}}},
    };
    for (const Case& c : cases) {
        // The clicked box has to be on the pane in front: 63 and 64 are on the fifth, the other
        // boxes of the table on the third.
        tab(c.clicked >= 63 ? 5 : 3);
        for (auto [id, on] : c.before) platform::setControlValue(P, id, on ? 1 : 0);
        click(P, c.clicked);
        for (auto [id, expected] : c.after) EXPECT_EQ(value(P, id), expected) << "box " << id << " after " << c.clicked;
    }
}

TEST_F(PreferencesTest, OkReadsEveryPaneIntoTheSettings)
{
    gSoundSpeech.speech = kTrue;
    // With the computer's side to move, the method chosen in control 51 must go to player 1's
    // record as well as to gMoving.
    gGame.sideToMove = 1;
    open();
    platform::setControlValue(P, 60, 4);
    platform::setControlValue(P, 61, 2);
    platform::setControlValue(P, 15, 6);  // item 1 is no doubles
    platform::setControlValue(P, 17, 3);
    tick(11, true);
    tick(14, true);
    tab(3);
    tick(22, true);
    // One of the two dice boxes is on and the other off, so a mix-up between the two players would
    // show in the checks below.
    tick(29, true);
    tick(30, false);
    tick(31, true);
    platform::setControlValue(P, 33, 2);
    tab(2);
    platform::setControlValue(P, 51, 5);
    platform::setControlValue(P, 39, 11);
    platform::setControlValue(P, 40, 4);  // item 1 is no delay
    tick(45, true);
    tab(4);
    tick(62, true);
    platform::setControlValue(P, 68, 4);
    tab(5);
    tick(74, true);
    click(P, 1);
    EXPECT_FALSE(platform::windowExists(P));
    EXPECT_EQ(gRules.skillLevel, 4);
    EXPECT_EQ(gRules.personality, 2);
    // Item 6 less one, because item 1 stands for 0. The delay works the same way: item 4 is stored
    // as 3.
    EXPECT_EQ(gRules.autoDoublesMax, 5);
    EXPECT_EQ(gRules.whoRollsFirst, 3);
    EXPECT_EQ(gRules.noBackgammons, kTrue);
    EXPECT_EQ(gRules.fiveMenPerPoint, kTrue);
    EXPECT_EQ(gSoundSpeech.sound, kTrue);
    // The radio group's value 2 is stored as 3; its value 1 is stored as 4.
    EXPECT_EQ(gSoundSpeech.diceSoundLength, 3);
    // 29 speaks the computer's dice, 30 the human's; the short message goes to both players.
    EXPECT_EQ(gPlayers[1].speakRolls, kTrue);
    EXPECT_EQ(gPlayers[0].speakRolls, kFalse);
    EXPECT_EQ(gPlayers[0].shortDiceMessage, kTrue);
    EXPECT_EQ(gPlayers[1].shortDiceMessage, kTrue);
    // The computer's side is to move: its record and gMoving take the method.
    EXPECT_EQ(gMoving.moveMethod, 5);
    EXPECT_EQ(gPlayers[1].moveMethod, 5);
    EXPECT_EQ(gMoving.pieceSpeed, 11);
    EXPECT_EQ(gMoving.moveDelay, 3);
    EXPECT_EQ(gMoving.clickAfterYourMove, kTrue);
    EXPECT_EQ(gTutor.tutorActive, kTrue);
    EXPECT_EQ(gTutor.displayMode, 4);
    EXPECT_EQ(gOptions.showPipCount, kTrue);
}

TEST_F(PreferencesTest, DiceSoundLengthShowsButton34ForAnyValueButThreeAndStoresThreeOrFour)
{
    // The length 3 shows as value 2 of the group, and both 4 and 7 as value 1. OK reads value 1 as
    // 4, so a stored 7 becomes 4 even when nobody touched the buttons.
    for (int stored : {3, 4, 7}) {
        gSoundSpeech.diceSoundLength = static_cast<std::int16_t>(stored);
        open();
        EXPECT_EQ(value(P, 33), stored == 3 ? 2 : 1);
        key(Qt::Key_Return);
        EXPECT_EQ(gSoundSpeech.diceSoundLength, stored == 3 ? 3 : 4);
    }
}

TEST_F(PreferencesTest, UntickingTheDiceFileStoresNoSwapQuestion)
{
    gOptions.diceFromFile = kTrue;
    gOptions.askToSwapDice = kTrue;
    open();
    tab(5);
    // Written straight into the box and not clicked, so the rule that would untick 64 does not
    // run. OK has to drop the swap question by itself when the dice file is off.
    platform::setControlValue(P, 63, 0);  // 64 stays ticked
    key(Qt::Key_Return);
    EXPECT_EQ(gOptions.diceFromFile, kFalse);
    EXPECT_EQ(gOptions.askToSwapDice, kFalse);
}

TEST_F(PreferencesTest, TickingTheDiceFileWritesANewDiceFileOnlyWhenItWasOff)
{
    // The dice file is really written, so the home folder is moved to a scratch one first.
    useScratchHome("prefs-dice");
    gOptions.diceFromFile = kFalse;
    open();
    tab(5);
    tick(63, true);
    click(P, 1);
    const std::string path = randomDiceRollsPath();
    ASSERT_TRUE(QFile::exists(QString::fromStdString(path)));
    // The file is removed and the dialog confirmed with the box still ticked. A file that came
    // back would mean that every OK writes new dice, and not just the change from off to on.
    QFile::remove(QString::fromStdString(path));
    open();
    click(P, 1);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
}

// Every box with the setting it stands for.
struct BoxSetting {
    // The setting is a pointer to the field of the global record, so writing through it changes
    // the setting in force. Panes count from 1, as tab() takes them.
    int id;
    int pane;
    Flag* setting;
};

// The tests that go through all boxes read this table, so a box added to the dialog is covered by
// them once it has a line here. The numbers do not follow the panes: 38 belongs to pane 2, while
// 37 is on pane 3.
std::vector<BoxSetting> boxSettings()
{
    return {{10, 1, &gRules.cubeUsed}, {11, 1, &gRules.noBackgammons}, {12, 1, &gRules.beaversAllowed},
            {13, 1, &gRules.offerConcessions}, {21, 1, &gRules.jacobyRule}, {14, 1, &gRules.fiveMenPerPoint},
            {22, 3, &gSoundSpeech.sound}, {23, 3, &gSoundSpeech.diceSound}, {24, 3, &gSoundSpeech.pieceSound},
            {25, 3, &gSoundSpeech.beepSound}, {26, 3, &gSoundSpeech.speech}, {27, 3, &gSoundSpeech.speakMoveErrors},
            {28, 3, &gSoundSpeech.speakDice}, {29, 3, &gSoundSpeech.speakComputerDice},
            {30, 3, &gSoundSpeech.speakHumanDice}, {31, 3, &gSoundSpeech.shortDiceMessage},
            {37, 3, &gSoundSpeech.speechRecognition}, {41, 2, &gMoving.automaticMoves},
            {42, 2, &gMoving.automaticPass}, {43, 2, &gMoving.smartPlacement}, {38, 2, &gMoving.showPossibleMoves},
            {45, 2, &gMoving.clickAfterYourMove}, {46, 2, &gMoving.clickAfterComputerMove},
            {62, 4, &gTutor.tutorActive}, {47, 5, &gOptions.saveGameOnExit}, {48, 5, &gOptions.loadGameOnStartup},
            {63, 5, &gOptions.diceFromFile}, {64, 5, &gOptions.askToSwapDice}, {65, 5, &gOptions.fastPlay},
            {58, 5, &gOptions.autoRoll}, {74, 5, &gOptions.showPipCount}};
}

// The records the dialog edits, to compare whole.
struct Records {
    // The starting values copy the globals at the moment the object is made. A Records made early
    // is a snapshot, and a new Records{} compared with it shows whether anything has changed
    // since.
    RulesRec rules = gRules;
    MovingRec moving = gMoving;
    SoundSpeechRec sound = gSoundSpeech;
    TutorRec tutor = gTutor;
    OptionsRec options = gOptions;
    PlayerRec player0 = gPlayers[0];
    PlayerRec player1 = gPlayers[1];
    friend bool operator==(const Records&, const Records&) = default;
};

// A synthesizer with three voices that notes which voice each channel speaks with.
class VoicesTest : public PreferencesTest {
protected:
    // The voice of each channel opened, in order; this is how the tests tell which voice would be
    // heard.
    std::vector<int> channelVoices;

    // Replaces the synthesizer's calls with ones that need no sound system, then brings the voice
    // menu and the setting to voice 1, so that every test picks its voices from the same start.
    void SetUp() override
    {
        PreferencesTest::SetUp();
        speech::SynthesizerCalls& c = speech::synthesizerCalls();
        c.status = [] { return 0; };
        c.countVoices = [](int& n) {
            n = 3;
            return 0;
        };
        c.voiceDescription = [](int index, platform::VoiceDescription& v) {
            // Voices count from 1 and the list from 0, so voice 3 is "Cy".
            v.name = std::vector<std::string>{"Ann", "Bob", "Cy"}[static_cast<std::size_t>(index - 1)];
            return 0;
        };
        c.newChannel = [this](int voice, platform::SpeechChannel& channel) {
            channelVoices.push_back(voice);
            // A different channel number for each voice: voice 2 gets channel 102.
            channel = 100 + voice;
            return 0;
        };
        c.disposeChannel = [](platform::SpeechChannel) { return 0; };
        c.speak = [](platform::SpeechChannel, std::string_view) { return 0; };
        c.stop = [](platform::SpeechChannel) { return 0; };
        c.busy = [] { return 0; };
        c.pollEvents = [] {};
        c.milliseconds = [] { return std::int64_t{0}; };
        // The menu may still be there from an earlier test, so it is made only when missing, and
        // before buildVoiceMenu is called.
        if (!platform::menuExists(prefs::_voicesMenu)) platform::createMenu(prefs::_voicesMenu, "Voices");
        buildVoiceMenu();
        selectVoice(1);
        gSoundSpeech.voiceMenuItem = 1;
        // Cleared last, because selecting the starting voice may open a channel as well; the list
        // then holds the test's own picks and nothing else.
        channelVoices.clear();
    }

    // A real pick in the pop-up: the key moves the choice and the pop-up reports it.
    void pickNextItem(int id)
    {
        QWidget* popup = widget(P, id);
        ASSERT_NE(popup, nullptr) << id;
        popup->setFocus();
        // One key press moves one item on: from voice 1 the first pick gives 2 and the next gives
        // 3.
        QTest::keyClick(popup, Qt::Key_Down);
    }
    // A click on the tab's own label, as a user chooses a pane.
    void clickTab(int n)
    {
        auto* bar = qobject_cast<QTabBar*>(widget(P, 3));
        ASSERT_NE(bar, nullptr);
        // The tab bar counts from 0 and the control's value from 1, hence n - 1 here and n in the
        // check that follows.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(n - 1).center());
        ASSERT_EQ(value(P, 3), n);
    }
};

TEST_F(PreferencesTest, EachBoxShowsItsOwnSettingAndOkStoresItThere)
{
    useScratchHome("prefs-boxes");
    const std::vector<BoxSetting> boxes = boxSettings();
    // One setting at a time is on and all the others are off. A box tied to the wrong setting then
    // fails twice, once as the box that should be ticked and once as the one that should not.
    for (const BoxSetting& on : boxes) {
        for (const BoxSetting& b : boxes) *b.setting = kFalse;
        *on.setting = kTrue;
        open();
        for (const BoxSetting& b : boxes) EXPECT_EQ(value(P, b.id), b.id == on.id ? 1 : 0) << "setting of box " << on.id;
        // Cancel, so that this pass stores nothing before the next one sets the records afresh.
        click(P, 2);
    }
    // Reading back; recognition, the swap question (which needs the dice file) and fast play have their own tests.
    for (const BoxSetting& on : boxes) {
        if (on.id == 37 || on.id == 64 || on.id == 65) continue;
        for (const BoxSetting& b : boxes) *b.setting = kFalse;
        open();
        // Written straight into the boxes, without the rules that a click would run. Box 27 can
        // therefore be on while 26 is off, and OK must store just that: move errors on and speech
        // off.
        for (const BoxSetting& b : boxes) platform::setControlValue(P, b.id, b.id == on.id ? 1 : 0);
        click(P, 1);
        for (const BoxSetting& b : boxes) EXPECT_EQ(*b.setting, b.id == on.id ? kTrue : kFalse) << "box " << on.id;
    }
}

TEST_F(PreferencesTest, EachPopupAndRadioGroupShowsItsOwnSettingAndZeroReadsAsAnItem)
{
    gRules.skillLevel = 4;
    gRules.personality = 3;
    gRules.autoDoublesMax = 0;
    gRules.whoRollsFirst = 2;
    gPlayers[0].moveMethod = 5;
    gMoving.pieceSpeed = 7;
    gMoving.moveDelay = 0;
    gTutor.displayMode = 4;
    gSoundSpeech.diceSoundLength = 3;
    open();
    // Most controls show the setting's own number. Doubles and delay are one higher, so their 0 is
    // item 1, and the dice sound length 3 is value 2 of its group.
    const std::vector<std::pair<int, int>> shown = {{60, 4}, {61, 3}, {15, 1}, {17, 2}, {51, 5},
                                                    {39, 7}, {40, 1}, {68, 4}, {33, 2}};
    for (auto [id, item] : shown) EXPECT_EQ(value(P, id), item) << "control " << id;
    // No doubles and no delay are items of their own, not a blank pop-up.
    EXPECT_EQ(qobject_cast<QComboBox*>(widget(P, 15))->currentText().toStdString(),
              platform::menuItemText(prefs::_autoDoublesMenu, 1));
    EXPECT_EQ(qobject_cast<QComboBox*>(widget(P, 40))->currentText().toStdString(), "0");
    // Item 8 in controls 15 and 40 must be stored as 7, while 61 and 39 are stored as they are.
    for (auto [id, value] : std::vector<std::pair<int, int>>{{15, 8}, {40, 8}, {61, 1}, {39, 11}}) platform::setControlValue(P, id, value);
    click(P, 1);
    EXPECT_EQ(gRules.autoDoublesMax, 7);
    EXPECT_EQ(gMoving.moveDelay, 7);
    EXPECT_EQ(gRules.personality, 1);
    EXPECT_EQ(gMoving.pieceSpeed, 11);
    // Starts from 5, so the 0 found after OK must come from choosing item 1. The delay starts at 0
    // and must come through the untouched pop-up as 0.
    gRules.autoDoublesMax = 5;
    gMoving.moveDelay = 0;
    open();
    platform::setControlValue(P, 15, 1);
    click(P, 1);
    EXPECT_EQ(gRules.autoDoublesMax, 0);
    EXPECT_EQ(gMoving.moveDelay, 0);
}

TEST_F(VoicesTest, OkUntouchedAndCancelAfterAnyClicksLeaveEveryRecordAsItWas)
{
    useScratchHome("prefs-cancel");
    // Speech off with move errors on: opening the dialog must not clear them.
    gSoundSpeech.speech = kFalse;
    gSoundSpeech.speakMoveErrors = kTrue;
    gRules.cubeUsed = kTrue;
    gRules.autoDoublesMax = 0;
    gMoving.moveDelay = 0;
    gOptions.diceFromFile = kFalse;
    // Taken after the settings above, so it holds the unusual combinations that an untouched OK
    // has to leave alone.
    const Records before;
    dialogs::hooks().drawCube = record("drawCube");
    dialogs::hooks().eraseCube = record("eraseCube");

    open();
    click(P, 1);
    const Records afterOk;
    // Each record is compared on its own, so a failure names the record that changed.
    EXPECT_TRUE(afterOk.rules == before.rules);
    EXPECT_TRUE(afterOk.moving == before.moving);
    EXPECT_TRUE(afterOk.sound == before.sound);
    EXPECT_TRUE(afterOk.tutor == before.tutor);
    EXPECT_TRUE(afterOk.options == before.options);
    EXPECT_TRUE(afterOk.player0 == before.player0);
    EXPECT_TRUE(afterOk.player1 == before.player1);

    // Drops what the OK above may have noted about the cube; the check at the end is about Cancel
    // alone.
    calls.clear();
    open();
    // Works through the panes as a user would: every box of the pane is clicked once, every
    // visible pop-up moved one item on and every visible radio button pressed. Fast play and
    // speech recognition are among the boxes, so Cancel must also hold back the steps that OK
    // would take for them.
    for (int t = 1; t <= 5; ++t) {
        clickTab(t);
        for (const BoxSetting& b : boxSettings())
            if (b.pane == t) click(P, b.id);
        for (int id : {60, 61, 15, 39, 40, 36}) {
            // The list covers the pop-ups of all panes, so each is tried on every pane and used
            // where it is visible. The voice pop-up, 36, is picked once in the whole round, which
            // gives the single channel checked below.
            if (platform::isControlShown(P, id) && widget(P, id)->isVisibleTo(widget(P, 3)->window())) pickNextItem(id);
        }
        for (int radio : {19, 20, 35, 53, 57, 71, 73})
            if (widget(P, radio)->isVisibleTo(widget(P, radio)->window())) click(P, radio);
    }
    EXPECT_EQ(channelVoices, std::vector<int>{2}) << "the voice picked is heard at once";
    key(Qt::Key_Escape);
    EXPECT_FALSE(platform::windowExists(P));
    EXPECT_TRUE(Records{} == before) << "Cancel after clicks on every pane";
    EXPECT_EQ(channelVoices, (std::vector<int>{2, 1})) << "Cancel gives the earlier voice back";
    EXPECT_TRUE(calls.empty()) << "the cube is not redrawn by Cancel";
}

TEST_F(VoicesTest, AVoicePickedIsHeardAtOnceAndKeptByOk)
{
    open();
    clickTab(3);
    // Two picks go from voice 1 to 2 and then to 3, each opening its channel at once while the
    // stored item stays 1.
    pickNextItem(36);
    pickNextItem(36);
    EXPECT_EQ(gSoundSpeech.voiceMenuItem, 1) << "nothing is stored before OK";
    click(P, 1);
    EXPECT_EQ(gSoundSpeech.voiceMenuItem, 3);
    EXPECT_EQ(gSoundSpeech.voiceName.str(), "Cy");
    // OK stores the voice already in use, so it opens no third channel.
    EXPECT_EQ(channelVoices, (std::vector<int>{2, 3}));
}

TEST_F(PreferencesTest, ReturnDoesWhatOkDoesWithTheCubeAndTheDrawer)
{
    gRules.cubeUsed = kTrue;
    // The record says the drawer is closed while the window made below is visible, so the steps
    // after OK have something to put right: they hide the window and switch button 21 off.
    gDrawerOpen = kFalse;
    platform::createWindow(dlg::_drawerWindow, platform::WindowClass::document, "drawer", QSize(100, 100));
    platform::showWindow(dlg::_drawerWindow);
    std::vector<std::string> drawerButtons;
    services::hooks().setDrawerButton = [&](int id, bool on) {
        drawerButtons.push_back(std::to_string(id) + (on ? " on" : " off"));
    };
    dialogs::Hooks& h = dialogs::hooks();
    h.drawCube = record("drawCube");
    h.eraseCube = record("eraseCube");
    open();
    tick(10, false);
    key(Qt::Key_Return);
    // The cube was on and is now off, so it is erased once and not drawn.
    EXPECT_EQ(calls, std::vector<std::string>{"eraseCube"});
    EXPECT_FALSE(platform::isWindowVisible(dlg::_drawerWindow));
    EXPECT_EQ(drawerButtons, std::vector<std::string>{"21 off"});
    // Whatever window the steps after OK worked on, the board must be the one drawn to at the end.
    EXPECT_EQ(platform::currentOutputWindow(), dlg::_boardWindow);
}

// Notes when the recognizer is asked whether it is available, so that an empty list proves it was
// left alone. A test can change the answer through available.
class PreferencesRecognitionTest : public PreferencesTest {
protected:
    std::vector<std::string> recognizer;
    bool available = true;
    int openStatus = 0;
    int listenStatus = 0;

    void SetUp() override
    {
        PreferencesTest::SetUp();
        speech::RecognizerCalls& calls = speech::recognizerCalls();
        calls.available = [this] {
            recognizer.push_back("available");
            return available;
        };
        calls.installed = [] { return false; };
    }
};

TEST_F(PreferencesRecognitionTest, ARecognizerThatCannotOpenOrListenIsClosedAgainAndTheSettingGoesOff)
{
    struct Case { int setModelStatus; int listenStatus; Flag settingAfter; };
    // The three ways through: the model is refused with -3, listening fails with -7, or both
    // succeed. The setting stays on in the last case alone.
    for (const Case c : {Case{-3, 0, kFalse}, Case{0, -7, kFalse}, Case{0, 0, kTrue}}) {
        // Each pass starts with no recognizer state, notes or messages left from the one before.
        resetSpeechRecognitionRecords();
        recognizer.clear();
        informationTexts.clear();
        speech::RecognizerCalls& calls = speech::recognizerCalls();
        calls.open = [] { return 0; };
        calls.isOpen = [] { return true; };
        calls.close = [this] { recognizer.push_back("close"); };
        calls.newModel = [](std::string_view, speech::ModelRef& model) {
            // Kept across calls and passes, so each model gets a number of its own, starting at 1.
            static int next = 1;
            model = next++;
            return 0;
        };
        calls.addPhrase = [](speech::ModelRef, std::string_view, double) { return 0; };
        calls.releaseModel = [](speech::ModelRef) { return 0; };
        calls.setModel = [c](speech::ModelRef) { return c.setModelStatus; };
        calls.startListening = [c] { return c.listenStatus; };
        calls.stopListening = [] { return 0; };
        calls.setResultHandler = [](std::function<void(std::string_view)>) {};
        // OK acts on a change of the box, so the setting must be off before 37 is ticked.
        gSoundSpeech.speechRecognition = kFalse;
        open();
        tab(3);
        tick(37, true);
        click(P, 1);
        EXPECT_EQ(gSoundSpeech.speechRecognition, c.settingAfter) << c.setModelStatus << "/" << c.listenStatus;
        const bool closed = std::find(recognizer.begin(), recognizer.end(), "close") != recognizer.end();
        // Either failure must close the recognizer again; the case that succeeds must not.
        EXPECT_EQ(closed, c.setModelStatus != 0 || c.listenStatus != 0);
        // A recognizer that cannot open says why, as a missing one does.
        if (c.setModelStatus != 0) {
            EXPECT_EQ(informationTexts,
                      std::vector<std::string>{"Speech Recognition could not be started (error -3: couldn't set language model)"});
        }
        // The case that succeeds leaves the recognizer running. Closing it here ends it while the
        // fixture that its close call writes to still exists, and after the list was checked.
        closeSpeechRecognition();
    }
}

TEST_F(PreferencesRecognitionTest, OkWithTheBoxUnchangedLeavesTheRecognizerAlone)
{
    gSoundSpeech.speechRecognition = kFalse;
    open();
    // Another box is changed, so OK has something to store, yet the recognizer must not even be
    // asked whether it is available.
    tick(10, true);
    click(P, 1);
    EXPECT_TRUE(recognizer.empty());
    EXPECT_TRUE(informationTexts.empty());
}

TEST_F(PreferencesRecognitionTest, NoRecognitionOnTheSystemTurnsTheSettingOffWithANote)
{
    // The user asks for recognition, the system says there is none, and OK has to turn the setting
    // off again and say why.
    available = false;
    gSoundSpeech.speechRecognition = kFalse;
    open();
    tab(3);
    tick(37, true);
    click(P, 1);
    EXPECT_EQ(gSoundSpeech.speechRecognition, kFalse);
    EXPECT_EQ(informationTexts, std::vector<std::string>{"Speech Recognition is not installed on this machine"});
    // The refusal came from asking, not from the box being overlooked.
    EXPECT_FALSE(recognizer.empty());
}

// The user's own values of every setting fast play forces, different from fast play's.
void setUsersValues()
{
    gSoundSpeech.sound = kTrue;
    gSoundSpeech.speech = kTrue;
    gMoving.pieceSpeed = 4;
    gMoving.moveDelay = 3;
    gMoving.clickAfterYourMove = kTrue;
    gMoving.clickAfterComputerMove = kTrue;
    gMoving.automaticPass = kFalse;
    gMoving.automaticMoves = kFalse;
}

// Puts the eight forced settings on one line, in the order sound, speech, piece speed, move delay,
// the two clicks, automatic pass and automatic moves. A true flag prints as 255, so one comparison
// checks them all.
std::string usersValues()
{
    return std::to_string(gSoundSpeech.sound) + " " + std::to_string(gSoundSpeech.speech) + " " +
           std::to_string(gMoving.pieceSpeed) + " " + std::to_string(gMoving.moveDelay) + " " +
           std::to_string(gMoving.clickAfterYourMove) + " " + std::to_string(gMoving.clickAfterComputerMove) + " " +
           std::to_string(gMoving.automaticPass) + " " + std::to_string(gMoving.automaticMoves);
}
const std::string kUsers = "255 255 4 3 255 255 0 0";
// Differs from the user's line in all eight places, so a setting that was not forced or not given
// back cannot go unnoticed.
const std::string kForced = "0 0 11 0 0 0 255 255";

TEST_F(PreferencesTest, FastPlayOnSavesTheSettingsAndForcesItsOwnAndOffPutsThemBack)
{
    setUsersValues();
    // The copies are what the user had before fast play; the saved records and the settings after
    // switching off are compared with them.
    const SoundSpeechRec sound = gSoundSpeech;
    const MovingRec moving = gMoving;
    open();
    tab(5);
    tick(65, true);
    click(P, 1);
    EXPECT_EQ(gOptions.fastPlay, kTrue);
    EXPECT_EQ(gMoving.pieceSpeed, 11);
    EXPECT_EQ(gMoving.moveDelay, 0);
    EXPECT_EQ(gMoving.clickAfterYourMove, kFalse);
    EXPECT_EQ(gMoving.clickAfterComputerMove, kFalse);
    EXPECT_EQ(gMoving.automaticPass, kTrue);
    EXPECT_EQ(gMoving.automaticMoves, kTrue);
    EXPECT_EQ(gSoundSpeech.sound, kFalse);
    EXPECT_EQ(gSoundSpeech.speech, kFalse);
    EXPECT_EQ(gSoundSpeechSaved, sound);
    EXPECT_EQ(gMovingSaved.pieceSpeed, moving.pieceSpeed);

    // Off again: the same OK changes the tutor and a forced setting; the tutor stays, the user's values return.
    open();
    tab(4);
    // Turns the tutor over, whatever it was, since it is not one of the settings that fast play
    // forces and must follow this OK.
    tick(62, !isSet(gTutor.tutorActive));
    const Flag tutor = value(P, 62) == 1 ? kTrue : kFalse;
    tab(2);
    platform::setControlValue(P, 39, 2);
    tab(5);
    tick(65, false);
    click(P, 1);
    EXPECT_EQ(gOptions.fastPlay, kFalse);
    EXPECT_EQ(gSoundSpeech, sound);
    // The speed is the user's 4 again, neither the forced 11 nor the 2 entered in the same dialog.
    EXPECT_EQ(gMoving, moving);
    EXPECT_EQ(gTutor.tutorActive, tutor);
}

TEST_F(PreferencesTest, FastPlayOffWithoutCopiesOfThisRunKeepsTheSettingsInForce)
{
    // Setting the flag directly means that nothing was saved when fast play began. Switching off
    // must then keep the values in force, such as the speed of 5, and not copy in records that
    // were never filled.
    gOptions.fastPlay = kTrue;  // as read from the preferences
    gSoundSpeech.sound = kTrue;
    gMoving.pieceSpeed = 5;
    turnFastPlayOff();
    EXPECT_EQ(gOptions.fastPlay, kFalse);
    EXPECT_EQ(gSoundSpeech.sound, kTrue);
    EXPECT_EQ(gMoving.pieceSpeed, 5);
}

TEST_F(PreferencesTest, FastPlayKeepsTheUsersSettingsInTheFileAndAfterARestart)
{
    useScratchHome("fastplay-restart");
    setUsersValues();
    open();
    tab(5);
    tick(65, true);
    click(P, 1);
    // If the forced values are not in force here, the checks on the file below would prove
    // nothing.
    ASSERT_EQ(usersValues(), kForced);
    // Changed while fast play runs, and none of its own: these stay when it goes off.
    gMoving.playDirection = 1;
    gSoundSpeech.soundLevel = 2;
    gOptions.pieceColour = 1;

    // The file must carry the user's values beside the fast play flag, although the forced ones
    // are in force: speed 4 is written while gMoving holds 11.
    writePreferences();
    std::string file;
    ASSERT_TRUE(platform::readWholeFile(settingsFilePath(preferencesFileName(), false), file));
    // A true flag stands in the file as -1, where usersValues prints 255. The carriage return
    // added to each line makes the value match to its end, so a speed of 4 is not found in one of
    // 45.
    for (const char* line : {"FASTPLAY  -1", "PIECESPEED   4", "MOVEDELAY   3", "SOUND  -1", "SPEECH  -1", "AUTOPASS   0"})
        EXPECT_NE(file.find(std::string(line) + "\r"), std::string::npos) << line;
    EXPECT_EQ(usersValues(), kForced) << "writing changes nothing in force";

    // The next run reads the file: fast play again, with the user's values kept for its end.
    resetSettingsRecords();
    // The settings and fast play's saved copies are both emptied, as in a new run, so whatever
    // comes back below can only come from the defaults and the file.
    resetFastPlayRecords();
    setDefaultOptions();
    loadPreferences();
    EXPECT_EQ(gOptions.fastPlay, kTrue);
    EXPECT_EQ(usersValues(), kForced);
    open();
    tab(5);
    EXPECT_EQ(value(P, 65), 1);
    tick(65, false);
    click(P, 1);
    EXPECT_EQ(gOptions.fastPlay, kFalse);
    // The eight forced settings return to the user's values, while the three changed during fast
    // play keep their change and are not overwritten by the older copies.
    EXPECT_EQ(usersValues(), kUsers);
    EXPECT_EQ(gMoving.playDirection, 1);
    EXPECT_EQ(gSoundSpeech.soundLevel, 2);
    EXPECT_EQ(gOptions.pieceColour, 1);
}

TEST_F(PreferencesTest, AutoFinishGivesBackWhatWasInForceAndFastPlayStillGivesBackTheUsersValues)
{
    // Answers the race question through the hook, so no board has to be set up for it.
    shell::upper().isRace = [] { return true; };
    // Auto finish uses fast play for a while, so both starts are tried: with fast play already on
    // by the user's choice, and with it off.
    for (const bool fastPlayFirst : {true, false}) {
        SCOPED_TRACE(fastPlayFirst ? "fast play on before" : "fast play off before");
        // Copies saved in the first pass would otherwise still be there in the second.
        resetFastPlayRecords();
        gOptions.fastPlay = kFalse;
        setUsersValues();
        gOptions.manualDice = kTrue;
        if (fastPlayFirst) {
            open();
            tab(5);
            tick(65, true);
            click(P, 1);
        }
        // Taken after fast play may have been switched on. In the first pass these hold the forced
        // values, and those are what stopAutoPlay has to give back, not the user's.
        const SoundSpeechRec sound = gSoundSpeech;
        const MovingRec moving = gMoving;
        const OptionsRec options = gOptions;
        startAutoFinish();
        EXPECT_EQ(gOptions.fastPlay, kTrue);
        EXPECT_EQ(usersValues(), kForced);
        // Manual dice were on before; auto finish turns them off, and the options compared after
        // the stop must have them on again.
        EXPECT_EQ(gOptions.manualDice, kFalse);
        stopAutoPlay();
        EXPECT_EQ(gSoundSpeech, sound);
        EXPECT_EQ(gMoving, moving);
        EXPECT_EQ(gOptions, options);
        if (fastPlayFirst) {
            open();
            tab(5);
            tick(65, false);
            click(P, 1);
        }
        // The first pass gets here by switching fast play off. Had auto finish saved its forced
        // values over the user's copies, this would read "0 0 11 0 0 0 255 255".
        EXPECT_EQ(usersValues(), kUsers);
        EXPECT_EQ(gOptions.fastPlay, kFalse);
    }
}

// Under a real X server (xvfb-run): the dialog's picture, for a person to look at.
TEST_F(PreferencesTest, ScreenshotOfEachPane)
{
    // Other platforms skip the test, so a usual run without an X server does not fail on it.
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
    open();
    const QString folder = QString::fromStdString(makeKeptFolder("preferences"));
    for (int t = 1; t <= 5; ++t) {
        tab(t);
        // Lets the pane just chosen be painted before its picture is taken.
        QApplication::processEvents();
        const QImage image = platform::captureWindow(P);
        ASSERT_FALSE(image.isNull());
        // Labels and boxes drawn: far more than the two or three shades of an empty pane.
        QSet<QRgb> shades;
        // Every second pixel of every second row is enough, a quarter of the picture, to count the
        // different shades.
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2) shades.insert(image.pixel(x, y));
        EXPECT_GT(shades.size(), 20) << "pane " << t;
        image.save(folder + QString("/pane%1.png").arg(t));
    }
    std::fprintf(stderr, "screenshots in %s\n", folder.toStdString().c_str());
}

} // namespace
} // namespace bgtest
