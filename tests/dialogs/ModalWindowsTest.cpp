// The comment prompt and the manual-dice window, which run loops of their own, and the developer print
// of the ranked plays.
#include "tests/dialogs/DialogFixture.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <QTimer>

#include "dialogs/BestMovesPrint.h"
#include "dialogs/ModalWindows.h"
#include "model/Dice.h"
#include "model/ManualDice.h"
#include "platform/core/Folders.h"
#include "platform/core/TextFile.h"
#include "platform/gui/ModalDialog.h"
#include "tests/support/TestDirs.h"

namespace bgtest {
namespace {

using ModalWindowsTest = DialogTest;

// Runs `steps` once the window's loop is running.
void whenRunning(std::function<void()> steps) { QTimer::singleShot(0, std::move(steps)); }

TEST_F(ModalWindowsTest, AskingModeReturnsTheTypedTextWithoutLineBreaks)
{
    // The dialog call below returns only after its window has closed, so the user's part has to be
    // queued before it. The steps then run inside the window's own loop.
    whenRunning([] {
        platform::setControlText(dlg::_enterCommentWindow, 11, "good\ngame");
        click(dlg::_enterCommentWindow, 1);
    });
    // The line break typed between the words comes back as one blank, so "good\ngame" gives "good
    // game".
    EXPECT_EQ(services::enterCommentDialog("", 0), "good game");
    EXPECT_FALSE(platform::windowExists(dlg::_enterCommentWindow));
    EXPECT_EQ(gActiveDialog, dlg::_boardWindow);
    // Return with nothing typed also ends the loop and gives an empty text.
    whenRunning([] { key(Qt::Key_Return); });
    EXPECT_EQ(services::enterCommentDialog("", 0), "");
}

TEST_F(ModalWindowsTest, ShowingModeShowsTheCommentAndDiscardsWhatIsTyped)
{
    std::string shown;
    // Capturing by reference holds here because the steps run before enterCommentDialog returns,
    // while shown still exists.
    whenRunning([&] {
        shown = text(dlg::_enterCommentWindow, 11);
        platform::setControlText(dlg::_enterCommentWindow, 11, "typed");
        click(dlg::_enterCommentWindow, 1);
    });
    // With -1 as the second argument the text is for reading: "typed" was in the field when the
    // window closed, yet the result is empty. The calls with 0 return the field's text.
    EXPECT_EQ(enterCommentDialog("saved comment", -1), "");
    EXPECT_EQ(shown, "saved comment");
}

TEST_F(ModalWindowsTest, A255ByteCommentComesBackUnchanged)
{
    // The text is put in the field, confirmed without a change and read back, so a length limit
    // that cost even the last byte would show.
    const std::string full(255, 'c');
    whenRunning([] { click(dlg::_enterCommentWindow, 1); });
    EXPECT_EQ(enterCommentDialog(full, 0), full);
}

TEST_F(ModalWindowsTest, ManualDiceTakesTheFirstTwoFacesInOrder)
{
    struct Case { int first, second; };
    // Two different faces show that the order is kept; 4 and 4 shows that the same button may be
    // pressed twice for a double.
    for (const Case c : {Case{6, 2}, Case{4, 4}}) {
        whenRunning([c] {
            QWidget* window = platform::windowContent(manualdice::_inputDiceWindow);
            ASSERT_NE(window, nullptr);
            QTest::keyClick(window, Qt::Key_Return);  // ignored in this window
            // The faces 1 to 6 sit on the controls 3 to 8, so face 6 is control 8. The second face
            // ends the loop without an OK.
            click(manualdice::_inputDiceWindow, 2 + c.first);
            click(manualdice::_inputDiceWindow, 2 + c.second);
        });
        inputDiceRolls();
        EXPECT_EQ(gManualDice[0], c.first);
        EXPECT_EQ(gManualDice[1], c.second);
        EXPECT_FALSE(platform::windowExists(manualdice::_inputDiceWindow));
        EXPECT_EQ(gActiveDialog, dlg::_boardWindow);
    }
    // Another dialog open: the window does not open and the previous dice stay.
    gActiveDialog = dlg::_questionWindow;
    inputDiceRolls();
    // The 4 is left from the last case above, {4, 4}.
    EXPECT_EQ(gManualDice[0], 4);
}

TEST_F(ModalWindowsTest, ManualDiceWindowHasSixFaceButtonsAndAHiddenOk)
{
    std::vector<std::string> titles;
    bool okShown = true;
    whenRunning([&] {
        // The titles are collected inside the loop, since the window is gone once inputDiceRolls
        // has returned. Each title starts with a blank.
        for (int id = 3; id <= 8; ++id) titles.push_back(title(manualdice::_inputDiceWindow, id));
        okShown = platform::isControlShown(manualdice::_inputDiceWindow, 1);
        EXPECT_EQ(platform::windowTitle(manualdice::_inputDiceWindow), "Input Dice Roll");
        // No face is chosen here and the OK is hidden, so the loop is ended from outside; the
        // first die then reads 0.
        platform::endModalDialog(255);
    });
    inputDiceRolls();
    EXPECT_EQ(titles, (std::vector<std::string>{" 1", " 2", " 3", " 4", " 5", " 6"}));
    EXPECT_FALSE(okShown);
    EXPECT_EQ(gManualDice[0], 0);
}

// Builds one play from its steps. The steps are stored from index 1, so steps[1] is the first, and
// diceUsed takes their number.
BestMoveRec play(std::initializer_list<BestMoveStepRec> steps, float score = 1.5f)
{
    BestMoveRec rec;
    rec.totalScore = score;
    int k = 1;
    for (const BestMoveStepRec& s : steps) rec.steps[k++] = s;
    rec.diceUsed = static_cast<std::int16_t>(steps.size());
    return rec;
}

// Gives all seven entries, 0 to 6, the score -999 and no steps, which the printed text treats as
// an entry without a play.
BestMoveTable emptyTable()
{
    BestMoveTable table;
    for (int i = 0; i <= 6; ++i) table[i].totalScore = -999.0f;
    return table;
}

// Splits at each carriage return and keeps empty lines, so line numbers stay fixed. Text after the
// last carriage return is dropped: "a\r\rb\r" gives "a", "" and "b".
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\r') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    return lines;
}

TEST_F(ModalWindowsTest, BestMovesJoinsChainsCountsEqualStepsAndMarksHits)
{
    // Steps that follow on from each other are joined, 13/8 and 8/5 into 13/5, but a hit on the
    // way (255 in the third field) keeps them apart as 13/8* and 8/5. Two equal steps become one
    // with a count, 8/4(2). The points 25 and 27 are written as messages 106 and 107.
    BestMoveTable table = emptyTable();
    table[0] = play({{13, 8, 0, 0}, {8, 5, 0, 1}});
    table[1] = play({{13, 8, 255, 0}, {8, 5, 0, 1}});
    table[2] = play({{8, 4, 0, 0}, {8, 4, 0, 1}, {6, 2, 255, 2}, {25, 21, 0, 3}});
    table[3] = play({{6, 27, 0, 0}});
    const BestMoveTable before = table;
    const std::vector<std::string> lines = linesOf(bestMovesText(table, "bestMovesDisplay"));
    ASSERT_GE(lines.size(), 2u + 7 * 11);
    EXPECT_EQ(lines[0], "bestMovesDisplay");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], " 1:  13/5  ");
    EXPECT_EQ(lines[4], "total score:  1.5");
    EXPECT_EQ(lines[13], " 2:  13/8*   8/5  ");
    EXPECT_EQ(lines[24], " 3:  8/4(2)   6/2*  " + msg(106) + "/21  ");
    EXPECT_EQ(lines[35], " 4:  6/" + msg(107) + "  ");
    EXPECT_EQ(lines[46], "");   // an entry without a play
    EXPECT_EQ(table[0].steps[1].toPoint, before[0].steps[1].toPoint);  // the table itself is untouched
}

