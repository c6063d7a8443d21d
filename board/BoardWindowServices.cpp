#include "board/BoardWindowServices.h"

#include "board/BoardDrawing.h"
#include "board/BoardFilePictures.h"
#include "board/BoardGeometry.h"
#include "board/BoardHooks.h"
#include "board/BoardImages.h"
#include "board/BoardLoading.h"
#include "board/BoardMouse.h"
#include "board/BoardWindow.h"
#include "board/DiceDrawing.h"
#include "board/PieceMove.h"
#include "board/PossibleMovesDrawing.h"
#include "board/ScoreDrawer.h"
#include "model/Services.h"
#include "speech/SpeechHooks.h"

void installBoardWindowServices()
{
    services::Hooks& h = services::hooks();
    h.redrawBoard = [] { redrawBoardEverywhere(); };
    h.refreshDrawer = [] { drawer::refreshDrawer(); };
    h.setPossibleMoveMark = [](int place, Flag flag) { setPossibleMoveMark(place, flag); };
    h.clearPossibleMoveFlag = [](int place) {
        if (place >= 0 && place <= 30) gPointHighlights[place].shown = kFalse;
    };
    h.mouseLocation = [] { return boardMouseNow(); };
    h.pointHitRect = [](int place) { return place >= 0 && place <= 25 ? gPointRects[place] : BoardRect{}; };
    h.trayAreaRect = [](int tray, int direction) {
        return tray >= 0 && tray <= 1 && direction >= 0 && direction <= 1 ? gTrayAreaRects[tray][direction] : BoardRect{};
    };
    h.flushWindowBuffer = [] { flushBoardWindow(); };
    setDiceWindowPortSource([] { return gBoardWindowPort; });
    setBoardFileImageBuilder([] { buildBoardImage(); });

    speech::Hooks& s = speech::hooks();
    s.showPossibleMovesFrom = [](int place) { showPossibleMovesFrom(gBoardWindowPort, place); };
    s.completePieceMove = [](int to, int from, const BoardRect& start, int man, int speedKind) {
        completePieceMove(to, from, start, man, speedKind);
    };
}

void resetBoardWindowServiceRecords()
{
    boardhooks::resetHooks();
    resetBoardWindowRecords();
    resetBoardDrawingRecords();
    resetPossibleMovesDrawingRecords();
    resetPieceMoveRecords();
    resetBoardMouseRecords();
    resetScoreDrawerRecords();
    resetBoardLoadingRecords();
    resetBoardFilePicturesRecords();
}
