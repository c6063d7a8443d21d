/*
 * Finds the program's folders and files and performs its writes, reporting failures in one place.
 * Path functions build on each other: settings paths come from the platform's settings folder,
 * info paths from the documents folder, and findWithFallback tries them in that order. Failures
 * are shared through gFileError, which stays set until some function clears it, so callers have to
 * read it before the next operation. writeSettingsFile prepares the folder and the flag, then
 * hands over to writeProgramFile.
 */
#include "files/FileLocations.h"

#include <cerrno>
#include <cstdlib>

#include "model/ProgramConstants.h"
#include "model/Services.h"
#include "platform/core/Folders.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"

Flag gFileError = kFalse;

namespace {

// Set once a failed write with WriteNotice::oncePerQuit has been shown; later failures of that
// kind then stay silent until it is cleared.
bool gSettingsWriteNoticeShown = false;

// "/a/b" gives "/a", "/a" gives "/", and a name without a slash gives ".".
std::string parentOf(const std::string& path)
{
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string configFolder()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // An unset, empty or relative value is ignored in favour of .config in the home folder; the
    // XDG rules accept only absolute paths.
    if (config && config[0] == '/') return config;
    return platform::joinPath(platform::homeFolder(), ".config");
}

} // namespace

std::optional<std::string> standardFolderURL(files::FolderType type)
{
    switch (type) {
    case files::FolderType::applicationSupport:
        // The settings folder is Application Support / maker / product.
        return parentOf(parentOf(platform::settingsFolder()));
    case files::FolderType::documents: return platform::documentsFolder();
    case files::FolderType::desktop: return platform::desktopFolder();
    case files::FolderType::preferences: return configFolder();
    }
    return std::nullopt;
}

std::int16_t findFolderURL(files::FolderType type, std::string& folderURL)
{
    std::optional<std::string> url = standardFolderURL(type);
    // On failure folderURL is left as the caller passed it.
    if (!url || url->empty()) return files::_fnfErr;
    folderURL = *url;
    return files::_noErr;
}

std::int16_t makeFolderInURL(std::string_view name, const std::string& parentURL, std::string& folderURL)
{
    if (!platform::folderExists(parentURL)) return files::_noReferenceErr;
    std::string path = platform::joinPath(parentURL, std::string(name));
    // An existing item returns _dupFNErr but still fills folderURL, so a caller can go on with it.
    // The test also matches a plain file of that name, so this result does not prove that a folder
    // is there.
    if (urlFileExists(path)) {
        folderURL = path;
        return files::_dupFNErr;
    }
    platform::FileResult made = platform::makeFolders(path);
    if (!made) return files::_noReferenceErr;
    folderURL = path;
    return files::_noErr;
}

bool urlFileExists(const std::string& url) { return platform::fileExists(url) || platform::folderExists(url); }

int setFileErrorFlag()
{
    gFileError = kTrue;
    return 0;
}

int reportFileError(int errorNumber, int fileNumber)
{
    gFileError = kFalse;
    showInformationMessage("file error" + platform::numToString(errorNumber & 0xFF) + " in file" +
                           platform::numToString(static_cast<std::int16_t>(fileNumber)));
    // Only the low byte of errorNumber is compared, and the flag ends up set for a missing file
    // alone; other errors are shown but leave it clear.
    if ((errorNumber & 0xFF) == files::_fileMissingError) gFileError = kTrue;
    return 0;
}

// Reduces a result to a number from 0 to 255, where 0 means success.
int fileErrorNumber(const platform::FileResult& result)
{
    if (result.ok) return 0;
    if (result.error == ENOENT || result.error == ENOTDIR || result.error == EACCES || result.error == EISDIR)
        return files::_fileMissingError;
    int number = result.error & 0xFF;
    // A failure must not look like success or like a missing file, so a low byte of 0 or
    // _fileMissingError becomes 255; an error of 256, for example, has the low byte 0 and gives
    // 255.
    return number == 0 || number == files::_fileMissingError ? 255 : number;
}

std::string settingsFolderPath(bool make)
{
    std::string folder = platform::settingsFolder();
    // Both levels are made; an item of a level's name that is a file makes the later open fail.
    if (make) platform::makeFolders(folder);
    return folder;
}

std::string settingsFilePath(std::string_view name, bool makeFolders)
{
    return platform::joinPath(settingsFolderPath(makeFolders), std::string(name));
}

std::string infoFolderPath()
{
    std::string documents;
    findFolderURL(files::FolderType::documents, documents);
    return platform::joinPath(documents, gProductInfoFolder.str());
}

std::string infoFilePath(std::string_view name) { return platform::joinPath(infoFolderPath(), std::string(name)); }

// The settings folder wins when both places hold the file, and an empty string means neither does.
// With makeFolders the settings folder is created even if the file is then found in the info
// folder.
std::string findWithFallback(std::string_view name, bool makeFolders)
{
    std::string path = settingsFilePath(name, makeFolders);
    if (platform::fileExists(path)) return path;
    path = infoFilePath(name);
    if (platform::fileExists(path)) return path;
    return {};
}

bool writeProgramFile(const std::string& path, std::string_view contents, files::WriteNotice notice)
{
    // Looked at before the write: only a file that was there has a previous version to keep.
    const bool existed = platform::fileExists(path);
    platform::FileResult result = platform::writeFileAtomic(path, contents);
    if (result) return true;
    // The flag and the log entry come before the notice check, so a failure whose message is
    // suppressed is still recorded, and the caller still gets false.
    setFileErrorFlag();
    platform::devLog("not written: " + result.message);
    if (notice == files::WriteNotice::oncePerQuit) {
        if (gSettingsWriteNoticeShown) return false;
        gSettingsWriteNoticeShown = true;
    }
    showFileNotSaved(path, existed, result.message);
    return false;
}

bool writeSettingsFile(std::string_view name, std::string_view contents, files::WriteNotice notice)
{
    // Cleared first, so that after the call the flag tells about this write alone.
    gFileError = kFalse;
    return writeProgramFile(settingsFilePath(name, true), contents, notice);
}

// Lets the next failed oncePerQuit write show its message again, without touching gFileError.
void allowSettingsWriteNotice() { gSettingsWriteNoticeShown = false; }

void resetFileLocationsRecords()
{
    gFileError = kFalse;
    gSettingsWriteNoticeShown = false;
}
