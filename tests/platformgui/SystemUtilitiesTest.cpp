#include <QTcpServer>

#include "platform/gui/SystemUtilities.h"
#include "tests/platformgui/GuiTestSupport.h"
#include "tests/support/TestDirs.h"

using namespace platform;

namespace {

TEST(SystemUtilities, CapitalizeChangesOnlyALowerCaseFirstLetter)
{
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {{"you", "You"}, {"", ""},        {"You", "You"},     {"émile", "Émile"},
                          {"1 game", "1 game"}, {"ärger über", "Ärger über"}, {"ß", "ß"}, {" a", " a"},
                          {"ω", "Ω"},       {"x", "X"}};
    for (const Case& c : cases) EXPECT_EQ(capitalizeFirstLetter(Str255(c.in)).str(), c.out) << c.in;
}

TEST(SystemUtilities, HostNamesAreCheckedBeforeAnyConnection)
{
    for (const char* good : {"localhost", "www.example.com", "127.0.0.1", "a-b.c9.org", "example.com."})
        EXPECT_TRUE(isValidHostName(good)) << good;
    const std::string longLabel(64, 'a');
    for (std::string bad : {std::string(""), std::string("-lead.com"), std::string("a..b"), std::string("host name"),
                            std::string("x;rm -rf /"), std::string("$(reboot)"), std::string("a.b-"), longLabel,
                            std::string("é.com")})
        EXPECT_FALSE(isValidHostName(bad)) << bad;
    EXPECT_FALSE(pingHost("bad host; ls", 4));
}

TEST(SystemUtilities, PingHostIsATcpConnectionWithinTheTimeOut)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    const auto port = server.serverPort();
    EXPECT_TRUE(pingHost("127.0.0.1", 4, port));
    server.close();
    EXPECT_FALSE(pingHost("127.0.0.1", 4, port)) << "a refused connection counts as answered";
    EXPECT_FALSE(pingHost("127.0.0.1", 0, port));
}

TEST(SystemUtilities, GestaltKnowsOnlyTheSpeechSelectors)
{
    EXPECT_EQ(gestaltValue(fourCharCode("sysv")), 0);
    EXPECT_EQ(gestaltValue(0), 0);
    EXPECT_GE(gestaltValue(gestalt::speechSynthesis), 0);
    EXPECT_EQ(toPlatformString("Zoë").size(), 3);
}

} // namespace

namespace {

TEST(SystemUtilities, FullPathsFitAShortStringOrComeBackEmpty)
{
    const std::string folder = bgtest::makeScratchFolder("paths");
    EXPECT_EQ(fullPathOfFile(folder, "savedGame").str(), folder + "/savedGame");
    EXPECT_EQ(fullPathOfFile(folder + "/./", "savedGame").str(), folder + "/savedGame");
    EXPECT_TRUE(fullPathOfFile(folder + "/missing", "savedGame").empty());
    EXPECT_TRUE(fullPathOfFile(folder, "").empty());
    const std::size_t room = 253 - folder.size() - 1;
    EXPECT_EQ(fullPathOfFile(folder, std::string(room, 'n')).size(), 253u);
    EXPECT_TRUE(fullPathOfFile(folder, std::string(room + 1, 'n')).empty());
}

} // namespace
