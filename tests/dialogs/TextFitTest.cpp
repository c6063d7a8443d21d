// Every dialog and window of the dialogs, and the statistics windows, in each of the six message
// languages, with the longest texts the program puts in them: a long name, a large cube, every kind of
// resignation, every question.
// Each text must fit its control in the font it is drawn in, and every control its window.
#include <algorithm>
#include <cstdlib>
#include <functional>

#include "dialogs/GameDialogs.h"
#include "dialogs/InfoDialogs.h"
#include "dialogs/ModalWindows.h"
#include "dialogs/NameDialogs.h"
#include "dialogs/PreferencesDialog.h"
#include "board/BoardCoordinates.h"
#include "model/GameState.h"
#include "model/MatchState.h"
#include "model/Players.h"
#include "model/Settings.h"
#include "platform/gui/Drawing.h"
#include "platform/gui/Menus.h"
#include "platform/gui/ModalDialog.h"
#include "shell/MenuBar.h"
#include "tests/support/TextFit.h"
#include "tools/EndGameDialog.h"
#include "tools/StatsWindows.h"

// After the game headers: Qt's keyword macros would clash with their field names.
#include "tests/dialogs/DialogFixture.h"

#include <QTimer>

namespace bgtest {
namespace {

// A window the dialogs build, opened as the program opens it in one of its states.
struct Opening {
    // Goes into the failure message and, with spaces and commas turned into dashes, into the file
    // name of the picture.
    std::string name;
    // The number by which check measures, captures and closes the window, so it must be the window
    // that open shows.
    int window;
    // Runs only when check calls it, long after openings() has returned, so the functions below
    // capture what they need by value.
    std::function<void()> open;
    bool modal = false;   // runs a loop of its own until it is closed
};

// Sixteen characters, most of them wide.
const char* const kLongName = "Wilhelmina Moore";

// Builds the list without opening anything. The message texts are looked up inside the functions,
// at the moment a window opens, so they come out in the language loaded at that time. What an
// opening sets stays set for the later ones unless it puts it back itself, so an opening that
// depends on a cube value or a rule sets it first.
std::vector<Opening> openings()
{
    std::vector<Opening> list;
    for (int pane = 1; pane <= 5; ++pane)
        list.push_back({"preferences, pane " + std::to_string(pane), dlg::_preferencesWindow, [pane] {
                            preferencesDialog();
                            // The window must be open before its control 3 can take the number of
                            // the pane.
                            platform::setControlValue(dlg::_preferencesWindow, 3, pane);
                            showPreferencesTab(pane, 5);
                        }});
    list.push_back({"players' names", dlg::_enterNameWindow, [] { enterNameDialog(); }});
    list.push_back({"two humans' names", dlg::_humanPlayWindow, [] { humanPlayDialog(); }});
    for (const bool beaver : {false, true})
        list.push_back({beaver ? "double with beaver" : "double", dlg::_cubeDoubleWindow, [beaver] {
                            gRules.beaversAllowed = toFlag(beaver);
                            // Doubling 32 gives 64, just the maximum set in the next line.
                            gCube.value = 32;
                            gCube.maximum = 64;
                            cubeDoubleDialog(messageText(14));
                        }});
    for (int kind = 0; kind <= 3; ++kind)
        list.push_back({"resign, kind " + std::to_string(kind), dlg::_concedeWindow, [kind] {
                            // The hook has to be in place before concedeDialog runs. It ignores
                            // its argument and stores this opening's kind, so each of the four
                            // kinds is reached without a player answering.
                            dialogs::hooks().answerConcession = [kind](int) {
                                gGame.concessionKind = static_cast<std::int16_t>(kind);
                            };
                            gCube.value = 64;
                            concedeDialog();
                        }});
    list.push_back({"resign how much", dlg::_concedeSelectionWindow, [] { concedeSelectionDialog(); }});
    for (const bool twoHumans : {false, true})
        for (int kind = 1; kind <= 3; ++kind)
            list.push_back({std::string("resignation offered") + (twoHumans ? " by a human" : "") + ", kind " +
                                std::to_string(kind),
                            dlg::_concessionOfferWindow, [twoHumans, kind] {
                                gGame.twoHumans = toFlag(twoHumans);
                                gGame.concessionKind = static_cast<std::int16_t>(kind);
                                gCube.value = 64;
                                displayConcedeDialog();
                                // Put back as soon as the window is built, so that the openings
                                // after this one start without two humans. The window is measured
                                // only after this line has run.
                                gGame.twoHumans = kFalse;
                            }});
    // Pairs of message and question id. Id 1 comes with two messages, which is why the name of the
    // opening carries both numbers.
    for (const auto& [message, id] : std::vector<std::pair<int, int>>{{236, 1}, {21, 1}, {238, 2}, {240, 4}, {293, 5}})
        list.push_back({"question " + std::to_string(id) + ", message " + std::to_string(message), dlg::_questionWindow,
                        [message, id] { questionDialog(messageText(message), id); }});
    // Captured as a copy below, because this local is gone by the time a window opens.
    const std::string note = "Faster rollouts, two new boards and clearer dice.";
    list.push_back({"update check: none listed", dlg::_oneLineWindow, [] { oneLineDialog(messageText(241), ""); }});
    list.push_back({"update check: newer", dlg::_oneLineWindow,
                    [note] { oneLineDialog(std::string(messageText(229)) + " 10.12.3", note); }});
    list.push_back({"update check: none newer", dlg::_oneLineWindow, [note] { oneLineDialog(messageText(239), note); }});
    list.push_back({"newer version", dlg::_newerVersionWindow,
                    [] { newerVersionDialog(std::string(messageText(229)) + " 10.12.3"); }});
    list.push_back({"about, with a board", dlg::_aboutWindow, [] {
                        // Both fields are filled before the window is built, the author with the
                        // long name, so that the about window has a board to credit.
                        gBoardInfoName = "Walnut and Brass";
                        gBoardInfoAuthor = kLongName;
                        aboutDialog();
                    }});
    list.push_back({"credits", dlg::_creditsWindow, [] { creditsDialog(); }});
    list.push_back({"speech off", dlg::_turnSpeechOffWindow, [] { turnSpeechOffDialog(); }});
    list.push_back({"swap dice", dlg::_swapDiceWindow, [] { askSwapDice(); }});
    list.push_back({"new match", dlg::_newMatchWindow, [] { newMatchDialog(); }});
    // Two hundred wide letters without a space, so there is no word break to help the text fit.
    // The final true tells check that the call returns only after the window's own loop has ended.
    list.push_back({"comment", dlg::_enterCommentWindow, [] { enterCommentDialog(std::string(200, 'w'), 0); }, true});
    list.push_back({"manual dice", dlg::_inputDiceWindow, [] { runManualDiceWindow(); }, true});
    // The statistics windows, whose labels and names share the same room.
    list.push_back({"game statistics", statswin::_gameStatsWindow, [] { gameStatsDialog(); }});
    list.push_back({"session statistics", statswin::_sessionStatsWindow, [] { sessionStatsDialog(); }});
    list.push_back({"running statistics", statswin::_totalStatsWindow, [] { totalStatsDialog(); }});
    list.push_back({"rollout statistics", statswin::_rolloutStatsWindow, [] { rolloutStatsDialog(); }});
    list.push_back({"dice rolls", statswin::_diceRollsWindow, [] { diceRollsDialog(0); }});
    for (const int playType : {play::_singleGame, play::_matchPlay})
        list.push_back({playType == play::_matchPlay ? "end of a match game" : "end of a game", statswin::_endGameWindow,
                        [playType] {
                            gPlayType = static_cast<std::uint8_t>(playType);
                            gMatchLength = 5;
                            // The result is the same English sentence in every language: 16
                            // characters of name and 15 more, 31 in all.
                            endGameDialog(std::string(kLongName) + " wins 2 points.");
                            // Restored for the openings that follow; the match length stays at 5.
                            gPlayType = play::_singleGame;
                        }});
    return list;
}

// Loads a language, then opens, measures and closes one window at a time. useLanguage has to come
// before check, since a window takes its texts when it is opened.
class TextFitTest : public DialogTest {
protected:
    // The base class prepares the dialogs first; the default options and players are then laid
    // over that state. The players' names are replaced later, in useLanguage.
    void SetUp() override
    {
        DialogTest::SetUp();
        setDefaultOptions();
        setupPlayerInfo();
    }

