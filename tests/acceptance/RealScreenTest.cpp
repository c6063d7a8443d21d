// The built program on a real X server, played through the server's own pointer and keys (xdotool): the
// names window answered, a roll, a man dragged, the drawer opened and closed, Preferences opened and
// cancelled, and Quit by its shortcut, which must end the program with status 0. The places to press are
// read from the same program started here headless with the same preferences. A picture of the screen
// with the drawer open is left in BG_SHOT_DIR for whoever changes the board or the drawer.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "model/GameState.h"
#include "platform/core/Clock.h"
#include "tests/support/BoardInput.h"
// Last: it brings in Qt.
#include "tests/support/ProgramFixture.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>

namespace acceptance {
namespace {

struct XWindow {
    std::string id;
    QRect rect;
};

// The output of a command, empty when it failed.
std::string run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(20000) || process.exitCode() != 0) return {};
    return process.readAllStandardOutput().toStdString();
}

void xdotool(const QStringList& arguments) { run("xdotool", arguments); }

// The program's visible top-level windows on the screen.
std::vector<XWindow> visibleWindows(qint64 pid)
{
    std::vector<XWindow> windows;
    const QString ids = QString::fromStdString(run("xdotool", {"search", "--onlyvisible", "--pid", QString::number(pid)}));
    for (const QString& id : ids.split('\n', Qt::SkipEmptyParts)) {
        std::map<std::string, int> values;
        const QString shell = QString::fromStdString(run("xdotool", {"getwindowgeometry", "--shell", id}));
        for (const QString& line : shell.split('\n', Qt::SkipEmptyParts))
            if (const int eq = line.indexOf('='); eq > 0) values[line.left(eq).toStdString()] = line.mid(eq + 1).toInt();
        if (values["WIDTH"] > 1 && values["HEIGHT"] > 1)
            windows.push_back({id.toStdString(), QRect(values["X"], values["Y"], values["WIDTH"], values["HEIGHT"])});
    }
    return windows;
}

// What the headless copy of the program tells about where things are, relative to the board window's
// top-left corner on the screen.
struct Layout {
    QSize boardFrame;
    QSize namesFrame;
    QPoint namesField;
    QPoint roll;
    QPoint info;
    // A man to drag for each die value, and where it lands: from the six and eight points onto open points.
    std::map<int, std::pair<QPoint, QPoint>> moves;
    QPoint sourceSlot[7];   // the top man's place on the point a move of that value starts from
};

class RealScreen : public bgtest::ProgramTest {
protected:
    std::vector<std::string> preferences()
    {
        return {"SOUND  0",     "SPEECH  0",          "PIECESPEED  11",       "MOVEDELAY  0",
                "MOVEMETHOD  1", "WHOROLLSFIRST  2",   "PREVIOUSGAMEWINNER  0", "DONTSHOWNEWERVERSION  1",
                "LASTSHOWNDATE  " + platform::todayText()};
    }

    static QPoint inFrame(QWidget* w, QPoint at = {})
    {
        QWidget* frame = w ? w->window() : nullptr;
        return frame ? w->mapTo(frame, at) : QPoint();
    }

