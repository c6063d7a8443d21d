// The standard folders of the user and of the program, mapped to Linux.
#pragma once

#include <string>

namespace platform {

// The program's names, set once at start-up (the maker's folder and the product's name).
void setProductFolderNames(const std::string& maker, const std::string& product);

// Settings: $XDG_DATA_HOME/maker/product (default ~/.local/share/maker/product).
std::string settingsFolder();
// The user's Documents folder (xdg-user-dirs, else ~/Documents).
std::string documentsFolder();
// The user's Desktop; Documents when there is none, then the home folder.
std::string desktopFolder();
std::string homeFolder();
// The bundle's resources: TAVRENIX_RESOURCES when set, "resources" next to the executable's folder in
// the build tree, else the installed data folder.
std::string resourcesFolder();
// Joins two path pieces with one '/'.
std::string joinPath(const std::string& folder, const std::string& name);
// The last piece of a path: the file's own name.
std::string fileNameOf(const std::string& path);

// A new empty folder under the system's temporary folder ($TMPDIR, else /tmp), removed with all it holds
// when this goes; the path is empty when none could be made.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

} // namespace platform
