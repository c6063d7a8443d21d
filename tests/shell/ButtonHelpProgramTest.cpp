// The button-help window as a user opens it from the board, in each of the six languages.
#include <string>

#include "flow/FlowRecords.h"
#include "model/ProgramConstants.h"
#include "shell/Help.h"

// After the game headers: Qt's keyword macros would clash with their field names.
#include "tests/support/ProgramFixture.h"
#include "tests/support/TextFit.h"

namespace bgtest {
namespace {

// Every label and button of the window, opened with the board's button-help button, shows its words whole
// and clear of the others; the piece-speed label keeps clear of its slider.
TEST_F(ProgramTest, TheButtonHelpWindowShowsItsWordsWholeInEveryLanguage)
{
    constexpr int kWindow = help::_buttonHelpWindow;
    constexpr int kSpeedLabel = 200;
    constexpr int kSpeedSlider = 8;
    for (int language = 1; language <= 6; ++language) {
        startAsUsual({"LANGUAGE  " + std::to_string(language)});
        SCOPED_TRACE(gLanguages[language].name.str());
        ASSERT_EQ(gLanguage, language);
        clickControl(1, flow::_buttonHelpButton);
        ASSERT_TRUE(platform::windowExists(kWindow) && platform::isWindowVisible(kWindow));
        keepPicture(kWindow, "button-help-" + gLanguages[language].name.str());
        EXPECT_EQ(textfit::describe(textfit::checkWindow(kWindow)), "");
        const QRect label = platform::controlRect(kWindow, kSpeedLabel);
        const int words = platform::textWidth(platform::getControlText(kWindow, kSpeedLabel), 0, 12);
        EXPECT_LE(label.left() + words, platform::controlRect(kWindow, kSpeedSlider).left()) << "under the slider";
        clickControl(kWindow, 1);
        EXPECT_FALSE(platform::windowExists(kWindow) && platform::isWindowVisible(kWindow));
        restart();
    }
}

} // namespace
} // namespace bgtest
