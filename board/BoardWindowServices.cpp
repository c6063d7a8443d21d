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
#include "board/PossibleMovesDrawing.h"
#include "board/ScoreDrawer.h"
#include "flow/BoardControls.h"
#include "flow/ButtonCode.h"
#include "flow/CubeCode.h"
#include "flow/FlowHooks.h"
#include "flow/FlowRecords.h"
#include "flow/TakeBack.h"
#include "flow/TurnMachine.h"
#include "model/GameState.h"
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
    h.drawCube = [] {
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
        animatePiece(cornerOf(from), cornerOf(to), place, piece, speedKind, &from);
    };
    f.animateCube = [](int fromTop, int toTop) { animateCube(fromTop, toTop); };
    f.eraseCube = [] { eraseWithBoardPicture(cubePlace()); };
    f.drawTutorGrade = [](int verdict) {
        drawGradeInto(gBoardBuffer.get(), verdict);
        drawGradeInto(gBoardWindowPort, verdict);
    };
    f.eraseTutorGrade = [] { eraseWithBoardPicture(gSmileyPlace); };
    f.updateLastTurn = [](bool refreshOnly) { updateLastTurn(refreshOnly); };
    f.clearLastTurn = [] { clearLastTurn(); };
    f.lastMoveNotation = [] { return lastMoveNotation(); };
    f.toggleDirection = [] { toggleDirection(); };
    f.pollEvents = [] { platform::pollEvents(); };
    f.eraseDicePlaces = [] { eraseDicePlaces(gBoardWindowPort); };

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
