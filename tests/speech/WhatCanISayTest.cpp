/*
 * Checks the list of phrases a user may say at a given moment, first as data and then as the
 * window that shows it. A test installs a language model slot, sets men, dice and offered buttons,
 * and reads the phrases that phrasesToSay() gives for that state. Spoken words go through
 * handleSpokenCommand(), whose effect on the half-spoken move changes the next list. The window
 * tests call whatCanISay() and compare its size, controls and the active and previous window with
 * the same phrase sets. The state is global, so the slot and board must be in place before a list
 * is read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/speech/SpeechFixture.h"
// After the board records: Qt's keywords would clash with their field names.
#include "platform/gui/Controls.h"
#include "platform/gui/Windows.h"
#include "tests/support/TextFit.h"

namespace {

using namespace speech;

// Position entries in these tests read as place, owner, count: {13, 0, 2} is two men of side 0 on
// row 13.
struct WhatCanISay : speechtest::SpeechBoard {
    void SetUp() override
    {
        // The base class sets up its board first; the recognizer is opened on top of it, and a
        // result other than 0 ends the test here.
        SpeechBoard::SetUp();
        ASSERT_EQ(openSpeechRecognizer(), 0);
        gPlayers[0].kind = 0;
        gGame.sideToMove = 0;
    }
    // Reads the list afresh from the current globals, so a test calls it again after each change
    // of state; an earlier result does not follow.
    static std::vector<std::string> listed()
    {
        PhraseListRec list = phrasesToSay();
        std::vector<std::string> out;
        // Phrases are numbered from 1 to count, so entry 0 is passed over.
        for (int n = 1; n <= list.count; ++n) out.push_back(list.phrases[n].str());
        return out;
    }
    static bool has(const std::vector<std::string>& list, const std::string& phrase)
    {
        // Only a whole phrase matches, so "six" is not found inside a longer phrase.
        return std::find(list.begin(), list.end(), phrase) != list.end();
    }
    std::string say(int set, std::string_view command) { return phraseFor(set, command); }
};

// The same four commands are looked for twice: absent on the first move with no button offered,
// present once their conditions are set.
TEST_F(WhatCanISay, RollListShowsOnlyTheCommandsThatApply)
{
    installLanguageModelSlot(srmodel::_rollModel);
    gGame.moveIndex = 1;
    std::vector<std::string> list = listed();
    EXPECT_TRUE(has(list, say(phrase::_rollSet, "Roll")));
    EXPECT_TRUE(has(list, say(phrase::_infoSet, "Pip Count")));
    EXPECT_TRUE(has(list, say(phrase::_common2Set, "Thank you")));
    for (const char* command : {"Pass Cube", "Instant Replay", "Take back turn", "Take back cube"})
        EXPECT_FALSE(has(list, say(phrase::_rollSet, command))) << command;

    buttons = {_passCubeButton, _takeBackCubeButton};
    // Only the replay button of the drawer counts as enabled; another id still gets false.
    speech::hooks().isDrawerButtonEnabled = [](int id) { return id == _drawerReplayButton; };
    gGame.moveIndex = 5;
    list = listed();
    for (const char* command : {"Pass Cube", "Instant Replay", "Take back turn", "Take back cube"})
        EXPECT_TRUE(has(list, say(phrase::_rollSet, command))) << command;
}

TEST_F(WhatCanISay, MoveListOffersRowsThenDistances)
{
    installLanguageModelSlot(srmodel::_moveModel);
    // Rows 13 and 8 hold men of side 0, row 6 two men of side 1, so the list must tell owners
    // apart and not just find occupied rows.
    position({{13, 0, 2}, {8, 0, 1}, {6, 1, 2}});
    roll(5, 3);
    gGame.diceShowing = kTrue;
    std::vector<std::string> list = listed();
    EXPECT_TRUE(has(list, "eight"));
    EXPECT_TRUE(has(list, "thirteen"));
    EXPECT_FALSE(has(list, "six")) << "the opponent's row";
    EXPECT_FALSE(has(list, say(phrase::_moveSet, "Bar")));
    EXPECT_FALSE(has(list, say(phrase::_moveSet, "Clear")));
    EXPECT_FALSE(has(list, say(phrase::_infoSet, "Cube advice")));

    // A spoken row picks the man to move, and from then on the list offers distances in place of
    // rows.
    handleSpokenCommand("thirteen");
    list = listed();
    // The distances lead the list: each die, 5 and 3, then their sum 8. Only these three are
    // compared in order, since other commands follow them.
    EXPECT_EQ(std::vector<std::string>(list.begin(), list.begin() + 3),
              (std::vector<std::string>{"five", "three", "eight"}));
    EXPECT_TRUE(has(list, say(phrase::_moveSet, "Clear")));
    EXPECT_FALSE(has(list, say(phrase::_moveSet, "Tray"))) << "men are still outside the home board";

    // The bar: only its phrase and no rows while a man of the side is there.
    handleSpokenCommand(say(phrase::_moveSet, "Clear"));
    // Place 25 is the bar of side 0. The row chosen before has been cleared first, as otherwise
    // the list would still be offering distances.
    position({{25, 0, 1}, {13, 0, 1}});
    list = listed();
    EXPECT_TRUE(has(list, say(phrase::_moveSet, "Bar")));
    EXPECT_FALSE(has(list, "thirteen"));
}

// The list knows the move words by the shipped phrases: each is offered with its button and only then.
TEST_F(WhatCanISay, MoveWordsFollowTheirButtons)
{
    installLanguageModelSlot(srmodel::_moveModel);
    position({{13, 0, 2}});
    roll(5, 3);
    gGame.diceShowing = kTrue;
    // Two phrases hang on the suggestions button, so it stands here twice, once with each command.
    const std::pair<int, const char*> words[] = {{_takeBackMoveButton, "Again"},    {_doneButton, "Done"},
                                                 {_suggestionsButton, "Suggestions"}, {_suggestionsButton, "Make best move"},
                                                 {_undoRollButton, "Undo roll"}};
    for (auto [button, command] : words) {
        // Starting each turn with no button shows that the phrase is missing without its own one,
        // whatever the turn before had offered.
        buttons.clear();
        EXPECT_FALSE(has(listed(), say(phrase::_moveSet, command))) << command;
        buttons = {button};
        EXPECT_TRUE(has(listed(), say(phrase::_moveSet, command))) << command;
    }
}

// The second human of a two-human game is offered its own bar and rows on the board turned for it.
TEST_F(WhatCanISay, TheSecondHumanIsOfferedItsOwnBarAndRows)
{
    installLanguageModelSlot(srmodel::_moveModel);
    // The board is turned before the men are set, so the places below are those the second human
    // sees: its own bar is 25 and the first human's is 0.
    turnBoardForSecondHuman();
    position({{13, 1, 2}, {8, 1, 1}, {0, 0, 1}, {6, 0, 2}});
    roll(5, 3);
    std::vector<std::string> list = listed();
    EXPECT_TRUE(has(list, "thirteen"));
    EXPECT_TRUE(has(list, "eight"));
    EXPECT_FALSE(has(list, "six")) << "the first human's row";
    EXPECT_FALSE(has(list, say(phrase::_moveSet, "Bar"))) << "only the first human has a man on the bar";

    position({{25, 1, 1}, {13, 1, 1}, {6, 0, 2}});
    list = listed();
    EXPECT_TRUE(has(list, say(phrase::_moveSet, "Bar")));
    EXPECT_FALSE(has(list, "thirteen")) << "the man on the bar comes in first";
}

// A double gives four dice, so 2-2 offers 2, 4, 6 and 8. After a move of 4 two dice are left, and
// only 2 and 4 remain.
TEST_F(WhatCanISay, DistancesShrinkWithTheDiceOfADoubleLeft)
{
    installLanguageModelSlot(srmodel::_moveModel);
    position({{6, 0, 2}, {4, 0, 1}});
    roll(2, 2);
    gGame.diceShowing = kTrue;
    // The same word can be a row or a distance: with no row chosen "six" names the row, while in
    // the list that follows it is three dice of 2.
    handleSpokenCommand("six");
    std::vector<std::string> list = listed();
    EXPECT_EQ(std::vector<std::string>(list.begin(), list.begin() + 4),
              (std::vector<std::string>{"two", "four", "six", "eight"}));
    EXPECT_TRUE(has(list, say(phrase::_moveSet, "Tray"))) << "all men are home";
    handleSpokenCommand("four");  // two dice of the double used
    // Row 6 began with two men, so one is still there to be chosen after the first has moved to
    // row 2.
    handleSpokenCommand("six");
    list = listed();
    EXPECT_EQ(std::vector<std::string>(list.begin(), list.begin() + 2), (std::vector<std::string>{"two", "four"}));
    EXPECT_FALSE(has(list, "six"));
}

TEST_F(WhatCanISay, DialogListsAreTheirSetsPhrases)
{
    // The sets stand in the order in which their phrases must appear, because the whole list is
    // compared, order included.
    struct Case {
        int slot;
        std::vector<int> sets;
    };
    const std::vector<Case> cases = {
        {srmodel::_doneModel, {phrase::_infoSet, phrase::_common2Set, phrase::_common3Set, phrase::_common4Set}},
        {srmodel::_suggestModel, {phrase::_suggestionsSet, phrase::_infoSet, phrase::_common3Set}},
        {srmodel::_concedeMultipleModel, {phrase::_concedeMultipleSet, phrase::_infoSet}},
        {srmodel::_simpleDialogModel, {phrase::_simpleDialogSet}},
        {srmodel::_complexDialogModel, {phrase::_infoSet, phrase::_beaverSet, phrase::_common6Set}},
        {srmodel::_endGameModel, {phrase::_endGameSet}},
        {srmodel::_matchPlayModel, {phrase::_matchPlaySet}},
        {srmodel::_newerVersionModel, {phrase::_newerVersionSet}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        installLanguageModelSlot(c.slot);
        std::vector<std::string> expected;
        for (int set : c.sets)
            for (int n = 1; n <= gPhraseSets[set].count; ++n) expected.push_back(gPhraseSets[set].entries[n].phrase.str());
        EXPECT_EQ(listed(), expected);
    }
    // With no model active there is nothing to say, and the list is empty.
    gActiveLanguageModel = 0;
    EXPECT_TRUE(listed().empty());
}

TEST_F(WhatCanISay, TheWindowListsOnePhraseALineAndClosesBack)
{
    installLanguageModelSlot(srmodel::_endGameModel);
    activeWindow = _endGameWindow;
    // Both window globals are set so that the close below can be seen to bring back the pair as it
    // was before opening.
    previousWindow = _boardWindow;
    whatCanISay();
    ASSERT_TRUE(platform::windowExists(_whatCanISayWindow));
    EXPECT_EQ(activeWindow, _whatCanISayWindow);
    EXPECT_EQ(previousWindow, _endGameWindow);
    const int lines = gPhraseSets[phrase::_endGameSet].count;
    // Each phrase adds 15 pixels to a fixed 14, so four phrases would make 74.
    EXPECT_EQ(platform::windowContentRect(_whatCanISayWindow).height(), 15 * lines + 14);
    EXPECT_EQ(platform::getControlText(_whatCanISayWindow, 4), gPhraseSets[phrase::_endGameSet].entries[1].phrase.str());
    // The phrases start at control 4, so this is the next line. It runs from 5 to 125 across,
    // which leaves 5 pixels on either side of the 130-pixel window.
    EXPECT_EQ(platform::controlRect(_whatCanISayWindow, 4 + 1), QRect(5, 22, 120, 19));
    EXPECT_EQ(platform::windowTitle(_whatCanISayWindow), messageText(366));

    // Closes through the window's own handler, the way its close box does, so the handler is
    // tested along with the closing.
    platform::windowHandlers(_whatCanISayWindow).closeBox();
    EXPECT_FALSE(platform::windowExists(_whatCanISayWindow));
    EXPECT_EQ(activeWindow, _endGameWindow);
    EXPECT_EQ(previousWindow, _boardWindow);

    // An empty list still opens a window.
    gActiveLanguageModel = 0;
    whatCanISay();
    EXPECT_EQ(platform::windowContentRect(_whatCanISayWindow).height(), 14);
}

// Every list the window can show, with every button that widens it offered and every row holding a man:
// each phrase must fit its line and each line the 130-pixel window, in every language.
TEST_F(WhatCanISay, EveryListFitsTheWindowInEveryLanguage)
{
    buttons = {_rollButton, _passCubeButton, _takeBackCubeButton, _takeBackMoveButton,
               _suggestionsButton, _undoRollButton, _doneButton};
    speech::hooks().isDrawerButtonEnabled = [](int) { return true; };
    gGame.moveIndex = 5;
    std::vector<legaltest::Stack> everyRow;
    // One man on each of the 24 rows is no real position; it makes the list of rows as long as it
    // can be.
    for (int row = 1; row <= 24; ++row) everyRow.push_back({row, 0, 1});
    struct Shown {
        const char* what;
        int slot;
        const char* fromRow;   // said before the list is shown
    };
    const Shown lists[] = {{"roll", srmodel::_rollModel, nullptr},
                           {"move, every row", srmodel::_moveModel, nullptr},
                           {"move, distances", srmodel::_moveModel, "six"},
                           {"done", srmodel::_doneModel, nullptr},
                           {"suggest", srmodel::_suggestModel, nullptr},
                           {"concede how much", srmodel::_concedeMultipleModel, nullptr},
                           {"simple dialog", srmodel::_simpleDialogModel, nullptr},
                           {"complex dialog", srmodel::_complexDialogModel, nullptr},
                           {"end game", srmodel::_endGameModel, nullptr},
                           {"match play", srmodel::_matchPlayModel, nullptr},
                           {"newer version", srmodel::_newerVersionModel, nullptr}};
    for (int language = 1; language <= 6; ++language) {
        // The language is set before the messages are loaded, since the phrases and the title
        // compared below depend on it.
        gLanguage = static_cast<std::int16_t>(language);
        loadMessagesAndDefaultNames();
        for (const Shown& shown : lists) {
            SCOPED_TRACE(std::to_string(language) + ", " + shown.what);
            // The list of distances needs all men at home, so that "Tray" is offered too; men on
            // every row would keep it out.
            if (shown.fromRow) position({{6, 0, 2}, {4, 0, 1}});
            else position(everyRow);
            roll(2, 2);
            gGame.diceShowing = kTrue;
            // Forgets the row chosen in an earlier round, which would turn the list of rows into
            // one of distances.
            gSpokenMove = {};
            installLanguageModelSlot(shown.slot);
            if (shown.fromRow) handleSpokenCommand(shown.fromRow);
            // The window opens only over certain windows, so the board is made the active one
            // before each opening.
            activeWindow = _boardWindow;
            whatCanISay();
            ASSERT_TRUE(platform::windowExists(_whatCanISayWindow));
            const int lines = phrasesToSay().count;
            // An empty list also opens a window, which would pass the fit check with nothing in
            // it.
            ASSERT_GT(lines, 0);
            EXPECT_EQ(platform::windowContentRect(_whatCanISayWindow).size(), QSize(130, 15 * lines + 14));
            EXPECT_EQ(platform::windowTitle(_whatCanISayWindow), messageText(366));
            const std::vector<textfit::Problem> problems = textfit::checkWindow(_whatCanISayWindow);
            EXPECT_TRUE(problems.empty()) << textfit::describe(problems);
            // Closed before the next round, so that the window found there is the one newly opened
            // for its own list.
            closeWhatCanISayWindow();
        }
    }
}

// 234 is the window of the doubling dialog. Since even an empty list opens a window over the
// end-of-game window, it is the active window that holds it back here.
TEST_F(WhatCanISay, NothingOpensOverOtherDialogs)
{
    activeWindow = 234;
    whatCanISay();
    EXPECT_FALSE(platform::windowExists(_whatCanISayWindow));
    EXPECT_EQ(activeWindow, 234);
}

// Phrases past the sixtieth are dropped without disturbing those already held: after 70 additions
// entry 60 is still "p60", not a later one.
TEST(PhraseList, KeepsItsFirstSixty)
{
    PhraseListRec list;
    for (int n = 1; n <= 70; ++n) list.add("p" + std::to_string(n));
    EXPECT_EQ(list.count, 60);
    EXPECT_EQ(list.phrases[60].view(), "p60");
}

} // namespace