    void useLanguage(int language)
    {
        // Set before the messages are loaded, because the loading call takes no argument and has
        // to find the language here.
        gLanguage = static_cast<std::int16_t>(language);
        loadMessagesAndDefaultNames();
        platform::MenuResource resource;
        std::string error;
        // A failed assertion leaves only this function, not the test that called it: the failure
        // is recorded, and the test goes on without this language's menus and without the long
        // names set below.
        ASSERT_TRUE(platform::loadMenuResource(menuBarResourceName(language), resource, error)) << error;
        platform::installMenus(resource);
        // Set after the messages and default names are loaded, so that loading cannot replace the
        // long names.
        gPlayers[0].name = kLongName;
        gPlayers[1].name = kLongName;
        // The medium board's status line, which some windows measure their texts against.
        gStatusTextSize = 11;
    }

    // The problems of the window an opening shows; the window is closed again. With BG_SHOT_DIR set its
    // picture is kept there for a person to look at.
    std::vector<textfit::Problem> check(const Opening& opening,
                                        std::vector<textfit::Problem> (*measure)(int) = textfit::checkWindow)
    {
        std::vector<textfit::Problem> problems;
        // Shared by both ways of opening. It has to run while the window is still open, since it
        // both measures and captures it.
        const auto look = [&] {
            problems = measure(opening.window);
            if (const char* folder = std::getenv("BG_SHOT_DIR")) {
                std::string name = gLanguages[gLanguage].name.str() + " " + opening.name;
                // Each space and each comma becomes a dash of its own, so "resign, kind 2" ends up
                // as "resign--kind-2".
                std::replace(name.begin(), name.end(), ' ', '-');
                std::replace(name.begin(), name.end(), ',', '-');
                platform::saveImagePng(platform::captureWindow(opening.window), std::string(folder) + "/" + name + ".png");
            }
        };
        if (opening.modal) {
            // Queued before the window opens, because open does not return while the window's loop
            // runs. The timer fires inside that loop, measures the window and ends the loop, which
            // lets open return. Capturing by reference holds because this function is still
            // waiting in open at that moment.
            QTimer::singleShot(0, [&] {
                look();
                platform::endModalDialog(0);
            });
            opening.open();
        } else {
            // These calls return with the window still showing, so it can be measured straight
            // away and must be closed here.
            opening.open();
            look();
            platform::closeWindow(opening.window);
        }
        // Every opening starts with the board window active and no previous dialog, whatever the
        // last one left behind.
        gActiveDialog = dlg::_boardWindow;
        gPreviousDialog = 0;
        return problems;
    }
};

// The check itself: each way a text is cut off is seen, and what fits passes.
TEST_F(TextFitTest, TheCheckSeesEveryWayATextIsCutOffAndPassesWhatFits)
{
    constexpr int W = 300;
    const std::string words = "Score of the second player";
    // The cases take their sizes from the measured width of the words rather than from fixed
    // pixels, so they hold for whatever font is installed.
    const int wide = platform::textWidth(words, 0, 13);
    const int button = platform::textWidth(words, 0, 12);   // buttons and boxes draw in the 12-pixel font
    struct Case {
        std::string name;
        std::function<void()> make;   // control 10 of window W, 400 by 300
        // True when checkWindow must report nothing, false when it must report at least one
        // problem.
        bool fits;
    };
    const platform::TextStyle text13{0, 13};
    // Cases that fit stand beside close ones that do not. A control 40 high has room for two lines
    // of 13-pixel text: at half the width plus 20 the words take two, at a third of the width they
    // need at least three. A button exactly as wide as its title must fail, because its margins
    // need room too. The button at 350, 100 wide, would end at 450 in a window 400 wide.
    const std::vector<Case> cases = {
        {"one-line text as wide as its words", [&] { platform::createStaticText(W, 10, QRect(5, 5, wide + 1, 17), words, text13); }, true},
        {"one-line text too narrow", [&] { platform::createStaticText(W, 10, QRect(5, 5, wide - 8, 17), words, text13); }, false},
        {"wrapping text on the lines it has", [&] { platform::createStaticText(W, 10, QRect(5, 5, wide / 2 + 20, 40), words, text13); }, true},
        {"wrapping text with a line too many", [&] { platform::createStaticText(W, 10, QRect(5, 5, wide / 3, 40), words, text13); }, false},
        {"line breaks in a one-line text", [&] { platform::createStaticText(W, 10, QRect(5, 5, wide, 17), "one\rtwo", text13); }, false},
        {"line breaks with room for them", [&] { platform::createStaticText(W, 10, QRect(5, 5, wide, 40), "one\rtwo", text13); }, true},
        {"button as wide as its title, no margins", [&] { platform::createPushButton(W, 10, QRect(5, 5, button, 20), words); }, false},
        {"button with room", [&] { platform::createPushButton(W, 10, QRect(5, 5, button + 40, 22), words); }, true},
        {"check box without room for its box", [&] { platform::createCheckBox(W, 10, QRect(5, 5, button, 18), words); }, false},
        {"check box with room", [&] { platform::createCheckBox(W, 10, QRect(5, 5, button + 40, 20), words); }, true},
        {"pop-up with an item too wide", [&] {
             // The menu is created and filled before the pop-up that shows it.
             platform::createMenu(301, "Long");
             platform::appendMenuItems(301, "1;" + words);
             platform::createPopup(W, 10, QRect(5, 5, 80, 25), 301);
         }, false},
        {"group box title too wide", [&] { platform::createGroupBox(W, 10, QRect(5, 5, wide / 2, 60), words); }, false},
        {"a control beyond the window's edge", [&] { platform::createPushButton(W, 10, QRect(350, 5, 100, 20), "OK"); }, false},
        {"a control beyond its group box", [&] {
             // A button 100 wide that starts at 60 cannot end inside a box 100 wide, yet it stays
             // well inside the window, so only the limit of the group box can fail this case.
             platform::createGroupBox(W, 20, QRect(5, 5, 100, 60), "");
             platform::createPushButton(W, 10, QRect(60, 20, 100, 20), "OK", 20);
         }, false},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh window under the same number, closed at the end of the round, so
        // control 10 is free again for the next case.
        platform::createWindow(W, platform::WindowClass::movableModal, "", QSize(400, 300));
        c.make();
        const std::vector<textfit::Problem> problems = textfit::checkWindow(W);
        // Compares both ways: a missed problem fails the test just as a false alarm does.
        EXPECT_EQ(problems.empty(), c.fits) << c.name << ":\n" << textfit::describe(problems);
        platform::closeWindow(W);
    }
}

// The list holds 43 openings, so six languages make 258 windows. A misfit does not stop the loops,
// and one run names every window that has a problem.
TEST_F(TextFitTest, EveryTextOfEveryDialogFitsInEveryLanguage)
{
    for (int language = 1; language <= 6; ++language) {
        useLanguage(language);
        for (const Opening& opening : openings()) {
            const std::vector<textfit::Problem> problems = check(opening);
            EXPECT_TRUE(problems.empty()) << gLanguages[language].name.str() << ", " << opening.name << ":\n"
                                          << textfit::describe(problems);
        }
    }
}

// A title shared by two controls of one window leaves the reader to guess which is which: a box and the
// label of a pop-up beside it, or two buttons. The cells of a table may repeat.
TEST_F(TextFitTest, NoTwoControlsOfADialogShareATitleInAnyLanguage)
{
    // First the check itself, on a window made by hand. "Voice" and "voice" count as the same
    // title, so case is ignored; two static texts "Ann" may repeat, and so may a button and a
    // static text that both read "0".
    constexpr int W = 300;
    platform::createWindow(W, platform::WindowClass::movableModal, "", QSize(400, 300));
    platform::createCheckBox(W, 10, QRect(5, 5, 120, 20), "Voice");
    platform::createStaticText(W, 11, QRect(5, 30, 120, 20), "voice");
    platform::createStaticText(W, 12, QRect(5, 60, 60, 20), "Ann");
    platform::createStaticText(W, 13, QRect(70, 60, 60, 20), "Ann");
    platform::createPushButton(W, 14, QRect(5, 90, 60, 20), "0");
    platform::createStaticText(W, 15, QRect(70, 90, 60, 20), "0");
    const std::vector<textfit::Problem> seen = textfit::repeatedTitles(W);
    // Stops here when the count is wrong, because the next line reads the first entry.
    ASSERT_EQ(seen.size(), 1u) << textfit::describe(seen);
    // The problem is reported on the later control of the pair, not on the check box 10.
    EXPECT_EQ(seen[0].control, 11);
    platform::closeWindow(W);

    // Titles that differ in one language can be translated by the same word in another, so every
    // language is walked.
    for (int language = 1; language <= 6; ++language) {
        useLanguage(language);
        for (const Opening& opening : openings()) {
            // Takes the same path as the fitting test, with repeatedTitles in place of the default
            // measure.
            const std::vector<textfit::Problem> problems = check(opening, textfit::repeatedTitles);
            EXPECT_TRUE(problems.empty()) << gLanguages[language].name.str() << ", " << opening.name << ":\n"
                                          << textfit::describe(problems);
        }
    }
}

} // namespace
} // namespace bgtest
