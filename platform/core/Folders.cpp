/*
 * Works out folder paths from environment variables, the xdg-user-dirs file, the password database
 * and the executable's location, falling back step by step when a source gives nothing usable. The
 * home folder is the base of several other answers. The lookups create nothing on disk, whereas a
 * TemporaryFolder owns a real directory from its construction to its destruction. The maker and
 * product names are shared state that settingsFolder reads afresh, so a change shows only in later
 * calls.
 */
#include "platform/core/Folders.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pwd.h>
#include <unistd.h>

#include "platform/core/TextFile.h"

namespace platform {

namespace {

std::string gMaker = "Pellorin";
std::string gProduct = "Tavrenix Backgammon";

// Unset and empty variables both come back as "", so callers need a single test.
std::string env(const char* name)
{
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// The folder xdg-user-dirs names for `key` ("DOCUMENTS", "DESKTOP"), or "" when none is configured.
std::string xdgUserDir(const std::string& key)
{
    std::string config = env("XDG_CONFIG_HOME");
    if (config.empty()) config = joinPath(homeFolder(), ".config");
    std::ifstream in(joinPath(config, "user-dirs.dirs"));
    std::string line;
    std::string prefix = "XDG_" + key + "_DIR=";
    while (std::getline(in, line)) {
        if (line.rfind(prefix, 0) != 0) continue;
        std::string value = line.substr(prefix.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // Only a leading $HOME is expanded: with the home folder /home/a, "$HOME/Docs" becomes
        // "/home/a" + "/Docs".
        if (value.rfind("$HOME", 0) == 0) value = homeFolder() + value.substr(5);
        // A value that is still relative is passed over and the search goes on with later lines.
        if (!value.empty() && value[0] == '/') return value;
    }
    return {};
}

std::string executableFolder()
{
    char buffer[PATH_MAX];
    // readlink writes no terminating zero, so the path is built from the returned length.
    ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return ".";
    std::string path(buffer, static_cast<std::size_t>(n));
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

} // namespace

void setProductFolderNames(const std::string& maker, const std::string& product)
{
    gMaker = maker;
    gProduct = product;
}

std::string joinPath(const std::string& folder, const std::string& name)
{
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

std::string fileNameOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string homeFolder()
{
    std::string home = env("HOME");
    if (!home.empty()) return home;
    if (const passwd* pw = ::getpwuid(::getuid())) return pw->pw_dir;
    return "/tmp";
}

std::string settingsFolder()
{
    std::string data = env("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is treated as unset, which keeps the settings independent of the
    // working directory.
    if (data.empty() || data[0] != '/') data = joinPath(homeFolder(), ".local/share");
    return joinPath(joinPath(data, gMaker), gProduct);
}

std::string documentsFolder()
{
    std::string dir = xdgUserDir("DOCUMENTS");
    if (!dir.empty() && folderExists(dir)) return dir;
    std::string fallback = joinPath(homeFolder(), "Documents");
    return folderExists(fallback) ? fallback : homeFolder();
}

std::string desktopFolder()
{
    std::string dir = xdgUserDir("DESKTOP");
    if (!dir.empty() && folderExists(dir)) return dir;
    std::string fallback = joinPath(homeFolder(), "Desktop");
    return folderExists(fallback) ? fallback : documentsFolder();
}

std::string resourcesFolder()
{
    std::string overridden = env("TAVRENIX_RESOURCES");
    if (!overridden.empty()) return overridden;
    // Executables sit one level below the build folder (app/, tests/, bench/).
    std::string exe = executableFolder();
    for (std::string candidate : {joinPath(exe, "resources"), joinPath(exe, "../resources"),
                                  joinPath(exe, "../../resources")}) {
        if (folderExists(candidate)) return candidate;
    }
    return BG_RESOURCES_INSTALL_DIR;
}

TemporaryFolder::TemporaryFolder()
{
    const char* tmp = std::getenv("TMPDIR");
    std::string name = joinPath(tmp && *tmp ? tmp : "/tmp", "tavrenix-XXXXXX");
    // mkdtemp replaces the X's in place, so name then holds the real path. On failure path_ stays
    // empty and the destructor removes nothing.
    if (::mkdtemp(name.data())) path_ = name;
}

TemporaryFolder::~TemporaryFolder()
{
    if (path_.empty()) return;
    std::error_code ec;
    // With an error_code a failed removal is not thrown as a filesystem error out of the
    // destructor.
    std::filesystem::remove_all(path_, ec);
}

} // namespace platform
