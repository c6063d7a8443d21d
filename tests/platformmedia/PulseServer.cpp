/*
 * Starts a private PulseAudio server for the test run, stops it at the end, and can run chosen
 * tests in a child process that has no audio. The server is managed by a googletest environment
 * registered before main, so it is ready before the first test. Success sets PULSE_SERVER for this
 * process, which audio clients opened later follow; failure leaves a reason the tests can read.
 * The child is this same program with a marker variable, which makes its own environment skip the
 * server.
 */
#include "tests/platformmedia/PulseServer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/prctl.h>

#include "tests/support/TestDirs.h"

namespace bgtest {

namespace {

// Only the presence of this variable counts, not its value.
const char* const kChildMarker = "BG_MEDIA_TEST_WITHOUT_AUDIO";

// A process pointer that is not null means the socket was seen and PULSE_SERVER is set; `problem`
// is then empty. `fifo` is filled in earlier, so a path there does not prove that a server runs.
struct ServerState {
    QProcess* process = nullptr;
    std::string problem = "the PulseAudio server was not started";
    std::string fifo;
};

// Built on first use, so it does not depend on the order in which static objects are initialised.
ServerState& state()
{
    static ServerState s;
    return s;
}

class PulseEnvironment : public ::testing::Environment {
public:
    // A failure here records its reason and returns without failing the run; what to do without a
    // server is left to the tests.
    void SetUp() override
    {
        if (isProcessWithoutAudio()) {
            state().problem = "this process runs without audio on purpose";
            return;
        }
        QString program = QStandardPaths::findExecutable("pulseaudio");
        if (program.isEmpty()) {
            state().problem = "pulseaudio is not installed (scripts/setup.sh --test installs it)";
            return;
        }
        std::string dir = makeScratchFolder("pulse");
        // The folder becomes the server's runtime directory, which must be open to its owner
        // alone.
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
        std::string socket = dir + "/native";
        state().fifo = dir + "/microphone";
        {
            // The block closes the stream, so the script is fully written before the server reads
            // it.
            std::ofstream script(dir + "/default.pa");
            script << "load-module module-null-sink sink_name=speakers\n"
                   << "load-module module-pipe-source source_name=microphone file=" << state().fifo
                   << " format=s16le rate=16000 channels=1\n"
                   << "load-module module-native-protocol-unix auth-anonymous=1 socket=" << socket << "\n"
                   << "set-default-sink speakers\n"
                   << "set-default-source microphone\n";
        }
        auto* process = new QProcess();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", QString::fromStdString(dir));
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString(dir));
        // The server must not inherit the address of another one.
        env.remove("PULSE_SERVER");
        process->setProcessEnvironment(env);
        process->setProcessChannelMode(QProcess::MergedChannels);
        // The server must not outlive a test run that crashes.
        process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        // The server runs only the script written above. Staying in the foreground keeps it our
        // direct child, so terminate() and kill() reach it, and it does not exit when idle between
        // tests.
        process->start(program, {"-n", "-F", QString::fromStdString(dir + "/default.pa"), "--daemonize=no",
                                 "--exit-idle-time=-1", "--use-pid-file=no", "--disable-shm=yes", "--log-target=stderr"});
        if (!process->waitForStarted(5000)) {
            state().problem = "pulseaudio did not start";
            delete process;
            return;
        }
        // A busy machine can take seconds to start it; a test skipped for that would hide its faults.
        for (int i = 0; i < 1500 && !std::filesystem::exists(socket); ++i) {
            if (process->state() == QProcess::NotRunning) break;
            // 1500 turns of 10 ms allow about 15 seconds; the loop ends as soon as the socket
            // appears.
            QThread::msleep(10);
        }
        if (!std::filesystem::exists(socket)) {
            process->kill();
            process->waitForFinished(2000);
            state().problem = "pulseaudio started but offered no socket: " + process->readAll().toStdString();
            delete process;
            return;
        }
        ::setenv("PULSE_SERVER", ("unix:" + socket).c_str(), 1);
        state().process = process;
        state().problem.clear();
    }

    // Asks the server to stop, and kills it if it has not gone after 3 seconds. After a failed
    // start the pointer is null and nothing is done.
    void TearDown() override
    {
        if (QProcess* process = state().process) {
            process->terminate();
            if (!process->waitForFinished(3000)) {
                process->kill();
                process->waitForFinished(2000);
            }
            delete process;
            state().process = nullptr;
        }
    }
};

// googletest owns the environment and deletes it, so it must not be deleted here.
[[maybe_unused]] ::testing::Environment* const gPulseEnvironment =
    ::testing::AddGlobalTestEnvironment(new PulseEnvironment);

} // namespace

bool pulseServerRunning() { return state().process != nullptr; }

std::string pulseServerProblem() { return state().problem; }

// Tests play the microphone by writing raw samples to this pipe: signed 16-bit little-endian, one
// channel, 16000 a second.
std::string microphoneFifo() { return state().fifo; }

bool isProcessWithoutAudio() { return std::getenv(kChildMarker) != nullptr; }

// Returns the child's exit code, 0 when its tests passed, or -1 if it crashed, did not start or
// ran past two minutes. `output` is replaced by its merged output. Disabled tests are run too, so
// a test can be kept out of the normal run and started only from here.
int runInProcessWithoutAudio(const std::string& filter, std::string& output)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kChildMarker, "1");
    // A server address that answers nothing: the process sees no audio device at all.
    env.insert("PULSE_SERVER", "unix:/nonexistent/tavrenix-no-audio");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromStdString("--gtest_filter=" + filter), "--gtest_also_run_disabled_tests"});
    if (!child.waitForFinished(120000)) {
        child.kill();
        child.waitForFinished(2000);
        output = "child did not finish: " + child.readAll().toStdString();
        return -1;
    }
    output = child.readAll().toStdString();
    // After a crash the exit code means nothing, so it is not passed on.
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
}

} // namespace bgtest
