/*
 * Checks that the preferences are written from the global records as exact bytes and that reading
 * them gives the same records back. A test sets globals and calls writePreferences, then
 * startAfresh and loadPreferences to read the file as the next program start would, or it hands
 * lines straight to readKeyValueText to try a single key. The records are global, so what one
 * reading leaves behind is the starting point of the next within a test. The tables rely on this:
 * some reset the options before each case, others check that a refused line leaves the earlier
 * value standing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/BoardCoordinates.h"
#include "board/BoardImageSet.h"
#include "board/BoardLoading.h"
#include "files/FileLocations.h"
#include "files/Preferences.h"
#include "files/SettingsFile.h"
#include "model/MatchState.h"
#include "model/Places.h"
#include "model/Players.h"
#include "model/RunFlags.h"
#include "model/Stats.h"
#include "platform/core/Clock.h"
#include "tests/files/FilesFixture.h"

namespace {

using filestest::FilesTest;

// The screen is fixed at 1920 by 1200, because the choice of a default board and the test of the
// window corners depend on its size. drawerCalls keeps the argument of each setDrawerOpen call in
// order and is not emptied by startAfresh.
struct Preferences : FilesTest {
    std::vector<bool> drawerCalls;

    void installHooks() override
    {
        auto& h = services::hooks();
        h.mainScreenWidth = [] { return 1920; };
        h.mainScreenHeight = [] { return 1200; };
        h.setDrawerOpen = [this](bool open) { drawerCalls.push_back(open); };
    }
    std::string prefsPath() { return settingsPath("Tavrenix Backgammon Preferences"); }
};

TEST_F(Preferences, DefaultsFileGoldenBytes)
{
    gPlayers[0].name = "Ann";
    gPlayers[1].name = "Tavrenix";
    gBoardName = "builtInLargeBoard";
    gPreferredDefaultBoard = 1;
    gLastShownDate = "03/14/24";
    writePreferences();
    // The blanks count as much as the values: LANGUAGE has three before its 1, PLAYTYPE two and
    // LASTSHOWNDATE one. Lines end in a bare CR. Any change to the order, spacing or spelling of a
    // line shows up here.
    const std::string expected =
        "LANGUAGE   1\rCURRENTVERSION 8.9.9\rGAMESSTARTED   0\rBOARDNAME  builtInLargeBoard\r"
        "PREFERREDDEFAULTBOARD  1\rBOARDFILEPATH  \rMOVEMETHOD   2\rDICESOUND  -1\rDICESOUNDLENGTH   3\r"
        "SOUND  -1\rSOUNDLEVEL   8\rPIECESOUND  -1\rBEEPSOUND  -1\rSKILLLEVEL   5\rPERSONALITY   2\r"
        "CUBEUSED  -1\rAUTODOUBLEMAX   0\rBEAVERSALLOWED   0\rJACOBYRULE   0\rNOBACKGAMMON   0\r"
        "WHOROLLSFIRST   1\rOFFERCONCESSIONS   0\rPIECESPEED   7\rMOVEDELAY   2\rCLICKAFTERYOURMOVE   0\r"
        "CLICKAFTERCOMPUTERMOVE   0\rAUTOMATICROLLS   0\rAUTOMOVES   0\rAUTOPASS   0\rSMARTPLACEMENT  -1\r"
        "SCREENBLACK   0\rPLAYDIRECTION   0\rPIECECOLOR   0\rSPEECH  -1\rSPEAKMOVEERRORS  -1\rVOICENAME  Bruce\r"
        "SPEECHRECOGNITION   0\rSPEAKDICE   0\rSPEAKHUMANDICE   0\rSPEAKCOMPUTERDICE   0\rSHORTDICEMESSAGE   0\r"
        "DISPLAY4ONDOUBLES  -1\rSAVEGAMEONEXIT   0\rLOADGAMEONSTARTUP   0\rFASTPLAY   0\rAUTOROLL   0\r"
        "SHOWPIPCOUNT   0\rTUTORACTIVE   0\rTUTORDISPLAY   1\rSHOWROLLLeftBUTTON   0\rUSEFILEDICE   0\r"
        "ASKTOSWAPDICE   0\rPLAYERNAME0  Ann\rPLAYERNAME1  Tavrenix\rWINDOWX1   0\rWINDOWY1   0\rWINDOWX2   0\r"
        "WINDOWY2   0\rSHOWPOSSIBLEMOVES  -1\rDRAWEROPEN   0\rPREVIOUSGAMEWINNER   99\rDONTSHOWNEWERVERSION  0\r"
        "LASTSHOWNDATE 03/14/24\rPLAYTYPE  1\rENDOFPREFERENCES\r";
    EXPECT_EQ(read(prefsPath()), expected);
}

TEST_F(Preferences, EveryKeyComesBackFromTheFile)
{
    // Values such as a sound level of 10 and a piece speed of 20 differ from the defaults 8 and 7,
    // so a key lost in writing or reading is noticed when its default comes back.
    gLanguage = 3;
    gGamesStarted = 123456;
    // The text values hold commas, quotes, tabs, leading blanks and letters beyond ASCII, since
    // the reader must take the rest of the line as it stands, without splitting or trimming it.
    gBoardName = "Marble, Green";
    gPreferredDefaultBoard = 2;
    gBoardFilePath = "/home/a/Boards/Marble, Green\tv2";
    gPlayers[0].moveMethod = 5;
    gSoundSpeech.diceSound = kFalse;
    gSoundSpeech.diceSoundLength = 4;
    gSoundSpeech.sound = kFalse;
    gSoundSpeech.soundLevel = 10;
    gSoundSpeech.pieceSound = kFalse;
    gSoundSpeech.beepSound = kFalse;
    gRules.skillLevel = 1;
    gRules.personality = 4;
    gRules.cubeUsed = kFalse;
    gRules.autoDoublesMax = 7;
    gRules.beaversAllowed = kTrue;
    gRules.jacobyRule = kTrue;
    gRules.noBackgammons = kTrue;
    gRules.whoRollsFirst = 3;
    gRules.offerConcessions = kTrue;
    gMoving.pieceSpeed = 20;
    gMoving.moveDelay = 7;
    gMoving.clickAfterYourMove = kTrue;
    gMoving.clickAfterComputerMove = kTrue;
    gOptions.automaticRolls = kTrue;
    gMoving.automaticMoves = kTrue;
    gMoving.automaticPass = kTrue;
    gMoving.smartPlacement = kFalse;
    gOptions.screenBlack = kTrue;
    gMoving.playDirection = 1;
    gOptions.pieceColour = 1;
    gSoundSpeech.speech = kTrue;
    gSoundSpeech.speakMoveErrors = kTrue;
    gSoundSpeech.voiceName = " Zoë the voice";
    gSoundSpeech.speechRecognition = kTrue;
    gSoundSpeech.speakDice = kTrue;
    gSoundSpeech.speakHumanDice = kTrue;
    gSoundSpeech.speakComputerDice = kTrue;
    gSoundSpeech.shortDiceMessage = kTrue;
    gOptions.fourDiceOnDoubles = kFalse;
    gOptions.saveGameOnExit = kTrue;
    gOptions.loadGameOnStartup = kTrue;
    gOptions.fastPlay = kTrue;
    gOptions.autoRoll = kTrue;
    gOptions.showPipCount = kTrue;
    gTutor.tutorActive = kTrue;
    gTutor.displayMode = 5;
    gOptions.rollButtonLeft = kTrue;
    gOptions.diceFromFile = kTrue;
    gOptions.askToSwapDice = kTrue;
    gPlayers[0].name = "O'Brien, \"Pat\"";
    gPlayers[1].name = "  Ünal\tÇelik";
    // Stands for an open board window: its rectangle is what gets written as the WINDOW lines,
    // left and top as X1 and Y1, right and bottom as X2 and Y2.
    services::hooks().boardWindowRectToSave = [] { return platform::Rect16{100, 60, 900, 700}; };
    gMoving.showPossibleMoves = kFalse;
    gDrawerOpen = kTrue;
    gSessionStats.header = 1;
    gDontShowNewerVersion = kTrue;
    gLastShownDate = "12/31/01";
    gPlayType = play::_moneyGame;
    writePreferences();

    // The expected records are copied now because startAfresh wipes the globals. The MOVEMETHOD
    // line comes from player 0, not from gMoving, so the expected moving record is given player
    // 0's 5 by hand.
    const RulesRec rules = gRules;
    MovingRec moving = gMoving;
    moving.moveMethod = 5;
    const OptionsRec options = gOptions;
    const SoundSpeechRec sound = gSoundSpeech;
    const PlayerRec player0 = gPlayers[0];

    startAfresh();
    ASSERT_EQ(loadPreferences(), 0);
    EXPECT_EQ(gLanguage, 3);
    EXPECT_EQ(gGamesStarted, 123456);
    EXPECT_EQ(gBoardName.str(), "Marble, Green");
    EXPECT_EQ(gPrefsBoardName.str(), "Marble, Green");
    // "Marble, Green" is no built-in board's name, so the kind becomes a board from a file.
    EXPECT_EQ(gBoardKind, boards::_boardKindFile);
    EXPECT_EQ(gPreferredDefaultBoard, 2);
    EXPECT_EQ(gBoardFilePath, "/home/a/Boards/Marble, Green\tv2");
    EXPECT_EQ(gRules, rules);
    // Fast play was on: the values read are kept as the user's, and fast play forces its own again.
    EXPECT_EQ(gMovingSaved, moving);
    EXPECT_EQ(gSoundSpeechSaved, sound);
    EXPECT_EQ(gOptions, options);
    // The file says piece speed 20 and speech on; in force are fast play's 11 and silence. Code
    // that writes preferences must therefore take the saved records while fast play is on, or the
    // user's own values would be lost.
    EXPECT_EQ(gMoving.pieceSpeed, 11);
    EXPECT_EQ(gSoundSpeech.speech, kFalse);
    EXPECT_EQ(gTutor.tutorActive, kTrue);
    EXPECT_EQ(gTutor.displayMode, 5);
    EXPECT_EQ(gPlayers[0].name, player0.name);
    EXPECT_EQ(gPlayers[1].name.str(), "  Ünal\tÇelik");
    EXPECT_EQ(gPlayers[0].speakRolls, kTrue);
    EXPECT_EQ(gPlayers[1].speakRolls, kTrue);
    // The file has a single SHORTDICEMESSAGE line, and loading hands its value to both players.
    EXPECT_EQ(gPlayers[0].shortDiceMessage, kTrue);
    EXPECT_EQ(gPlayers[1].shortDiceMessage, kTrue);
    EXPECT_EQ(gSavedWindowRect, (platform::Rect16{100, 60, 900, 700}));
    EXPECT_EQ(gDrawerOpen, kTrue);
    // Exactly one call: the restart itself does not move the drawer, and the file's one DRAWEROPEN
    // line does so once.
    EXPECT_EQ(drawerCalls, std::vector<bool>{true});
    EXPECT_EQ(gSessionStats.header, 1);
    EXPECT_EQ(gDontShowNewerVersion, kFalse);   // read back as 0 whatever it was
    EXPECT_EQ(gLastShownDate.str(), "12/31/01");
    EXPECT_EQ(gPlayType, play::_moneyGame);
}

TEST_F(Preferences, ReaderToleranceTable)
{
    struct Case {
        const char* name;
        std::string text;
        int soundLevel;
        int skillLevel;
    };
    // Over a million digits: far too large a number for the key, and a line that must be skipped
    // to its end so that the SKILLLEVEL line after it is still read.
    const std::string bigValue(1 << 20, '7');
    // A result of 8 or 5 is the default and means that the line was not taken. A last line without
    // its end is ignored, as its number may be cut short. Reading does not stop at
    // ENDOFPREFERENCES. When a key is repeated the last value wins, so 3 and then 4 gives 4.
    // Fractions are cut, 2.9 to 2 and 4.7 to 4, but a skill of 0.5 is below 1 and is refused.
    const Case cases[] = {
        {"CR ends", "SOUNDLEVEL  3\rSKILLLEVEL  2\r", 3, 2},
        {"LF ends", "SOUNDLEVEL  3\nSKILLLEVEL  2\n", 3, 2},
        {"CRLF ends", "SOUNDLEVEL  3\r\nSKILLLEVEL  2\r\n", 3, 2},
        {"last line ended", "SOUNDLEVEL  3\rENDOFPREFERENCES\rSKILLLEVEL  2\r", 3, 2},
        {"last line cut short", "SOUNDLEVEL  3\rSKILLLEVEL  2", 3, 5},
        {"lower-case key", "soundlevel  3\rSkillLevel  2\r", 8, 5},
        {"blanks between", "SOUNDLEVEL 3\rSKILLLEVEL      2\r\tSOUNDLEVEL\t4\r", 4, 2},
        {"bare keys", "SOUNDLEVEL\rSKILLLEVEL\r", 8, 5},
        {"out of range", "SOUNDLEVEL  11\rSKILLLEVEL  6\r", 8, 5},
        {"fractions", "SOUNDLEVEL  2.9\rSKILLLEVEL  0.5\r", 2, 5},
        {"skill fraction above 1", "SKILLLEVEL  4.7\r", 8, 4},
        {"huge numbers", "SOUNDLEVEL  99999999999999999999999\rSKILLLEVEL  1" + std::string(400, '0') + "\r", 8, 5},
        {"not finite", "SKILLLEVEL  nan\rSKILLLEVEL  inf\rSOUNDLEVEL  -\r", 8, 5},
        {"one megabyte line", "SOUNDLEVEL  " + bigValue + "\rSKILLLEVEL  3\r", 8, 3},
        {"binary garbage", std::string("\0\xff\xfe\x01SOUND\x80\x81LEVEL  2\r\0\0\rSKILLLEVEL\x00  1\r", 30), 8, 5},
        {"empty", "", 8, 5},
    };
    for (const Case& c : cases) {
        // Without this a level taken in one case would still stand in the next, and a refused line
        // could not be told from an accepted one.
        setDefaultOptions();
        readKeyValueText(c.text);
        EXPECT_EQ(gSoundSpeech.soundLevel, c.soundLevel) << c.name;
        EXPECT_EQ(gRules.skillLevel, c.skillLevel) << c.name;
    }
}

TEST_F(Preferences, TestsOfSingleKeys)
{
    // DISPLAY4ONDOUBLES is tested rounded but stored cut: 0.4 rounds to 0 and is taken, 0.6 rounds
    // to 1 and is refused. The allowed values need not be one unbroken range: a piece speed of 20
    // is taken while 12 and 19 are not.
    struct Case {
        const char* line;
        bool accepted;
    };
    // Values each key's test takes (all differ from the defaults) and values it refuses.
    const Case cases[] = {
        {"PIECESPEED  20", true},   {"PIECESPEED  12", false}, {"PIECESPEED  19", false},
        {"MOVEDELAY  0", true},     {"MOVEDELAY  8", false},   {"DICESOUNDLENGTH  5", false},
        {"DICESOUNDLENGTH  4", true}, {"SOUND  1", false},    {"SOUND  0", true},
        {"DISPLAY4ONDOUBLES  0.4", true}, {"DISPLAY4ONDOUBLES  0.6", false},
        {"DISPLAY4ONDOUBLES  -0.5", true}, {"LANGUAGE  7", false}, {"LANGUAGE  6", true},
        {"PLAYDIRECTION  2", false}, {"TUTORDISPLAY  0", false}, {"WHOROLLSFIRST  2", true},
    };
    for (const Case& c : cases) {
        setDefaultOptions();
        // Set by hand, so that the 6 stored by the LANGUAGE case cannot make the refused line
        // after it look accepted.
        gLanguage = 1;
        const RulesRec rules = gRules;
        const MovingRec moving = gMoving;
        const OptionsRec options = gOptions;
        const SoundSpeechRec sound = gSoundSpeech;
        const TutorRec tutor = gTutor;
        readKeyValueText(std::string(c.line) + "\r");
        // Acceptance is seen only as a difference from the copies, so a new row with an accepted
        // value equal to the default would fail.
        bool changed = !(gRules == rules) || !(gMoving == moving) || !(gOptions == options) ||
                       !(gSoundSpeech == sound) || !(gTutor == tutor) || gLanguage != 1;
        EXPECT_EQ(changed, c.accepted) << c.line;
    }
    setDefaultOptions();
    readKeyValueText("DISPLAY4ONDOUBLES  -0.6\r");   // rounds to -1, stores its whole part 0
    EXPECT_EQ(gOptions.fourDiceOnDoubles, kFalse);
    readKeyValueText("SPEECH  0\rSPEAKMOVEERRORS  -1\r");
    EXPECT_EQ(gSoundSpeech.speakMoveErrors, kFalse);
    // The count of games started is 0 or more.
    gGamesStarted = 8;
    // 2147483648 is one more than a signed 32-bit number holds. It must be refused and not wrap
    // round to a negative count; the largest number that fits is taken just below.
    readKeyValueText("GAMESSTARTED  -5\rGAMESSTARTED  2147483648\r");
    EXPECT_EQ(gGamesStarted, 8);
    readKeyValueText("GAMESSTARTED  2147483647\r");
    EXPECT_EQ(gGamesStarted, 2147483647);
    readKeyValueText("PLAYTYPE  5\r");
    EXPECT_EQ(gPlayType, 1);
    // Unlike a bad sound level, a bad play type does not leave the old value: the 2 set here
    // becomes 1.
    gPlayType = 2;
    readKeyValueText("PLAYTYPE  0\r");
    EXPECT_EQ(gPlayType, 1);
    readKeyValueText("BOARDNAME  builtInSmallBoard\r");
    EXPECT_EQ(gBoardKind, boards::_boardKindBuiltInSmall);
    // The name builtInLargeBoard belongs to the constant _boardKindBuiltInMedium. The wording
    // differs, so go by this pair when adding a kind.
    readKeyValueText("BOARDNAME  builtInLargeBoard\r");
    EXPECT_EQ(gBoardKind, boards::_boardKindBuiltInMedium);
}

TEST_F(Preferences, NamesHaveOneLimitAndStayOnTheirLine)
{
    const std::string name31(31, 'n');
    gPlayers[0].name = name31 + "X";                 // 32 bytes
    // A CR or LF in a name is written as a blank. Left in, it would end the line early, and the
    // rest of this name would be read as a skill level of 1 and a play type of 3.
    gPlayers[1].name = "Eve\rSKILLLEVEL  1\nPLAYTYPE  3";
    writePreferences();
    gPlayers[0].name = "old";
    gPlayers[1].name = "old";
    loadPreferences();
    EXPECT_EQ(gPlayers[0].name.str(), name31);
    EXPECT_EQ(gRules.skillLevel, 5);
    EXPECT_EQ(gPlayType, 1);
    EXPECT_EQ(gPlayers[1].name.str(), "Eve SKILLLEVEL  1 PLAYTYPE  3");
    // A name is cut at a character boundary, never inside a character.
    readKeyValueText("PLAYERNAME0  " + std::string(30, 'a') + "é\r");
    // Thirty letters and a two-byte é make 32 bytes. A cut at the limit of 31 would leave half of
    // the é, so it goes whole.
    EXPECT_EQ(gPlayers[0].name.str(), std::string(30, 'a'));
    // An older 8-bit file's name is read in its character set.
    readKeyValueText("PLAYERNAME1  Jos\x8e\r");
    // Byte 8e alone is not valid UTF-8; in Mac Roman it is é.
    EXPECT_EQ(gPlayers[1].name.str(), "José");
}

TEST_F(Preferences, LastShownDateRules)
{
    const std::string today = platform::todayText();
    struct Case {
        std::string value;
        bool kept;
    };
    // 02/31/19 is kept because the day is held to a fixed range and not to the length of its
    // month. A month of 13, a day of 00 and a year of 00 are refused.
    const Case cases[] = {
        {"02/31/19", true}, {"13/01/19", false}, {"01/00/19", false}, {"01/01/00", false},
        {"01/01/" + today.substr(6, 2), true}, {"garbage", false}, {"1", false},
        {"", true},   // no notice shown yet, as written
    };
    for (const Case& c : cases) {
        // A value that is neither today nor any case's, so a reader that leaves the date untouched
        // is caught too: a refused date is replaced by today's.
        gLastShownDate = "x";
        readKeyValueText("LASTSHOWNDATE " + c.value + "\r");
        EXPECT_EQ(gLastShownDate.str(), c.kept ? c.value : today) << c.value;
    }
    int nextYear = std::stoi(today.substr(6, 2)) + 1;
    // In the year 99 the next year no longer has two digits, and there is nothing to test.
    if (nextYear <= 99) {
        readKeyValueText("LASTSHOWNDATE 01/01/" + std::to_string(nextYear) + "\r");
        EXPECT_EQ(gLastShownDate.str(), today);
    }
}

TEST_F(Preferences, WindowCornersNeedTheirFirstCorner)
{
    gSavedWindowRect = {1, 2, 3, 4};
    // No corner is taken here. The first WINDOWX2 comes before any WINDOWX1, the -5 is refused and
    // so leaves the 600 without a first corner too, and a WINDOWY1 of 1200 does not count on a
    // screen 1200 high, which also rules out the 700.
    readKeyValueText("WINDOWX2  500\rWINDOWX1  -5\rWINDOWX2  600\rWINDOWY1  1200\rWINDOWY2  700\r");
    EXPECT_EQ(gSavedWindowRect, (platform::Rect16{1, 2, 3, 4}));
    readKeyValueText("WINDOWX1  10\rWINDOWY1  20\rWINDOWX2  810\rWINDOWY2  620\r");
    EXPECT_EQ(gSavedWindowRect, (platform::Rect16{10, 20, 810, 620}));
    // Each reading starts without corners.
    readKeyValueText("WINDOWX2  900\r");
    EXPECT_EQ(gSavedWindowRect.right, 810);
    // No window: the saved rectangle is written back.
    writePreferences();
    // Emptied so that the rectangle checked below can only come from the file.
    gSavedWindowRect = {};
    loadPreferences();
    EXPECT_EQ(gSavedWindowRect, (platform::Rect16{10, 20, 810, 620}));
}

TEST_F(Preferences, DrawerStateIsSetNotToggled)
{
    readKeyValueText("DRAWEROPEN  -1\r");
    readKeyValueText("DRAWEROPEN  -1\r");
    readKeyValueText("DRAWEROPEN  5\r");
    // Three lines but two calls: the repeated -1 asks for an open drawer again, which a toggle
    // would have closed, and the 5 is refused without a call.
    EXPECT_EQ(drawerCalls, (std::vector<bool>{true, true}));
    EXPECT_EQ(gDrawerOpen, kTrue);
    readKeyValueText("DRAWEROPEN  0\r");
    EXPECT_EQ(gDrawerOpen, kFalse);
    EXPECT_EQ(drawerCalls.back(), false);
}

TEST_F(Preferences, UserMoveMethodIsStoredDuringBoardSetUp)
{
    gMoving.moveMethod = 4;
    gPlayers[0].moveMethod = 3;
    // In set-up mode the line is taken from gMoving, 4 here, although player 0 has 3. Out of it
    // player 0's own 6 is written.
    gBoardSetupMode = kTrue;
    EXPECT_NE(preferencesText().find("\rMOVEMETHOD   4\r"), std::string::npos);
    gBoardSetupMode = kFalse;
    gPlayers[0].moveMethod = 6;
    EXPECT_NE(preferencesText().find("\rMOVEMETHOD   6\r"), std::string::npos);
}

TEST_F(Preferences, WhereTheFileIsRead)
{
    const std::string older = platform::homeFolder() + "/.config/Tavrenix Backgammon Preferences";
    // Nowhere: the preferred board follows the screen.
    gPreferredDefaultBoard = 0;
    loadPreferences();
    EXPECT_EQ(gPreferredDefaultBoard, 1);
    // The 1 chosen by the load before does not stand in the way: with no file to read, the choice
    // is made anew and gives 2 on a screen 900 high.
    services::hooks().mainScreenHeight = [] { return 900; };
    loadPreferences();
    EXPECT_EQ(gPreferredDefaultBoard, 2);

    write(older, "SOUNDLEVEL  4\rENDOFPREFERENCES\r");
    loadPreferences();
    EXPECT_EQ(gSoundSpeech.soundLevel, 4);
    // Reading falls back on the older place, but writing goes to the settings folder alone, so the
    // older file keeps its bytes.
    writePreferences();
    EXPECT_EQ(read(older), "SOUNDLEVEL  4\rENDOFPREFERENCES\r");
    EXPECT_NE(read(prefsPath()).find("SOUNDLEVEL   4\r"), std::string::npos);

    // The settings folder's file wins; with Command held nothing is read.
    write(prefsPath(), "SOUNDLEVEL  6\rENDOFPREFERENCES\r");
    loadPreferences();
    EXPECT_EQ(gSoundSpeech.soundLevel, 6);
    write(prefsPath(), "SOUNDLEVEL  9\rENDOFPREFERENCES\r");
    // With the key held the level stays at 6: neither the file's 9 nor the default of 8 is set.
    services::hooks().isModifierKeyDown = [](services::Modifier key) { return key == services::Modifier::command; };
    loadPreferences();
    EXPECT_EQ(gSoundSpeech.soundLevel, 6);
}

TEST_F(Preferences, ARolloutsForcedSettingsAreNeverStored)
{
    gPlayType = play::_matchPlay;
    writePreferences();
    const std::string before = read(prefsPath());
    // Set up, waiting for the move to roll out; then running with its own rules and sounds.
    gPlayType = play::_rolloutPlay;
    writePreferences();
    EXPECT_EQ(read(prefsPath()), before);
    gRolloutRunning = kTrue;
    gSoundSpeech.sound = kFalse;
    gRules.cubeUsed = kFalse;
    writePreferences();
    EXPECT_EQ(read(prefsPath()), before);
    // Back in match play with the rollout still running: the running flag alone stops the write,
    // as the play type alone did before it was set. Sound and cube are still forced off, so a
    // write would change the bytes.
    gPlayType = play::_matchPlay;
    writePreferences();
    EXPECT_EQ(read(prefsPath()), before);
}

TEST_F(Preferences, FailedWriteKeepsTheOldFile)
{
    writePreferences();
    const std::string before = read(prefsPath());
    // Makes the new text differ from the old, so that a replaced or half-written file cannot pass
    // for the one kept.
    gSoundSpeech.soundLevel = 2;
    platform::injectWriteFailureAfter(100);
    writePreferences();
    EXPECT_EQ(read(prefsPath()), before);
    EXPECT_EQ(information.size(), 1u);
    // A file of the settings folder's name that is not a folder: nothing is written, the user is told once.
    std::filesystem::remove_all(platform::settingsFolder());
    write(platform::settingsFolder(), "not a folder");
    // A failed settings write is told once. This permits the notice again; without it the count
    // below would stay at 1.
    allowSettingsWriteNotice();
    writePreferences();
    EXPECT_EQ(gFileError, kTrue);
    EXPECT_EQ(information.size(), 2u);
    EXPECT_EQ(read(platform::settingsFolder()), "not a folder");
}

// Speech off means no spoken move errors, however the lines of the file are ordered or repeated, so that
// the file written from what was read reads back to the same settings.
TEST_F(Preferences, DependentSettingsReadBackAsWritten)
{
    struct Case {
        const char* text;
        Flag speech;
        Flag speakMoveErrors;
    };
    // The two settings are weighed once the whole text is read, not line by line. In the first
    // case a later SPEECH 0 takes back the -1 already read; in the third the -1 comes while speech
    // is off, yet it counts because speech is on at the end.
    const Case cases[] = {
        {"SPEECH  -1\rSPEAKMOVEERRORS  -1\rSPEECH  0\r", kFalse, kFalse},
        {"SPEAKMOVEERRORS  -1\rSPEECH  0\r", kFalse, kFalse},
        {"SPEECH  0\rSPEAKMOVEERRORS  -1\rSPEECH  -1\r", kTrue, kTrue},
        {"SPEECH  0\r", kFalse, kFalse},
        {"SOUND  0\r", kTrue, kTrue},
    };
    for (const Case& c : cases) {
        startAfresh();
        readKeyValueText(c.text);
        EXPECT_EQ(gSoundSpeech.speech, c.speech) << c.text;
        EXPECT_EQ(gSoundSpeech.speakMoveErrors, c.speakMoveErrors) << c.text;
        const std::string written = preferencesText();
        startAfresh();
        readKeyValueText(written);
        EXPECT_EQ(gSoundSpeech.speech, c.speech) << c.text;
        EXPECT_EQ(gSoundSpeech.speakMoveErrors, c.speakMoveErrors) << c.text;
        // Comparing the whole second text with the first also covers the keys that are not checked
        // by name.
        EXPECT_EQ(preferencesText(), written) << c.text;
    }
}

TEST_F(Preferences, TheBoardFilePathIsKeptWholeOrNotAtAll)
{
    // The path grows to 300 bytes or more, well past the limit of a player's name, with two-byte
    // letters along the way.
    std::string path = "/home/a";
    while (path.size() < 300) path += "/Brettspiele für Ünal";
    gBoardFilePath = path;
    writePreferences();
    startAfresh();
    loadPreferences();
    EXPECT_EQ(gBoardFilePath, path);
    // The start-up looks for the board file there.
    EXPECT_EQ(gBoardFileUrl, path);

    // A value that would not read back as it stands leaves the path as it was.
    for (const std::string& value : {std::string("/a\x01"), std::string("/a\x7f"), "/" + std::string(4095, 'p')}) {
        // The last of these values is 4096 bytes, one over the limit. Cut to fit, it would name
        // another file, so it is refused whole; the 4095 bytes tried after the loop are taken.
        readKeyValueText("BOARDFILEPATH  " + value + "\r");
        EXPECT_EQ(gBoardFilePath, path) << value.size();
    }
    readKeyValueText("BOARDFILEPATH  " + std::string(4095, 'p') + "\r");
    EXPECT_EQ(gBoardFilePath.size(), 4095u);
}

} // namespace
