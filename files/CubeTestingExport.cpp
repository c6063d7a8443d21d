/*
 * Writes the current position as a short text for cube testing. exportCubeTestingPosition settles
 * the path first, then the comment, and only then has cubeTestingText build the contents for
 * writeProgramFile. Leaving the save panel without a name ends the export with nothing written.
 */
#include "files/CubeTestingExport.h"

#include <optional>

#include "files/FileLocations.h"
#include "files/SavedGame.h"
#include "model/Services.h"
#include "model/SignedBoard.h"
#include "platform/core/Folders.h"
#include "platform/core/TextFile.h"

std::string cubeTestingText(std::string_view comment)
{
    // The rows are converted before the counts are read from gSignedBoard below.
    convertBoardRowsBySide();
    std::string line;
    auto add = [&line](int value) {
        if (!line.empty()) line += ' ';
        line += std::to_string(value);
    };
    add(gSignedBoard[0]);
    for (int point = 24; point >= 1; --point) add(gSignedBoard[point]);
    add(gSignedBoard[25]);
    return platform::joinLinesCR({cleanComment(comment), line});
}

void exportCubeTestingPosition(Flag askUser, Flag askComment)
{
    // Cleared up front, so a cancelled panel returns without an error, while a missing folder sets
    // the flag again.
    gFileError = kFalse;
    std::string folder = infoFolderPath();
    std::string path;
    if (isSet(askUser)) {
        std::optional<std::string> chosen = services::chooseSaveFile(folder, cubeexport::_proposedName);
        if (!chosen || chosen->empty()) return;
        path = *chosen;
    } else {
        // The info folder is not made for the export: without it nothing is written.
        if (!platform::folderExists(folder)) {
            setFileErrorFlag();
            return;
        }
        path = platform::joinPath(folder, cubeexport::_proposedName);
    }
    std::string comment;
    // Without the question the comment stays empty, and the text is still written.
    if (askComment == kTrue) comment = services::enterCommentDialog("", 0);
    writeProgramFile(path, cubeTestingText(comment), files::WriteNotice::always);
}
