#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include <memory>
#include <vector>

#include "tests/support/TestDirs.h"

namespace {

// The game started as a user would from a terminal, quitting through its quit event once started.
struct GameRun {
    const char* what;
    QStringList switches;
    QString logVariable;  // empty: TAVRENIX_LOG not set
    bool linesOnTheTerminal;
    bool linesInTheFile;
};

TEST(DeveloperLogTest, TheTerminalStaysQuietUnlessTheLogIsAskedFor)
{
    const std::string home = bgtest::useScratchHome("quiet-terminal");
    const QString logFile = QString::fromStdString(home) + "/developer.log";
    const std::vector<GameRun> runs = {
        {"no switch, no variable", {}, {}, false, false},
        {"--log", {"--log"}, {}, true, false},
        {"TAVRENIX_LOG=-", {}, "-", true, false},
        {"TAVRENIX_LOG=<file>", {}, logFile, false, true},
    };

    // Each run waits out the splash, so they run side by side.
    std::vector<std::unique_ptr<QProcess>> games;
    for (const GameRun& run : runs) {
        auto game = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("TAVRENIX_LOG");
        // Sound is on and no audio server answers: Qt's complaint about it is no line on the terminal.
        env.insert("PULSE_SERVER", "unix:/nonexistent/tavrenix-no-audio");
        if (!run.logVariable.isEmpty()) env.insert("TAVRENIX_LOG", run.logVariable);
        game->setProcessEnvironment(env);
        game->start(BG_GAME_EXECUTABLE, run.switches + QStringList{"--post-event", "103"});
        games.push_back(std::move(game));
    }
    for (std::size_t k = 0; k < runs.size(); ++k) {
        SCOPED_TRACE(runs[k].what);
        QProcess& game = *games[k];
        ASSERT_TRUE(game.waitForFinished(60000));
        EXPECT_EQ(game.exitCode(), 0);
        const QByteArray terminal = game.readAllStandardError() + game.readAllStandardOutput();
        if (runs[k].linesOnTheTerminal)
            EXPECT_TRUE(terminal.contains("in  checkForName")) << terminal.toStdString();
        else
            EXPECT_TRUE(terminal.isEmpty()) << terminal.toStdString();
    }
    QFile file(logFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray logged = file.readAll();
    EXPECT_TRUE(logged.contains("in  checkForName"));
    EXPECT_TRUE(logged.contains("Qt: ")) << "the toolkit's messages are in the log";
}

} // namespace
