// Which board graphics are in use, opening a board file, and the load driver that replaces the whole
// image set, fits the board window to it and lays the board out.
#pragma once

#include <string>

#include "board/BoardImageSet.h"

// The board file as a path (made from the board-file path preference or by the drop handler).
extern std::string gBoardFileUrl;
// The board file as opened.
extern std::string gBoardFileSpec;

void useBuiltInBoard();
// Opens the board file and makes it current; on any failure the preferred built-in board. Always true.
bool switchResourseFile();
bool locateBoardFile();
// The board picture for the current kind and direction of play.
bool buildBoardImage();
bool loadBoardGraphics();
// Does nothing: every board is loaded by the load driver.
void initBoardGraphics();

void resetBoardLoadingRecords();
