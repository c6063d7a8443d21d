/*
 * Receives files and folders dragged onto a window and opens what it recognises: board folders and
 * saved games. Tracking comes first and records in gDragAccepted and gDragIsFolder whether the
 * drag is taken and whether it is a plain folder; the drop then reads those flags to choose
 * between openDroppedFile and openDroppedFolder. Both classify items through droppedFileInfo, and
 * the type and creator it returns decide what is opened. Board descriptions in XML are answered
 * with a message and not read.
 */
#include "shell/DragDrop.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "board/BoardLoading.h"
#include "files/SavedGame.h"
#include "model/Services.h"
#include "platform/gui/FileDrops.h"
#include "platform/gui/ImageCursor.h"
#include "shell/MenuCommands.h"

namespace fs = std::filesystem;

Flag gDragAccepted = kFalse;
Flag gDragIsFolder = kFalse;
std::vector<std::string> gFolderListing;

namespace {

constexpr int kUserCancelled = -128;
constexpr const char* kBoardPicture = "3000.png";
constexpr const char* kKnownCreators[] = {"TXGM", "TXSG", "TXFB", "TXMO"};

// When set, it replaces the built-in classification entirely, the readable mark included.
std::function<DroppedFileInfo(const std::string&)> gClassifier;

bool endsWithXml(const std::string& name)
{
    // The match is exact in case: "oak.xml" passes, "oak.XML" does not.
    return name.size() >= 4 && name.compare(name.size() - 4, 4, ".xml") == 0;
}

std::string upper(std::string text)
{
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // bytes above 127 can be where char is signed.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool isBoardType(const DroppedFileInfo& info)
{
    return info.type == "Boar" || info.type == "BdGS";
}

bool knownCreator(const DroppedFileInfo& info)
{
    return std::any_of(std::begin(kKnownCreators), std::end(kKnownCreators),
                       [&](const char* c) { return info.creator == c; });
}

bool isBoardFolder(const fs::path& path)
{
    std::error_code ec;
    // A directory counts as a board by holding this picture, whatever its name. The error codes
    // keep a failed lookup from throwing, so it simply answers no.
    return fs::is_directory(path, ec) && fs::is_regular_file(path / kBoardPicture, ec);
}

std::string nameOf(const std::string& path)
{
    return fs::path(path).filename().string();
}

// Nothing reads a board description: the board, its name and its shadows stay as they are.
void refuseBoardDescription()
{
    showStatusMessage(boardLoadingText(_boardDescriptionRefusedMessage), false);
}

} // namespace

DroppedFileInfo droppedFileInfo(const std::string& path)
{
    if (gClassifier) return gClassifier(path);
    DroppedFileInfo info;
    std::error_code ec;
    // Links are followed first, so a link to a board or a game is classified by its target. A path
    // that cannot be resolved returns before readable is set.
    fs::path resolved = fs::canonical(path, ec);
    if (ec) return info;
    info.readable = true;
    if (isBoardFolder(resolved)) {
        info.type = "Boar";
        info.creator = "TXGM";
    } else if (fs::is_regular_file(resolved, ec) && isSavedGameFile(resolved.string())) {
        info.type = "TXGG";
        info.creator = "TXGM";
    }
    return info;
}

void setDroppedFileClassifier(std::function<DroppedFileInfo(const std::string& path)> classifier)
{
    gClassifier = std::move(classifier);
}

bool resolvesToFolder(const std::string& path)
{
    std::error_code ec;
    fs::path resolved = fs::canonical(path, ec);
    // A board folder answers no, so a dropped board takes the single-file way.
    return !ec && fs::is_directory(resolved, ec) && !isBoardFolder(resolved);
}

int listFolderFiles(const std::string& folder)
{
    gFolderListing.clear();
    std::error_code ec;
    // If the folder cannot be opened, the loop has no entries and the result is 0, the same as for
    // an empty folder.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        // Board files are folders here; any other sub-folder is not a file of the folder.
        if (entry.is_directory(ec) && !isBoardFolder(entry.path())) continue;
        gFolderListing.push_back(entry.path().string());
    }
    // The file system's own order is by name.
    std::sort(gFolderListing.begin(), gFolderListing.end());
    return static_cast<int>(gFolderListing.size());
}

