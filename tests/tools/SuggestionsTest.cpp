// The move-suggestion window and the tutor's review.
#include "engine/EngineRecords.h"
#include "model/Dice.h"
#include "model/GameState.h"
#include "model/Places.h"
#include "model/Players.h"
#include "model/Settings.h"
#include "platform/gui/Controls.h"
#include "tests/tools/ToolsFixture.h"
#include "tools/Suggestions.h"
#include "tools/ToolHooks.h"
#include "tools/ToolsDialogs.h"
#include "flow/FlowInstall.h"
#include "model/GameRecord.h"
#include "platform/core/PrivateEvents.h"
#include "shell/FlowConnection.h"
#include "shell/ToolsConnection.h"

namespace {

// Checks the texts, buttons and commands of window 233, which lists the engine's best plays for
// the current roll and also serves as the tutor's review. The helper play builds a move record by
// hand for the row texts, while startPosition sets up the board, the side to move and a 6-1 roll
// for the engine to rank. The rows come from bestMovesDisplay, or from bestMoves while Shift is
// held. Most tests catch a command's effect in a hook; the last connects the flow code and
// compares the board itself.
BestMoveRec play(std::initializer_list<std::array<int, 3>> moves)
{
    BestMoveRec e;
    int s = 0;
    for (const auto& m : moves) {
        // Raised before use because steps are numbered from 1. Two moves fill steps 1 and 2 and
        // leave s at 2, which is then the diceUsed count.
        ++s;
        e.steps[s].fromPoint = static_cast<std::int16_t>(m[0]);
        e.steps[s].toPoint = static_cast<std::int16_t>(m[1]);
        e.steps[s].hit = m[2] ? 255 : 0;
    }
    e.diceUsed = static_cast<std::int16_t>(s);
    return e;
}

class SuggestionsTest : public toolstest::ToolsTest {};

TEST_F(SuggestionsTest, RowTextsFoldChainsCountRepeatsAndMarkHits)
{
    // The words for the bar and for men borne off come from the message table, and a row uses at
    // most their first 15 characters.
    const std::string bar(messageText(106)), off(messageText(107));
    struct Case { BestMoveRec entry; std::string row; };
    // Steps that continue with the same man fold into one, 24/18 and 18/14 into 24/14, unless he
    // hits on the way: 13/10* 10/4 stays in two parts so the hit is seen. Equal single steps are
    // counted, as in 6/3(4), but two equal chains are written out twice. Point 25 is the bar, both
    // 26 and 27 mean off, and an empty record gives no text, not even its number.
    const Case cases[] = {
        {play({{13, 7, 0}, {8, 7, 0}}), " 1:  13/7   8/7  "},
        {play({{24, 18, 0}, {18, 14, 1}}), " 1:  24/14*  "},
        {play({{24, 18, 0}, {24, 18, 0}, {13, 7, 0}, {13, 7, 0}}), " 1:  24/18(2)   13/7(2)  "},
        {play({{13, 10, 1}, {10, 4, 0}}), " 1:  13/10*   10/4  "},
        {play({{13, 10, 0}, {10, 7, 0}, {13, 10, 0}, {10, 7, 0}}), " 1:  13/7   13/7  "},
        {play({{6, 3, 0}, {6, 3, 0}, {6, 3, 0}, {6, 3, 0}}), " 1:  6/3(4)  "},
        {play({{25, 22, 0}, {6, 2, 0}}), " 1: " + bar.substr(0, 15) + "/22   6/2  "},
        {play({{3, 27, 0}, {2, 26, 0}}), " 1:  3/" + off.substr(0, 15) + "   2/" + off.substr(0, 15) + "  "},
        {BestMoveRec{}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(suggestionRowText(1, c.entry), c.row);
    EXPECT_EQ(suggestionHeaderText(6, 1), std::string(messageText(105)) + ": 6-1\r\r");
}

// A position where the roll has plays: the window lists the engine's best three on buttons.
void startPosition()
{
    setupStartPosition();
    gPlayers[0].direction = 0;
    gPlayers[1].direction = 1;
    gGame.sideToMove = 0;
    // Later code indexes gTurns with this value, so anything written for the current turn has to
    // come after this function.
    gGame.turnIndex = 5;
    gDice[0].value = 6;
    gDice[1].value = 1;
    gCube.value = 1;
    // Sides are numbered 0 and 1, so 2 gives the cube to neither player.
    gCube.owner = 2;
}

TEST_F(SuggestionsTest, WindowShowsTheBestThreePlaysAndTheirButtonsPlayThem)
{
    startPosition();
    displaySuggestionsDialog();
    ASSERT_TRUE(platform::windowExists(suggest::_suggestionsWindow));
    EXPECT_EQ(activeDialog, suggest::_suggestionsWindow);
    // Rows count from 1 and the table from 0: row r shows bestMovesDisplay[r - 1] on button 112 +
    // r, so the buttons are 113 to 115.
    for (int r = 1; r <= 3; ++r) {
        ASSERT_TRUE(holdsPlay(bestMovesDisplay[r - 1]));
        ASSERT_TRUE(platform::controlExists(233, 112 + r));
        EXPECT_EQ(platform::getControlTitle(233, 112 + r), suggestionRowText(r, bestMovesDisplay[r - 1]));
    }
    EXPECT_EQ(platform::getControlTitle(233, 113).rfind(" 1: ", 0), 0u);
    EXPECT_FALSE(platform::controlExists(233, 12));
    EXPECT_EQ(platform::windowContentRect(233).height(), 160);
    EXPECT_GE(platform::windowContentRect(233).width(), 180);

    std::string played;
    // Stores the play as row text with number 2, so it can be compared directly with the second
    // entry of the table.
    tools::toolHooks().playSuggestedMove = [&](const BestMoveRec& p) { played = suggestionRowText(2, p); };
    EXPECT_TRUE(handleToolsDialogEvent(233, 23, 114));
    EXPECT_EQ(played, suggestionRowText(2, bestMovesDisplay[1]));
    EXPECT_FALSE(platform::windowExists(233));
}

TEST_F(SuggestionsTest, OpensOnlyOverTheBoardAndNoPlayShowsTheNoPlayLine)
{
    startPosition();
    // An active dialog other than 1, the board, keeps the window from opening.
    activeDialog = 226;
    displaySuggestionsDialog();
    EXPECT_FALSE(platform::windowExists(233));
    activeDialog = 1;
    // Side 0's men all on the bar against a closed board: no play for 6-6.
    clearBoard();
    addPiecesToPoint(0, 25, 15);
    // A man entering from 25 with die d lands on 25 - d, so two men on each of 19 to 24 block all
    // six numbers. With the three on point 1, side 1 has its 15 men.
    for (int p = 19; p <= 24; ++p) addPiecesToPoint(1, p, 2);
    addPiecesToPoint(1, 1, 3);
    gDice[0].value = 6;
    gDice[1].value = 6;
    displaySuggestionsDialog();
    ASSERT_TRUE(platform::windowExists(233));
    EXPECT_FALSE(platform::controlExists(233, 113));
    EXPECT_EQ(platform::getControlText(233, 12), std::string(messageText(21)) + " - " + std::string(messageText(108)));
    // Key 3 (the shell hands it over as command 115) still asks for a third play, which holds none.
    int played = 0;
    // Three outcomes are told apart: 0 if the hook was not called, 1 for a real play and -1 for a
    // record that holds none.
    tools::toolHooks().playSuggestedMove = [&](const BestMoveRec& p) { played = holdsPlay(p) ? 1 : -1; };
    EXPECT_TRUE(handleToolsDialogEvent(233, 23, suggest::_pickMove1 + 2));
    EXPECT_EQ(played, -1);
}

TEST_F(SuggestionsTest, OkEscapeAndTheReview)
{
    startPosition();
    // Also fills the ranking that showTutorReview lists further down, so it has to run before the
    // review is opened.
    displaySuggestionsDialog();
    int undone = 0, confirmed = 0;
    tools::toolHooks().undoAllMoves = [&] { ++undone; };
    tools::toolHooks().madeGoodMove = [&] { ++confirmed; };
    // Marks the window as a review, so closing it with command 2 takes the moves back and clears
    // the flag.
    gTutor.reviewShown = kTrue;
    handleToolsDialogEvent(233, 23, 2);
    EXPECT_EQ(undone, 1);
    EXPECT_FALSE(isSet(gTutor.reviewShown));
    EXPECT_FALSE(platform::windowExists(233));

    // The review lists the existing ranking, offers a back button and holds the move for confirmation.
    int pending = 0;
    tools::toolHooks().markMovePendingConfirmation = [&] { ++pending; };
    showTutorReview();
    ASSERT_TRUE(platform::windowExists(233));
    EXPECT_TRUE(platform::controlExists(233, 2));
    EXPECT_TRUE(isSet(gTutor.reviewShown));
    EXPECT_EQ(pending, 1);
    handleToolsDialogEvent(233, 1, 1);
    // Still 0 after the Cancel above, so this single call comes from OK.
    EXPECT_EQ(confirmed, 1) << "OK hands the reviewed move over";
    EXPECT_FALSE(platform::windowExists(233));
}

TEST_F(SuggestionsTest, ShiftUsesTheUsersSkillAndNamesThePersonality)
{
    startPosition();
    gRules.skillLevel = 1;
    gRules.personality = 3;
    // Answers true for Shift alone and stays in force to the end of the test, so both the opening
    // of the window and the later OK see the key held.
    services::hooks().isModifierKeyDown = [](services::Modifier m) { return m == services::Modifier::shift; };
    displaySuggestionsDialog();
    ASSERT_TRUE(platform::windowExists(233));
    EXPECT_EQ(platform::windowTitle(233), std::string(messageText(6)) + "-A");
    // With Shift the first row is taken from bestMoves, not from the bestMovesDisplay table used
    // otherwise.
    EXPECT_EQ(platform::getControlTitle(233, 113), suggestionRowText(1, bestMoves[0]));
    int printed = 0;
    tools::toolHooks().printBestMoves = [&] { ++printed; };
    handleToolsDialogEvent(233, 23, 1);
    EXPECT_EQ(printed, 1) << "OK with Shift writes the developer print";
}

// With Shift the rows come from the ranking at the user's skill and personality; each button plays the
// row it shows, which at skill 1 with the careful personality often differs from the unscaled ranking.
TEST_F(SuggestionsTest, AShiftSuggestionButtonPlaysTheRowItShows)
{
    // With the real flow code connected, pressing a suggestion button moves the men on the board,
    // which the checks below read.
    installFlowServices();
    connectShellAndFlow();
    connectShellAndTools();
    gRules.skillLevel = 1;
    gRules.personality = 3;
    services::hooks().isModifierKeyDown = [](services::Modifier m) { return m == services::Modifier::shift; };
    int tablesDiffer = 0;
    for (const auto& [die1, die2] : {std::pair{3, 3}, {6, 1}, {5, 2}, {4, 4}, {6, 5}, {2, 1}}) {
        setupStartPosition();
        openNewGameRecord();
        startPosition();
        gDice[0].value = static_cast<std::int16_t>(die1);
        gDice[1].value = static_cast<std::int16_t>(die2);
        const bool doubles = die1 == die2;
        // Doubles fill all four dice and allow four moves, so 3-3 becomes 3, 3, 3, 3; 6-1 becomes
        // 6, 1, 0, 0 with two moves.
        for (int k = 2; k <= 3; ++k) gDice[k].value = static_cast<std::int16_t>(doubles ? die1 : 0);
        for (int k = 0; k <= 3; ++k) gDice[k].used = kFalse;
        gTurns[gGame.turnIndex].diceMovesAllowed = static_cast<std::int16_t>(doubles ? 4 : 2);
        gGame.diceShowing = kTrue;
        displaySuggestionsDialog();
        ASSERT_TRUE(platform::windowExists(233));
        // A copy, so the play that was shown is still at hand if the ranking is overwritten once
        // the button is pressed.
        const BestMoveRec shown = bestMoves[0];
        if (suggestionRowText(1, shown) != suggestionRowText(1, bestMovesDisplay[0])) ++tablesDiffer;
        EXPECT_EQ(platform::getControlTitle(233, 113), suggestionRowText(1, shown));
        // The men of side 0 as the shown play leaves them.
        std::array<int, 27> expected{};
        for (int p = 1; p <= 24; ++p)
            if (gPoints[p].owner == 0) expected[static_cast<std::size_t>(p)] = gPoints[p].count;
        // Each step takes a man from one point and adds him to another: 13/7 8/7 leaves one fewer
        // on 13 and on 8 and two more on 7. The array ends at index 26, so 27, which also means
        // off, is stored there.
        for (int s = 1; s <= shown.diceUsed; ++s) {
            --expected[static_cast<std::size_t>(shown.steps[s].fromPoint)];
            ++expected[static_cast<std::size_t>(std::min<int>(shown.steps[s].toPoint, 26))];
        }
        handleToolsDialogEvent(233, 1, 113);
        for (int p = 1; p <= 24; ++p)
            EXPECT_EQ(gPoints[p].owner == 0 ? gPoints[p].count : 0, expected[static_cast<std::size_t>(p)])
                << die1 << "-" << die2 << " point " << p;
        // Events posted while this roll was played must not be left waiting when the next one is
        // set up.
        platform::privateEvents().clear();
    }
    // If both tables had the same first play for all six rolls, a button playing from the wrong
    // table would go unnoticed, so at least one roll must differ.
    EXPECT_GT(tablesDiffer, 0) << "no roll tells the two tables apart";
}

} // namespace
