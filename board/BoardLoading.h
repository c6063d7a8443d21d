// Which board graphics are in use, opening a board file, and the load driver that replaces the whole
// image set, fits the board window to it and lays the board out.
#pragma once

#include <string>
#include <string_view>

#include "board/BoardImageSet.h"

// The board file as a path (made from the board-file path preference or by the drop handler).
extern std::string gBoardFileUrl;
// The board file as opened.
extern std::string gBoardFileSpec;

void useBuiltInBoard();
// Opens the board file once it is known to be whole. After start-up a folder that cannot be opened or
// lacks a picture it cannot do without is refused (false) and the user told; at start-up the preferred
// built-in board takes its place.
bool switchResourseFile();
bool locateBoardFile();
// The board picture for the current kind and direction of play.
bool buildBoardImage();
bool loadBoardGraphics();
// Does nothing: every board is loaded by the load driver.
void initBoardGraphics();

// The notices of board loading, numbered messages of the board-loading block; ^0 in a message stands for
// `folder`, ^1 for `pictures`. While no message file is loaded the English words stand in.
inline constexpr int _boardDescriptionRefusedMessage = 124;
inline constexpr int _boardFolderNotOpenedMessage = 125;
inline constexpr int _boardPicturesMissingMessage = 126;
inline constexpr int _builtInBoardInsteadMessage = 127;
// ^0 stands for the folder's name here.
inline constexpr int _boardPathNotKeptMessage = 129;
inline constexpr int _boardTooSmallMessage = 130;
std::string boardLoadingText(int message, std::string_view folder = {}, std::string_view pictures = {});

void resetBoardLoadingRecords();
