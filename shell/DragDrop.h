// Files and folders dropped onto the board window: saved games are loaded into play, board files
// replace the board graphics, and a folder is searched for the boards it holds.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/Flags.h"

// The drag now over the board window carries a file-system item, and that item is a folder.
extern Flag gDragAccepted;
extern Flag gDragIsFolder;
// The last folder's listing, in the order it was read.
extern std::vector<std::string> gFolderListing;

// The four-character file type and creator an item stands for ("" when it is neither a saved game
// nor a board file): a saved game "TXGG"/"TXGM", a board file (a board folder) "Boar"/"TXGM".
struct DroppedFileInfo {
    bool readable = false;
    std::string type;
    std::string creator;
};
DroppedFileInfo droppedFileInfo(const std::string& path);
// Tests give their own kinds of files.
void setDroppedFileClassifier(std::function<DroppedFileInfo(const std::string& path)> classifier);

// True for a folder, or a link to one, that is not itself a board file.
bool resolvesToFolder(const std::string& path);
int listFolderFiles(const std::string& folder);
void openDroppedFile(const std::string& path);
void openDroppedFolder(const std::string& folder);
int trackDrag(int message, const std::vector<std::string>& paths);
int receiveDroppedFiles(const std::vector<std::string>& paths);
void installDragHandlers(int window);
void removeDragHandlers(int window);

void resetDragDropRecords();
