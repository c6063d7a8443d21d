/*
 * Decides which board is to be shown and loads it, with a built-in board as the fallback.
 * loadBoardGraphics is the entry: it has the choice settled by switchResourseFile or
 * locateBoardFile, which leave the name and kind in globals, then loads the pictures for that kind
 * and ends in finishLoad for window, colours and layout. A refused choice returns before the shown
 * board is disposed. If a board file fails later, its pictures are dropped and the preferred
 * built-in board is loaded.
 */
#include "board/BoardLoading.h"

#include <utility>

#include "board/BoardCoordinates.h"
#include "board/BoardDrawing.h"
#include "board/BoardFilePictures.h"
#include "board/BoardGeometry.h"
#include "board/BoardHooks.h"
#include "board/BoardImages.h"
#include "board/BoardWindow.h"
#include "board/DiceDrawing.h"
#include "board/ScoreDrawer.h"
#include "files/FileLocations.h"
#include "files/SavedGame.h"
#include "model/MessageTable.h"
#include "model/Places.h"
#include "model/ProgramConstants.h"
#include "model/RunFlags.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "platform/core/TextFile.h"
#include "platform/core/Log.h"
#include "platform/gui/Windows.h"

std::string gBoardFileUrl;
std::string gBoardFileSpec;

namespace {

bool builtInKind() { return gBoardKind == boards::_boardKindBuiltInMedium || gBoardKind == boards::_boardKindBuiltInSmall; }

// Everything after the pictures that every kind shares.
void finishLoad(bool reopenDrawer)
{
    if (isSet(gStartingUp) || !platform::windowExists(boardwindow::_boardWindow)) createBoardWindow();
    else resizeBoardWindow();
    buildPieceRegion();
    if (gOptions.pieceColour != 0) swapPieceColors(kFalse);
    // placeDice needs the dice places of the new board, so a pass comes before it. Further passes
    // follow the dice and the drawer; each rebuilds the points unmirrored, so repeating does not
    // turn the direction back.
    computeBoardLayout();
    placeDice();
    computeBoardLayout();
    if (reopenDrawer) boardhooks::call(boardhooks::hooks().toggleInfoDrawer);
    // The menu item for the board now shown is disabled and the other enabled. The medium kind
    // goes by the name builtInLargeBoard.
    if (boardhooks::hooks().enableMediumBoardItem)
        boardhooks::hooks().enableMediumBoardItem(gBoardName.view() != "builtInLargeBoard");
    if (boardhooks::hooks().enableSmallBoardItem)
        boardhooks::hooks().enableSmallBoardItem(gBoardName.view() != "builtInSmallBoard");
    computeBoardLayout();
}

// The pictures of a board file in the driver's order; false when a picture it cannot do without is missing.
bool loadBoardFilePictures()
{
    std::vector<std::string> lines;
    if (boardCoordinateList(lines)) {
        BoardStringList list{lines, true};
        loadBoardCoordinatesFromResource(&list);
    } else {
        loadBoardCoordinatesFromResource(nullptr);
    }
    // Each loader is tried in turn and the first failure ends the load with part of the pictures
    // in place; loadBoardGraphics then disposes of them.
    if (!drawBoardFromResource()) return false;
    boardhooks::call(boardhooks::hooks().setStatusTextSize);
    if (!loadPieceGraphics() || !loadDiceGraphics() || !loadMoveLightGraphics()) return false;
    // The layout needs the sizes of the men, dice and lights, so it waits for those loads. The
    // cube comes after this pass, and finishLoad lays the board out again with it.
    computeBoardLayout();
    if (!loadCubeGraphics()) return false;
    gBoardBuffer = platform::newOffscreen(toRect16(gBoardImageRect));
    gSpriteBuffer = platform::newOffscreen(toRect16(gBoardImageRect));
    return gBoardBuffer && gSpriteBuffer;
}

bool loadBuiltIn(bool reopenDrawer)
{
    if (!loadBuiltInBoardGraphics()) return false;
    boardhooks::call(boardhooks::hooks().setStatusTextSize);
    finishLoad(reopenDrawer);
    return true;
}

} // namespace

void initBoardGraphics() {}

void useBuiltInBoard()
{
    // Name, kind and size suffix must agree, since the suffix selects the bundle images. Nothing
    // is loaded here.
    if (gPreferredDefaultBoard == 1) {
        gBoardName = "builtInLargeBoard";
        gBoardKind = boards::_boardKindBuiltInMedium;
        gImageSizeSuffix = "M";
    } else {
        gBoardName = "builtInSmallBoard";
        gBoardKind = boards::_boardKindBuiltInSmall;
        gImageSizeSuffix = "S";
    }
}

