// The controls of the board window: creation, layout by the board geometry, help tags, retitling.
#pragma once

#include "model/BoardRect.h"
#include "platform/core/BoundedArray.h"

// By control id 0..30: top, left, bottom, right in board-window content coordinates.
extern platform::BoundedArray<BoardRect, 0, 30> gControlRects;
extern BoardRect gCentreButtonSlot;
extern BoardRect gRightButtonZone;
// The score drawer's window has been built.
bool drawerBuilt();

void layoutBoardButtons();
void createBoardControls();
void setBoardButtonHelpTags();
void recreateBoardButtons();
void relayoutBoardControls();
// Width of a button for its title: the title at size 13 plus 25, at least 55.
int buttonWidthForTitle(int titleWidth);

void resetBoardControlsRecords();
