// The game record printed from the File menu as two people keep it: each turn under the name of the one
// who played it, also after they switch sides, and a long name kept clear of the roll beside it.
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/Players.h"
#include "platform/gui/Printing.h"
#include "tests/acceptance/AcceptanceFixture.h"
#include "tools/PrintedGameRecord.h"

namespace acceptance {
namespace {

constexpr int kPrintGameRecordItem = 12;
constexpr int kSwitchSidesItem = 6;

// A word of the printed page and where it stands, in points.
struct Word {
    std::string text;
    double left, right, top;
};

class PrintedRecord : public AcceptanceTest {
protected:
    static std::string test() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }
    // Who played each turn, by turn index, as the names stood when the dice were on the board.
    std::map<int, std::string> playedBy;

    void TearDown() override
    {
        platform::setPrintToPdf("");
        AcceptanceTest::TearDown();
    }

    bool playNoting(const std::function<bool()>& done)
    {
        return playUntil([&] {
            if (isSet(gGame.diceShowing)) playedBy[gGame.turnIndex] = gPlayers[gGame.sideToMove].name.str();
            return done();
        });
    }

    // The record printed from the File menu, word by word; empty when pdftotext is missing.
    std::vector<Word> printFromTheMenu()
    {
        const std::string pdf = home + "/record.pdf";
        platform::setPrintToPdf(pdf);
        choose(kFileMenu, kPrintGameRecordItem);
        // For a person to look at, as the pictures of the other tests.
        if (const char* folder = std::getenv("BG_SHOT_DIR"))
            std::filesystem::copy_file(pdf, std::string(folder) + "/" + test() + ".pdf",
                                       std::filesystem::copy_options::overwrite_existing);
        const QString tool = QStandardPaths::findExecutable("pdftotext");
        if (tool.isEmpty()) return {};
        QProcess reader;
        reader.start(tool, {"-bbox", QString::fromStdString(pdf), "-"});
        reader.waitForFinished(30000);
        const QString page = QString::fromUtf8(reader.readAllStandardOutput());
        static const QRegularExpression word(
            R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re");
        std::vector<Word> words;
        for (auto it = word.globalMatch(page); it.hasNext();) {
            const auto m = it.next();
            words.push_back({m.captured(4).toStdString(), m.captured(1).toDouble(), m.captured(3).toDouble(),
                             m.captured(2).toDouble()});
        }
        return words;
    }

    // The names the record lists its turns under, in order: the texts in the player column.
    static std::vector<std::string> namesListed()
    {
        std::vector<std::string> names;
        const std::vector<PrintedText> record = printedGameRecord("today");
        for (std::size_t k = 0; k + 1 < record.size(); ++k)
            if (record[k].x == 50 && record[k].size == 9 && k + 1 < record.size() && record[k + 1].x == 130)
                names.push_back(record[k].text);
        return names;
    }
};

TEST_F(PrintedRecord, TurnsBeforeASwitchOfSidesKeepTheNameOfWhoPlayedThem)
{
    startAs({"MOVEMETHOD  2"}, 31);
    ASSERT_NO_FATAL_FAILURE(shareTheBoardWith("Bea"));
    ASSERT_TRUE(playNoting([] { return humanToRoll() && gGame.turnIndex >= 4; }));
    choose(kBoardMenu, kSwitchSidesItem);
    ASSERT_EQ(gPlayers[0].name.str(), "Bea") << "the two have changed sides";
    ASSERT_TRUE(playNoting([] { return humanToRoll() && gGame.turnIndex >= 7; }));

    playedBy[gGame.turnIndex] = gPlayers[gGame.sideToMove].name.str();   // the turn about to be rolled
    const std::vector<Word> words = printFromTheMenu();
    std::vector<std::string> expected;
    for (const auto& [turn, name] : playedBy) expected.push_back(name);
    EXPECT_EQ(namesListed(), expected);
    if (words.empty()) GTEST_SKIP() << "pdftotext is not installed";
    int anns = 0;
    for (const Word& w : words) anns += w.text == "Ann" ? 1 : 0;
    int annsTurns = 0;
    for (const auto& [turn, name] : playedBy) annsTurns += name == "Ann" ? 1 : 0;
    EXPECT_EQ(anns, annsTurns + 1) << "Ann's turns and her score on the page";
}

TEST_F(PrintedRecord, ALongNameStaysClearOfTheRollBesideIt)
{
    const std::string name = "Bartholomäus Wolkenstein-Brand";   // as long as a name may be
    startAs({"MOVEMETHOD  2", "PLAYERNAME0  " + name}, 37);
    ASSERT_EQ(gPlayers[0].name.str(), name);
    ASSERT_TRUE(playUntil([] { return humanToRoll() && gGame.turnIndex >= 3; }));

    const std::vector<Word> words = printFromTheMenu();
    if (words.empty()) GTEST_SKIP() << "pdftotext is not installed";
    int rolls = 0;
    for (const Word& rolled : words) {
        if (rolled.text != "Rolled") continue;
        ++rolls;
        for (const Word& w : words)
            if (std::abs(w.top - rolled.top) < 2 && w.left < rolled.left)
                EXPECT_LT(w.right, rolled.left) << "\"" << w.text << "\" runs into the roll";
    }
    EXPECT_GE(rolls, 2);
    const auto start = std::find_if(words.begin(), words.end(), [](const Word& w) { return w.text == "Bartholomäus"; });
    EXPECT_NE(start, words.end()) << "the name begins as typed";
}

} // namespace
} // namespace acceptance
