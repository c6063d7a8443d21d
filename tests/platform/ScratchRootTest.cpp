/*
 * Starts this same program again as a child, once for each way a run can end, and then looks at
 * what is left in the folder the child had as its TMPDIR. One test body plays both parts: with the
 * mode variable in its environment it acts as the child, without it as the parent. The child
 * prints its home folder, the parent reads that line from the captured output, and the exit status
 * shows that the run ended as intended. Scratch must be gone after each run, while the
 * neighbouring root and the kept picture must still be there.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "tests/support/TestDirs.h"

extern char** environ;

namespace {
namespace fs = std::filesystem;

const char* const kChildMode = "BG_SCRATCH_ROOT_CHILD";
// Has to match the suite and test name of the TEST below, because the child is filtered down to
// it. If they differ, the child runs nothing, prints no home line, and the parent stops at its
// first assertion on the output.
const char* const kSelf = "ScratchRoot.GoneWhenTheProgramEndsAndNoSoonerHoweverItsTestsEnd";

// This program again, with a scratch folder of its own for its temporary files; its output goes to a file.
int runSelf(const std::string& mode, const std::string& argument, const fs::path& tmp, const fs::path& output)
{
    const std::string program = fs::read_symlink("/proc/self/exe").string();
    std::vector<std::string> words = {program, argument};
    std::vector<std::string> settings = {"TMPDIR=" + tmp.string(), std::string(kChildMode) + "=" + mode};
    // The parent's own TMPDIR is left out, so the child finds a single value for it. The mode
    // variable needs no such care, since the parent's part runs only when it is unset.
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("TMPDIR=", 0) != 0) settings.emplace_back(*e);
    // The pointers lead into the strings themselves, so both string vectors must stay alive and
    // unchanged until the spawn returns. The closing null marks the end of the list for
    // posix_spawn.
    auto pointers = [](std::vector<std::string>& strings) {
        std::vector<char*> p;
        for (std::string& s : strings) p.push_back(s.data());
        p.push_back(nullptr);
        return p;
    };
    std::vector<char*> argv = pointers(words);
    std::vector<char*> envp = pointers(settings);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Comes after the open, so that descriptor 2 copies the file and not the parent's output.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    // A child killed by a signal gives -1, like one that never started, and so matches none of the
    // expected statuses 0, 1 and 5.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What the program run by the test does inside its one test.
void actAsChild(const std::string& mode)
{
    const fs::path home = std::getenv("HOME");
    // The line is flushed before a fork can happen; otherwise the forked process could write its
    // copy of the buffer again on exit.
    std::cout << "home=" << home.string() << std::endl;
    // Scratch a test leaves behind.
    std::ofstream(home / ".config" / "settings") << "x\n";
    std::ofstream(fs::path(bgtest::makeScratchFolder("kept")) / "file") << "x\n";
    // A picture a failing test names for a person to look at.
    std::ofstream(fs::path(bgtest::makeKeptFolder("scratch-root-child")) / "picture.png") << "x\n";
    if (mode == "fail") ADD_FAILURE() << "failing on purpose";
    // Leaves from inside the test body, so the test framework never finishes its run, but exit
    // handlers still do their work.
    if (mode == "exit") std::exit(5);
    if (mode == "fork") {
        // A child process that ends, as a forked one does, runs the exit handlers too.
        const pid_t child = ::fork();
        if (child == 0) std::exit(0);
        int status = 0;
        ::waitpid(child, &status, 0);
        // Checked after the wait, when the child's exit handlers have already run.
        EXPECT_TRUE(fs::exists(home / ".config" / "settings")) << "a child took away its parent's home";
    }
}

TEST(ScratchRoot, GoneWhenTheProgramEndsAndNoSoonerHoweverItsTestsEnd)
{
    // Comes before anything else, or the child would start children of its own without end.
    if (const char* mode = std::getenv(kChildMode)) {
        actAsChild(mode);
        return;
    }
    const fs::path tmp = bgtest::makeScratchFolder("tmp");
    const fs::path output = fs::path(bgtest::makeScratchFolder("output")) / "child.txt";
    // Another run's root beside the child's: never touched.
    const fs::path other = tmp / "tavrenix-tests-1";
    fs::create_directories(other / "home");
    const std::string filter = std::string("--gtest_filter=") + kSelf;
    // The same name as in the child, so both processes mean the same folder.
    const fs::path kept = bgtest::makeKeptFolder("scratch-root-child");
    const struct {
        const char* mode;
        std::string argument;
        int status;
    } cases[] = {
        {"pass", filter, 0},
        {"fail", filter, 1},
        {"exit", filter, 5},
        {"fork", filter, 0},
        {"list", "--gtest_list_tests", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(runSelf(c.mode, c.argument, tmp, output), c.status);
        std::ifstream in(output);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        // Listing the tests runs no test body, so that case has neither a home line nor a picture.
        if (c.argument == filter) {
            const auto at = text.find("home=");
            ASSERT_NE(at, std::string::npos) << text;
            // Cuts out what stands between "home=" and the line end: in "home=/t/r/home" with the
            // line end at 14, the 9 characters from 5 on.
            const fs::path home = text.substr(at + 5, text.find('\n', at) - at - 5);
            EXPECT_EQ(home.parent_path().parent_path(), tmp) << "the child's root is not in its TMPDIR";
        }
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(tmp)) left.push_back(entry.path().filename().string());
        // Comparing the whole listing catches both leftovers of the child and the loss of the
        // neighbour's root.
        EXPECT_EQ(left, std::vector<std::string>{"tavrenix-tests-1"}) << text;
        EXPECT_TRUE(fs::exists(other / "home"));
        if (c.argument == filter) {
            // Removing reports whether the picture was there, and also clears it away so that the
            // next child has to write its own.
            EXPECT_TRUE(fs::remove(kept / "picture.png")) << "the child's picture went with its scratch";
        }
    }
    fs::remove_all(kept);
}

} // namespace
