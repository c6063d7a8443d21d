// A board's coordinate description: the few places of a board picture the layout works from, the line
// format they are written in, and the board kinds that say where they come from.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/Flags.h"
#include "model/Places.h"  // gBoardKind
#include "platform/core/Rect16.h"
#include "platform/core/ShortString.h"

namespace boards {
inline constexpr std::int16_t _boardKindBuiltInMedium = 0;  // "builtInLargeBoard", "mediumBoardCoordinates.txt"
inline constexpr std::int16_t _boardKindBuiltInSmall = 1;   // "builtInSmallBoard", "smallBoardCoordinates.txt"
inline constexpr std::int16_t _boardKindResource = 2;       // board file with its own coordinate list
inline constexpr std::int16_t _boardKindFixedLayout = 3;    // board file without one: the fixed set
inline constexpr std::int16_t _boardKindOneImage = 4;
inline constexpr std::int16_t _boardKindFile = 5;           // board file chosen, not read yet
} // namespace boards

struct ColorRGB16 {
    std::uint16_t red = 0;
    std::uint16_t green = 0;
    std::uint16_t blue = 0;
    friend bool operator==(const ColorRGB16&, const ColorRGB16&) = default;
};

struct BoardCoordinatesRec {
    platform::Point16 leftTopLeft;       // left half of the playing area
    platform::Point16 leftBottomRight;
    platform::Point16 rightTopLeft;      // right half
    platform::Point16 rightBottomRight;  // always derived: the right half is as wide as the left
    platform::Point16 trayTopLeft;       // x the tray's left edge, y its top edge
    platform::Point16 trayTopRight;
    platform::Point16 trayBottomLeft;    // x the tray's left edge, y its bottom edge
    platform::Point16 trayBottomRight;
    std::int16_t trayWidth = 0;
    std::int16_t trayHeight = 0;         // 0: the board shows no pip counts
    platform::Point16 rowNumber;         // the single point-number picture
    platform::Point16 topRowNumber;      // separate pictures, when given
    platform::Point16 bottomRowNumber;
    std::int16_t barPieceOffset = 0;     // kind 2: the bar men's distance from the bar's left edge
    platform::Point16 dieShadowOffset;
    platform::Point16 cubeShadowOffset;
    platform::Point16 moveLightOffset;   // x: gap above the top row, y: gap below the bottom row
    platform::Str63 name;
    platform::Str63 author;
    ColorRGB16 pipcountColor;

    friend bool operator==(const BoardCoordinatesRec&, const BoardCoordinatesRec&) = default;
};

// The description of the board in use.
extern BoardCoordinatesRec gBoardCoordinates;
// Set when the description gave topRowNumber: the board then has separate top and bottom number pictures.
extern Flag gTopRowNumbersGiven;
// The board's name and author as its maker gives them (the About box shows them).
extern platform::Str63 gBoardInfoName;
extern platform::Str63 gBoardInfoAuthor;
// Set once the per-board corrections have been applied to the coordinates read for this load.
extern Flag gBoardCorrectionsApplied;

// Reading a description: begin (every read starts from the default record, so nothing of the board read
// before survives), apply each line, finish (derives rightBottomRight).
void beginBoardDescription();
void applyBoardCoordinateLine(std::string_view line);
void finishBoardDescription();
// A whole description from lines.
void parseBoardCoordinates(const std::vector<std::string>& lines);

// Where the bundle's board images and coordinate files are: <resources>/boards/<name>.
std::string boardResourcePath(std::string_view name);

// Size 1 reads "mediumBoardCoordinates.txt", any other value "smallBoardCoordinates.txt". A missing file
// is reported in the information window and gives false; the coordinates are then the default record.
bool loadBundleBoardCoordinates(int size);

// The coordinate list of a board file, as the board-file layer finds it in the resource chain.
struct BoardStringList {
    std::vector<std::string> strings;
    bool inBoardFile = true;  // false: found only in another open resource file
};
// Reads a board file's list (null: none found) and updates gBoardKind: 5 becomes 3, and a list with at
// least one string makes the kind 2.
void loadBoardCoordinatesFromResource(const BoardStringList* list);

void resetBoardCoordinatesRecords();
