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
#include "board/PieceAnimation.h"
#include "board/PieceMove.h"
#include "board/PipCountDrawing.h"
#include "board/PossibleMovesDrawing.h"
#include "board/ScoreDrawer.h"
#include "flow/BoardControls.h"
#include "flow/ButtonCode.h"
#include "flow/CubeCode.h"
#include "flow/FlowHooks.h"
#include "flow/FlowRecords.h"
#include "flow/TakeBack.h"
#include "flow/TurnMachine.h"
#include "model/DiceOnBoard.h"
#include "model/GameState.h"
#include "model/Places.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "platform/gui/Drawing.h"
#include "platform/gui/Pause.h"
#include "shell/ApplicationEvents.h"
#include "shell/BoardWindowEvents.h"
#include "shell/EndSession.h"
#include "shell/MenuState.h"
#include "shell/ShellHooks.h"
#include "shell/StatusLine.h"
#include "speech/SpeechHooks.h"
#include "speech/SpeechRecognition.h"

namespace {

platform::Point16 cornerOf(const BoardRect& r) { return {r.left, r.top}; }

// The game puts a man on his new place's stack right after his slide: he is drawn there now, into the
// buffer the window is redrawn from (so that the next slide over him leaves him standing) and, in a tray,
// flat like the men already there instead of the whole man the slide ended with.
void showLandedMan(const BoardRect& to, int place, int man, const BoardRect& lastFrame)
{
    if (hiddenRolloutRuns() || !gBoardBuffer || !gBoardWindowPort || place < 0 || place > 27) return;
    const int n = gPoints[place].count + 1;
    const bool tray = place == places::_tray0 || place == places::_tray1;
    if (tray && gBoardKind != places::_boardKindOneImage) {
        const BoardRect area = unionRect(lastFrame, drawTrayManAt(gBoardBuffer.get(), place, n));
        platform::copyOffscreen(gBoardBuffer.get(), gBoardWindowPort, toRect16(area), toRect16(area));
        flushBoardWindow(area);
        return;
    }
    const int colour = man >= 1 && man <= 30 && gPieces[man].side == 1 ? 1 : 0;
    drawPieceImage(gBoardBuffer.get(), colour, pieceShadowKind(place, n), rectAt(gPieceRect, to.left, to.top));
}

// What the board needs of the game flow and the shell: their own routines.
void connectFlowAndShell()
{
    boardhooks::Hooks& b = boardhooks::hooks();
    b.checkEndOfMove = [](int flag) { return checkEndOfMove(flag != 0) ? -1 : 0; };
    b.takeBackMove = [](int piece, const BoardRect& held) { takeBackMove(piece, piece == 0 ? nullptr : &held); };
    b.undoAllMoves = [] { undoAllMoves(); };
    b.handleRollButton = [] { handleRollButton(); };
    b.handlePassCubeButton = [] { handlePassCubeButton(); };
    b.clearStatusLine = [] { clearStatusLine(); };
    b.confirmMovePending = [] { return gConfirmMovePending != 0; };
    b.replayingMove = [] { return isSet(gReplayingMove); };
    b.tutorBadGradeShown = [] { return isSet(gTutor.gradeShown) && gTutor.verdict == 0; };
    b.cubePictureIndex = [] { return cubePictureIndex(gCube.value); };
    b.toggleInfoDrawer = [] { toggleInfoDrawer(); };
    b.relayoutBoardControls = [] { relayoutBoardControls(); };
    b.installButtonHandler = [](int window, int id) { installButtonHandler(window, id); };
    b.setStatusTextSize = [] { setStatusTextSize(); };
    b.largeMessageNotice = [](int w, int h, std::string_view text) { largeMessageNotice(w, h, text); };
    b.enableMediumBoardItem = [](bool enabled) { enableMediumBoardItem(enabled ? 1 : 0); };
    b.enableSmallBoardItem = [](bool enabled) { enableSmallBoardItem(enabled ? 1 : 0); };
    b.appActive = [] { return gAppActive != 0; };
    b.quitting = [] { return isSet(gQuitting); };
    b.listening = [] { return isSet(gListening); };
}

} // namespace

