#include "board/PieceMove.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "board/BoardCoordinates.h"
#include "board/BoardDrawing.h"
#include "board/BoardFilePictures.h"
#include "board/BoardGeometry.h"
#include "board/BoardHooks.h"
#include "board/BoardWindow.h"
#include "board/PieceAnimation.h"
#include "board/PossibleMovesDrawing.h"
#include "model/DiceOnBoard.h"
#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/MoveLegality.h"
#include "model/Places.h"
#include "model/RunFlags.h"
#include "model/Services.h"

std::int16_t gMoveDieIndex = 0;
Flag gPieceMoved = kFalse;

namespace {

constexpr int kSuggestionsButton = 10;
constexpr int kTakeBackMoveButton = 4;
constexpr int kUndoRollButton = 6;
constexpr int kEditMenu = 2;

bool isTray(int place) { return place == places::_tray0 || place == places::_tray1; }
platform::Point16 corner(const BoardRect& r) { return {r.left, r.top}; }

// The whole buffer composed again, as a pick-up does: men drawn over the buffer as it stands would lay the
// soft edges and shadows of the men already there a second time and darken them, and the drawers of the
// other layers set clips of their own, so an area cannot be recomposed on its own.
void recomposeBuffer() { redrawBoard(gBoardBuffer.get()); }

void copyToWindow(const BoardRect& area)
{
    if (hiddenRolloutRuns() || !gBoardWindowPort || !gBoardBuffer) return;
    platform::copyOffscreen(gBoardBuffer.get(), gBoardWindowPort, toRect16(area), toRect16(area));
}

// The area from the buffer to the window except under the outline of a man placed at `corner`: there the
// image of the men still in hand, which the slide left in the window, stays.
void copyToWindowAroundHeldMen(const BoardRect& area, platform::Point16 corner)
{
    if (hiddenRolloutRuns() || !gBoardWindowPort || !gBoardBuffer) return;
    const platform::Rect16 a = toRect16(area);
    std::vector<std::pair<int, int>> holes;
    for (int y = a.top; y < a.bottom; ++y) {
        holes.clear();
        for (const platform::Rect16& run : gPieceRegion.runs)
            if (run.top + corner.y == y) holes.emplace_back(run.left + corner.x, run.right + corner.x);
        std::sort(holes.begin(), holes.end());
        int x = a.left;
        auto copyRow = [&](int from, int to) {
            from = std::max<int>(from, a.left);
            to = std::min<int>(to, a.right);
            if (from >= to) return;
            const platform::Rect16 r = platform::makeRect(from, y, to, y + 1);
            platform::copyOffscreen(gBoardBuffer.get(), gBoardWindowPort, r, r);
        };
        for (const auto& [holeLeft, holeRight] : holes) {
            copyRow(x, holeLeft);
            x = std::max(x, holeRight);
        }
        copyRow(x, a.right);
    }
}

} // namespace

void completePieceMove(int target, int source, const BoardRect& start, int man, int speedKind)
{
    if (man < 1 || man > 30 || source < 0 || source > 29) return;
    const bool setup = isSet(gBoardSetupMode);
    const bool replaying = boardhooks::ask(boardhooks::hooks().replayingMove);
    if (target == 99) target = source;
    if (target < 0 || target > 29) target = source;
    if (!setup && (target == 0 || target == 25 || target > 27 || (target == 27 && !replaying))) target = source;

    services::stopListening();
    const int side = gGame.sideToMove == 1 ? 1 : 0;
    BoardRect slot;
    if (!setup && target <= 25 && gPoints[target].count > 0 && gPoints[target].owner == 1 - side) {
        BoardRect hitSlot;
        const int hitMan = takeTopPiece(target, hitSlot);
        showPossibleMovesFrom(gBoardWindowPort, target);
        animatePiece(corner(start), corner(hitSlot), target, man, animation::_speedFixed, &start);
        const int bar = barPointOf(1 - side);
        BoardRect barSlot;
        nextPieceSlotRect(bar, barSlot);
        putPieceOnPoint(target, slot, man);
        playLandingSound(target);
        redrawBoard(gBoardBuffer.get());
        if (hitMan != 99) {
            animatePiece(corner(hitSlot), corner(barSlot), bar, hitMan, animation::_speedFixed, &start);
            BoardRect landed;
            putPieceOnPoint(bar, landed, hitMan);
            playLandingSound(bar);
            recomposeBuffer();
            copyToWindow(landed);
            const int index = gGame.moveIndex;
            if (index >= 0 && index <= record::_lastMoveIndex) gMoves[index].hit = kTrue;
        }
    } else {
        nextPieceSlotRect(target, slot);
        const bool oneImage = gBoardKind == boards::_boardKindOneImage;
        if (!oneImage && target == places::_tray0)
            slot = offsetRect(slot, static_cast<int>((gTrayPieceHeight - gPieceHeight) * 0.75));
        else if (!oneImage && target == places::_tray1)
            slot = offsetRect(slot, (gTrayPieceHeight - gPieceHeight) / 3);
        BoardRect lastArea;
        animatePiece(corner(start), corner(slot), target, man, speedKind, &start, &lastArea);
        BoardRect finalSlot;
        putPieceOnPoint(target, finalSlot, man);
        const bool trayRedraw = isTray(target) && !oneImage;
        BoardRect area = trayRedraw ? unionRect(finalSlot, lastArea) : finalSlot;
        // The buffer always takes the man where it landed, so that a later slide over the place does not
        // wipe it; the window shows its final image (a tray man in a tray).
        recomposeBuffer();
        if (gMenInHand > 1) copyToWindowAroundHeldMen(area, corner(start));
        else copyToWindow(area);
        flushBoardWindow(area);
        playLandingSound(target);
    }

    if (gMenInHand > 0) --gMenInHand;
    if (!replaying && gPoints[source].menLifted > 0) --gPoints[source].menLifted;

    if (!setup) {
        if (target == source) {
            gPieceMoved = kFalse;
        } else {
            if (replaying) {
                markDiceUsedFromMoveRecord();
            } else {
                // The die is the one the rules' distance test accepted for this drop (gSingleDieUsed);
                // click-to-move tests its chosen die last, so the two agree.
                markDiceUsed();
            }
            if (!replaying) {
                services::setButton(kSuggestionsButton, false);
                services::setButton(kTakeBackMoveButton, true);
                services::setButton(kUndoRollButton, false);
                setMenuItemEnabled(kEditMenu, 1, true);
            }
            gPieceMoved = kTrue;
        }
        if (target != source && !replaying) {
            gPieces[man].cameFrom = static_cast<std::int16_t>(source);
            const int index = gGame.moveIndex;
            if (index >= 0 && index <= record::_lastMoveIndex) {
                MoveRec& move = gMoves[index];
                move.from = static_cast<std::int16_t>(source);
                move.to = static_cast<std::int16_t>(target);
                move.piece = static_cast<std::int16_t>(man);
                move.side = static_cast<std::int16_t>(side);
                move.turn = gGame.turnIndex;
                // The entry may be one a take-back freed; the move now standing in it is not taken back.
                move.takenBack = kFalse;
            }
            if (gGame.turnIndex >= 0 && gGame.turnIndex <= record::_lastTurnIndex) ++gTurns[gGame.turnIndex].movesMade;
            nextMoveRecord();
        }
    }
    services::startListening();
}

void resetPieceMoveRecords()
{
    gMoveDieIndex = 0;
    gPieceMoved = kFalse;
}
