// Saved games through the File menu as a user keeps them: Save Game As with a comment typed into the
// comment window, play on, Open Game brings the saved turn back with its comment shown; a damaged file
// opened instead is refused with a notice and leaves the game in progress as it was.
#include <filesystem>
#include <optional>

#include "model/GameRecord.h"
#include "model/GameState.h"
#include "tests/acceptance/AcceptanceFixture.h"

#include "platform/gui/FilePanels.h"

namespace acceptance {
namespace {

constexpr int kOpenGameItem = 8;
constexpr int kSaveGameAsItem = 10;
constexpr int kCommentWindow = 255;
constexpr int kCommentField = 11;

class SavedGames : public AcceptanceTest {
protected:
    std::string chosenPath;       // what the user picks in the open or save panel
    std::string commentToType;    // typed when the comment window asks for one
    std::vector<std::string> commentsShown;
    QTimer commentAnswerer;

    void SetUp() override
    {
        AcceptanceTest::SetUp();
        platform::setFilePanelResponder([this](const platform::FilePanelRequest&) -> std::optional<std::string> {
            return chosenPath;
        });
        // The comment window runs a loop of its own: the user answers it while the menu command waits.
        commentAnswerer.setInterval(20);
        QObject::connect(&commentAnswerer, &QTimer::timeout, [this] {
            QWidget* ok = platform::controlWidget(kCommentWindow, 1);
            if (ok == nullptr || !ok->isVisible()) return;
            if (!commentToType.empty()) {
                typeInto(kCommentWindow, kCommentField, commentToType);
                commentToType.clear();
            }
            commentsShown.push_back(platform::getControlText(kCommentWindow, kCommentField));
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        commentAnswerer.start();
    }
    void TearDown() override
    {
        commentAnswerer.stop();
        platform::setFilePanelResponder(nullptr);
        AcceptanceTest::TearDown();
    }

    // What a saved game keeps of the moment (a game opened again starts its turn records afresh).
    struct Moment {
        boardinput::Snapshot men;
        int side = 0;
        bool diceShowing = false;
    };
    static Moment now() { return {boardinput::snapshot(), gGame.sideToMove, isSet(gGame.diceShowing)}; }
    static void expectAt(const Moment& m, const std::string& when)
    {
        EXPECT_EQ(boardinput::describe(boardinput::snapshot()), boardinput::describe(m.men)) << when;
        EXPECT_EQ(gGame.sideToMove, m.side) << when;
        EXPECT_EQ(isSet(gGame.diceShowing), m.diceShowing) << when;
    }
};

TEST_F(SavedGames, SavedWithACommentOpenedAgainAndADamagedFileRefused)
{
    startAs({}, 17);
    ASSERT_TRUE(playUntilHumanMoves());
    moveMen();
    ASSERT_TRUE(playUntil([] { return humanToRoll() && gGame.turnIndex >= 4; }));

    chosenPath = home + "/before the race.txt";
    commentToType = "Before the race";
    choose(kFileMenu, kSaveGameAsItem);
    ASSERT_EQ(commentsShown, std::vector<std::string>{"Before the race"}) << "the comment window did not take the comment";
    ASSERT_TRUE(std::filesystem::exists(chosenPath));
    const Moment saved = now();
    const int savedTurn = gGame.turnIndex;

    // Two more turns, then the saved one opened again: its men, its turn and its comment.
    ASSERT_TRUE(playUntil([&] { return humanToRoll() && gGame.turnIndex >= savedTurn + 2; }));
    commentsShown.clear();
    choose(kFileMenu, kOpenGameItem);
    expectAt(saved, "the saved game opened again");
    EXPECT_EQ(commentsShown, std::vector<std::string>{"Before the race"}) << "the opened game did not show its comment";
    ASSERT_TRUE(playUntilHumanMoves()) << "the opened game cannot be played on: front " << front() << ", side "
                                       << gGame.sideToMove << ", dice " << int(gGame.diceShowing) << ", roll shown "
                                       << platform::isControlShown(kBoard, kRoll) << ", status \"" << statusLine() << "\"";

    // A damaged file: the user is told, and the game in progress stays as it is.
    const Moment playing = now();
    chosenPath = home + "/damaged.txt";
    ASSERT_TRUE(platform::writeFileAtomic(chosenPath, "Comments half a game\nValid\nBoard 2 0 0 twelve\n"));
    const std::size_t notices = informationShown.size();
    choose(kFileMenu, kOpenGameItem);
    expectAt(playing, "after the damaged file");
    ASSERT_GT(informationShown.size(), notices) << "the damaged file was refused in silence";
    EXPECT_NE(informationShown.back().find("damaged.txt"), std::string::npos) << informationShown.back();
    // and goes on: the roll in hand played, the computer's turn, the human's roll again.
    moveMen();
    ASSERT_TRUE(playUntil([] { return humanToRoll(); }));
}

} // namespace
} // namespace acceptance
