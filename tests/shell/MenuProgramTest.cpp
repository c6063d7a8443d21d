// The menus of the whole program as a user meets them: each command chosen from the menu bar does what
// its item says, in the started program rather than against stand-ins.
#include <string>

#include "model/GameState.h"

// After the game headers: Qt's keyword macros would clash with their field names.
#include "tests/support/ProgramFixture.h"
#include "tests/tools/ToolsFixture.h"

#include "platform/gui/Printing.h"

namespace bgtest {
namespace {

constexpr int kFileMenu = 1;
constexpr int kPrintGameRecordItem = 12;

class MenuProgramTest : public ProgramTest {
protected:
    void TearDown() override
    {
        platform::setPrintToPdf("");
        ProgramTest::TearDown();
    }
};

TEST_F(MenuProgramTest, PrintGameRecordPrintsTheGameInProgress)
{
    startAsUsual();
    clickControl(1, 3);  // the opening roll: a game with a turn to print
    const std::string pdf = home + "/record.pdf";
    platform::setPrintToPdf(pdf);
    chooseMenuItem(kFileMenu, kPrintGameRecordItem);
    ASSERT_TRUE(waitFor([&] { return platform::fileExists(pdf); }, 5000)) << "nothing was printed";
    const std::string text = toolstest::pdfText(pdf);
    if (text.empty()) GTEST_SKIP() << "pdftotext is not installed";
    for (const char* expected : {"Print Date -", "Scores: Ann", "Rolled"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
}

} // namespace
} // namespace bgtest
