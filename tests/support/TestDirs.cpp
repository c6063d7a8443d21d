#include "tests/support/TestDirs.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace bgtest {

namespace {
namespace fs = std::filesystem;

// Never freed: the removal at exit may run after the static destructors.
const fs::path* gRoot = nullptr;
pid_t gOwner = 0;

// At exit, after every test and its child processes have ended. A forked child that exits runs this as
// well: only the process that made the root takes it away.
void removeScratchRoot()
{
    if (gRoot == nullptr || ::getpid() != gOwner) return;
    std::error_code ec;
    fs::remove_all(*gRoot, ec);
}

const fs::path& scratchRoot()
{
    static const fs::path& root = []() -> const fs::path& {
        gOwner = ::getpid();
        gRoot = new fs::path(fs::temp_directory_path() / ("tavrenix-tests-" + std::to_string(gOwner)));
        fs::create_directories(*gRoot);
        std::atexit(removeScratchRoot);
        return *gRoot;
    }();
    return root;
}
} // namespace

std::string makeScratchFolder(const std::string& name)
{
    auto dir = scratchRoot() / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

std::string makeKeptFolder(const std::string& name)
{
    const fs::path dir = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "kept-pictures" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

std::string useScratchHome(const std::string& name)
{
    std::string home = makeScratchFolder(name);
    std::filesystem::create_directories(home + "/.local/share");
    std::filesystem::create_directories(home + "/.config");
    std::filesystem::create_directories(home + "/run");
    std::filesystem::permissions(home + "/run", std::filesystem::perms::owner_all);
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (home + "/run").c_str(), 1);
    return home;
}

} // namespace bgtest
