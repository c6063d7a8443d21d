#include "tests/support/TestDirs.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace bgtest {

namespace {
std::filesystem::path scratchRoot()
{
    static std::filesystem::path root = [] {
        auto base = std::filesystem::temp_directory_path() /
                    ("tavrenix-tests-" + std::to_string(::getpid()));
        std::filesystem::create_directories(base);
        return base;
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
