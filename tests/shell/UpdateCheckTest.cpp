/*
 * Checks how a list of program versions is fetched, parsed and reported, using a small web server
 * inside the test process. A test sets the server's answer, or hands text straight to the parser,
 * and then looks at the global records for the newest version, its note and the newer flag. Hooks
 * stand in for the dialogs and the host test, and each message they receive goes into one list.
 * That list shows both what the menu command tells the user and when a lower-level check stays
 * silent. The last tests cover port selection and which addresses may reach the browser.
 */
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>

#include <string>
#include <vector>

#include "model/MessageTable.h"
#include "model/ProgramConstants.h"
#include "model/Services.h"
#include "platform/gui/WebAccess.h"
#include "shell/MenuCommands.h"
#include "shell/UpdateCheck.h"
#include "shell/WebPages.h"
#include "tests/support/EnglishStart.h"
#include "tests/support/Reset.h"

namespace {

// A one-file web server on 127.0.0.1 that answers every request with the same status and body.
class LocalServer {
public:
    LocalServer()
    {
        // Port 0 lets the system pick a free port, so url() is right only after this call.
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            // One signal can stand for several waiting connections, so the queue is emptied each
            // time.
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    socket->readAll();
                    // The status, body and missing count are read when a request arrives, so a
                    // test can change them between checks. With a body of 12 bytes and 40 missing,
                    // the header promises 52 and the connection closes after 12.
                    std::string reply = "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " +
                                        std::to_string(body.size() + missing) + "\r\nConnection: close\r\n\r\n" + body;
                    socket->write(reply.data(), qint64(reply.size()));
                    // Qt sends the bytes still waiting to be written before it closes the
                    // connection.
                    socket->disconnectFromHost();
                });
                // Deletion waits for the event loop because the socket is still emitting its own
                // signal at this point.
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(server.serverPort()) + "/versions.txt"; }

    QTcpServer server;
    int status = 200;
    std::string body;
    std::size_t missing = 0;  // bytes promised but never sent: the download breaks off
};

class UpdateCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        bgtest::startInEnglish();
        gVersionText = "8.9.9";
        gProgramShortName = "RavUZ";
        gVersionsFileUrl = server.url();
        // The two texts are joined with a bar, so a message without a second text still shows up
        // as a trailing "|".
        menuActions().oneLineDialog = [this](std::string_view a, std::string_view b) {
            shown.push_back(std::string(a) + "|" + std::string(b));
        };
        menuActions().pingHost = [this](std::string_view, int seconds) {
            EXPECT_EQ(seconds, 4);
            return hostAnswers;
        };
        // The kind number is recorded with the text, so a test can tell a question from a plain
        // message and check which sort was asked.
        services::hooks().questionDialog = [this](std::string_view text, int kind) {
            shown.push_back("question " + std::to_string(kind) + " " + std::string(text));
        };
    }
    void TearDown() override { bgtest::resetAllRecords(); }

    LocalServer server;
    std::vector<std::string> shown;
    bool hostAnswers = true;
};

TEST_F(UpdateCheckTest, VersionsCompareNumberByNumber)
{
    struct Case {
        const char* listed;
        const char* own;
        int sign;
    };
    // Parts compare as numbers, so 8.10 is above 8.9.9. Absent parts count as zero, which makes
    // 9.1 equal to 9.1.0, and "beta" reads as 0. The twenty-digit part compares equal to
    // 1000000000, so an overlong number is limited and does not overflow.
    for (Case c : {Case{"9.0.0", "8.9.9", 1}, Case{"10.0", "8.9.9", 1}, Case{"8.10", "8.9.9", 1},
                   Case{"9.1", "9.1.0", 0}, Case{"8.9.9", "8.9.9", 0}, Case{"8.9", "8.9.9", -1}, Case{"", "8.9.9", -1},
                   Case{"beta", "0", 0}, Case{"1.2.3.4", "1.2.3", 1}, Case{"99999999999999999999.0", "1000000000", 0},
                   Case{"8.9.10", "8.9.9", 1}}) {
        const int got = compareVersionTexts(c.listed, c.own);
        // Only the sign of the result matters, so it is reduced to -1, 0 or 1 before comparing.
        EXPECT_EQ((got > 0) - (got < 0), c.sign) << c.listed << " against " << c.own;
    }
}

