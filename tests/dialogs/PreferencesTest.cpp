// The preferences dialog: its panes and the boxes that follow each other, the exchange with the settings
// records on OK, Cancel, the steps after OK, and fast play.
#include "tests/dialogs/DialogFixture.h"

#include <QDir>
#include <QImage>
#include <QSet>

#include <algorithm>

#include "dialogs/PreferencesDialog.h"
#include "model/DiceTable.h"
#include "model/GameState.h"
#include "platform/gui/Drawing.h"
#include "model/Players.h"
#include "model/Settings.h"
#include "speech/RecognizerCalls.h"
#include "speech/SpeechRecognition.h"
#include "tests/support/TestDirs.h"

namespace bgtest {
namespace {

constexpr int P = dlg::_preferencesWindow;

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
    void tab(int n)
    {
        platform::setControlValue(P, 3, n);
        handleCEDialogEvents(dlg::_dialogControlHit, 3);
    }
    void tick(int id, bool on)
    {
        if ((value(P, id) == 1) != on) click(P, id);
        ASSERT_EQ(value(P, id), on ? 1 : 0) << "box " << id;
    }
};

TEST_F(PreferencesTest, OpensOnlyOverTheBareBoard)
{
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
    tick(10, !isSet(gRules.cubeUsed));
    tab(5);
    EXPECT_TRUE(platform::isControlShown(P, 8));
    EXPECT_FALSE(platform::isControlShown(P, 4));
    tab(1);
    // Switching tabs keeps what was edited.
    EXPECT_EQ(value(P, 10), isSet(gRules.cubeUsed) ? 1 : 0);
    EXPECT_EQ(gDialogButtonLive[1], kTrue);
    EXPECT_EQ(gDialogButtonLive[2], kTrue);
    EXPECT_EQ(menusDisabled, 1);
}

TEST_F(PreferencesTest, DependentBoxesFollowTheirRules)
{
    open();
    tab(3);
    struct Case {
        std::vector<std::pair<int, bool>> before;
        int clicked;
        std::vector<std::pair<int, int>> after;
    };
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
        tab(c.clicked >= 63 ? 5 : 3);
        for (auto [id, on] : c.before) platform::setControlValue(P, id, on ? 1 : 0);
        click(P, c.clicked);
        for (auto [id, expected] : c.after) EXPECT_EQ(value(P, id), expected) << "box " << id << " after " << c.clicked;
    }
}

TEST_F(PreferencesTest, OkReadsEveryPaneIntoTheSettings)
{
    gSoundSpeech.speech = kTrue;
    gGame.sideToMove = 1;
    open();
    platform::setControlValue(P, 60, 4);
    platform::setControlValue(P, 61, 2);
    platform::setControlValue(P, 15, 5);
    platform::setControlValue(P, 17, 3);
    tick(11, true);
    tick(14, true);
    tab(3);
    tick(22, true);
    tick(29, true);
    tick(30, false);
    tick(31, true);
    platform::setControlValue(P, 33, 2);
    tab(2);
    platform::setControlValue(P, 51, 5);
    platform::setControlValue(P, 39, 11);
    platform::setControlValue(P, 40, 3);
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
    EXPECT_EQ(gRules.autoDoublesMax, 5);
    EXPECT_EQ(gRules.whoRollsFirst, 3);
    EXPECT_EQ(gRules.noBackgammons, kTrue);
    EXPECT_EQ(gRules.fiveMenPerPoint, kTrue);
    EXPECT_EQ(gSoundSpeech.sound, kTrue);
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
    platform::setControlValue(P, 63, 0);  // 64 stays ticked
    key(Qt::Key_Return);
    EXPECT_EQ(gOptions.diceFromFile, kFalse);
    EXPECT_EQ(gOptions.askToSwapDice, kFalse);
}

TEST_F(PreferencesTest, TickingTheDiceFileWritesANewDiceFileOnlyWhenItWasOff)
{
    useScratchHome("prefs-dice");
    gOptions.diceFromFile = kFalse;
    open();
    tab(5);
    tick(63, true);
    click(P, 1);
    const std::string path = randomDiceRollsPath();
    ASSERT_TRUE(QFile::exists(QString::fromStdString(path)));
    QFile::remove(QString::fromStdString(path));
    open();
    click(P, 1);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
}

TEST_F(PreferencesTest, CancelKeepsTheImmediateChangesAndNothingElse)
{
    gSoundSpeech.speech = kFalse;
    gSoundSpeech.speakMoveErrors = kTrue;
    gRules.cubeUsed = kFalse;
    const std::int16_t skill = gRules.skillLevel;
    dialogs::hooks().drawCube = record("drawCube");
    open();
    // Filling with speech off clears the move-error setting itself.
    EXPECT_EQ(gSoundSpeech.speakMoveErrors, kFalse);
    click(P, 10);
    EXPECT_EQ(gRules.cubeUsed, kTrue);
    platform::setControlValue(P, 60, skill == 5 ? 1 : 5);
    key(Qt::Key_Escape);
    EXPECT_FALSE(platform::windowExists(P));
    EXPECT_EQ(gRules.cubeUsed, kTrue);
    EXPECT_EQ(gRules.skillLevel, skill);
    EXPECT_TRUE(calls.empty());  // the cube is not redrawn by Cancel
}

