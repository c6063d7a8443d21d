/*
 * Checks text helpers, host name rules, a connection probe and path building, with real loopback
 * sockets and a scratch folder. The probe meets four kinds of host in turn: one that listens, a
 * port just closed, a listener whose queue is freed during the wait, and one whose queue stays
 * full. The last two are FullListener objects, which must report a full queue before their port is
 * probed. Timers started beforehand show that the event loop keeps running while the probe waits.
 */
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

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
    // The accented and Greek letters take two bytes each in UTF-8, so they show that a whole
    // character is changed, not a byte. "ß" has no single-character capital in Unicode's simple
    // mapping and stays, as do a leading digit and a leading space: the letter after them is not
    // looked for.
    const Case cases[] = {{"you", "You"}, {"", ""},        {"You", "You"},     {"émile", "Émile"},
                          {"1 game", "1 game"}, {"ärger über", "Ärger über"}, {"ß", "ß"}, {" a", " a"},
                          {"ω", "Ω"},       {"x", "X"}};
    for (const Case& c : cases) EXPECT_EQ(capitalizeFirstLetter(Str255(c.in)).str(), c.out) << c.in;
}

TEST(SystemUtilities, HostNamesAreCheckedBeforeAnyConnection)
{
    for (const char* good : {"localhost", "www.example.com", "127.0.0.1", "a-b.c9.org", "example.com."})
        EXPECT_TRUE(isValidHostName(good)) << good;
    // A DNS label holds at most 63 characters, so 64 is the shortest length to refuse.
    const std::string longLabel(64, 'a');
    for (std::string bad : {std::string(""), std::string("-lead.com"), std::string("a..b"), std::string("host name"),
                            std::string("x;rm -rf /"), std::string("$(reboot)"), std::string("a.b-"), longLabel,
                            std::string("é.com")})
        EXPECT_FALSE(isValidHostName(bad)) << bad;
    EXPECT_FALSE(pingHost("bad host; ls", 4, 80));
}

// A loopback listener whose queue of connections not yet accepted is full: a further connection gets
// no answer until one is accepted, as from a slow host.
class FullListener {
public:
    FullListener()
    {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        // Zeroed, the address asks for port 0: the kernel picks a free port, which getsockname
        // reads back after the bind.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        // On Linux a backlog of 0 still lets one connection in. On failure `full` stays false,
        // which the tests assert on.
        if (::bind(listener, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(listener, 0) != 0) return;
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
        port = ntohs(address.sin_port);
        // Connections that complete fill the queue; the first that stays pending shows it is full.
        for (int k = 0; k < 8; ++k) {
            // Non-blocking, so connect returns at once and the poll below decides within 300 ms
            // whether it completed.
            const int client = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            ::connect(client, reinterpret_cast<sockaddr*>(&address), size);
            pollfd wait{client, POLLOUT, 0};
            if (::poll(&wait, 1, 300) == 1) {
                fillers.push_back(client);
                continue;
            }
            ::close(client);
            // The pending client is closed first, so that its retries cannot take the place that
            // acceptOne() frees later.
            full = true;
            break;
        }
    }
    ~FullListener()
    {
        for (int fd : fillers) ::close(fd);
        ::close(listener);
    }
    // Frees one place in the queue. The socket is blocking, so call this only when a connection is
    // queued.
    void acceptOne() { accepted.push_back(::accept(listener, nullptr, nullptr)); }

    int listener = -1;
    std::uint16_t port = 0;
    bool full = false;
    std::vector<int> fillers;
    std::vector<int> accepted;
};

TEST(SystemUtilities, PingHostWaitsForAConnectionWithoutHoldingUpTheProgram)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    // Kept in a variable because serverPort() gives 0 once the server is closed.
    const auto port = server.serverPort();
    EXPECT_TRUE(pingHost("127.0.0.1", 4, port));
    server.close();
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(pingHost("127.0.0.1", 4, port)) << "a refused connection is no answer";
    // A refusal ends the wait early instead of using up the 4 seconds.
    EXPECT_LT(clock.elapsed(), 4000);
    EXPECT_FALSE(pingHost("127.0.0.1", 0, port));
    EXPECT_FALSE(pingHost("127.0.0.1", 4, 0));

    // A host slow to answer: timers run during the wait, and an answer within the limit counts.
    FullListener slow;
    ASSERT_TRUE(slow.full);
    bool timerFired = false;
    // The place is freed after 100 ms, but the probe's first attempt was dropped by then; TCP
    // tries again after about a second, well within the 4 allowed.
    QTimer::singleShot(100, [&] {
        timerFired = true;
        slow.acceptOne();
    });
    EXPECT_TRUE(pingHost("127.0.0.1", 4, slow.port));
    EXPECT_TRUE(timerFired);

    // No answer at all: false once the limit has passed, the program running meanwhile.
    FullListener silent;
    ASSERT_TRUE(silent.full);
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(100);
    clock.restart();
    EXPECT_FALSE(pingHost("127.0.0.1", 1, silent.port));
    // The bounds are loose for timer slack and a busy machine: a 1 second wait has room for about
    // ten ticks of 100 ms, and three are enough.
    EXPECT_GE(clock.elapsed(), 900);
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_GE(ticks, 3);
}

TEST(SystemUtilities, GestaltKnowsOnlyTheSpeechSelectors)
{
    EXPECT_EQ(gestaltValue(fourCharCode("sysv")), 0);
    EXPECT_EQ(gestaltValue(0), 0);
    EXPECT_GE(gestaltValue(gestalt::speechSynthesis), 0);
    // Four bytes of UTF-8 become three UTF-16 units.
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
    // Room for the name once the folder and one slash are counted: with a folder of 40 bytes, 253
    // - 40 - 1 = 212. One more byte makes 254, and the path comes back empty, not cut short. The
    // folder must be shorter than 253 bytes or the unsigned subtraction wraps.
    const std::size_t room = 253 - folder.size() - 1;
    EXPECT_EQ(fullPathOfFile(folder, std::string(room, 'n')).size(), 253u);
    EXPECT_TRUE(fullPathOfFile(folder, std::string(room + 1, 'n')).empty());
}

} // namespace
