#include "board/PossibleMovesDrawing.h"

#include "board/BoardCoordinates.h"
#include "board/BoardGeometry.h"
#include "board/BoardWindow.h"
#include "model/DiceOnBoard.h"
#include "model/EndOfGame.h"
#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/Places.h"
#include "model/Players.h"
#include "model/RunFlags.h"
#include "model/PossibleMoves.h"

std::int16_t gHoverPoint = 99;

namespace {

constexpr std::uint32_t kLightGreen = 0xFF00FD00;  // red 0, green 65000, blue 0

bool isLightPlace(int place) { return place >= 0 && place <= 30; }

} // namespace

void setPossibleMoveMark(int place, Flag flag)
{
    if (!isLightPlace(place)) return;
    gPointHighlights[place].shown = flag;
    // Games not shown draw no marks, so there is none to erase; the board is redrawn whole afterwards.
    if (isSet(flag) || !gBoardGWorld || hiddenRolloutRuns()) return;
    const platform::Rect16 r = toRect16(gPointHighlights[place].rect);
    if (r.empty()) return;
    for (platform::Offscreen* port : {gBoardWindowPort, gBoardBuffer.get()}) {
        if (!port) continue;
        platform::setOffscreenClip(port, r);
        platform::copyOffscreen(gBoardGWorld.get(), port, r, r);
        platform::clearOffscreenClip(port);
    }
    invalidateBoardWindow(gPointHighlights[place].rect);
}

void drawPossibleMoveMark(int place, platform::Offscreen* port)
{
    if (!port || !isLightPlace(place)) return;
    const BoardRect at = gPointHighlights[place].rect;
    // A light drawn again over itself would lay its soft edge twice: the board comes back under it first.
    if (gBoardGWorld) platform::copyOffscreen(gBoardGWorld.get(), port, toRect16(at), toRect16(at));
    const bool imageKind = gBoardKind == boards::_boardKindBuiltInMedium || gBoardKind == boards::_boardKindBuiltInSmall ||
                           gBoardKind == boards::_boardKindResource || gBoardKind == boards::_boardKindOneImage;
    // A board whose light picture is missing shows the green bar rather than nothing.
    if (imageKind && gMoveLightImage && gMoveLightMask) {
        const platform::Rect16 source = toRect16(gMoveLightRect);
        platform::copyMaskedOffscreen(gMoveLightImage.get(), gMoveLightMask.get(), port, source, source, toRect16(at));
    } else {
        platform::fillOffscreenRect(port, toRect16(at), kLightGreen);
    }
    if (isBoardWindowPort(port)) invalidateBoardWindow(at);
}

bool possibleMovesLive()
{
    const int side = gGame.sideToMove == 1 ? 1 : 0;
    return isSet(gGame.diceShowing) && !isSet(gBoardSetupMode) && gPlayers[side].kind == players::_human &&
           gPipsMovedThisTurn < gMustUsePips && gPoints[places::_tray0].count < places::_maxMenPerSide;
}

void drawPossibleMoves(platform::Offscreen* port)
{
    if (!possibleMovesLive()) return;
    for (int place = 1; place <= 27; ++place)
        if (isSet(gPointHighlights[place].shown)) drawPossibleMoveMark(place, port);
}

void showPossibleMovesFrom(platform::Offscreen* port, int place)
{
    if (gHoverPoint >= 0 && gHoverPoint <= 25) unmarkPossibleMoves(gHoverPoint);
    gHoverPoint = static_cast<std::int16_t>(place);
    if (place >= 0 && place <= 25 && possibleMovesLive()) markPossibleMoves(place);
    // Lit in the window, lit in the buffer it is redrawn from: a man slid past keeps the light standing.
    platform::Offscreen* ports[] = {port, isBoardWindowPort(port) ? gBoardBuffer.get() : nullptr};
    for (platform::Offscreen* target : ports) {
        if (!target) continue;
        platform::setOffscreenClip(target, toRect16(gBoardClipRect));
        drawPossibleMoves(target);
        platform::clearOffscreenClip(target);
    }
}

void resetPossibleMovesDrawingRecords() { gHoverPoint = 99; }