void openDroppedFile(const std::string& path)
{
    DroppedFileInfo info = droppedFileInfo(path);
    if (endsWithXml(nameOf(path))) refuseBoardDescription();
    if (isBoardType(info)) {
        if (!knownCreator(info)) return;
        openBoardFolder(path);
    }
    if (info.type == "TXGG" && info.creator == "TXGM") {
        // loadGame is called with an empty name, so the flag and the path must both be set
        // beforehand to tell it about the drop. The flag is lowered straight after, while the path
        // stays behind.
        gFileDropped = kTrue;
        gDroppedGameFile = path;
        if (menuActions().loadGame) menuActions().loadGame("", false);
        gFileDropped = kFalse;
    }
}

void openDroppedFolder(const std::string& folder)
{
    if (listFolderFiles(folder) == 0) return;
    fs::path folderPath(folder);
    // A trailing slash leaves the last part empty: "/a/Oak/" is first cut to "/a/Oak", so that the
    // name compared below is "OAK".
    if (folderPath.filename().empty()) folderPath = folderPath.parent_path();
    const std::string folderName = upper(folderPath.filename().string());
    // The loop walks a copy, so a change to the shared listing while a board is being opened
    // cannot upset it.
    std::vector<std::string> listing = gFolderListing;
    for (const std::string& path : listing) {
        DroppedFileInfo info = droppedFileInfo(path);
        if (!info.readable) continue;
        // The description test ignores case in the name but not in the ending: in a folder "Oak",
        // "OAK.xml" matches once its last four characters are removed.
        std::string name = nameOf(path);
        // A description named like its folder still ends the search, though it loads nothing.
        if (endsWithXml(name) && upper(name.substr(0, name.size() - 4)) == folderName) {
            refuseBoardDescription();
            return;
        }
        if (isBoardType(info)) {
            // A board with an unknown creator ends the whole walk, whereas an unreadable entry is
            // merely passed over. After a board has been opened the walk goes on to the next
            // entry.
            if (!knownCreator(info)) return;
            openBoardFolder(path);
        }
    }
}

int trackDrag(int message, const std::vector<std::string>& paths)
{
    if (message == platform::dragmsg::enterHandler || message == platform::dragmsg::enterWindow) {
        gDragAccepted = kFalse;
        gDragIsFolder = kFalse;
        if (!paths.empty()) {
            // Any drag with at least one path is accepted; whether it can be opened is decided at
            // the drop. Only the first path is examined, matching the one item that is opened.
            gDragAccepted = kTrue;
            gDragIsFolder = toFlag(resolvesToFolder(paths.front()));
        }
    } else if (message == platform::dragmsg::leaveWindow && gDragAccepted != kFalse) {
        platform::setArrowCursor();
    }
    return 0;
}

int receiveDroppedFiles(const std::vector<std::string>& paths)
{
    // Depends on trackDrag having seen the drag enter: without that the accepted flag is still
    // down and the drop is refused.
    if (gDragAccepted == kFalse || paths.empty()) return kUserCancelled;
    // Only the first item of a drag is opened.
    std::error_code ec;
    fs::path resolved = fs::canonical(paths.front(), ec);
    // An item that cannot be resolved is passed on under the path it came with.
    std::string item = ec ? paths.front() : resolved.string();
    if (gDragIsFolder != kFalse) openDroppedFolder(item);
    else openDroppedFile(item);
    return 0;
}

void installDragHandlers(int window)
{
    if (!platform::dragAndDropAvailable()) return;
    platform::FileDropHandlers handlers;
    // The platform gets the accepted flag as the answer, not trackDrag's own result, which is 0 in
    // every case.
    handlers.track = [](int message, const std::vector<std::string>& paths) {
        trackDrag(message, paths);
        return gDragAccepted != kFalse;
    };
    handlers.receive = [](const std::vector<std::string>& paths) { return receiveDroppedFiles(paths); };
    platform::installFileDropHandlers(window, handlers);
}

void removeDragHandlers(int window)
{
    if (!platform::dragAndDropAvailable()) return;
    platform::removeFileDropHandlers(window);
}

void resetDragDropRecords()
{
    gDragAccepted = kFalse;
    gDragIsFolder = kFalse;
    gFolderListing.clear();
    // Dropping the classifier brings droppedFileInfo back to its own checks of the disk.
    gClassifier = nullptr;
}
