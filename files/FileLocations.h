// Where the program's files live, the file-system utilities every file routine rests on, the two
// file-error handlers, and how a failed write is told to the user.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/Flags.h"
#include "platform/core/TextFile.h"

namespace files {
inline constexpr std::int16_t _noErr = 0;
inline constexpr std::int16_t _fnfErr = -43;
inline constexpr std::int16_t _dupFNErr = -48;
inline constexpr std::int16_t _noReferenceErr = -32021;
// The error number of a file that is not there or cannot be opened at all.
inline constexpr int _fileMissingError = 3;

// The user's standard folders: Application Support is the XDG data folder, Preferences the XDG
// configuration folder; Documents and Desktop as the platform finds them.
enum class FolderType { applicationSupport, documents, desktop, preferences };

// How a failed write is told: every time, or once until the next quit begins.
enum class WriteNotice { always, oncePerQuit };
} // namespace files

// 0 while no file operation has failed since it was last cleared, 255 after a failure.
extern Flag gFileError;

std::optional<std::string> standardFolderURL(files::FolderType type);
// 0 with the folder, or fnfErr (-43) when the system has none.
std::int16_t findFolderURL(files::FolderType type, std::string& folderURL);
// Makes the folder `name` in `parentURL` unless an item of that name is there: 0 made, -48 was there (a file
// too); both set folderURL. A missing parent gives -32021 and leaves folderURL alone.
std::int16_t makeFolderInURL(std::string_view name, const std::string& parentURL, std::string& folderURL);
// True for an existing file or folder.
bool urlFileExists(const std::string& url);

// The file-error handlers: the first only marks gFileError; the saved-game loader's shows the error and
// file numbers and marks gFileError only for error number 3.
int setFileErrorFlag();
int reportFileError(int errorNumber, int fileNumber);
// The error number a failed file operation is reported with (3 for a file that cannot be opened at all).
int fileErrorNumber(const platform::FileResult& result);

// The settings folder (Application Support / maker / product), made when asked and missing.
std::string settingsFolderPath(bool make);
std::string settingsFilePath(std::string_view name, bool makeFolders = true);
// Documents / the info folder, never made by the program.
std::string infoFolderPath();
std::string infoFilePath(std::string_view name);
// The settings folder's file when it is there, else the info folder's, else "".
std::string findWithFallback(std::string_view name, bool makeFolders);

// Writes a settings-folder file whole and replaces the old one only when every byte was written; on a
// failure the old file stays, gFileError is set and the user is told as `notice` says.
bool writeSettingsFile(std::string_view name, std::string_view contents, files::WriteNotice notice);
// Writes any file the same way.
bool writeProgramFile(const std::string& path, std::string_view contents, files::WriteNotice notice);
// The quit begins: the next failed settings write is told again.
void allowSettingsWriteNotice();

void resetFileLocationsRecords();