    // The headless copy: the same preferences, its names window answered by keys, its first game begun.
    Layout layout()
    {
        Layout l;
        leavePreferences(preferences());
        clickThroughSplash = true;
        startProgram();
        constexpr int kNames = 229;
        QWidget* field = platform::controlWidget(kNames, 11);
        EXPECT_NE(field, nullptr) << "the names window did not open";
        if (!field) return l;
        l.namesFrame = field->window()->size();
        l.namesField = inFrame(field, field->rect().center());
        typeInto(kNames, 11, "Ann");
        pressKey(Qt::Key_Return);
        QWidget* content = platform::windowContent(1);
        l.boardFrame = content->window()->size();
        const QPoint board = inFrame(content);
        const auto onBoard = [board](boardinput::Point p) { return board + QPoint(p.x, p.y); };
        QWidget* roll = platform::controlWidget(1, 3);
        EXPECT_TRUE(roll && roll->isVisible()) << "the human does not roll first";
        if (roll) l.roll = inFrame(roll, roll->rect().center());
        QWidget* info = platform::controlWidget(1, 13);
        if (info) l.info = inFrame(info, info->rect().center());
        for (int die = 1; die <= 6; ++die) {
            const int from = die <= 4 ? 6 : 8;
            l.moves[die] = {onBoard(boardinput::manAt(from)), onBoard(boardinput::landingOn(from - die))};
            const BoardRect slot = pieceSlotRect(from, gPoints[from].count);
            l.sourceSlot[die] = board + QPoint((slot.left + slot.right) / 2, (slot.top + slot.bottom) / 2);
        }
        stopProgram();
        return l;
    }
};

QImage screen()
{
    const std::string path = std::filesystem::temp_directory_path() / ("tavrenix-screen-" + std::to_string(::getpid()) + ".png");
    run("import", {"-window", "root", QString::fromStdString(path)});
    QImage image(QString::fromStdString(path));
    std::filesystem::remove(path);
    return image;
}

