// Board files: the pictures and the coordinate list a board file carries, read into the image set, the
// one-image board's image files, the outline of a man, and the fixed adjustments of a few named boards.
//
// A board file is a folder (its name is the board's name) holding one PNG file per picture, named by
// the picture's number ("3000.png" the board, "3001.png" ... see the table in BoardFileFormat.md), and
// optionally "2000.txt", the board's coordinate list in the line format of the coordinate files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/BoardImageSet.h"

namespace boardfile {
inline constexpr int _pictBoard = 3000;
inline constexpr int _pictNumbers0 = 3001;   // direction 0: the single picture, or the top row
inline constexpr int _pictNumbers0Bottom = 3002;
inline constexpr int _pictNumbers1 = 3003;
inline constexpr int _pictNumbers1Bottom = 3004;
inline constexpr int _pictDarkMan = 3100;
inline constexpr int _pictLightMan = 3101;
inline constexpr int _pictManMask = 3102;
inline constexpr int _pictDarkTrayMan = 3200;
inline constexpr int _pictLightTrayMan = 3201;
inline constexpr int _pictTrayManMask = 3202;
inline constexpr int _pictCubes = 3400;
inline constexpr int _pictCubeMask = 3401;
inline constexpr int _pictDiceA = 3500;
inline constexpr int _pictDiceB = 3501;
inline constexpr int _pictDieMask = 3502;
inline constexpr int _pictMoveLight = 3900;
inline constexpr int _pictMoveLightMask = 3901;
inline constexpr int _stringListCoordinates = 2000;
// The largest picture side a board file may give; larger is refused as not an image of a board.
inline constexpr int _largestPictureSide = 4000;
} // namespace boardfile

// The outline of a man: the runs of its mask's black pixels, row by row, at (0, 0).
struct PieceRegionRec {
    std::vector<platform::Rect16> runs;
    bool empty() const { return runs.empty(); }
    bool contains(int x, int y) const;
};
extern PieceRegionRec gPieceRegion;
extern std::int16_t gOneImageVolume;

// The folder of the board file in use ("" while a built-in board is): pictures are looked up there only,
// so that a board never shows another board's men or dice.
extern std::string gBoardFileFolder;
// The pictures a board file cannot do without, in the order they are named to the user.
extern const std::vector<int> kRequiredBoardPictures;
// Makes the folder the board file in use; false when it is not a folder.
bool openBoardFile(const std::string& path);
// The required pictures the folder lacks, or holds in a form that cannot be read or is no board's size.
std::vector<int> missingBoardPictures(const std::string& folder);
// False when the folder's board picture is too small for the places its men and trays are given (by its
// coordinate list, or the fixed set without one): they would be drawn outside the board.
bool boardHoldsItsMen(const std::string& folder);
// The file of picture `id` in the board file in use ("" when it has none).
std::string boardPicturePath(int id);
// The coordinate list of the board file in use; false when it has none.
bool boardCoordinateList(std::vector<std::string>& lines);

// Each reports a missing picture 3000 ("Could not convert image file.") or board image ("boardBM = 0")
// and gives false; the others give false, unreported, when a picture is missing.
bool drawBoardFromResource();
bool drawBoardFromImageFile();
bool loadPieceGraphics();
bool buildPieceRegion();
bool loadDiceGraphics();
bool loadCubeGraphics();
bool loadMoveLightGraphics();

void resetBoardFilePicturesRecords();
