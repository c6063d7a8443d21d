/*
 * Checks the saved game files in both directions: the exact bytes written for a position, and what
 * is restored or refused when a file is read. A test builds a position with newGame, setPosition,
 * roll and playMan, writes it with saveGame and reads it with loadGame, which answers kTrue or
 * kFalse. A refused file must leave every record of the game in progress alone and tell the user
 * why. The game lives in global records, so tests wipe or change them between saving and loading;
 * otherwise leftovers could pass for loaded values.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "analysis/PipCount.h"
#include "engine/RemainingRolls.h"
#include "files/FileLocations.h"
#include "files/SavedGame.h"
#include "files/SessionFiles.h"
#include "model/EndOfGame.h"
#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/MatchPlay.h"
#include "model/MatchState.h"
#include "model/MessageTable.h"
#include "model/Places.h"
#include "model/Players.h"
#include "model/RunFlags.h"
#include "model/SignedBoard.h"
#include "model/Stats.h"
#include "tests/files/FilesFixture.h"
#include "tests/support/RecordsSnapshot.h"
#include "tests/support/SavedGamePositions.h"

namespace {

using filestest::FilesTest;

using bgtest::snapshotOfGameRecords;

// calls lists the names of the board hooks in the order they ran, and comments the text and mode
// of each comment dialog. Like the message lists they outlive startAfresh, so a test that counts
// them clears them first. commentToType is what the user enters when a save asks for a comment.
struct SavedGames : FilesTest {
    std::vector<std::string> calls;
    std::vector<std::pair<std::string, int>> comments;
    std::string commentToType;

    void installHooks() override
    {
        // Fixed here because tests compare the status line with these texts; a restart sets them
        // again.
        gMessages[22] = "The game has been saved.";
        gMessages[174] = "There is no saved game.";
        gMessages[213] = "it is your turn";
        auto& h = services::hooks();
        // Mode 0 asks for a comment while saving and gets commentToType as its answer. A load
        // shows the stored comment with mode -1, where the answer is empty.
        h.enterCommentDialog = [this](std::string_view text, int mode) {
            comments.emplace_back(std::string(text), mode);
            return mode == 0 ? commentToType : std::string();
        };
        for (auto [name, hook] : std::initializer_list<std::pair<const char*, std::function<void()>*>>{
                 {"redraw", &h.redrawBoard},
                 {"buttons", &h.setButtonsForTurn},
                 {"possible", &h.computePossibleMoves}}) {
            // A lambda cannot capture a structured binding before C++20, so the name is copied
            // into a variable first.
            std::string n = name;
            *hook = [this, n] { calls.push_back(n); };
        }
    }

    static void newGame() { bgtest::newGameAtStart(); }
    static void setPosition(const std::vector<std::pair<int, int>>& counts) { bgtest::setSignedPosition(counts); }
    static void roll(int die1, int die2) { bgtest::rollShowing(die1, die2); }
    // `die` is the index of the die used, not its pips: after roll(6, 4), playMan(24, 18, 0) uses
    // the 6.
    static void playMan(int from, int to, int die, bool hit = false) { bgtest::playOneMan(from, to, die, hit); }

    std::string savedPath(const std::string& name = "savedGame") { return settingsPath(name); }

    void save(const std::string& name = "savedGame")
    {
        // With the first flag false no save panel opens, and this name in the settings folder is
        // where the game goes. The second flag, also false, keeps the comment from being asked.
        gSaveFileName = name;
        saveGame(kFalse, kFalse, kFalse);
    }
};

TEST_F(SavedGames, StartPositionGoldenBytes)
{
    newGame();
    gSessionStats.pointsWon[0] = 3;
    gSessionStats.pointsWon[1] = 0;
    // Row 1 is written as TrayDiceC and row 0 as TrayDiceH. Four different values make a swapped
    // row or column visible.
    gDiceSlots[1][0].value = 4;
    gDiceSlots[1][1].value = 2;
    gDiceSlots[0][0].value = 6;
    gDiceSlots[0][1].value = 1;
    commentToType = "First game, after tea";
    gSaveFileName = "savedGame";
    saveGame(kFalse, kTrue, kTrue);
    // The Board line holds 26 numbers, for points 0 to 25, with side 0's men positive and side 1's
    // negative: point 1 has -2 and point 24 has 2. Point 25 is side 0's bar and point 0 side 1's.
    // A cube owner of 2 means that neither side owns it.
    const std::string expected =
        "Comments First game, after tea\rTavrenix\r"
        "Board  0 -2  0  0  0  0  5  0  3  0  0  0 -5  5  0  0  0 -3  0 -5  0  0  0  0  2  0 \r"
        "Scores 3  0\rCubeValue 1\rCubeOwner 2\rPlayerDeclined  0\rDiceShowing  0\rDice  0 0 0 0\r"
        "TrayDiceC 4 2\rTrayDiceH 6 1\rDiceUsed  0  0  0  0\rActivePlayer 0\rMoveTable\r";
    EXPECT_EQ(read(savedPath()), expected);
    EXPECT_EQ(status, std::vector<std::string>{"The game has been saved."});
}

TEST_F(SavedGames, MidTurnMoveRecordsAndTheEngineDoublesCube)
{
    newGame();
    roll(6, 4);
    playMan(24, 18, 0);
    gCube.value = 4;
    gCube.owner = 0;
    gCube.previousOwner = 1;
    // With this set, the cube is stored as it stood before the double: the 4 is written as 2, and
    // previousOwner 1 takes the place of owner 0.
    gGame.engineDoubles = -1;
    save();
    std::string text = read(savedPath());
    EXPECT_NE(text.find("\rCubeValue 2\rCubeOwner 1\r"), std::string::npos);
    EXPECT_NE(text.find("\rDiceShowing -1\rDice  6 4 0 0\r"), std::string::npos);
    // A move line holds the side, from, to, the hit and a flag for each of four dice: side 0 went
    // from 24 to 18 without a hit, using die 0, the 6. The DiceUsed line must agree with these
    // flags, or the file is refused when read.
    EXPECT_NE(text.find("\rDiceUsed -1  0  0  0\rActivePlayer 0\rMoveTable\r 0, 24, 18, 0,-1, 0, 0, 0\r"),
              std::string::npos);
    EXPECT_EQ(text.back(), '\r');
}

// The position is given as a function because it has to be built after the records are reset, once
// for each case.
struct RoundTrip {
    const char* name;
    std::function<void()> setUp;
};

TEST_F(SavedGames, RoundTripsGiveBackTheGame)
{
    const RoundTrip cases[] = {
        {"start position", [] { newGame(); }},
        {"men on the bar",
         [] {
             newGame();
             setPosition({{25, 2}, {13, 5}, {8, 3}, {6, 5}, {0, -1}, {12, -5}, {17, -3}, {19, -5}, {3, -1}});
         }},
        {"bear-off",
         [] {
             newGame();
             setPosition({{1, 3}, {2, 2}, {24, -4}});
             roll(3, 1);
             // Point 26 is side 0's tray, so this bears a man off with die 1, the 1 of the roll.
             playMan(1, 26, 1);
             gSessionStats.pointsWon[1] = 7;
         }},
        {"mid-turn with a hit",
         [] {
             newGame();
             setPosition({{13, 5}, {8, 3}, {6, 5}, {24, 2}, {3, -1}, {12, -5}, {17, -3}, {19, -6}});
             roll(5, 2);
             playMan(8, 3, 0, true);
         }},
        {"doubles",
         [] {
             newGame();
             roll(3, 3);
             playMan(24, 21, 0);
             playMan(24, 21, 1);
             playMan(13, 10, 2);
         }},
        {"cube 8 owned by side 1",
         [] {
             newGame();
             gCube.value = 8;
             gCube.owner = 1;
             gSessionStats.pointsWon[0] = 12;
         }},
        {"two humans, side 1 to move",
         [] {
             newGame();
             gGame.twoHumans = kTrue;
             gGame.sideToMove = 1;
             // Side 1 to move plays direction 0 after the load: its men from 25 down, its tray 26.
             setPosition({{6, -5}, {8, -3}, {13, -5}, {24, -2}, {1, 2}, {12, 5}, {17, 3}, {19, 5}});
             roll(4, 2);
             playMan(13, 9, 0);
         }},
    };
    for (const RoundTrip& c : cases) {
        bgtest::resetAllRecords();
        startAfresh();
        c.setUp();
        gDiceSlots[1][0].value = 5;
        gDiceSlots[0][1].value = 3;
        // Called before each reading of gSignedBoard, here and again after the load, so that both
        // boards compared are made from the points of their moment.
        convertBoardRowsBySide();
        const SignedBoard board = gSignedBoard;
        const int tray26 = gPoints[26].count;
        const int tray27 = gPoints[27].count;
        const std::int16_t side = gGame.sideToMove;
        const StatPair scores = gSessionStats.pointsWon;
        const CubeRec cube = gCube;
        const bool showing = isSet(gGame.diceShowing);
        std::vector<std::pair<std::int16_t, Flag>> dice;
        for (int k = 0; k <= 3; ++k) dice.emplace_back(gDice[k].value, gDice[k].used);
        // Only the moves of the turn in progress are gathered, as the file keeps no earlier turn.
        std::vector<std::tuple<int, int, int, int>> moves;
        for (int m = gTurns[gGame.turnIndex].firstMove; m < gGame.moveIndex; ++m)
            moves.emplace_back(gMoves[m].from, gMoves[m].to, gMoves[m].hit, gMoves[m].diceUsed[0] | (gMoves[m].diceUsed[1] << 1));
        save();

        const bool twoHumans = isSet(gGame.twoHumans);
        bgtest::resetAllRecords();
        startAfresh();
        // Whether two people play is not in the file, so it has to be put back by hand before the
        // load. Without it the case with side 1 to move would be refused as a game against the
        // computer.
        gGame.twoHumans = toFlag(twoHumans);
        calls.clear();
        ASSERT_EQ(loadGame("", kFalse), kTrue) << c.name << ": " << (information.empty() ? "" : information.back());
        convertBoardRowsBySide();
        EXPECT_EQ(gSignedBoard, board) << c.name;
        EXPECT_EQ(gPoints[26].count, tray26) << c.name;
        EXPECT_EQ(gPoints[27].count, tray27) << c.name;
        EXPECT_EQ(gGame.sideToMove, side) << c.name;
        EXPECT_EQ(gTurns[gGame.turnIndex].side, side) << c.name;
        // In an ordinary load the side to move gets direction 0, whichever side it is, and the
        // other gets 1.
        EXPECT_EQ(gPlayers[side].direction, 0) << c.name;
        EXPECT_EQ(gPlayers[1 - side].direction, 1) << c.name;
        // The counts drawn on the board are those of the position loaded, each side counted its own way.
        const std::pair<int, int> shown{gPlayers[0].pipCount, gPlayers[1].pipCount};
        // This recounts in place, so the counts left by the load were copied just before.
        doPipCount();
        EXPECT_EQ(shown, (std::pair<int, int>{gPlayers[0].pipCount, gPlayers[1].pipCount})) << c.name;
        EXPECT_EQ(gSessionStats.pointsWon, scores) << c.name;
        EXPECT_EQ(gCube.value, cube.value) << c.name;
        EXPECT_EQ(gCube.owner, cube.owner) << c.name;
        EXPECT_EQ(gDiceSlots[1][0].value, 5) << c.name;
        EXPECT_EQ(gDiceSlots[0][1].value, 3) << c.name;
        EXPECT_EQ(isSet(gGame.diceShowing), showing) << c.name;
        // Dice that do not show are stored as zeros, and a file with other values there is
        // refused, so there is nothing to compare.
        if (showing) {
            for (int k = 0; k <= 3; ++k) {
                EXPECT_EQ(gDice[k].value, dice[static_cast<std::size_t>(k)].first) << c.name;
                EXPECT_EQ(gDice[k].used, dice[static_cast<std::size_t>(k)].second) << c.name;
            }
        }
        std::vector<std::tuple<int, int, int, int>> loaded;
        for (int m = gTurns[gGame.turnIndex].firstMove; m < gGame.moveIndex; ++m)
            loaded.emplace_back(gMoves[m].from, gMoves[m].to, gMoves[m].hit, gMoves[m].diceUsed[0] | (gMoves[m].diceUsed[1] << 1));
        EXPECT_EQ(loaded, moves) << c.name;
        EXPECT_EQ(gTurns[gGame.turnIndex].movesMade, static_cast<int>(moves.size())) << c.name;
        // The count includes men borne off: in the bear-off case side 0 has only four left on the
        // points.
        EXPECT_EQ(gMenOnBoard[0], 15) << c.name;
        EXPECT_EQ(gMenOnBoard[1], 15) << c.name;
        // The redraw has to come last, or the board would be drawn from records that are still
        // changing.
        EXPECT_EQ(calls.back(), "redraw") << c.name;
    }
}

TEST_F(SavedGames, TheRollShowingIsAnalysedForTheSideToMove)
{
    // Side 1 to move with 6-5 plays 11 pips; side 0's man on 13 is blocked either way and could play none.
    newGame();
    gGame.twoHumans = kTrue;
    gGame.sideToMove = 1;
    setPosition({{24, -3}, {19, -3}, {18, -3}, {8, -3}, {7, -3}, {13, 1}});
    roll(6, 5);
    save();
    // Cleared so that the 11 below can only come from the load's own analysis of the roll.
    gMustUsePips = 0;
    ASSERT_EQ(loadGame("", kFalse), kTrue) << (information.empty() ? "" : information.back());
    EXPECT_EQ(gMustUsePips, 11);
    EXPECT_EQ(gGame.openingRollPending, kFalse);
}

TEST_F(SavedGames, TheStartPositionLoadsWithItsOpeningRoll)
{
    newGame();
    save();
    // A value unlike the file's 1, to show that the load replaces the cube.
    gCube.value = 16;
    ASSERT_EQ(loadGame("savedGame", kFalse), kTrue);
    // No line of the file says that the opening roll is still due; the load concludes it from the
    // position.
    EXPECT_EQ(gGame.openingRollPending, kTrue);
    EXPECT_EQ(gGame.howGameBegan, game::_beganRestarted);
    EXPECT_EQ(gCube.value, 1);
    EXPECT_EQ(gGame.concessionOffersAllowed, kTrue);
    EXPECT_EQ(gGame.offerCounter, 2);
    // The start position counts 2 men on 24, 5 on 13, 3 on 8 and 5 on 6: 48 + 65 + 24 + 30 = 167
    // pips.
    EXPECT_EQ(gPlayers[0].pipCount, 167);
}

TEST_F(SavedGames, ACubeBelowOneIsACubeOfOne)
{
    newGame();
    save();
    const std::string good = read(savedPath());
    // In "CubeValue-4" the minus sign stands where the blank would be, so the reader must part
    // keyword and number there too. Both spellings are 11 characters long, like the text they
    // replace.
    for (const char* value : {"CubeValue 0", "CubeValue-4"}) {
        std::string text = good;
        text.replace(text.find("CubeValue 1"), 11, value);
        write(savedPath(), text);
        gCube.value = 8;
        ASSERT_EQ(loadGame("", kFalse), kTrue) << value << ": " << (information.empty() ? "" : information.back());
        EXPECT_EQ(gCube.value, 1) << value;
    }
}

TEST_F(SavedGames, BadFilesAreRefusedAndTheGameStaysAsItWas)
{
    newGame();
    roll(5, 2);
    playMan(13, 8, 0);
    save("good");
    const std::string good = read(savedPath("good"));
    // Fails when the text to replace is missing. Otherwise, after a change of the format, a case
    // would quietly test the good file and its reason would no longer hold.
    auto replace = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    };
    struct Case {
        const char* why;
        std::string text;
    };
    // Where it matters, a case keeps the other rules intact so that the refusal has the reason
    // named. For the wrong bar a man is taken from point 6 and put on 0, so side 0 still has 15
    // men and the count cannot be what refuses it. The file over 64 KiB only has empty lines
    // added, which are harmless in a small file. A turn has at most four moves, hence the case
    // with five.
    const Case cases[] = {
        {"no tag", replace("Tavrenix\r", "Travenix\r")},
        {"truncated after the tag", good.substr(0, good.find("Board"))},
        {"truncated in the board line", good.substr(0, good.find("Board") + 20)},
        {"no board line", replace("Board ", "Bored ")},
        {"a board line of 25 numbers", replace("  2  0 \r", "  2 \r")},
        {"the last line cut short", good.substr(0, good.size() - 3)},
        {"16 men on a point", replace(" 5  0  4  0", "16  0  4  0")},
        {"16 men of a side", replace(" 0 -2  0", " 1 -2  0")},
        {"a man on the other side's bar", replace("Board  0 -2  0  0  0  0  5", "Board  1 -2  0  0  0  0  4")},
        {"dice past 6", replace("Dice  5 2 0 0", "Dice  7 2 0 0")},
        {"a double without four dice", replace("Dice  5 2 0 0", "Dice  5 5 0 0")},
        {"dice while none show", replace("DiceShowing -1", "DiceShowing  0")},
        {"cube not a power of two", replace("CubeValue 1", "CubeValue 3")},
        {"cube past 64", replace("CubeValue 1", "CubeValue 128")},
        {"cube owner 3", replace("CubeOwner 2", "CubeOwner 3")},
        {"a negative score", replace("Scores 0  0", "Scores 0 -1")},
        {"the lowest score of 32 bits", replace("Scores 0  0", "Scores-2147483648  0")},
        {"side to move 7", replace("ActivePlayer 0", "ActivePlayer 7")},
        {"side 1 to move against the computer", replace("ActivePlayer 0", "ActivePlayer 1")},
        {"a move record of the other side", replace(" 0, 13, 8,", " 1, 13, 8,")},
        {"a move record off the board", replace(" 0, 13, 8,", " 0, 13, 28,")},
        {"a move record backwards", replace(" 0, 13, 8,", " 0, 3, 8,")},
        {"a move record from the other side's point", replace(" 0, 13, 8,", " 0, 12, 8,")},
        {"a hit that cannot have been", replace(" 0, 13, 8, 0,", " 0, 13, 8,-1,")},
        {"a move record that is cut short", replace(" 0, 13, 8, 0,-1, 0, 0, 0", " 0, 13, 8, 0")},
        {"five move records", good + " 0, 13, 8, 0,-1, 0, 0, 0\r 0, 13, 8, 0,-1, 0, 0, 0\r 0, 13, 8, 0,-1, 0, 0, 0\r"
                                     " 0, 13, 8, 0,-1, 0, 0, 0\r"},
        {"a die used by a move but not marked", replace("DiceUsed -1  0", "DiceUsed  0  0")},
        {"a line over 4 KiB", replace("Comments ", "Comments " + std::string(5000, 'c'))},
        {"over 64 KiB", good + std::string(70000, '\r')},
        {"binary garbage", std::string("\x00\x01\xff\xfe garbage\r\x80\x81", 14)},
        {"empty", ""},
    };
    // The game in progress that every refused file must leave alone.
    bgtest::resetAllRecords();
    startAfresh();
    newGame();
    roll(6, 1);
    playMan(13, 7, 0);
    gSessionStats.pointsWon[1] = 4;
    // Done before the snapshot, so that nothing it may change in the records is put down to a
    // refused load.
    redrawBoard();
    const std::string before = snapshotOfGameRecords();
    for (const Case& c : cases) {
        write(savedPath("bad"), c.text);
        information.clear();
        calls.clear();
        // The fault may stand in the last lines, as in the move table cases, so nothing may be
        // taken over until the whole file has passed.
        EXPECT_EQ(loadGame("bad", kFalse), kFalse) << c.why;
        // EXPECT_TRUE with a comparison, because EXPECT_EQ would print both whole snapshots on a
        // failure.
        EXPECT_TRUE(snapshotOfGameRecords() == before) << c.why;
        ASSERT_EQ(information.size(), 1u) << c.why;
        EXPECT_NE(information[0].find("\"bad\""), std::string::npos) << c.why << ": " << information[0];
        // A refusal comes before any drawing or setting of buttons, and no comment of the refused
        // file is shown.
        EXPECT_TRUE(calls.empty()) << c.why;
        EXPECT_TRUE(comments.empty()) << c.why;
    }
    // The file itself was good.
    write(savedPath("bad"), good);
    EXPECT_EQ(loadGame("bad", kFalse), kTrue) << (information.empty() ? "" : information.back());
}

// A side with no man left on the board has won: there is no game left to go on with.
TEST_F(SavedGames, AFinishedGameIsRefused)
{
    struct Case {
        const char* why;
        std::vector<std::pair<int, int>> position;
        bool diceShowing;
    };
    const Case cases[] = {
        {"no man on the board", {}, false},
        {"no man on the board, dice showing", {}, true},
        {"side 0 has borne off every man", {{12, -5}, {1, -1}}, true},
        {"side 1 has borne off every man", {{6, 3}}, false},
    };
    for (const Case& c : cases) {
        newGame();
        setPosition(c.position);
        if (c.diceShowing) roll(3, 1);
        // Writing a finished game is not prevented; it is the load that turns it away, whether or
        // not dice show.
        save("finished");
        startAfresh();
        newGame();
        const std::string before = snapshotOfGameRecords();
        information.clear();
        EXPECT_EQ(loadGame("finished", kFalse), kFalse) << c.why;
        EXPECT_TRUE(snapshotOfGameRecords() == before) << c.why;
        ASSERT_EQ(information.size(), 1u) << c.why;
        EXPECT_NE(information[0].find("game is over"), std::string::npos) << information[0];
    }
}

// Resuming a match reads its session information, then its game: the game's scores are held to the
// match as the session's are.
TEST_F(SavedGames, AMatchGamesScoresMustFitTheMatch)
{
    gPlayType = play::_matchPlay;
    gMatchLength = 5;
    newGame();
    gSessionStats.pointsWon[0] = 1;
    gSessionStats.pointsWon[1] = 2;
    // The session is stored once with the score 1-2 in a match to 5. Each case below overwrites
    // only the game file, so the two disagree on purpose.
    writeSessionInfo();
    struct Case {
        int score0, score1;
        bool loads;
    };
    // A side with 5 points has already won a match to 5, so 5-0 and 0-5 are refused just like
    // 9-40, while 4-3 still fits.
    for (const Case& c : {Case{9, 40, false}, Case{5, 0, false}, Case{0, 5, false}, Case{4, 3, true}}) {
        gSessionStats.pointsWon[0] = c.score0;
        gSessionStats.pointsWon[1] = c.score1;
        save("lastMPGame");
        startAfresh();
        // Set to another kind of play, so that match play and its length have to come from the
        // resumed session and not from the test.
        gPlayType = play::_singleGame;
        ASSERT_TRUE(resumeMatchPlay(false));
        newGame();
        EXPECT_EQ(loadGame("", kFalse), c.loads ? kTrue : kFalse) << c.score0 << "-" << c.score1;
        // After a refusal the scores are those of the session, 1 and 2, and not the ones in the
        // game file.
        EXPECT_EQ(gSessionStats.pointsWon[0], c.loads ? c.score0 : 1);
        EXPECT_EQ(gSessionStats.pointsWon[1], c.loads ? c.score1 : 2);
        gPlayType = play::_matchPlay;
    }
    // Outside match play the same game is an ordinary one.
    gSessionStats.pointsWon[0] = 9;
    gSessionStats.pointsWon[1] = 40;
    save("lastMPGame");
    startAfresh();
    newGame();
    EXPECT_EQ(loadGame("lastMPGame", kFalse), kTrue);
}

TEST_F(SavedGames, TheOriginalStatusTextsOfARefusal)
{
    // The second line is where the tag Tavrenix is looked for; anything else there means that the
    // file is no saved game.
    write(savedPath(), "Comments \rNot a game\rBoard\r");
    EXPECT_EQ(loadGame("", kFalse), kFalse);
    EXPECT_EQ(status.back(), "This doesn't appear to be a vaild game file");
    // Side 1's roll under way: the computer's turn cannot be taken up in the middle.
    newGame();
    gGame.sideToMove = 1;
    gGame.diceShowing = kTrue;
    gDice[0].value = 3;
    gDice[1].value = 1;
    save();
    // The records are put back to side 0 without dice, so the refusal must come from what the file
    // says and not from the game in progress.
    gGame.sideToMove = 0;
    gGame.diceShowing = kFalse;
    EXPECT_EQ(loadGame("", kFalse), kFalse);
    EXPECT_EQ(status.back(), "game is only valid against another person");
    // A rollout of the first two types may start with side 1 to move; it keeps side 1's direction 1.
    services::hooks().rolloutSetupType = [] { return 2; };
    // With the rollout running, the very file that was just refused is accepted. Its side to move
    // keeps direction 1, where an ordinary load would give it 0.
    gRolloutRunning = kTrue;
    ASSERT_EQ(loadGame("savedGame", kFalse), kTrue);
    EXPECT_EQ(gPlayers[1].direction, 1);
    EXPECT_EQ(gPlayers[0].direction, 0);
}

TEST_F(SavedGames, ReaderAcceptsWhatTheFormatAllows)
{
    // The keywords come in another order than the program writes them. TRAYDICEC is taken in
    // capitals, but the small-letter scores line is not. Of two Scores lines the later one counts,
    // so 5 and 6 stand, and an unknown keyword is passed over.
    const std::string body =
        "Board  0 -2  0  0  0  0  5  0  3  0  0  0 -5  5  0  0  0 -3  0 -5  0  0  0  0  2  0 \r"
        "TRAYDICEC 3 4\rActivePlayer 0\rScores 1  2\rScores 5  6\rscores 9  9\rFutureKeyword 12\rCubeValue 2\r"
        "CubeOwner 0\rDiceShowing  0\rDice  0 0 0 0\rDiceUsed  0  0  0  0\r";
    struct Case {
        const char* why;
        std::string text;
    };
    // In the second case the first three lines end in LF and the rest in CR, so line ends may be
    // mixed. Text after the tag, a missing move table, empty lines at the end and a first line
    // that is no comment are all accepted.
    const Case cases[] = {
        {"CR", "Comments \rTavrenix\r" + body + "MoveTable\r"},
        {"LF and no move table", "Comments \nTavrenix extra text\n" + std::string(body).replace(body.find('\r'), 1, "\n")},
        {"CRLF", "Not comments\r\nTavrenix\r\n" + body + "MoveTable\r\n\r\n"},
    };
    for (const Case& c : cases) {
        write(savedPath(), c.text);
        gSessionStats.pointsWon[0] = 0;
        ASSERT_EQ(loadGame("", kFalse), kTrue) << c.why << ": " << (information.empty() ? "" : information.back());
        EXPECT_EQ(gSessionStats.pointsWon[0], 5) << c.why;
        EXPECT_EQ(gSessionStats.pointsWon[1], 6) << c.why;
        EXPECT_EQ(gDiceSlots[1][1].value, 4) << c.why;
        EXPECT_EQ(gCube.value, 2) << c.why;
        EXPECT_EQ(gCube.owner, 0) << c.why;
    }
    // An empty or missing comment opens no dialog.
    EXPECT_TRUE(comments.empty());
}

TEST_F(SavedGames, CommentsAreAskedFirstAndComeBackWhole)
{
    newGame();
    save();
    const std::string before = read(savedPath());
    // The file is untouched while the comment is asked.
    services::hooks().enterCommentDialog = [&](std::string_view, int mode) {
        // This runs inside saveGame. Asking before the file is opened for writing means that the
        // old game is still whole while the user types.
        EXPECT_EQ(mode, 0);
        EXPECT_EQ(read(savedPath()), before);
        return std::string("Line one\r\nLine two,\tthree ") + std::string(400, 'x') + "é";
    };
    gSaveFileName = "savedGame";
    saveGame(kFalse, kTrue, kFalse);
    std::string text = read(savedPath());
    std::string first = text.substr(0, text.find('\r'));
    // The CR LF pair becomes one blank and the tab another, which keeps the comment on the first
    // line; the tag has to follow on the second.
    EXPECT_EQ(first.substr(0, 36), "Comments Line one Line two, three xx");
    // Nine bytes for the keyword and its blank, then at most 255 bytes of comment.
    EXPECT_EQ(first.size(), 9u + 255u);
    // Cut at a character boundary: the last byte is not half of a character.
    std::string cut = cleanComment(std::string(254, 'a') + "é");
    // 254 letters and a two-byte é make 256 bytes, and a cut at 255 would split the é.
    EXPECT_EQ(cut, std::string(254, 'a'));
    // No blank is left at the end of a cut comment, which reading would take off.
    EXPECT_EQ(cleanComment(std::string(254, 'a') + " b"), std::string(254, 'a'));

    // Puts the recording dialog back in place of the one above, which expects a save to be asking.
    installHooks();
    ASSERT_EQ(loadGame("", kFalse), kTrue);
    ASSERT_EQ(comments.size(), 1u);
    EXPECT_EQ(comments[0].second, -1);
    EXPECT_EQ(comments[0].first, first.substr(9));

    // The character after the keyword is one character, also when it takes more than one byte: in an
    // older 8-bit file, and in UTF-8.
    for (const std::string& line : {std::string("Comments\xfe Eve's game"), std::string("Comments\xc3\xa9 Eve's game")}) {
        write(savedPath(), line + text.substr(text.find('\r')));
        comments.clear();
        ASSERT_EQ(loadGame("", kFalse), kTrue);
        ASSERT_EQ(comments.size(), 1u);
        // Only the one character after the keyword is taken off, so the blank that follows it
        // stays part of the comment.
        EXPECT_EQ(comments[0].first, " Eve's game");
    }
}

TEST_F(SavedGames, FailedWriteKeepsTheOldGameAndSaysSo)
{
    newGame();
    save();
    const std::string before = read(savedPath());
    // Changes the game, so that a file written despite the failure would differ from the old one.
    roll(3, 1);
    platform::injectWriteFailureAfter(40);
    save();
    EXPECT_EQ(read(savedPath()), before);
    ASSERT_EQ(information.size(), 1u);
    EXPECT_NE(information[0].find("savedGame"), std::string::npos);
    // Saved games are told every time.
    platform::injectWriteFailureAfter(0);
    save();
    EXPECT_EQ(information.size(), 2u);
}

TEST_F(SavedGames, WhichFileIsLoaded)
{
    newGame();
    // One name per kind of play, for writing and reading alike.
    EXPECT_EQ(defaultSavedGameName(play::_singleGame), "savedGame");
    EXPECT_EQ(defaultSavedGameName(play::_matchPlay), "lastMPGame");
    EXPECT_EQ(defaultSavedGameName(play::_moneyGame), "savedGame");
    EXPECT_EQ(defaultSavedGameName(play::_rolloutPlay), "ROSavedGame");
    // An empty name is looked up through the kind of play, and 4 has no saved game to offer.
    gPlayType = 4;
    EXPECT_EQ(loadGame("", kFalse), kFalse);
    EXPECT_EQ(information.back(), "something is wrong");

    gPlayType = play::_matchPlay;
    // In match play the scores of a loaded game are held to the match length, so a length is
    // needed before a load can succeed.
    gMatchLength = 5;
    EXPECT_EQ(loadGame("", kFalse), kFalse);
    EXPECT_EQ(status.back(), "There is no saved game.");
    services::saveGameQuietly("lastMPGame");
    EXPECT_EQ(loadGame("", kFalse), kTrue);

    // The open panel: Cancel loads nothing, a chosen file anywhere is loaded.
    std::string chosen;
    // The panel starts in the settings folder, and no value stands for Cancel. It is asked only
    // when loadGame's second argument is kTrue.
    services::hooks().chooseOpenFile = [&](const std::string& folder) -> std::optional<std::string> {
        EXPECT_EQ(folder, platform::settingsFolder());
        if (chosen.empty()) return std::nullopt;
        return chosen;
    };
    EXPECT_EQ(loadGame("", kTrue), kFalse);
    chosen = platform::homeFolder() + "/Documents/elsewhere";
    write(chosen, read(savedPath("lastMPGame")));
    EXPECT_EQ(loadGame("", kTrue), kTrue);

    // A dropped file is loaded in place of the named one; one that cannot be read says so.
    gFileDropped = kTrue;
    gDroppedGameFile = chosen;
    EXPECT_EQ(loadGame("", kFalse), kTrue);
    // gFileDropped is still set, as the load before did not clear it. That is why this missing
    // file is tried here and not lastMPGame, which exists and would load.
    gDroppedGameFile = platform::homeFolder() + "/gone";
    information.clear();
    EXPECT_EQ(loadGame("", kFalse), kFalse);
    // Two notices in order: the reading reports the file error, then the load says that it has
    // nothing to open.
    ASSERT_EQ(information.size(), 2u);
    EXPECT_EQ(information[0].substr(0, 10), "file error");
    EXPECT_EQ(information[1], "no saved game to open");
}

TEST_F(SavedGames, SavePanelCancelWritesNothing)
{
    newGame();
    std::optional<std::string> answer;
    services::hooks().chooseSaveFile = [&](const std::string& folder, const std::string& name) {
        EXPECT_EQ(folder, platform::settingsFolder());
        // The panel suggests SavedGame with a capital S, which is not the name savedGame that is
        // used without a panel.
        EXPECT_EQ(name, "SavedGame");
        return answer;
    };
    // The panel comes before the comment: after Cancel nothing is asked, although the second flag
    // calls for a comment.
    saveGame(kTrue, kTrue, kTrue);
    EXPECT_TRUE(comments.empty());
    EXPECT_TRUE(status.empty());
    answer = platform::homeFolder() + "/Documents/My game";
    saveGame(kTrue, kFalse, kFalse);
    // With no comment asked for, the first line is still written, as the keyword and its blank, so
    // the tag stays on the second line.
    EXPECT_EQ(read(*answer).substr(0, 18), "Comments \rTavrenix");
}

} // namespace
