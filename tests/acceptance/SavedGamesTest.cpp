// Saved games through the File menu as a user keeps them: Save Game As with a comment typed into its
// window, the game played on, then Open Game brings back the position, the dice and the comment; a
// damaged file is refused with a message naming it and the game in progress goes on untouched.
#include <filesystem>
#include <fstream>

#include "model/Dice.h"
#include "model/GameState.h"
#include "platform/core/TextFile.h"
#include "platform/gui/FilePanels.h"
#include "tests/acceptance/AcceptanceFixture.h"

namespace acceptance {
namespace {

constexpr int kOpenGameItem = 8;
constexpr int kSaveGameAsItem = 10;
constexpr int kCommentField = 11;

class SavedGames : public AcceptanceTest {
protected:
    std::string chosenFile;
    std::vector<platform::FilePanelKind> panels;

    void SetUp() override
    {
        AcceptanceTest::SetUp();
        platform::setFilePanelResponder([this](const platform::FilePanelRequest& request) {
            panels.push_back(request.kind);
            return std::optional<std::string>(chosenFile);
        });
    }

    struct Seen {
        boardinput::Snapshot men;
        int dice[2];
        int side;
        bool operator==(const Seen&) const = default;
    };
    static Seen seen() { return {boardinput::snapshot(), {gDice[0].value, gDice[1].value}, gGame.sideToMove}; }
};

TEST_F(SavedGames, SavedWithACommentAndOpenedAgain)
{
    startAs({}, 71);
    ASSERT_TRUE(playUntil([] { return humanMoving() && gGame.turnIndex >= 3; }));
    const Seen atSave = seen();

    chosenFile = home + "/Before the race";
    const std::string comment = "Ann's second turn, both back men still home";
    answerWhenShown(kComment, [&] {
        typeInto(kComment, kCommentField, comment);
        press(kComment, 1);
    });
    choose(kFileMenu, kSaveGameAsItem);
    ASSERT_EQ(panels, std::vector{platform::FilePanelKind::save});
    std::string text;
    ASSERT_TRUE(platform::readWholeFile(chosenFile, text)) << "nothing written at " << chosenFile;
    EXPECT_NE(text.find(comment), std::string::npos) << text;
    EXPECT_EQ(statusLine(), "The game has been saved.");
    EXPECT_EQ(seen(), atSave) << "saving changed the game";

    // The game goes on to a later turn before it is opened again.
    ASSERT_TRUE(playUntil([] { return humanMoving() && gGame.turnIndex >= 5; }));
    ASSERT_NE(seen(), atSave);

    std::string commentShown;
    answerWhenShown(kComment, [&] {
        commentShown = platform::getControlText(kComment, kCommentField);
        press(kComment, 1);
    });
    choose(kFileMenu, kOpenGameItem);
    EXPECT_EQ(panels.back(), platform::FilePanelKind::open);
    EXPECT_EQ(commentShown, comment);
    EXPECT_EQ(seen(), atSave) << boardinput::describe(boardinput::snapshot());
    EXPECT_TRUE(humanMoving()) << "the opened game does not wait for the human's move";
    EXPECT_TRUE(informationShown.empty()) << informationShown.front();

    // The opened game plays on.
    ASSERT_TRUE(playUntil([] { return gGame.turnIndex >= 7; }));
}

TEST_F(SavedGames, ADamagedFileIsRefusedAndTheGameInProgressGoesOn)
{
    startAs({}, 72);
    ASSERT_TRUE(playUntil([] { return humanMoving() && gGame.turnIndex >= 3; }));
    chosenFile = home + "/Good game";
    answerWhenShown(kComment, [] { press(kComment, 1); });
    choose(kFileMenu, kSaveGameAsItem);
    std::string good;
    ASSERT_TRUE(platform::readWholeFile(chosenFile, good));

    // Damaged as files are: cut short in the board line, a place with too many men, not a game at all.
    const std::size_t board = good.find("Board ");
    ASSERT_NE(board, std::string::npos);
    std::string crowded = good;
    const std::size_t first = good.find_first_not_of(' ', board + 5), blank = good.find(' ', first);
    crowded.replace(first, blank - first, "16");
    const std::pair<const char*, std::string> damaged[] = {
        {"cut short", good.substr(0, board + 12)},
        {"crowded", crowded},
        {"a picture", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
    };
    ASSERT_TRUE(playUntil([] { return humanMoving() && gGame.turnIndex >= 5; }));
    for (const auto& [name, content] : damaged) {
        SCOPED_TRACE(name);
        chosenFile = home + "/" + name;
        std::ofstream(chosenFile, std::ios::binary) << content;
        const Seen before = seen();
        const int turn = gGame.turnIndex;
        informationShown.clear();
        choose(kFileMenu, kOpenGameItem);
        ASSERT_TRUE(waitFor([this] { return !informationShown.empty(); }, 5000)) << "no word of the refusal";
        EXPECT_NE(informationShown.front().find(name), std::string::npos) << informationShown.front();
        EXPECT_EQ(seen(), before) << boardinput::describe(boardinput::snapshot());
        EXPECT_EQ(gGame.turnIndex, turn);
        EXPECT_TRUE(humanMoving());
    }
    ASSERT_TRUE(playUntil([] { return gGame.turnIndex >= 7; }));
}

} // namespace
} // namespace acceptance
