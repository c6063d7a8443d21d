// The built-in boards' images: loading each bundle picture into the image set, cutting the dice and cube
// strips into faces, the greyed used dice, the centred cube places and the tutor's grade pictures.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "board/BoardImageSet.h"

// Keeps the current port across a loader: the loaders draw into images of their own.
class PortKeeper {
public:
    PortKeeper() : saved_(platform::currentOffscreen()) {}
    ~PortKeeper() { platform::selectOffscreen(saved_); }

private:
    platform::Offscreen* saved_;
};

// Draws the bundle image at its own size into the current port, its lower-left corner `where.x` pixels
// from the port's left edge and `where.y` pixels above its bottom edge. A missing image is reported
// ("can't find <name> in bundle") and gives false; the port is then unchanged.
bool drawBundleImage(std::string_view name, platform::Point16 where);

// Top-left corner of a point-number picture placed at `place`. The built-in boards measure the place
// from the board's lower-left corner (the lower edge of the picture above the board's lower edge); board
// files measure it from the upper-left corner.
platform::Point16 rowNumberTopLeft(platform::Point16 place, int pictureHeight, int boardHeight, bool fromLowerLeft);

// Width of one face of a strip whose rectangle ends at `stripRight`: (right + 1) / faces, cut.
int stripFaceWidth(int stripRight, int faceCount);
// Cuts a strip of six dice into the colour's plain and greyed faces, one face wide each; sets gDieRect
// to one face. False when a face's image can't be made.
bool cutDiceStrip(const OffscreenPtr& strip, const BoardRect& stripFrame, int colour);
// Cuts a strip of eight cube faces into gCubeImages and gCubeImageRects; `face` gets one face's rectangle.
// False when a face's image can't be made.
bool cutCubeStrip(const OffscreenPtr& strip, const BoardRect& stripFrame, BoardRect& face);

// Every bundle image a built-in board of the current size suffix needs.
std::vector<std::string> builtInBoardImageNames();

bool loadBoardImage();
bool loadPieceImages();
bool loadDiceImages();
bool loadCubeImages();
bool loadMoveLightImages();
// The cube's centred places of both directions, from the cube size, the trays and the board's height.
void placeCentredCube();
// Loaded once at start-up, before the first board.
bool loadSmileyImages();

// Loads the built-in board of gBoardKind (0 medium, 1 small) whole: coordinates, pictures, layout. When
// an image or the coordinate file is missing it reports which and refuses the board: the board shown
// before stays as it was.
bool loadBuiltInBoardGraphics();
// The board picture again, for the current direction of play (the point numbers depend on it). Board
// files build theirs through the builder their layer installs.
void rebuildBoardImage();
void setBoardFileImageBuilder(std::function<void()> builder);
// Frees the board's images (the tutor's grade pictures stay).
void disposeBoardImageSet();

void resetBoardImageRecords();