// True means that the globals describe a board to load, which may be the built-in one; false means
// that the user was told and the shown board stays.
bool switchResourseFile()
{
    platform::devLog("in switchResourseFile");
    if (gBoardName.size() == 0) {
        useBuiltInBoard();
        return true;
    }
    // The folder is looked at whole before anything of the board shown is given up: a board file that
    // cannot be opened or lacks a picture it cannot do without is refused, and the user is told so.
    const std::string folder = gBoardFileUrl;
    std::string problem;
    // The tests run from cheap to specific and stop at the first problem, so one message is shown.
    // Pictures 3 and 7 missing would be listed as "3, 7".
    if (folder.empty() || !platform::folderExists(folder)) {
        problem = boardLoadingText(_boardFolderNotOpenedMessage, folder);
    } else if (const std::vector<int> missing = missingBoardPictures(folder); !missing.empty()) {
        std::string pictures;
        for (int id : missing) pictures += (pictures.empty() ? "" : ", ") + std::to_string(id);
        problem = boardLoadingText(_boardPicturesMissingMessage, folder, pictures);
    } else if (!boardHoldsItsMen(folder)) {
        problem = boardLoadingText(_boardTooSmallMessage, folder);
    }
    if (!problem.empty()) {
        const bool startingUp = isSet(gStartingUp);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"  // GCC 12 at -O3 reports a false overlap in std::string's "literal" + string
        // At start-up there is no board to keep.
        if (startingUp) problem += " " + boardLoadingText(_builtInBoardInsteadMessage);
#pragma GCC diagnostic pop
        showInformationMessage(problem);
        // Up to here nothing of the current board has been changed, so a refusal outside start-up
        // can simply return.
        if (!startingUp) return false;
        useBuiltInBoard();
        return true;
    }
    gBoardFileSpec = folder;
    openBoardFile(folder);
    platform::devLog("board file opened: " + gBoardFileUrl);
    return true;
}

bool locateBoardFile()
{
    if (builtInKind()) {
        // Reads the preference again, so a changed choice between the two built-in sizes takes
        // effect at this load.
        useBuiltInBoard();
        return true;
    }
    if (isSet(gStartingUp)) {
        if (!gBoardFileUrl.empty() && urlFileExists(gBoardFileUrl)) return switchResourseFile();
        showInformationMessage("Couldn't locate " + gBoardName.str() + "\r\rIt must have been moved");
        useBuiltInBoard();
        return true;
    }
    // Outside start-up a board file is taken up through gFileDropped alone; false makes
    // loadBoardGraphics return with the shown board untouched.
    return false;
}

bool buildBoardImage()
{
    if (builtInKind()) return loadBoardImage();
    if (gBoardKind == boards::_boardKindOneImage) return drawBoardFromImageFile();
    return drawBoardFromResource();
}

bool loadBoardGraphics()
{
    const bool opened = isSet(gFileDropped) ? switchResourseFile() : locateBoardFile();
    if (!opened) return false;
    gBoardHasUsedDice = kTrue;
    gBoardHasDicePlaces = kTrue;
    // Remembered before the drawer is closed, because finishLoad toggles it a second time to
    // reopen it once the new window size and layout are known.
    const bool reopenDrawer = isSet(gDrawerOpen) && isSet(gDrawerBuilt);
    if (reopenDrawer) boardhooks::call(boardhooks::hooks().toggleInfoDrawer);
    // Taken before anything is disposed of, since the built-in loader keeps the shown board when
    // an image is missing.
    if (builtInKind()) return loadBuiltIn(reopenDrawer);

    if (!isSet(gStartingUp)) disposeAllGraphics();
    if (loadBoardFilePictures()) {
        finishLoad(reopenDrawer);
        return true;
    }
    // A picture that went bad after the folder was looked at: nothing is drawn from an image that is not
    // there, so the preferred built-in board takes its place.
    platform::devLog("board file incomplete: " + gBoardName.str());
    // Clears whatever the failed load had already put in place, so pictures of two boards do not
    // mix.
    disposeAllGraphics();
    useBuiltInBoard();
    return loadBuiltIn(reopenDrawer);
}

std::string boardLoadingText(int message, std::string_view folder, std::string_view pictures)
{
    const char* english = "";
    switch (message) {
    case _boardDescriptionRefusedMessage: english = "Drop the board's folder, not its .xml file."; break;
    case _boardFolderNotOpenedMessage: english = "The board file \"^0\" was not loaded: its folder cannot be opened."; break;
    case _boardPicturesMissingMessage:
        english = "The board file \"^0\" was not loaded: these pictures are missing or cannot be read: ^1.";
        break;
    case _builtInBoardInsteadMessage: english = "The built-in board is used instead."; break;
    case _boardTooSmallMessage:
        english = "The board file \"^0\" was not loaded: its board picture is too small for the places of its men and trays.";
        break;
    case _boardPathNotKeptMessage:
        english = "The board file \"^0\" was not loaded: its path cannot be kept in the preferences.";
        break;
    default: break;
    }
    // ^0 receives the folder and ^1 the picture list; texts without these marks ignore them. An
    // unlisted message number leaves the English text empty.
    return messageWithValues(message, english, {folder, pictures});
}

void resetBoardLoadingRecords()
{
    gBoardFileUrl.clear();
    gBoardFileSpec.clear();
}