TEST_F(PreferencesTest, AVoiceChosenTakesEffectAtOnceAndCancelKeepsIt)
{
    if (!platform::menuExists(prefs::_voicesMenu)) platform::createMenu(prefs::_voicesMenu, "Voices");
    platform::deleteMenuItems(prefs::_voicesMenu);
    platform::appendMenuItems(prefs::_voicesMenu, "one;two;three");
    gSoundSpeech.voiceMenuItem = 1;
    open();
    tab(3);
    EXPECT_EQ(value(P, 36), 1);
    platform::setControlValue(P, 36, 3);
    handleCEDialogEvents(dlg::_dialogControlHit, 36);
    EXPECT_EQ(gSoundSpeech.voiceMenuItem, 3);
    key(Qt::Key_Escape);
    EXPECT_EQ(gSoundSpeech.voiceMenuItem, 3);
}

TEST_F(PreferencesTest, ReturnDoesWhatOkDoesWithTheCubeAndTheDrawer)
{
    gRules.cubeUsed = kTrue;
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
    EXPECT_EQ(calls, std::vector<std::string>{"eraseCube"});
    EXPECT_FALSE(platform::isWindowVisible(dlg::_drawerWindow));
    EXPECT_EQ(drawerButtons, std::vector<std::string>{"21 off"});
    EXPECT_EQ(platform::currentOutputWindow(), dlg::_boardWindow);
}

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
    }
};

TEST_F(PreferencesRecognitionTest, ARecognizerThatCannotOpenIsClosedAgainAndListeningThatFailsTurnsTheSettingOff)
{
    struct Case { int setModelStatus; int listenStatus; Flag settingAfter; };
    for (const Case c : {Case{-3, 0, kTrue}, Case{0, -7, kFalse}, Case{0, 0, kTrue}}) {
        resetSpeechRecognitionRecords();
        recognizer.clear();
        speech::RecognizerCalls& calls = speech::recognizerCalls();
        calls.open = [] { return 0; };
        calls.isOpen = [] { return true; };
        calls.close = [this] { recognizer.push_back("close"); };
        calls.newModel = [](std::string_view, speech::ModelRef& model) {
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
        gSoundSpeech.speechRecognition = kFalse;
        open();
        tab(3);
        tick(37, true);
        click(P, 1);
        EXPECT_EQ(gSoundSpeech.speechRecognition, c.settingAfter) << c.setModelStatus << "/" << c.listenStatus;
        const bool closed = std::find(recognizer.begin(), recognizer.end(), "close") != recognizer.end();
        EXPECT_EQ(closed, c.setModelStatus != 0 || c.listenStatus != 0);
        closeSpeechRecognition();
    }
}

TEST_F(PreferencesRecognitionTest, OkWithTheBoxUnchangedLeavesTheRecognizerAlone)
{
    gSoundSpeech.speechRecognition = kFalse;
    open();
    tick(10, true);
    click(P, 1);
    EXPECT_TRUE(recognizer.empty());
    EXPECT_TRUE(informationTexts.empty());
}

TEST_F(PreferencesRecognitionTest, NoRecognitionOnTheSystemTurnsTheSettingOffWithANote)
{
    available = false;
    gSoundSpeech.speechRecognition = kFalse;
    open();
    tab(3);
    tick(37, true);
    click(P, 1);
    EXPECT_EQ(gSoundSpeech.speechRecognition, kFalse);
    EXPECT_EQ(informationTexts, std::vector<std::string>{"Speech Recognition is not installed on this machine"});
    EXPECT_FALSE(recognizer.empty());
}

TEST_F(PreferencesTest, FastPlayOnSavesTheSettingsAndForcesItsOwnAndOffPutsThemBack)
{
    gSoundSpeech.sound = kTrue;
    gSoundSpeech.speech = kTrue;
    gMoving.pieceSpeed = 4;
    gMoving.moveDelay = 3;
    gMoving.clickAfterYourMove = kTrue;
    gMoving.automaticPass = kFalse;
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

    // Off again: the same OK changes the tutor and the rules, which stay; the three saved records return.
    open();
    tab(4);
    tick(62, !isSet(gTutor.tutorActive));
    const Flag tutor = value(P, 62) == 1 ? kTrue : kFalse;
    tab(2);
    platform::setControlValue(P, 39, 2);
    tab(5);
    tick(65, false);
    click(P, 1);
    EXPECT_EQ(gOptions.fastPlay, kFalse);
    EXPECT_EQ(gSoundSpeech, sound);
    EXPECT_EQ(gMoving, moving);
    EXPECT_EQ(gTutor.tutorActive, tutor);
}

TEST_F(PreferencesTest, FastPlayOffWithoutCopiesOfThisRunKeepsTheSettingsInForce)
{
    gOptions.fastPlay = kTrue;  // as read from the preferences
    gSoundSpeech.sound = kTrue;
    gMoving.pieceSpeed = 5;
    turnFastPlayOff();
    EXPECT_EQ(gOptions.fastPlay, kFalse);
    EXPECT_EQ(gSoundSpeech.sound, kTrue);
    EXPECT_EQ(gMoving.pieceSpeed, 5);
}

// Under a real X server (xvfb-run): the dialog's picture, for a person to look at.
TEST_F(PreferencesTest, ScreenshotOfEachPane)
{
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
    open();
    const QString folder = QString::fromStdString(makeScratchFolder("prefs-shots"));
    for (int t = 1; t <= 5; ++t) {
        tab(t);
        QApplication::processEvents();
        const QImage image = platform::captureWindow(P);
        ASSERT_FALSE(image.isNull());
        // Labels and boxes drawn: far more than the two or three shades of an empty pane.
        QSet<QRgb> shades;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2) shades.insert(image.pixel(x, y));
        EXPECT_GT(shades.size(), 20) << "pane " << t;
        image.save(folder + QString("/pane%1.png").arg(t));
    }
    std::fprintf(stderr, "screenshots in %s\n", folder.toStdString().c_str());
}

} // namespace
} // namespace bgtest
