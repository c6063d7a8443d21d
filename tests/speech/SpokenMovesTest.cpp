/*
 * Plays moves by voice, handing words to handleSpokenCommand and reading the outcome from gPoints,
 * gSpokenMove and the move echo. A move is built over several phrases: a row or Bar fills fromRow,
 * then a distance or Tray completes it, though the row alone is enough when one die is left. A
 * finished move sets fromRow back to 0 and keeps the row in lastFromRow, while a refused distance
 * leaves the row standing. Each test therefore lays out the men and the dice before it speaks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/Settings.h"
#include "tests/speech/SpeechFixture.h"
// After the board records: Qt's keywords would clash with their field names.
#include "platform/gui/Controls.h"
#include "platform/gui/Windows.h"

namespace {

using namespace speech;
using speechtest::Status;

// Side 0 moves from 25 toward 1 and bears off into tray 26; the dice are on the board, no button offered.
struct SpokenMoves : speechtest::ListeningBoard {
    void SetUp() override
    {
        ListeningBoard::SetUp();
        // Move words are refused while the dice are not showing, so without this flag no test here
        // would move a man.
        gGame.diceShowing = kTrue;
    }
    void say(std::string_view words) { handleSpokenCommand(words); }
    static std::string moveEcho() { return platform::getControlText(_speechFeedbackWindow, 6); }
    // Counts the men on a place whoever owns them, so a test with both sides near a place checks
    // the owner separately.
    static int men(int place) { return gPoints[place].count; }
};

TEST_F(SpokenMoves, RowThenDistanceMovesTheMan)
{
    position({{13, 0, 2}, {6, 1, 1}});
    roll(5, 3);
    // Two different dice are free, so the row does not settle the move and the program waits for a
    // distance.
    say("thirteen");
    EXPECT_EQ(gSpokenMove.fromRow, 13);
    EXPECT_EQ(moveEcho(), "Move from row 13");
    say("five");
    EXPECT_EQ(men(13), 1);
    EXPECT_EQ(men(8), 1);
    // 13 - 5 = 8 was played, and the start row has moved from fromRow to lastFromRow.
    EXPECT_EQ(gSpokenMove.fromRow, 0);
    EXPECT_EQ(gSpokenMove.lastFromRow, 13);
    EXPECT_EQ(gSpokenMoveActive, kFalse);
    EXPECT_EQ(gMenInHand, 0);
    EXPECT_EQ(moveEcho(), "Move from row 13 5");
    EXPECT_EQ(actions, (std::vector<std::string>{"end of move -1"}));

    // One die left: naming the row is the whole move.
    say("eight");
    // Only the 3 was left, so "eight" played 8 - 3 = 5 at once.
    EXPECT_EQ(men(8), 0);
    EXPECT_EQ(men(5), 1);
}

TEST_F(SpokenMoves, RefusedWordsAreSaidAndKeepWhatStands)
{
    position({{13, 0, 2}, {6, 1, 2}});
    roll(5, 2);
    statusLines.clear();
    say("twelve");
    EXPECT_EQ(statusLines.back(), (Status{"Not a valid from row", true}));
    EXPECT_EQ(gSpokenMove.fromRow, 0);
    say("thirteen");
    // With 5 and 2 the possible distances are 2, 5 and 7, so four is refused before any man is
    // touched.
    say("four");
    EXPECT_EQ(statusLines.back(), (Status{"Not a valid distance", true}));
    EXPECT_EQ(gSpokenMove.fromRow, 13);
    // 13 - 7 lands on the opponent's point: the distance is dropped, the row kept.
    say("seven");
    EXPECT_EQ(statusLines.back(), (Status{"Not a valid move", true}));
    EXPECT_EQ(gSpokenMove.fromRow, 13);
    EXPECT_EQ(gSpokenMove.distance, 0);
    EXPECT_EQ(men(13), 2);
    EXPECT_EQ(gMenInHand, 0) << "no man is left in the hand after a refusal";
    say(phraseFor(phrase::_moveSet, "Clear"));
    EXPECT_EQ(gSpokenMove.fromRow, 0);
}

TEST_F(SpokenMoves, DoublesWaitForTheDistanceAndAgainFillsIt)
{
    position({{13, 0, 3}});
    roll(3, 3);
    say("thirteen");
    EXPECT_EQ(gSpokenMove.distance, 0) << "several dice of a double left";
    say("six");
    EXPECT_EQ(men(7), 1) << "two dice of the double combined";
    buttons = {_takeBackMoveButton};
    // Again starts from row 13, where the last move began, and not from 7, where it ended. It
    // plays one die of the double: 13 - 3 = 10.
    say(phraseFor(phrase::_moveSet, "Again"));
    EXPECT_EQ(men(10), 1) << "again from 13 with the die of the double";
    EXPECT_EQ(men(13), 1);
}

TEST_F(SpokenMoves, ABearOffWithOneDieIsMadeWhenTheRowIsNamed)
{
    // Side 0 has no man above row 5, so the 6 may bear this man off although it is more than
    // needed. The 4 could also move it to row 1, but naming the row alone takes the bear-off.
    position({{5, 0, 1}, {3, 0, 1}, {20, 1, 2}});
    roll(6, 4);
    say("five");
    EXPECT_EQ(men(5), 0);
    EXPECT_EQ(men(26), 1);
    EXPECT_EQ(moveEcho(), "Move from row 5 to tray");
}

TEST_F(SpokenMoves, TrayBearsOffAChosenManAndIsIgnoredWhenRefused)
{
    // Bearing off from row 4 takes two dice of the double, 2 + 2, so the row alone waits and Tray
    // completes the move.
    position({{4, 0, 1}, {20, 1, 2}});
    roll(2, 2);
    say("four");
    EXPECT_EQ(gSpokenMove.distance, 0);
    say(phraseFor(phrase::_moveSet, "Tray"));
    EXPECT_EQ(men(26), 1);

    // A man on row 9 is still outside the home rows, so it cannot be borne off; the chosen row
    // stays for another try.
    position({{9, 0, 1}, {20, 1, 2}});
    roll(2, 2);
    say("nine");
    statusLines.clear();
    say(phraseFor(phrase::_moveSet, "Tray"));
    EXPECT_TRUE(statusLines.empty()) << "a refused Tray says nothing";
    EXPECT_EQ(gSpokenMove.fromRow, 9);
    EXPECT_EQ(gMenInHand, 0);
}

TEST_F(SpokenMoves, BarOnlyWithMenOnTheBar)
{
    position({{13, 0, 1}});
    roll(5, 3);
    statusLines.clear();
    say(phraseFor(phrase::_moveSet, "Bar"));
    EXPECT_EQ(statusLines.back(), (Status{"Not a valid from row", true}));

    // Place 25 is the bar of the side that moves, and a 3 brings its man in on 25 - 3 = 22.
    position({{25, 0, 1}, {13, 0, 1}});
    roll(5, 3);
    say(phraseFor(phrase::_moveSet, "Bar"));
    EXPECT_EQ(gSpokenMove.fromRow, 25);
    EXPECT_EQ(moveEcho(), "Move from row BAR");
    say("three");
    EXPECT_EQ(men(22), 1);
    EXPECT_EQ(men(25), 0);
}

// The second human of a two-human game names its own bar, rows and tray on the board turned for it.
TEST_F(SpokenMoves, TheSecondHumanUsesItsOwnBarRowsAndTray)
{
    turnBoardForSecondHuman();
    // With the board turned, side 1 enters from place 25 and the first human's man waits on place
    // 0.
    position({{25, 1, 1}, {13, 1, 1}, {0, 0, 1}, {6, 0, 2}});
    roll(5, 3);
    say(phraseFor(phrase::_moveSet, "Bar"));
    EXPECT_EQ(gSpokenMove.fromRow, 25);
    EXPECT_EQ(moveEcho(), "Move from row BAR");
    say("three");
    EXPECT_EQ(men(25), 0);
    ASSERT_EQ(men(22), 1);
    EXPECT_EQ(gPoints[22].owner, 1);
    EXPECT_EQ(men(0), 1) << "the first human's man stays on its bar";
    say("thirteen");  // one die left: the row is the whole move
    EXPECT_EQ(men(13), 0);
    EXPECT_EQ(men(8), 1);

    position({{4, 1, 1}, {2, 1, 1}, {20, 0, 2}});
    roll(4, 2);
    say("four");
    say(phraseFor(phrase::_moveSet, "Tray"));
    EXPECT_EQ(men(4), 0);
    EXPECT_EQ(men(26), 1);
    EXPECT_EQ(gPoints[26].owner, 1);
}

TEST_F(SpokenMoves, TheRulesSeeASpokenMoveWhileItIsBeingMade)
{
    bool seen = false;
    // The hook runs while the named row is being handled, so it can catch the flag while it is
    // set; once a move is finished the flag is off again.
    speech::hooks().showPossibleMovesFrom = [&](int) { seen = services::spokenMoveActive(); };
    position({{13, 0, 2}});
    roll(5, 3);
    say("thirteen");
    EXPECT_TRUE(seen);
}

TEST(SpokenMoveParts, DiceDistancesAndDieValues)
{
    bgtest::resetAllRecords();
    // Sets all four dice, with 0 for a die that is not there, and takes a double from the first
    // two values being equal.
    auto dice = [](std::vector<int> values, std::vector<bool> used) {
        for (int k = 0; k <= 3; ++k) {
            gDice[k].value = static_cast<std::int16_t>(values[static_cast<std::size_t>(k)]);
            gDice[k].used = toFlag(used[static_cast<std::size_t>(k)]);
        }
        gDoublesRolled = toFlag(values[0] == values[1]);
    };
    dice({5, 3, 0, 0}, {false, false, false, false});
    for (int n : {3, 5, 8}) EXPECT_TRUE(isDiceDistance(n)) << n;
    for (int n : {0, 2, 4, 26, -1}) EXPECT_FALSE(isDiceDistance(n)) << n;
    EXPECT_EQ(unambiguousDieValue(), 0);
    EXPECT_EQ(lastUnusedDieValue(), 0);
    dice({5, 3, 0, 0}, {true, false, false, false});
    EXPECT_EQ(unambiguousDieValue(), 3);
    EXPECT_EQ(lastUnusedDieValue(), 3);
    // Distances up to 16 count although two dice are used, so isDiceDistance looks at the roll and
    // not at what is left. With two equal dice free the value is clear, but neither is the last
    // one.
    dice({4, 4, 4, 4}, {false, false, true, true});
    for (int n : {4, 8, 12, 16}) EXPECT_TRUE(isDiceDistance(n)) << n;
    EXPECT_EQ(unambiguousDieValue(), 4);
    EXPECT_EQ(lastUnusedDieValue(), 0);

    initConstantTables();
    EXPECT_EQ(findRowByName("eightteen"), 18);
    EXPECT_EQ(findRowByName("twenty five"), 25);
    EXPECT_EQ(findRowByName("Five"), 0);
    // 0 means that no row has this name. Capitals count, so "Five" fails too.
    EXPECT_EQ(findRowByName(""), 0);
}

TEST_F(SpokenMoves, FeedbackIsLeftAloneWithSpokenCommandsOff)
{
    gSoundSpeech.speechRecognition = kFalse;
    // Both controls must keep their starting text, because the call returns no sign of having been
    // ignored.
    showSpokenCommand("Move from row 3", "three");
    EXPECT_EQ(moveEcho(), "");
    EXPECT_EQ(platform::getControlText(_speechFeedbackWindow, 7), "Command - ");
}

} // namespace