TEST_F(UpdateCheckTest, TheEntryIsFoundAmongOthersAndComparedWithOurVersion)
{
    struct Case {
        const char* text;
        Flag newer;
        const char* latest;
    };
    // An entry is the name, one separator and a version ended by X. 9.1 is stored as 9.1.0, while
    // 10.0 and 8.10 stay as written. The last text has no closing X: it still counts as found, but
    // the latest version becomes our own 8.9.9 and not the 8.10 left by the case before.
    for (Case c : {Case{"OtherX1.0XRavUZ=9.0.0X", kTrue, "9.0.0"}, Case{"RavUZ 9.1X", kTrue, "9.1.0"},
                   Case{"RavUZ 8.9.9X", kFalse, "8.9.9"}, Case{"RavUZ 10.0X", kTrue, "10.0"},
                   Case{"RavUZ 8.10X", kTrue, "8.10"}, Case{"RavUZ 9.9.9", kFalse, "8.9.9"}}) {
        ASSERT_TRUE(parseVersionsText(c.text)) << c.text;
        EXPECT_EQ(gNewerVersionFound, c.newer) << c.text;
        EXPECT_EQ(gLatestVersionText.view(), c.latest) << c.text;
    }
    // The name must match in case, so a lower-case entry is not found.
    EXPECT_FALSE(parseVersionsText("ravuz 9.0.0X"));
}

TEST_F(UpdateCheckTest, TheSeparatorAndTheVersionKeepWholeCharacters)
{
    struct Case {
        const char* text;
        const char* latest;
    };
    // A separator of two or three bytes is skipped whole; a version is cut before a character that does
    // not fit its fifteen bytes.
    for (Case c : {Case{"RavUZ\xc3\xa9" "9.0.0X", "9.0.0"}, Case{"RavUZ\xe2\x82\xac" "9.0.1X", "9.0.1"},
                   Case{"RavUZ 9.0.0.12345678\xe2\x82\xac" "X", "9.0.0.12345678"}}) {
        ASSERT_TRUE(parseVersionsText(c.text)) << c.text;
        EXPECT_EQ(gNewerVersionFound, kTrue) << c.text;
        EXPECT_EQ(gLatestVersionText.view(), c.latest) << c.text;
    }
}

TEST_F(UpdateCheckTest, ANoteFollowsASecondXAndStaysWhenTheNextEntryHasNone)
{
    // The note runs from the second X to the next one, and its line break is stored as a space.
    ASSERT_TRUE(parseVersionsText("RavUZ 9.0.0XXFaster rollouts\nand more.X"));
    EXPECT_EQ(gLatestVersionNote.view(), "Faster rollouts and more.");
    ASSERT_TRUE(parseVersionsText("RavUZ 9.0.1X"));
    EXPECT_EQ(gLatestVersionNote.view(), "Faster rollouts and more.");
    // A note without a closing X is dropped, so the earlier one stays.
    ASSERT_TRUE(parseVersionsText("RavUZ 9.0.2XXunfinished note"));
    EXPECT_EQ(gLatestVersionNote.view(), "Faster rollouts and more.");
}

TEST_F(UpdateCheckTest, TheMenuCommandShowsWhatTheServerSaid)
{
    server.body = "RavUZ 9.0.0XXNew boards.X";
    checkForUpdates();
    EXPECT_EQ(shown, std::vector<std::string>{std::string(messageText(229)) + " 9.0.0|New boards."});
    EXPECT_EQ(gNewerVersionFound, kTrue);

    shown.clear();
    server.body = "RavUZ 8.9.9X";
    checkForUpdates();
    // The second answer carries no note, so the one kept from the first check is shown again
    // beside the other message.
    EXPECT_EQ(shown, std::vector<std::string>{std::string(messageText(239)) + "|New boards."});
    EXPECT_EQ(gNewerVersionFound, kFalse);
}

TEST_F(UpdateCheckTest, AMissingEntryShowsItsMessageAlone)
{
    server.body = "Nothing of ours here";
    checkForUpdates();
    EXPECT_EQ(shown, std::vector<std::string>{std::string(messageText(241)) + "|"});
    shown.clear();
    // The check reports a missing entry through its result alone; showing a message is left to the
    // menu command.
    EXPECT_EQ(checkLatestVersion(-1), VersionCheck::entryMissing);
    EXPECT_TRUE(shown.empty());
}

