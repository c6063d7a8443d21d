/*
 * Checks the sound table, the volume, the sound switch and the waits around playing, against the
 * real clock where time matters. Set-up builds the menus before the sounds are loaded, since
 * setting the level also moves a check mark in the sound level menu. The pause service is replaced
 * by a wait that lets real time pass and keeps Qt events running.
 */
#include "tests/shell/MenuStateFixture.h"

#include "model/GameState.h"
#include "model/Services.h"
#include "platform/core/Clock.h"
#include "platform/media/NamedSounds.h"
#include "shell/Sounds.h"

namespace {

class SoundsTest : public shelltest::MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        buildMenus();
        initSoundTable();
        services::hooks().pauseSeconds = [this](double seconds) {
            pauses += seconds;
            QTest::qWait(int(seconds * 1000));
        };
    }
    double pauses = 0;
};

TEST_F(SoundsTest, TheTableNamesEverySoundWithItsLongestWait)
{
    const char* names[] = {"Piece", "Barpiece", "Tray", "Dice", "Dice2", "simpleBeep2", "silent", "simpleBeep2"};
    // Entries 5 and 7 share one name, so a name does not identify an entry; entry 8, past the last
    // sound, has an empty name.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(gSoundTable[i].name.view(), names[i]);
        EXPECT_NE(gSoundTable[i].sound, 0) << names[i];
    }
    EXPECT_FLOAT_EQ(gSoundTable[3].maxSeconds, 1.5f);
    EXPECT_FLOAT_EQ(gSoundTable[4].maxSeconds, 0.5f);
    EXPECT_FLOAT_EQ(gSoundTable[0].maxSeconds, 0.1f);
    EXPECT_TRUE(gSoundTable[8].name.empty());
}

TEST_F(SoundsTest, TheVolumeFollowsTheLevelWithinItsBounds)
{
    // The volume is a tenth of the level, held between 0.1 and 1.0: 5 gives 0.5, 0 is raised to
    // 0.1 and 14 is cut to 1.0.
    for (auto [level, volume] : {std::pair{10, 1.0f}, std::pair{1, 0.1f}, std::pair{0, 0.1f}, std::pair{5, 0.5f},
                                 std::pair{14, 1.0f}}) {
        setSoundVolume(level);
        EXPECT_FLOAT_EQ(gSoundVolume, volume) << level;
        EXPECT_FLOAT_EQ(platform::namedSoundVolume(gSoundTable[0].sound), volume) << level;
    }
}

TEST_F(SoundsTest, SoundOffKeepsTheLevelSoSwitchingOnRestoresTheVolume)
{
    gSoundSpeech.sound = kTrue;
    gSoundSpeech.soundLevel = 7;
    setSoundLevel(0, true);
    EXPECT_EQ(gSoundSpeech.sound, kFalse);
    EXPECT_EQ(gSoundSpeech.soundLevel, 7);
    // The menu item is the level plus one, so off is item 1 and level 7 is item 8.
    EXPECT_TRUE(platform::isMenuItemChecked(gSoundLevelMenu, 1));
    setSoundLevel(7, true);
    EXPECT_EQ(gSoundSpeech.sound, kTrue);
    EXPECT_FLOAT_EQ(gSoundVolume, 0.7f);
    EXPECT_TRUE(platform::isMenuItemChecked(gSoundLevelMenu, 8));

    // The level key changes the volume without switching sound on.
    gSoundSpeech.sound = kFalse;
    gSoundSpeech.soundLevel = 3;
    setSoundLevel(3, false);
    EXPECT_EQ(gSoundSpeech.sound, kFalse);
    EXPECT_FLOAT_EQ(gSoundVolume, 0.3f);
}

TEST_F(SoundsTest, ANewSoundWaitsAtMostATenthForThePrevious)
{
    gSoundSpeech.sound = kFalse;
    playSoundAfterPrevious(sounds::_traySound);
    // With sound off nothing starts, and the record of the last sound stays at 0.
    EXPECT_EQ(gLastSoundStarted, 0);
    gSoundSpeech.sound = kTrue;
    playSoundAfterPrevious(sounds::_diceSound);
    EXPECT_EQ(gLastSoundStarted, sounds::_diceSound);
    std::int64_t start = platform::elapsedMilliseconds();
    playSoundAfterPrevious(sounds::_pieceSound);
    // The limit is well above a tenth of a second to leave room for a slow machine.
    EXPECT_LT(platform::elapsedMilliseconds() - start, 400);
    EXPECT_EQ(gLastSoundStarted, sounds::_pieceSound);
}

TEST_F(SoundsTest, TheShakeEndsByTheSoundsLongestTimeAndPutsTheRollBack)
{
    gSoundSpeech.sound = kTrue;
    gDoublesRolled = kTrue;
    for (int d = 0; d < 4; ++d) gDice[d].value = 5;
    int frames = 0;
    bool doublesClearedMeanwhile = true;
    setRandomDiceFrameDrawer([&] {
        ++frames;
        // Once false it stays false, so a single frame drawn with the doubles flag still set fails
        // the test.
        doublesClearedMeanwhile = doublesClearedMeanwhile && gDoublesRolled == kFalse;
        // The drawer spoils the dice on purpose: the fives expected after the wait can then come
        // just from the roll being put back.
        gDice[0].value = 2;
        gDice[1].value = 3;
    });
    playSoundAfterPrevious(sounds::_shortDiceSound);
    std::int64_t start = platform::elapsedMilliseconds();
    playSoundAndWait(sounds::_shortDiceSound);
    std::int64_t took = platform::elapsedMilliseconds() - start;
    EXPECT_GE(frames, 1);
    EXPECT_TRUE(doublesClearedMeanwhile);
    // 500 ms matches the 0.5 seconds the table gives Dice2; the other 300 are slack.
    EXPECT_LT(took, 500 + 300);
    EXPECT_EQ(gDoublesRolled, kTrue);
    EXPECT_EQ(gDice[0].value, 5);
    EXPECT_EQ(gDice[1].value, 5);

    frames = 0;
    gSoundSpeech.sound = kFalse;
    playSoundAndWait(sounds::_diceSound);
    EXPECT_EQ(frames, 0);
}

} // namespace
