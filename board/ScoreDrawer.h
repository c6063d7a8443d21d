// The score drawer under the board window: the players' names and points, the last turn in move
// notation, and six buttons; built with the board window and laid out for the board's size.
#pragma once

#include <cstdint>
#include <string>

#include "board/BoardImageSet.h"

namespace drawer {
inline constexpr int _drawerWindow = 6;
inline constexpr int _drawerReplayButton = 17;
inline constexpr int _drawerPipCountButton = 18;
inline constexpr int _drawerRollsLeftButton = 19;
inline constexpr int _drawerStatusButton = 20;
inline constexpr int _drawerCubeAdviceButton = 21;
inline constexpr int _drawerCloseButton = 22;
inline constexpr int _drawerScoreField0 = 23;
inline constexpr int _drawerScoreField1 = 24;
inline constexpr int _drawerNameField0 = 25;
inline constexpr int _drawerNameField1 = 26;
inline constexpr int _lastTurnField1 = 27;
inline constexpr int _lastTurnField2 = 28;
inline constexpr int _drawerHeight = 60;
} // namespace drawer

extern std::int16_t gDrawerFontSize;
// The rectangles of the drawer's controls 17..28, in the drawer's coordinates.
extern Bounded<BoardRect, 17, 28> gDrawerControlRects;
// The two lines about the last turn, at most 63 characters each.
extern platform::Str63 gLastTurnLine1;
extern platform::Str63 gLastTurnLine2;

void buildDrawer();
void setDrawerTextStyle();
void layoutDrawer();
int placeDrawerText(int x, int y, const std::string& text, int control, int direction);
int placeDrawerValue(int x, const std::string& text, int control, int direction);
// A text field of the scores' row at x, `width` wide; returns its right edge.
int placeDrawerField(int x, int width, int control);
void layoutDrawerScores();
// Places the last-turn fields centred between the scores and the buttons, each as wide as what it shows.
void centreLastTurnText();
void updateLastTurn(bool refreshOnly, bool byTheMover = false);
void clearLastTurn();
// The last turn's moves in backgammon notation. Two humans read them in the drawer once the board has turned
// for the next of them, so they are numbered from that player's end unless `byTheMover` keeps the mover's own.
std::string lastMoveNotation(bool byTheMover = false);
namespace drawer {
// Names, points and open state up to date, then the pip counts.
void refreshDrawer();
} // namespace drawer
// The name field of a player: the marker or two blanks, then the name, at most 31 characters.
std::string drawerNameField(int side);

void resetScoreDrawerRecords();