TEST_F(UpdateCheckTest, BadAnswersKeepEarlierResultsAndTheMenuCommandSaysTheCheckFailed)
{
    // This good result is the baseline that each failed check below must leave untouched.
    ASSERT_TRUE(parseVersionsText("RavUZ 9.0.0X"));
    struct Case {
        int status;
        std::string body;
        std::size_t missing = 0;
    };
    // The bodies naming 9.5.0 would replace 9.0.0 if they were accepted. They fail through a 404
    // status, a length of 312 bytes, bytes that are not valid UTF-8, and a download that breaks
    // off. The one-character and empty bodies fail as well.
    const std::vector<Case> cases = {{404, "RavUZ 9.5.0X"}, {200, "R"}, {200, ""},
                                     {200, std::string(300, 'a') + "RavUZ 9.5.0X"},
                                     {200, std::string("RavUZ 9.5.0X\xff\xfe")}, {0, "no server"},
                                     {200, "RavUZ 9.5.0X", 40}};
    const std::string failed = std::string(messageText(120)) + "|";
    // If this message were empty, the comparisons below would pass on a bare "|" and prove little.
    EXPECT_FALSE(std::string(messageText(120)).empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + " " + std::to_string(c.body.size()));
        server.status = c.status;
        server.body = c.body;
        server.missing = c.missing;
        // Status 0 is never sent. It marks the case that points at a port where no server is
        // expected, so the connection itself fails.
        gVersionsFileUrl = c.status == 0 ? "http://127.0.0.1:1/none.txt" : server.url();
        shown.clear();
        EXPECT_EQ(checkLatestVersion(-1), VersionCheck::failed);
        EXPECT_EQ(checkLatestVersion(0), VersionCheck::failed);
        EXPECT_TRUE(shown.empty());
        checkForUpdates();
        EXPECT_EQ(shown, std::vector<std::string>{failed});
        EXPECT_EQ(gLatestVersionText.view(), "9.0.0");
        EXPECT_EQ(gNewerVersionFound, kTrue);
    }
}

TEST_F(UpdateCheckTest, AnUnreachableHostAsksWhetherToTryAnyway)
{
    hostAnswers = false;
    checkForUpdates();
    // The question is the only thing shown. Had the download gone ahead, the server's empty body
    // would have added a failure message.
    EXPECT_EQ(shown, std::vector<std::string>{"question 4 " + std::string(messageText(240))});
}

TEST_F(UpdateCheckTest, TheHostIsTestedOnThePortTheVersionsFileComesFrom)
{
    // The scheme gives the default port and a port written in the address overrides it. A scheme
    // that is not a web one gives 0.
    EXPECT_EQ(platform::webAddressPort("https://tavrenix.example.org/versions/versions.txt"), 443);
    EXPECT_EQ(platform::webAddressPort("http://tavrenix.example.org/versions.txt"), 80);
    EXPECT_EQ(platform::webAddressPort("https://tavrenix.example.org:8443/v.txt"), 8443);
    EXPECT_EQ(platform::webAddressPort("ftp://tavrenix.example.org/v.txt"), 0);
    // The local server listens on the versions file's port only.
    EXPECT_TRUE(updateHostAnswers("127.0.0.1", 4));
    // The host passed in is the same as before, but this address names no port and so means 443.
    // The answer changes with the versions file's address alone.
    gVersionsFileUrl = "https://127.0.0.1/versions.txt";
    EXPECT_FALSE(updateHostAnswers("127.0.0.1", 4));
}

TEST_F(UpdateCheckTest, OnlyWebAddressesAreOpened)
{
    std::vector<std::string> opened;
    // The replacement records each address instead of starting a browser, and returning true
    // reports that it was opened.
    platform::setBrowserOpener([&](const std::string& address) {
        opened.push_back(address);
        return true;
    });
    EXPECT_EQ(openURL("https://example.org/boards"), 0);
    for (const char* bad : {"", "not a url", "file:///etc/passwd", "javascript:alert(1)", "http://", "ftp://host/x"})
        EXPECT_EQ(openURL(bad), -50) << bad;
    openWebPage("mailto:someone@example.org");
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/boards"});
}

} // namespace
