// Places.h names a member "slots", which Qt's headers make a keyword: it comes first.
#include "model/Places.h"

#include "tests/shell/MenuStateFixture.h"

#include "shell/ShellRecords.h"
#include "shell/Splash.h"

namespace {

class SplashTest : public shelltest::MenuTest {};

TEST_F(SplashTest, PictureWindowsAreCentredOnTheSavedBoardRectangle)
{
    struct Case {
        platform::Rect16 saved;
        int w, h;
        platform::Rect16 expected;
    };
    for (const Case& c : {Case{{0, 0, 0, 0}, 300, 200, {0, 0, 300, 200}},
                          Case{{100, 50, 900, 650}, 300, 200, {350, 250, 650, 450}},
                          Case{{100, 0, 900, 650}, 300, 200, {0, 0, 300, 200}},
                          Case{{10, 10, 211, 111}, 300, 200, {-39, -39, 261, 161}}}) {
        gSavedWindowRect = c.saved;
        platform::Rect16 r = placePictureWindow(c.w, c.h);
        EXPECT_EQ(r.left, c.expected.left);
        EXPECT_EQ(r.top, c.expected.top);
        EXPECT_EQ(r.right, c.expected.right);
        EXPECT_EQ(r.bottom, c.expected.bottom);
    }
}

TEST_F(SplashTest, NoBoardLoadingWindowForTheOneImageBoardOrABoardFileWithoutItsPicture)
{
    gBoardKind = 4;
    gBoardSplashShown = kTrue;
    showBoardLoadingSplash();
    EXPECT_EQ(gBoardSplashShown, kFalse);
    EXPECT_FALSE(platform::windowExists(splash::_boardLoadingWindow));

    gBoardKind = 3;
    menuActions().boardFileSplashPicture = [] { return std::string(); };
    showBoardLoadingSplash();
    EXPECT_EQ(gBoardSplashShown, kFalse);
    EXPECT_FALSE(platform::windowExists(splash::_boardLoadingWindow));
    EXPECT_EQ(gActiveDialog, 1);
}

} // namespace
