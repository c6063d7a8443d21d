// Drawing the board: the men of every place, the whole board composed in layers, the exchange of the two
// colours, and freeing the image set.
#pragma once

#include <string>

#include "board/BoardImageSet.h"

// Set the first time the too-many-pieces alert is shown; never cleared.
extern bool gTooManyPiecesShown;

// The image variant 0..3 of the n-th man (1 = bottom) of the place.
int pieceShadowKind(int place, int n);
// Every man of places 0..27 into the port, under the port's clip; raises the too-many-pieces alert.
void drawAllPieces(platform::Offscreen* port);
// The n-th man (1 = bottom) of a tray, 26 or 27, drawn as men lie in a tray: on a board with tray images
// the flat image over the bare board, in the colour of the men that tray holds. Gives the rectangle drawn.
BoardRect drawTrayManAt(platform::Offscreen* port, int place, int n);
// One man's image (its colour, a variant) at `at`, through the mask or keyed on the one-image board.
void drawPieceImage(platform::Offscreen* port, int colour, int variant, const BoardRect& at);
// Clips the port to the board window's content and composes the whole board into it.
void redrawBoard(platform::Offscreen* port);
// The board picture, the dice and the cube, the tutor's grade, the men, the lights and the pip counts.
void composeBoard(platform::Offscreen* port);
// The whole board again in the work buffer and in the window.
void redrawBoardEverywhere();
// Exchanges the images of the two colours; with redraw also the setting, and shows the board.
void swapPieceColors(Flag redraw);
// Frees the board's image set before another board is loaded; the grade pictures only when quitting.
void disposeAllGraphics(bool quitting = false);
void disposeGWorld(OffscreenPtr& image);
// The first image of the file as a new offscreen, or null when the file holds none.
OffscreenPtr loadBundleImage(const std::string& path);
// A cube face drawn through the cube mask (keyed on the one-image board) at `at`.
void drawCubeFace(platform::Offscreen* port, int face, const BoardRect& at);
// The cube's place for its owner and the board's direction, and the cube drawn there (when it is used).
BoardRect cubePlace();
void drawCubeInto(platform::Offscreen* port);
// The tutor's grade picture: verdict 1 the happy one, otherwise the sad one.
void drawGradeInto(platform::Offscreen* port, int verdict);
// The bare board over the area, in the window and the work buffer.
void eraseWithBoardPicture(const BoardRect& area);

void resetBoardDrawingRecords();
