/*
 * Pins the values that start-up and the presets leave in the global settings records, and how
 * those records relate to each other. The settings tests go through one helper that resets the
 * records, installs two hooks, fills the constant tables and then applies the defaults, in that
 * order. A test then changes some fields and runs a preset or the defaults again, to tell fields
 * that are rewritten from fields that are left alone. The last two tests skip the helper and work
 * on the player and match records directly.
 */
#include <gtest/gtest.h>

#include "model/GameState.h"
#include "model/MatchState.h"
#include "model/Places.h"
#include "model/Players.h"
#include "model/ProgramConstants.h"
#include "model/RunFlags.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "model/Stats.h"
#include "tests/support/Reset.h"

namespace {

// Hiding adds 1 and showing adds 100, so one number tells both how often and which way the hook
// was called: a total of 1 can only mean one hide and no show.
int traySlotCalls = 0;

// The height is captured by value because the hook outlives this call; tests that run the defaults
// again later would otherwise read a dead parameter. The counter goes back to zero before the hook
// is installed, so it covers just this start-up.
void startUp(int screenHeight)
{
    bgtest::resetAllRecords();
    traySlotCalls = 0;
    services::hooks().showDiceSlots = [](bool on) { traySlotCalls += on ? 100 : 1; };
    services::hooks().mainScreenHeight = [screenHeight] { return screenHeight; };
    initConstantTables();
    setProgramConstants();
    setDefaultOptions();
}

TEST(DefaultOptions, EveryStatedDefaultWithoutPreferences)
{
    startUp(1200);
    const RulesRec& r = gRules;
    EXPECT_EQ(r.cubeUsed, kTrue);
    EXPECT_EQ(r.autoDoublesMax, 0);
    EXPECT_EQ(r.noBackgammons, kFalse);
    EXPECT_EQ(r.whoRollsFirst, 1);
    EXPECT_EQ(r.skillLevel, 5);
    EXPECT_EQ(r.personality, 2);
    // The fields are joined with OR, so a single one that is not zero makes the check fail.
    EXPECT_EQ(r.offerConcessions | r.jacobyRule | r.beaversAllowed | r.fiveMenPerPoint, 0);
    EXPECT_EQ(gMatchRules, gRules);

    const MovingRec& m = gMoving;
    EXPECT_EQ(m.moveMethod, 2);
    EXPECT_EQ(m.showPossibleMoves, kTrue);
    EXPECT_EQ(m.smartPlacement, kTrue);
    EXPECT_EQ(m.automaticMoves | m.clickAfterYourMove | m.clickAfterComputerMove | m.automaticPass, 0);
    EXPECT_EQ(m.pieceSpeed, 7);
    EXPECT_EQ(m.moveDelay, 2);
    EXPECT_EQ(m.playDirection, 0);

    const OptionsRec& o = gOptions;
    EXPECT_EQ(o.fourDiceOnDoubles, kTrue);
    EXPECT_EQ(o.rollButtonLeft | o.saveGameOnExit | o.loadGameOnStartup | o.fastPlay | o.autoRoll |
                  o.diceFromFile | o.screenBlack | o.showPipCount,
              0);
    EXPECT_EQ(o.pieceColour, 0);

    const SoundSpeechRec& s = gSoundSpeech;
    // Here AND does the opposite job: one field left at zero clears the whole result.
    EXPECT_EQ(s.sound & s.pieceSound & s.diceSound & s.beepSound & s.speech & s.speakMoveErrors, kTrue);
    EXPECT_EQ(s.speakDice | s.speakComputerDice | s.speakHumanDice | s.shortDiceMessage, 0);
    EXPECT_EQ(s.diceSoundLength, 3);
    EXPECT_EQ(s.voiceName.view(), "Bruce");
    EXPECT_EQ(s.soundLevel, 8);

    EXPECT_EQ(gTutor.tutorActive, kFalse);
    EXPECT_EQ(gTutor.displayMode, 1);
    EXPECT_EQ(gPlayType, play::_singleGame);
    EXPECT_EQ(gCube.maximum, 64);
    EXPECT_EQ(gSessionStats.header, kNone);
    EXPECT_EQ(gPreferredDefaultBoard, 1);
    EXPECT_EQ(gBoardKind, 1);
}

TEST(DefaultOptions, PreferredBoardFollowsTheScreenHeight)
{
    // The limit is inclusive: 1040 still gives board 1 and 1039 gives board 2. A height of zero
    // takes the same way as a small screen.
    for (auto [height, board] : {std::pair{1040, 1}, {1039, 2}, {0, 2}}) {
        startUp(height);
        EXPECT_EQ(gPreferredDefaultBoard, board) << height;
    }
}

TEST(DefaultOptions, RunningAgainResetsSettingsButLeavesTheUnsetFieldsAlone)
{
    startUp(800);
    // The fields set from here on fall into two groups. The automatic rolls, dice swap, manual
    // dice, speech recognition, voice menu item and tutor verdict must survive the second run,
    // while the others must return to their defaults.
    gOptions.automaticRolls = kTrue;
    gOptions.askToSwapDice = kTrue;
    gOptions.manualDice = kTrue;
    gSoundSpeech.speechRecognition = kTrue;
    gSoundSpeech.voiceMenuItem = 4;
    gOptions.fastPlay = kTrue;
    gOptions.screenBlack = kTrue;   // the full-screen switch the preferences keep
    gRules.skillLevel = 2;
    // One changed field is enough, since the match rules are later compared with the defaults as a
    // whole record.
    gMatchRules.cubeUsed = kFalse;
    gPlayType = play::_matchPlay;
    gTutor.verdict = 1;
    setDefaultOptions();
    EXPECT_EQ(gOptions.automaticRolls, kTrue);
    EXPECT_EQ(gOptions.askToSwapDice, kTrue);
    EXPECT_EQ(gOptions.manualDice, kTrue);
    EXPECT_EQ(gSoundSpeech.speechRecognition, kTrue);
    EXPECT_EQ(gSoundSpeech.voiceMenuItem, 4);
    EXPECT_EQ(gTutor.verdict, 1);
    EXPECT_EQ(gOptions.fastPlay, kFalse);
    EXPECT_EQ(gOptions.screenBlack, kFalse);
    EXPECT_EQ(gRules.skillLevel, 5);
    EXPECT_EQ(gMatchRules, defaultRules());
    EXPECT_EQ(gPlayType, play::_singleGame);
}

TEST(DefaultOptions, BeginnerPreset)
{
    startUp(800);
    // The default is already off, so without switching it on first the check below could not show
    // that the preset clears it.
    gMoving.clickAfterYourMove = kTrue;
    setBeginnerOptions();
    EXPECT_EQ(gRules.skillLevel, 1);
    EXPECT_EQ(gRules.personality, 1);
    EXPECT_EQ(gRules.cubeUsed, kFalse);
    EXPECT_EQ(gOptions.autoRoll, kTrue);
    EXPECT_EQ(gMoving.automaticMoves, kTrue);
    EXPECT_EQ(gMoving.automaticPass, kTrue);
    EXPECT_EQ(gMoving.showPossibleMoves, kTrue);
    EXPECT_EQ(gMoving.pieceSpeed, 6);
    EXPECT_EQ(gMoving.moveDelay, 1);
    EXPECT_EQ(gTutor.tutorActive, kTrue);
    EXPECT_EQ(gTutor.displayMode, 1);
    EXPECT_EQ(gMoving.clickAfterYourMove, kFalse);
    // The two rule records part here: the cube is off in the current rules but stays on in the
    // match rules.
    EXPECT_EQ(gMatchRules, defaultRules());   // match play keeps the ordinary defaults
}

TEST(ProgramConstants, TablesAndProductBlock)
{
    startUp(800);
    // The first two settings both mean no wait, so the steps start at index 2 with a quarter of a
    // second. All the values are exact in binary, which is why plain equality works on floats.
    const float delays[8] = {0, 0, 0.25f, 0.5f, 0.75f, 1, 2, 3};
    for (int k = 0; k <= 7; ++k) EXPECT_EQ(gMoveDelaySeconds[k], delays[k]) << k;

    // The two flags are independent: Dutch and Spanish are offered although not finished, while
    // Greek and Turkish are neither.
    struct Language { int n; const char* name; Flag finished, offered; };
    const Language languages[] = {
        {1, "English", kTrue, kTrue},  {4, "Italian", kTrue, kTrue},  {5, "Dutch", kFalse, kTrue},
        {6, "Spanish", kFalse, kTrue}, {7, "Greek", kFalse, kFalse}, {8, "Turkish", kFalse, kFalse},
    };
    for (const Language& l : languages) {
        EXPECT_EQ(gLanguages[l.n].name.view(), std::string_view(l.name));
        EXPECT_EQ(gLanguages[l.n].finished, l.finished) << l.name;
        EXPECT_EQ(gLanguages[l.n].offered, l.offered) << l.name;
    }
    EXPECT_EQ(gRowNames[1].view(), "one");
    EXPECT_EQ(gRowNames[18].view(), "eightteen");
    EXPECT_EQ(gRowNames[25].view(), "twenty five");

    EXPECT_EQ(gCube.value, 1);
    EXPECT_EQ(gCube.owner, game::_cubeCentred);
    EXPECT_EQ(traySlotCalls, 1);   // the tray dice hidden once
    EXPECT_EQ(gStatusTextSize, 16);
    EXPECT_EQ(gPieceShadows, 0);
    EXPECT_EQ(gPlayers[0].boardSide, 0);
    EXPECT_EQ(gPlayers[1].boardSide, 1);

    EXPECT_EQ(gMakerFolder.view(), "Pellorin");
    EXPECT_EQ(gProductName.view(), "Tavrenix Backgammon");
    EXPECT_EQ(gVersionText.view(), "8.9.9");
    EXPECT_EQ(gMediumBoardName.view(), "builtInLargeBoard");
    EXPECT_EQ(gSmallBoardName.view(), "builtInSmallBoard");
    EXPECT_EQ(gProgramShortName.view(), "RavUZ");
    EXPECT_EQ(gFileCodes[2].view(), "TXGG");
    EXPECT_EQ(gFileCodes[3].view(), "TXGM");
    EXPECT_EQ(gFileCodes[6].view(), "TXMO");
    EXPECT_EQ(gMatchGameName.view(), "lastMPGame");
    EXPECT_EQ(gSavedGameName.view(), "savedGame");
    EXPECT_EQ(gRolloutSaveName.view(), "ROSavedGame");
    EXPECT_EQ(gRolloutRestoreName.view(), "RORestoreGame");
    EXPECT_EQ(gProductInfoFolder.view(), "Tavrenix Backgammon Info");
    // The address is checked by its ending and the mail field just for not being empty, so the
    // rest of either can change without touching this test.
    EXPECT_TRUE(gVersionsFileUrl.view().ends_with("/versions/versions.txt"));
    EXPECT_FALSE(gSupportEmail.empty());
    EXPECT_EQ(gAutoPlay, kFalse);
}

TEST(PlayerInfo, SetupCopiesMovingSettingsAndLeavesTheRestAlone)
{
    bgtest::resetAllRecords();
    gMoving.moveMethod = 5;
    gMoving.playDirection = 1;
    gPlayers[1].name = "Ada";
    // The two sides get different directions while the play direction is 1 for both. That lets the
    // loop below prove that the board direction is copied to both sides and that each side keeps
    // its own direction.
    gPlayers[0].direction = 0;
    gPlayers[1].direction = 1;
    gPlayers[1].speakRolls = kTrue;
    setupPlayerInfo();
    for (int side : {0, 1}) {
        EXPECT_EQ(gPlayers[side].moveMethod, 5);
        EXPECT_EQ(gPlayers[side].boardDirection, 1);
        EXPECT_EQ(gPlayers[side].direction, side);
    }
    EXPECT_EQ(gPlayers[0].kind, players::_human);
    EXPECT_EQ(gPlayers[1].kind, players::_computer);
    EXPECT_EQ(gPlayers[1].name.view(), "Ada");
    EXPECT_EQ(gPlayers[1].speakRolls, kTrue);
}

TEST(MatchState, FieldNamesAreTheFieldsOfTheCurrentMatch)
{
    bgtest::resetAllRecords();
    gNewMatch.matchLength = 7;
    gNewMatch.crawfordRule = kTrue;
    gNewMatch.matchStartScores[1] = 3;
    // The whole record is assigned after the new match is filled in, and the short names must then
    // read the new values.
    gMatch = gNewMatch;
    EXPECT_EQ(gMatchLength, 7);
    EXPECT_EQ(gCrawfordRule, kTrue);
    EXPECT_EQ(gMatchStartScores[1], 3);
    // This goes the other way: a write through the short name must show in the record, which would
    // fail if the name stood for a separate copy.
    gMatchOver = kTrue;
    gMatchWinner = 1;
    EXPECT_EQ(gMatch.matchOver, kTrue);
    EXPECT_EQ(gMatch.matchWinner, 1);
}

} // namespace
