/*
 * Ends the session in different states and checks what is left behind: the settings files written,
 * the calls made through the shell's hooks and the words spoken. The fixture sets up default
 * options, a board window and speech turned off; each test then changes the few globals that
 * choose its branch before it quits. One test quits through the private quit command instead of
 * calling endSession() itself, and the farewell is also checked alone, with the games and the hour
 * passed in.
 */
#include "dialogs/FastPlay.h"
#include "files/FileLocations.h"
#include "model/GameState.h"
#include "model/MatchState.h"
#include "model/MessageTable.h"
#include "model/ProgramConstants.h"
#include "model/RunFlags.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "platform/core/TextFile.h"
#include "platform/gui/Windows.h"
#include "shell/EndSession.h"
#include "shell/PrivateCommands.h"
#include "shell/ShellRecords.h"
#include "shell/Startup.h"
#include "tests/shell/ShellFixture.h"

namespace {

class EndSessionTest : public shelltest::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        setProgramConstants();
        setDefaultOptions();
        platform::createWindow(1, platform::WindowClass::document, "Board", QSize(800, 600));
        platform::selectWindow(1);
        // Off by default here, so that only the test that turns it on gets a farewell.
        gSoundSpeech.speech = kFalse;
        // The new game a quit after the end of a game starts: no longer over.
        shell::upper().startNewGame = [this](bool) {
            calls.push_back("startNewGame");
            gGame.gameOver = kFalse;
        };
    }
    static bool settingsFileExists(const char* name)
    {
        return platform::fileExists(settingsFilePath(name, false));
    }
};

TEST_F(EndSessionTest, QuitWritesEveryFileAndEndsTheLoop)
{
    endSession();
    EXPECT_EQ(gQuitting, kTrue);
    for (const char* name : {"Tavrenix Backgammon Preferences", "Running Stats", "Single Game Info", "DiceRolls"})
        EXPECT_TRUE(settingsFileExists(name)) << name;
    // With the default options and no match under way, neither kind of game is saved.
    EXPECT_FALSE(settingsFileExists("savedGame"));
    EXPECT_FALSE(settingsFileExists("lastMPGame"));
    // Speech off: nothing is shown on the way out.
    EXPECT_TRUE(gStatusText.empty());
}

TEST_F(EndSessionTest, SaveOnExitAfterAGameEndedSavesTheNewGame)
{
    gOptions.saveGameOnExit = kTrue;
    // A finished game is not worth saving, so a new one is started first. The single call expected
    // below shows that this happens once.
    gGame.gameOver = kTrue;
    endSession();
    EXPECT_EQ(calls, std::vector<std::string>{"startNewGame"});
    EXPECT_TRUE(settingsFileExists("savedGame"));
}

TEST_F(EndSessionTest, MatchPlaySavesTheMatchGameEvenWithoutSaveOnExit)
{
    gPlayType = 2;
    gMatchLength = 5;
    endSession();
    EXPECT_TRUE(settingsFileExists("lastMPGame"));
    // A match game has a file of its own and is not written as an ordinary saved game as well.
    EXPECT_FALSE(settingsFileExists("savedGame"));
    EXPECT_TRUE(settingsFileExists("Match Play Info"));
}

TEST_F(EndSessionTest, OpenDialogAndTwoHumansAreClosedFirst)
{
    platform::createWindow(230, platform::WindowClass::movableModal, "Dialog", QSize(200, 100));
    platform::selectWindow(230);
    gGame.twoHumans = kTrue;
    endSession();
    // The order counts: the dialog is closed before the players are put back.
    EXPECT_EQ(calls, (std::vector<std::string>{"closeActiveDialog", "restoreAfterHumanPlay"}));
    // Drawing has to go to the board again, although the dialog's window was selected last.
    EXPECT_EQ(platform::currentOutputWindow(), 1);
}

TEST_F(EndSessionTest, QuitKindDuringAutoFinishRestoresTheUserSettingsBeforeWriting)
{
    // Builds the state in the middle of an auto-finish: the tutor setting is put aside, then the
    // temporary settings replace the user's.
    gTutorSaved = gTutor;
    beginAutoFinishSettings();
    gAutoFinish = kTrue;
    gAutoPlay = kTrue;
    handlePrivateCommand(prvt::_quitProgram);
    EXPECT_EQ(gOptions.fastPlay, kFalse);
    std::string prefs;
    ASSERT_TRUE(platform::readWholeFile(settingsFilePath("Tavrenix Backgammon Preferences", false), prefs));
    // The setting has to be in the file at all, or the missing "FASTPLAY  -1" below would prove
    // nothing. That text would be the temporary value written in place of the user's.
    EXPECT_NE(prefs.find("FASTPLAY"), std::string::npos);
    EXPECT_EQ(prefs.find("FASTPLAY  -1"), std::string::npos);
}

TEST_F(EndSessionTest, FarewellByGamesAndHour)
{
    const std::string finished = std::string(messageText(159)) + " ";
    struct Case {
        int games;
        int hour;
        std::string text;
    };
    // The cases sit on the edges of the hours: 3 to 16 give message 162, 17 to 20 give 163, and 21
    // through midnight to 2 give 164. One game takes message 160 and four take 161. With no games
    // that part is left out, but the blank before the greeting stays.
    const Case cases[] = {
        {0, 2, " " + std::string(messageText(164))},
        {0, 3, " " + std::string(messageText(162))},
        {0, 16, " " + std::string(messageText(162))},
        {0, 17, " " + std::string(messageText(163))},
        {0, 20, " " + std::string(messageText(163))},
        {0, 21, " " + std::string(messageText(164))},
        {1, 10, finished + std::string(messageText(160)) + ". " + std::string(messageText(162))},
        {4, 23, finished + std::string(messageText(161)) + ". " + std::string(messageText(164))},
    };
    for (const Case& c : cases) EXPECT_EQ(farewellText(c.games, c.hour), c.text) << c.games << " " << c.hour;
}

TEST_F(EndSessionTest, FarewellIsSpokenWhenSpeechIsOn)
{
    gSoundSpeech.speech = kTrue;
    gGamesFinished = 2;
    endSession();
    ASSERT_EQ(spoken.size(), 1u);
    // Only the beginning is compared, as the greeting at the end changes with the hour. rfind()
    // from position 0 finds nothing but a match at the very start.
    EXPECT_EQ(spoken[0].rfind(std::string(messageText(159)), 0), 0u);
}

} // namespace