TEST_F(ModalWindowsTest, BestMovesWithNoPlayWritesTheNoMoveLineForEveryEntry)
{
    const std::vector<std::string> lines = linesOf(bestMovesText(emptyTable(), "bestMoves"));
    // Within an entry's 11 lines the play is the first, the total score the third and
    // menOutOfPlayScore the tenth. When no entry has a play, the first line says so; beside real
    // plays it stays empty, as in the test above.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(lines[2 + 11 * i], msg(21) + " - " + msg(108));
        EXPECT_EQ(lines[4 + 11 * i], "total score: -999");
        EXPECT_EQ(lines[11 + 11 * i], "menOutOfPlayScore:  0");
    }
}

TEST_F(ModalWindowsTest, PrintBestMovesWritesTheDisplayTableToTheDesktopAndReplacesIt)
{
    useScratchHome("bestmoves");
    bestMovesDisplay = emptyTable();
    bestMovesDisplay[0] = play({{24, 18, 0, 0}});
    printBestMoves();
    const std::string path = platform::joinPath(platform::desktopFolder(), "BestMoves");
    std::string first;
    ASSERT_TRUE(platform::readWholeFile(path, first));
    EXPECT_EQ(first.substr(0, 17), "bestMovesDisplay\r");
    // With the control key down the other table, bestMoves, is printed. Its heading at the very
    // start of the file shows that the earlier text was replaced and not added to.
    services::hooks().isModifierKeyDown = [](services::Modifier m) { return m == services::Modifier::control; };
    bestMoves = emptyTable();
    printBestMoves();
    std::string second;
    ASSERT_TRUE(platform::readWholeFile(path, second));
    EXPECT_EQ(second.substr(0, 10), "bestMoves\r");
    EXPECT_TRUE(statusLines.empty());
    // A failed write keeps the earlier file and says so on the status line.
    platform::injectWriteFailureAfter(4);
    // The table is changed so that a finished write would give a different file; otherwise the
    // comparison with the second text would prove nothing.
    bestMoves[0] = play({{24, 18, 0, 0}});
    printBestMoves();
    // Switches the failure off again before the file is read and before other tests write.
    platform::injectWriteFailureAfter(-1);
    std::string kept;
    ASSERT_TRUE(platform::readWholeFile(path, kept));
    EXPECT_EQ(kept, second);
    EXPECT_EQ(statusLines, std::vector<std::string>{"\"BestMoves\" not written: " + std::string(std::strerror(EIO))});
}

} // namespace
} // namespace bgtest
