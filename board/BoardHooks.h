// What the board window needs of the game flow and the shell, reached through hooks that those
// subsystems install when they start. Until one is installed it does nothing and answers as an idle
// game would: no confirmation pending, no replay, no grade shown.
#pragma once

#include <functional>
#include <string_view>

#include "model/BoardRect.h"
#include "platform/gui/Offscreen.h"

namespace boardhooks {

struct Hooks {
    // Game flow.
    std::function<int(int flag)> checkEndOfMove;                      // -1 when the move was ended
    std::function<void(int piece, const BoardRect& held)> takeBackMove;  // piece 0: the last move
    std::function<void()> undoAllMoves;
    std::function<void()> handleRollButton;
    std::function<void()> handlePassCubeButton;
    std::function<void()> clearStatusLine;
    std::function<bool()> confirmMovePending;
    std::function<bool()> replayingMove;
    std::function<bool()> tutorBadGradeShown;
    std::function<int()> cubePictureIndex;                             // 1..8 for the cube as it stands
    std::function<void()> toggleInfoDrawer;
    std::function<void()> relayoutBoardControls;
    std::function<void(int window, int controlId)> installButtonHandler;
    // Shell.
    std::function<void()> setStatusTextSize;
    std::function<void(bool enabled)> enableMediumBoardItem;
    std::function<void(bool enabled)> enableSmallBoardItem;
    std::function<void(int width, int height, std::string_view text)> largeMessageNotice;
    std::function<bool()> appActive;
    std::function<bool()> quitting;
    // Speech recognition is listening.
    std::function<bool()> listening;
};

Hooks& hooks();
void resetHooks();

int checkEndOfMove(int flag);
void takeBackMove(int piece, const BoardRect& held);
void call(const std::function<void()>& hook);
bool ask(const std::function<bool()>& hook, bool otherwise = false);

} // namespace boardhooks