void installBoardWindowServices()
{
    connectFlowAndShell();

    services::Hooks& h = services::hooks();
    h.redrawBoard = [] { redrawBoardEverywhere(); };
    h.refreshDrawer = [] { drawer::refreshDrawer(); };
    h.clearLastTurn = [] { clearLastTurn(); };
    h.setPossibleMoveMark = [](int place, Flag flag) { setPossibleMoveMark(place, flag); };
    h.clearPossibleMoveFlag = [](int place) {
        if (place >= 0 && place <= 30) gPointHighlights[place].shown = kFalse;
    };
    h.mouseLocation = [] { return boardMouseNow(); };
    h.pointHitRect = [](int place) { return place >= 0 && place <= 25 ? gPointRects[place] : BoardRect{}; };
    h.trayAreaRect = [](int tray, int direction) {
        return tray >= 0 && tray <= 1 && direction >= 0 && direction <= 1 ? gTrayAreaRects[tray][direction] : BoardRect{};
    };
    // A hidden rollout draws nothing: repainting the window at every step would cost more than the games.
    h.flushWindowBuffer = [] {
        if (!hiddenRolloutRuns()) flushBoardWindow();
    };
    // New counts go into the buffer too, so that the next partial redraw from it shows them.
    h.drawPipCounts = [] {
        if (hiddenRolloutRuns()) return;
        drawPipCountsInto(gBoardBuffer.get());
        drawPipCountsInto(gBoardWindowPort);
        flushBoardWindow();
    };
    h.drawCube = [] {
        // A face laid over the cube already there would lay its soft edge twice: the board comes back first.
        if (isSet(gRules.cubeUsed)) eraseWithBoardPicture(cubePlace());
        drawCubeInto(gBoardBuffer.get());
        drawCubeInto(gBoardWindowPort);
    };
    setDiceWindowPortSource([] { return gBoardWindowPort; });
    setPipCountTextMeasure([](int size, std::string_view text) {
        return platform::textWidth(text, platform::fontnum::system, size);
    });
    setBoardFileImageBuilder([] { buildBoardImage(); });

    flow::Hooks& f = flow::hooks();
    f.animatePiece = [](const BoardRect& from, const BoardRect& to, int place, int piece, int speedKind) {
        BoardRect last;
        animatePiece(cornerOf(from), cornerOf(to), place, piece, speedKind, &from, &last);
        showLandedMan(to, place, piece, last);
    };
    f.animateCube = [](int fromTop, int toTop) {
        animateCube(fromTop, toTop);
        // The slide ends in the window only; the buffer that later redraws it takes the cube too.
        if (!hiddenRolloutRuns()) drawCubeInto(gBoardBuffer.get());
    };
    f.eraseCube = [] { eraseWithBoardPicture(cubePlace()); };
    f.drawTutorGrade = [](int verdict) {
        drawGradeInto(gBoardBuffer.get(), verdict);
        drawGradeInto(gBoardWindowPort, verdict);
    };
    f.eraseTutorGrade = [] { eraseWithBoardPicture(gSmileyPlace); };
    f.updateLastTurn = [](bool refreshOnly) { updateLastTurn(refreshOnly); };
    f.clearLastTurn = [] { clearLastTurn(); };
    f.lastMoveNotation = [] { return lastMoveNotation(true); };
    f.toggleDirection = [] { toggleDirection(); };
    f.pollEvents = [] { platform::pollEvents(); };
    // Out of the buffer the window is redrawn from as well, as the cube is, or the tray dice stay in sight.
    f.eraseDicePlaces = [] {
        eraseDicePlaces(gBoardWindowPort);
        eraseDicePlaces(gBoardBuffer.get());
        invalidateBoardWindow();
    };

    shell::UpperHooks& up = shell::upper();
    up.handleBoardMouseDown = [](int mode) { handleBoardMouseDown(mode); };
    up.updateBoardCursor = [] { updateBoardCursor(); };
    up.drawBoard = [] {
        redrawBoardEverywhere();
        flushBoardWindow();
    };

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