TEST_F(RealScreen, TheBuiltProgramPlaysThroughTheServersInputAndQuitsCleanly)
{
    const char* program = std::getenv("BG_GAME_EXECUTABLE");
    if (!std::getenv("BG_REAL_SCREEN") || !program || !std::getenv("DISPLAY") ||
        QStandardPaths::findExecutable("xdotool").isEmpty() || QStandardPaths::findExecutable("import").isEmpty())
        GTEST_SKIP() << "needs BG_REAL_SCREEN, an X server, the game, xdotool and import";
    const Layout l = layout();
    ASSERT_FALSE(::testing::Test::HasFailure());
    // The game itself, a first start in this home but for the preferences above.
    leavePreferences(preferences());
    // The server of on-x-server.sh ends with its last client: one that listens to the screen keeps it up
    // while the game starts and after it quits.
    QProcess keeper;
    keeper.start("xprop", {"-root", "-spy"});
    ASSERT_TRUE(keeper.waitForStarted(20000));
    QProcess game;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "xcb");
    game.setProcessEnvironment(environment);
    game.setProcessChannelMode(QProcess::MergedChannels);
    game.start(QString::fromLocal8Bit(program), {});
    ASSERT_TRUE(game.waitForStarted(20000));
    const qint64 pid = game.processId();
    const auto find = [pid](QSize size) -> std::optional<XWindow> {
        for (const XWindow& w : visibleWindows(pid))
            if (std::abs(w.rect.width() - size.width()) <= 2 && std::abs(w.rect.height() - size.height()) <= 8) return w;
        return std::nullopt;
    };
    const auto waitForWindows = [&](const std::function<bool(const std::vector<XWindow>&)>& done) {
        return waitFor([&] { return done(visibleWindows(pid)); }, 60000);
    };
    const auto seen = [pid] {
        std::string text;
        for (const XWindow& w : visibleWindows(pid))
            text += " " + std::to_string(w.rect.width()) + "x" + std::to_string(w.rect.height()) + "+" +
                    std::to_string(w.rect.x()) + "+" + std::to_string(w.rect.y());
        return text.empty() ? std::string(" none") : text;
    };
    const auto click = [](QPoint at) {
        xdotool({"mousemove", QString::number(at.x()), QString::number(at.y())});
        xdotool({"click", "1"});
    };

    // The names window, once the splash has gone: its first field takes the name, Return ends it.
    std::optional<XWindow> names;
    ASSERT_TRUE(waitFor([&] { return (names = find(l.namesFrame)).has_value(); }, 60000)) << "no names window of " << l.namesFrame.width() << "x"
                                                                                 << l.namesFrame.height() << "; windows:" << seen() << "; the game "
        << (game.state() == QProcess::Running ? "runs" : "ended") << ", it wrote: " << game.readAll().toStdString();
    click(names->rect.topLeft() + l.namesField);
    xdotool({"key", "ctrl+a"});
    xdotool({"type", "Ann"});
    xdotool({"key", "Return"});
    ASSERT_TRUE(waitFor([&] { return !find(l.namesFrame); }, 20000)) << "the names window stays";
    const std::optional<XWindow> board = find(l.boardFrame);
    ASSERT_TRUE(board.has_value()) << "no board window of " << l.boardFrame.width() << "x" << l.boardFrame.height();
    const QPoint origin = board->rect.topLeft();

    // The roll, then one man dragged by a die the roll holds: each value is tried until a man leaves.
    click(origin + l.roll);
    QImage before;
    ASSERT_TRUE(waitFor([&] {
        before = screen();
        return !before.isNull();
    }));
    bool moved = false;
    for (int die = 1; die <= 6 && !moved; ++die) {
        const QPoint slot = origin + l.sourceSlot[die];
        const QRgb man = before.pixel(slot);
        const QPoint from = origin + l.moves.at(die).first, to = origin + l.moves.at(die).second;
        xdotool({"mousemove", QString::number(from.x()), QString::number(from.y())});
        xdotool({"mousedown", "1"});
        for (int k = 1; k <= 6; ++k)
            xdotool({"mousemove", QString::number(from.x() + (to.x() - from.x()) * k / 6),
                     QString::number(from.y() + (to.y() - from.y()) * k / 6)});
        xdotool({"mouseup", "1"});
        // A refused drop slides the man back; a made one leaves its place empty. Judged once two pictures
        // in a row agree at the man's place and where it went.
        QImage now = screen(), last;
        EXPECT_TRUE(waitFor([&] {
            last = now;
            now = screen();
            return now.pixel(slot) == last.pixel(slot) && now.pixel(to) == last.pixel(to);
        }));
        moved = now.pixel(slot) != man;
        before = now;
    }
    EXPECT_TRUE(moved) << "no man went by the mouse";

    // The drawer: Info opens it below the board, which grows to hold it, and Info again closes it.
    const auto boardHeight = [&] {
        for (const XWindow& w : visibleWindows(pid))
            if (w.rect.topLeft() == origin) return w.rect.height();
        return 0;
    };
    const int closed = boardHeight();
    click(origin + l.info);
    EXPECT_TRUE(waitFor([&] { return boardHeight() > closed + 20; }, 20000)) << "the drawer did not open;" << seen();
    if (const char* folder = std::getenv("BG_SHOT_DIR"))
        screen().save(QString::fromLocal8Bit(folder) + "/board-and-drawer.png");
    click(origin + l.info);
    EXPECT_TRUE(waitFor([&] { return boardHeight() == closed; }, 20000)) << "the drawer did not close;" << seen();
    const std::size_t shown = visibleWindows(pid).size();

    // Preferences by its shortcut, and Escape cancels it. The keys go where the pointer is: on the board.
    xdotool({"mousemove", QString::number(origin.x() + l.boardFrame.width() / 2),
             QString::number(origin.y() + l.boardFrame.height() - 4)});
    xdotool({"key", "ctrl+comma"});
    EXPECT_TRUE(waitForWindows([&](const auto& w) { return w.size() == shown + 1; })) << "no Preferences window";
    xdotool({"key", "Escape"});
    EXPECT_TRUE(waitForWindows([&](const auto& w) { return w.size() == shown; })) << "Preferences did not close";

    xdotool({"key", "ctrl+q"});
    if (!game.waitForFinished(60000)) {
        game.kill();
        game.waitForFinished(5000);
        FAIL() << "the game did not quit";
    }
    keeper.kill();
    keeper.waitForFinished(5000);
    EXPECT_EQ(game.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(game.exitCode(), 0);
}

} // namespace
} // namespace acceptance
