/*
 * Turns presses, mouse moves and releases on the board into moves of men. handleBoardMouseDown
 * hit-tests the mouse and then calls a hook, plays a move at once (clickToMove, clickOnTarget) or
 * lets pickUp start an action that lives in gAction until later events end it. A man in hand is
 * described by gMenInHand, the menLifted count of his point and an entry of gTurnSteps, and these
 * have to change together. Drops ask findListedMoveForPoint which entry may go to a place, where 0
 * means none. gRuleViolated carries a refusal from the rule checks to showRuleMessage and is
 * cleared before and after a try so that an old refusal is not shown later.
 */
#include "board/BoardMouse.h"

#include <algorithm>
#include <optional>

#include "analysis/PipCount.h"
#include "board/BoardGeometry.h"
#include "board/BoardHooks.h"
#include "board/BoardDrawing.h"
#include "board/BoardWindow.h"
#include "board/PieceAnimation.h"
#include "board/PieceMove.h"
#include "board/PossibleMovesDrawing.h"
#include "engine/EngineRecords.h"
#include "model/ClickToMove.h"
#include "model/EndOfGame.h"
#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/MessageTable.h"
#include "model/MoveLegality.h"
#include "model/Places.h"
#include "model/Players.h"
#include "model/PossibleMoves.h"
#include "model/RunFlags.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "platform/gui/EventPump.h"
#include "platform/gui/ImageCursor.h"
#include "platform/gui/Keys.h"
#include "platform/gui/Pause.h"
#include "speech/SpeechRecognition.h"
#include "speech/SpokenMoves.h"

namespace {

using namespace hit;

// Set by presses and, while a man is in hand, by moves and releases; boardMouseNow answers with it
// during an action.
platform::Point16 gLastMouse;

constexpr int kBoardWindow = 1;
// Stands both for "no man" in an entry and for "no target" in a drop. It lies outside the man
// numbers 1 to 30 and the places 0 to 27.
constexpr int kEmpty = 99;

int sideToMove() { return gGame.sideToMove == 1 ? 1 : 0; }
int direction() { return gMoving.playDirection == 1 ? 1 : 0; }
bool setupMode() { return isSet(gBoardSetupMode); }
bool listening() { return isSet(gListening) || boardhooks::ask(boardhooks::hooks().listening); }
int moverMethod() { return gPlayers[sideToMove()].moveMethod; }
// A die of value 0 counts as not there, so slots 2 and 3 can be tested even when they hold no
// roll.
bool unusedDie(int d) { return !isSet(gDice[d].used) && gDice[d].value != 0; }

void showRuleMessage()
{
    // The flag is cleared once the message is out, so one violation is reported once.
    if (!isSet(gRuleViolated)) return;
    showStatusMessage(messageText(gRuleError), isSet(gSoundSpeech.speakMoveErrors));
    gRuleViolated = kFalse;
}

BoardRect grown(const BoardRect& r, int dh, int dv) { return boardRect(r.left - dh, r.top - dv, r.right + dh, r.bottom + dv); }

void pickUpInto(int entry, int place, int man)
{
    gTurnSteps[entry].piece = static_cast<std::int16_t>(man);
    gTurnSteps[entry].from = static_cast<std::int16_t>(place);
}

void emptyEntry(int entry)
{
    // Entries run from 1, and the range check lets a caller pass 0 harmlessly. Piece 99 is what
    // makes firstEmptyEntry find the entry again.
    if (entry >= 1 && entry <= record::_lastTurnStep) {
        gTurnSteps[entry].piece = kEmpty;
        gTurnSteps[entry].from = 0;
    }
}

int firstHeldEntry()
{
    for (int k = 1; k <= record::_lastTurnStep; ++k)
        if (gTurnSteps[k].piece >= 1 && gTurnSteps[k].piece <= 30) return k;
    return 0;
}

int firstEmptyEntry()
{
    for (int k = 1; k <= record::_lastTurnStep; ++k)
        if (!(gTurnSteps[k].piece >= 1 && gTurnSteps[k].piece <= 30)) return k;
    return 0;
}

// The drag: the board without the men in hand in the buffer, the man drawn over it in the sprite buffer.
struct Drag {
    BoardRect previous;
    BoardRect manRect;
    int colour = 0;

    void frame(platform::Point16 mouse)
    {
        // The grip offset keeps the man under the mouse at the spot where he was gripped. manRect
        // is set before the buffers are tested, so a drop has an up-to-date rectangle even when
        // nothing can be drawn.
        manRect = rectAt(gPieceRect, mouse.x - gPieceGripOffset.x, mouse.y - gPieceGripOffset.y);
        // Old and new place are repainted in one copy, which wipes the old image without flicker.
        // A man going from x 100-130 to 110-140 repaints 100-140.
        const BoardRect area = unionRect(manRect, previous);
        if (!gBoardBuffer || !gSpriteBuffer || !gBoardWindowPort) return;
        const platform::Rect16 r = toRect16(area);
        platform::copyOffscreen(gBoardBuffer.get(), gSpriteBuffer.get(), r, r);
        drawPieceImage(gSpriteBuffer.get(), colour, 0, manRect);
        // The clip keeps a man dragged over the edge from being painted on the band below the
        // board; it is taken off again at once because other drawing uses the same port.
        platform::setOffscreenClip(gBoardWindowPort, toRect16(gBoardImageRect));
        platform::copyOffscreen(gSpriteBuffer.get(), gBoardWindowPort, r, r);
        platform::clearOffscreenClip(gBoardWindowPort);
        flushBoardWindow(area);
        previous = manRect;
    }
};

void redrawBufferWithoutHeld() { redrawBoard(gBoardBuffer.get()); }

void markAfterDrop(int target)
{
    if (gMenInHand == 0 && target < 28 && !listening()) markPossibleMoves(target);
}

// Click-to-move with methods 5 and 6.
void clickToMove(int source)
{
    // Works out a distance from the dice, turns it into a target and plays the move if the rules
    // list it for this man. Nothing stays in hand afterwards, whether it succeeds or not.
    const int side = sideToMove();
    if (!checkPickUp(source, side)) {
        showRuleMessage();
        return;
    }
    const int method = moverMethod();
    const bool command = isModifierKeyDown(services::Modifier::command);
    const bool context = platform::gContextClickHeld != 0;
    int first = 0, second = 1;
    int d = 0;
    // With the command key one man takes all the unused dice together: 6 and 3 give 9, so a man on
    // 20 aims at 11.
    if (command) {
        for (int k = 0; k <= 3; ++k)
            if (unusedDie(k)) d += gDice[k].value;
    } else {
        // Method 5 starts with the larger die. Method 6 starts with die 0, or with die 1 while the
        // opening roll is pending.
        if (method == 5) {
            first = gDice[0].value > gDice[1].value ? 0 : 1;
        } else {
            first = isSet(gGame.openingRollPending) ? 1 : 0;
        }
        second = 1 - first;
        // A context click asks for the second choice and does not fall back to the first; a plain
        // click takes whichever of the two is unused, first choice first.
        if (context) d = unusedDie(second) ? gDice[second].value : 0;
        else if (unusedDie(first)) d = gDice[first].value;
        else if (unusedDie(second)) d = gDice[second].value;
        gMoveDieIndex = static_cast<std::int16_t>(d == gDice[0].value ? 0 : 1);
        // On doublets the first two dice may be used up while the third or fourth is left. With
        // 4-4 and both used, d is still 0 here and becomes 4.
        if (d == 0 && gDice[0].value == gDice[1].value && (unusedDie(2) || unusedDie(3))) d = gDice[0].value;
    }
    const int tray = trayPointOf(gPlayers[side].direction);
    // Men move towards lower numbers, and a distance that runs past point 1 means the tray: from 3
    // a 5 gives -2 and so the tray, from 8 it gives 3.
    auto targetFor = [&](int distance) { return source - distance < 1 ? tray : source - distance; };
    BoardRect slot;
    // Marks the man as held in entry 1 before the listed moves are asked about him. The marks are
    // undone by the last branch if no move is found, so takeTopPiece waits until one is.
    auto takeUp = [&]() {
        const int man = topPieceOfPoint(source, slot);
        gRuleViolated = kFalse;
        gMenInHand = 1;
        gPoints[source].menLifted = 1;
        pickUpInto(1, source, man);
        return man;
    };
    int target = targetFor(d);
    int man = takeUp();
    int entry = findListedMoveForPoint(target);
    // A plain click tries the other die when the first does not fit: with 6 and 3, a man on 20 who
    // cannot go to 14 is tried on 17. Modifier clicks name their dice and get no second try.
    if (entry != 1 && !command && !context) {
        const int other = 1 - gMoveDieIndex;
        if (unusedDie(other)) {
            gMoveDieIndex = static_cast<std::int16_t>(other);
            target = targetFor(gDice[other].value);
            man = takeUp();
            entry = findListedMoveForPoint(target);
        }
    }
    if (entry == 1 && man != kEmpty) {
        takeTopPiece(source, slot);
        redrawBufferWithoutHeld();
        completePieceMove(target, source, slot, man, animation::_speedFixed);
        emptyEntry(1);
        computePossibleMoves();
        if (!listening()) markPossibleMoves(source);
    } else {
        // No move fits: hand count, lifted count and entry go back together, or the man would
        // still count as held.
        gMenInHand = 0;
        gPoints[source].menLifted = 0;
        emptyEntry(1);
    }
    gRuleViolated = kFalse;
}

// A click on the target (method 4, or tray 26): the rules find the man that goes there.
void clickOnTarget(int target)
{
    const int side = sideToMove();
    PlayerRec& mover = gPlayers[side];
    // The rule checks below read the mover's method, and a click on the tray arrives here with
    // other methods too, so 4 is set for the length of this call. The destructor puts the old
    // method back on every return.
    const std::int16_t savedMethod = mover.moveMethod;
    mover.moveMethod = 4;
    struct Restore {
        PlayerRec& p;
        std::int16_t m;
        ~Restore() { p.moveMethod = m; }
    } restore{mover, savedMethod};
    if (!checkDrop(target, side)) {
        showRuleMessage();
        return;
    }
    int source = findSourceForTarget(target, side);
    const int bar = barPointOf(side);
    // A man on the bar has to enter first, so a source found elsewhere is discarded and the player
    // is told.
    if (gPoints[bar].count > 0 && source != bar) {
        showStatusMessage(messageText(legality::_errNoSourceWhileOnBar), true);
        source = kEmpty;
    }
    // The search for a man to bear off is a fallback, tried when the general search gave none.
    if (source == kEmpty && target == places::_tray0) source = findBearOffSource();
    if (source == kEmpty || source < 0 || source > 25) return;
    BoardRect slot;
    const int man = topPieceOfPoint(source, slot);
    if (man == kEmpty) return;
    gRuleViolated = kFalse;
    gMenInHand = 1;
    gPoints[source].menLifted = 1;
    pickUpInto(1, source, man);
    if (findListedMoveForPoint(target) == 1) {
        takeTopPiece(source, slot);
        redrawBufferWithoutHeld();
        completePieceMove(target, source, slot, man, animation::_speedFixed);
        emptyEntry(1);
        computePossibleMoves();
        if (gMenInHand == 0 && target < 28 && !listening()) markPossibleMoves(target);
    } else {
        gMenInHand = 0;
        gPoints[source].menLifted = 0;
        emptyEntry(1);
    }
    gRuleViolated = kFalse;
}

// Puts the man of entry `entry` (or the dragged man) down on T as the drop rules say.
void putDown(int t, int source, int man, const BoardRect& manRect, bool dragMethod)
{
    // With no target the man's own recorded place is used instead of `source`, since the entry may
    // not tell where he came from.
    if (t == kEmpty) {
        completePieceMove(99, gPieces[man].place, manRect, man, animation::_speedFixed);
        return;
    }
    // These targets are settled before the backward test, because a number such as 27 is greater
    // than any source point and would be taken for a backward drop.
    if (t == 0 || t >= 27 || isNonTargetPoint(t) || t == places::_tray0) {
        completePieceMove(t, source, manRect, man, animation::_speedFixed);
        return;
    }
    // Play runs from high numbers to low, so a man from 8 dropped on 13 went backwards. While a
    // position is being set up with the click method this is ordinary placement.
    if (t > source && (dragMethod || !setupMode())) {
        // A backward drop is the take-back of the man's last move.
        gPieces[man].inHand = kTrue;
        boardhooks::takeBackMove(man, manRect);
        return;
    }
    completePieceMove(t, source, manRect, man, animation::_speedFixed);
}

// The drop of a press (methods 2, 3) or a release (method 1). True when a man was put down.
bool dropAt(platform::Point16 mouse, int method, Drag& drag, bool& ended)
{
    ended = false;
    // First tries the place under the mouse, then, with smart placement, a nearby one. e is the
    // entry of gTurnSteps whose man may go to t.
    int t = hitTestBoard(mouse);
    gRuleViolated = kFalse;
    int e = findListedMoveForPoint(t);
    const bool drag1 = method == 1;
    if (drag1 && e == 0) t = kEmpty;
    // The second try below overwrites the violation, so the result of the first is kept for the
    // message.
    const bool firstViolated = isSet(gRuleViolated);
    const std::int16_t firstError = gRuleError;
    // Decides whether the hit deserves a second look. A drag also treats both bar places, 0 and
    // 25, as a miss; a click does so for 0, and not during setup.
    const bool looksWrong = drag1 ? (e == 0 || t > 26 || t == 0 || t == 25)
                                  : (e == 0 || t > 26 || (t == 0 && !setupMode()));
    if (isSet(gMoving.smartPlacement) && looksWrong) {
        gRuleViolated = kFalse;
        const int heldEntry = std::max(1, firstHeldEntry());
        // A drag hit-tests again because t may have been turned into "no target" above, which
        // would lose the place the mouse was really on.
        t = refineDropPoint(drag1 ? hitTestBoard(mouse) : t, mouse, gTurnSteps[heldEntry].piece);
        const int again = findListedMoveForPoint(t);
        if (drag1) {
            if (again == 0) t = kEmpty;
            else e = again;
        } else {
            e = again;
        }
    }
    // The player hears of a violation when both tries failed. After a drag the error of the first
    // place is shown, as that is the one he aimed at.
    if (isSet(gRuleViolated) && firstViolated) {
        if (drag1) gRuleError = firstError;
        showRuleMessage();
    }
    gRuleViolated = kFalse;

    if (drag1) {
        const int man = gTurnSteps[1].piece;
        const int source = gPieces[man].place;
        // Without a listed move entry 1 is used, and an entry holding no man falls back to the
        // dragged man, so gPieces is not indexed with 99.
        const int useEntry = e >= 1 ? e : 1;
        const int entryMan = gTurnSteps[useEntry].piece >= 1 && gTurnSteps[useEntry].piece <= 30 ? gTurnSteps[useEntry].piece : man;
        const int entrySource = gTurnSteps[useEntry].from;
        if (t == kEmpty) putDown(kEmpty, source, man, drag.manRect, true);
        else putDown(t, entrySource, entryMan, drag.manRect, true);
        emptyEntry(1);
        if (!setupMode()) {
            computePossibleMoves();
            // A man sent home has t 99 and so gets no marks.
            if (t < 28 && !listening()) markPossibleMoves(t);
        }
        ended = true;
        return true;
    }
    // Returning false leaves the man in hand, and lets pressWhileHolding try to pick up a further
    // man instead.
    if (e < 1) return false;
    const int man = gTurnSteps[e].piece;
    const int source = gTurnSteps[e].from;
    putDown(t, source, man, drag.manRect, false);
    emptyEntry(e);
    boardhooks::call(boardhooks::hooks().clearStatusLine);
    if (!setupMode()) {
        computePossibleMoves();
        markAfterDrop(t);
        // With one man left the marks can show his moves again, taken from the place he was lifted
        // from.
        if (gMenInHand == 1) {
            const int k = firstHeldEntry();
            if (k > 0 && !listening()) {
                markPossibleMoves(gTurnSteps[k].from);
                drawPossibleMoves(gBoardWindowPort);
            }
            redrawBufferWithoutHeld();
        }
    }
    if (gMenInHand == 0) {
        ended = true;
        return true;
    }
    // The turn can be complete with men still in hand; they go back to where they came from.
    // gMenInHand is not touched here, since `ended` makes the caller run finishPieceAction, which
    // zeroes it.
    if (!setupMode() && checkMoveComplete()) {
        for (int k = 1; k <= record::_menPerTurn; ++k) {
            const int held = gTurnSteps[k].piece;
            if (held >= 1 && held <= 30) {
                completePieceMove(gTurnSteps[k].from, gTurnSteps[k].from, drag.manRect, held, animation::_speedFixed);
                emptyEntry(k);
            }
        }
        showStatusMessage(messageText(97), true);
        pauseSeconds(1.0);
        ended = true;
    }
    return true;
}

// Method 3: a press where no man in hand can go may pick up a further man.
void pickUpFurther(platform::Point16 mouse, Drag& drag)
{
    const int place = hitTestBoard(mouse);
    const int held = gTurnSteps[std::max(1, firstHeldEntry())].piece;
    // A refusal here is silent: the press already failed as a drop, and a second message would add
    // nothing.
    if (place < 0 || place > 27 || !canPickUpPiece(place, held)) {
        gRuleViolated = kFalse;
        return;
    }
    BoardRect slot;
    const int man = takeTopPiece(place, slot);
    if (man == kEmpty) return;
    // Counted up, not set to 1 as in pickUp, because men are already in hand and may come from the
    // same point.
    ++gMenInHand;
    ++gPoints[place].menLifted;
    // The marks belonged to the first man alone. He is looked up before the new man gets an entry,
    // so firstHeldEntry cannot return the newcomer.
    if (gMenInHand == 2) {
        const int k = firstHeldEntry();
        if (k > 0) unmarkPossibleMoves(gTurnSteps[k].from);
    }
    redrawBufferWithoutHeld();
    const int entry = firstEmptyEntry();
    if (entry > 0) pickUpInto(entry, place, man);
    // Adding the slot he left to the old area makes the next frame repaint that spot as well.
    drag.previous = unionRect(drag.previous, slot);
}

// A man picked up with methods 1 to 3 stays in hand across the press, move and release events that
// follow; the action ends when the last man is put down, returned or handed to the take-back.
struct PieceAction {
    bool running = false;
    // Fixed at the pick-up, so the events that follow are routed by the method the action began
    // with.
    int method = 0;
    Drag drag;
    // Game steps and spoken commands wait while a man is in hand, as they wait for any handler.
    std::optional<platform::HandlerScope> holdSteps;
};

PieceAction gAction;

void pickUp(int place)
{
    const int side = sideToMove();
    gRuleViolated = kFalse;
    // During setup the owner of the point counts as the side, so men of both colours can be lifted
    // whoever is to move.
    if (!checkPickUp(place, setupMode() ? gPoints[place].owner : side)) {
        showRuleMessage();
        return;
    }
    BoardRect slot;
    const int man = takeTopPiece(place, slot);
    if (man == kEmpty) return;
    gMenInHand = 1;
    gPoints[place].menLifted = 1;
    pickUpInto(1, place, man);
    redrawBufferWithoutHeld();
    gAction.drag = {};
    // The first frame repaints the old rectangle too, so starting with the slot wipes the man from
    // the place he was lifted from.
    gAction.drag.previous = slot;
    gAction.drag.manRect = slot;
    gAction.drag.colour = gPieces[man].side == 1 ? 1 : 0;
    // Setup uses method 3 whatever the player has chosen: click to lift, click to drop.
    gAction.method = setupMode() ? 3 : moverMethod();
    gAction.running = true;
    gAction.holdSteps.emplace();
    platform::setImageCursor("grabHandCursor");
    gAction.drag.frame(gLastMouse);
}

void endPieceAction()
{
    // Leaves gMenInHand to the caller. Callers that go on to finishPieceAction end the action
    // first, so the end-of-move check runs without the hold on game steps.
    gAction.running = false;
    gAction.holdSteps.reset();
}

// After a piece action: the end of the move is checked when a man really moved, and input given
// meanwhile is thrown away.
void finishPieceAction()
{
    gMenInHand = 0;
    if (!setupMode() && isSet(gPieceMoved)) boardhooks::checkEndOfMove(-1);
    platform::flushInput();
    platform::pollEvents();
    updateBoardCursor();
    doPipCount();
}

// One drop per press with the click methods; a press where method 3 finds no target may take a further man.
void pressWhileHolding(platform::Point16 mouse)
{
    bool ended = false;
    const bool put = dropAt(mouse, gAction.method, gAction.drag, ended);
    // A further man is tried after a failed drop, not after a successful one, so one press does
    // one thing.
    if (!ended && !put && gAction.method == 3) pickUpFurther(mouse, gAction.drag);
    if (ended || gMenInHand == 0) {
        endPieceAction();
        finishPieceAction();
        return;
    }
    gAction.drag.frame(mouse);
}

// The release of a drag (method 1) drops the man where the mouse is.
void releaseWhileHolding(platform::Point16 mouse)
{
    // Brings manRect to the release point, which may differ from the last mouse move, before
    // dropAt hands it on as the start of the final movement. A method 1 drop ends the action in
    // each case, so its result is not needed.
    gAction.drag.frame(mouse);
    bool ended = false;
    dropAt(mouse, 1, gAction.drag, ended);
    endPieceAction();
    finishPieceAction();
}

void doneZoneClick()
{
    // -1 means there is nothing to explain. Otherwise the rest picks the message that tells why
    // the move cannot be finished yet.
    if (boardhooks::checkEndOfMove(0) == -1) return;
    const int turn = gGame.turnIndex;
    const TurnRec& record = gTurns[std::clamp<int>(turn, 0, record::_lastTurnIndex)];
    int message = 158;
    if (record.movesMade == 0) {
        // Before a man has moved, method 6 uses this click to swap the dice: 5-2 becomes 2-5, so
        // the next clickToMove starts with the 2.
        if (moverMethod() == 6) {
            // Value and state change places; each die keeps its place on the board and its colour.
            std::swap(gDice[0].value, gDice[1].value);
            std::swap(gDice[0].used, gDice[1].used);
            redrawBoardEverywhere();
            flushBoardWindow();
            return;
        }
    } else if (record.diceMovesAllowed == 4) {
        message = 273;
    } else if (bestMovesDisplay[0].diceUsed > record.diceMovesUsed) {
        // The order matters: unused dice are reported first, and the pips are compared only when a
        // single die was used and the best listed move needs no more.
        message = 271;
    } else if (record.diceMovesUsed == 1 && gPipsMovedThisTurn < gMustUsePips) {
        message = 272;
    }
    showStatusMessage(messageText(message), true);
}

} // namespace

int hitTestBoard(platform::Point16 mouse)
{
    platform::Point16 p{static_cast<std::int16_t>(mouse.x + _gripShift), mouse.y};
    const int dir = direction();
    // Until the dice show, the playing area answers as the roll zone before the points are tried,
    // so a click on a point rolls instead of lifting a man.
    if (!isSet(gGame.diceShowing) && !setupMode()) {
        if (rectHolds(gPlayingAreaRect, p) || rectHolds(gTrayAreaRects[0][dir], p)) return _hitRollZone;
        if (rectHolds(gDieRects[dir][0][0], p) || rectHolds(gDieRects[dir][0][1], p)) return _hitDie;
    }
    // With a man in hand this zone is skipped, so a drop there is matched against the places
    // below.
    if (gMenInHand == 0 && rectHolds(gDoneZoneRect, p)) return _hitDoneZone;
    for (int place = 0; place <= 25; ++place)
        if (rectHolds(gPointRects[place], p)) return place;
    for (int tray = 0; tray <= 1; ++tray)
        if (rectHolds(gTrayRects[tray][dir], p)) return trayPointOf(tray);
    // Owner 2 has a cube place of its own; otherwise the place follows the owner's direction of
    // play.
    const int owner = gCube.owner;
    const int cubePlace = owner == 2 ? 2 : (gPlayers[owner == 1 ? 1 : 0].direction == 1 ? 1 : 0);
    if (rectHolds(gCubeRects[dir][cubePlace], p)) return _hitCube;
    if (rectHolds(gUndoZoneRect, p)) return _hitUndoZone;
    // Tested last because it encloses the points, which have to win over it.
    if (rectHolds(gPlayingAreaRect, p)) return _hitRollZone;
    return _hitNothing;
}

int handleBoardMouseDown(int kind)
{
    gSpokenMoveActive = kFalse;
    gLastMouse = boardMouse();
    // Must come before the busy test: gBoardBusy stays set while a man is in hand, and the press
    // meant to drop him would be thrown away.
    if (gAction.running) {
        // A press while a man is in hand belongs to the action; a context click does nothing then.
        if (kind == 1) {
            if (gAction.method == 1) releaseWhileHolding(gLastMouse);
            else pressWhileHolding(gLastMouse);
        }
        return 0;
    }
    if (isSet(gBoardBusy)) {
        platform::flushInput();
        return 0;
    }
    gBoardBusy = kTrue;
    if (services::activeDialog() != kBoardWindow) return 0;
    // While the move waits for confirmation no man can be lifted: a click on the undo zone takes
    // back, provided something was moved, and any other click goes to the end-of-move check.
    if (boardhooks::ask(boardhooks::hooks().confirmMovePending)) {
        const int code = hitTestBoard(boardMouse());
        const int turn = std::clamp<int>(gGame.turnIndex, 0, record::_lastTurnIndex);
        if (code == _hitUndoZone && gTurns[turn].movesMade > 0) {
            if (boardhooks::ask(boardhooks::hooks().tutorBadGradeShown)) boardhooks::call(boardhooks::hooks().undoAllMoves);
            else boardhooks::takeBackMove(0, {});
        } else {
            boardhooks::checkEndOfMove(0);
            platform::gContextClickHeld = 0;
        }
        return 0;
    }
    if (!(kind == 0 && platform::gContextClickHeld == 0)) {
        const int code = hitTestBoard(gLastMouse);
        if (!isSet(gGame.diceShowing) && !setupMode()) {
            if (code == _hitRollZone || code == _hitDie) boardhooks::call(boardhooks::hooks().handleRollButton);
            else if (code == _hitCube) boardhooks::call(boardhooks::hooks().handlePassCubeButton);
            return 0;
        }
        // Cleared for this press, so finishPieceAction checks the end of the move only if this
        // press moved a man.
        gMenInHand = 0;
        gPieceMoved = kFalse;
        // Numbers below 28 are places on the board and in the trays, the rest are zones. 99,
        // nothing hit, matches no branch.
        if (code >= 28) {
            if (code == _hitCube) boardhooks::call(boardhooks::hooks().handlePassCubeButton);
            else if (code == _hitUndoZone) boardhooks::takeBackMove(0, {});
            else if (code == _hitDoneZone && !setupMode()) doneZoneClick();
        } else {
            boardhooks::call(boardhooks::hooks().clearStatusLine);
            const int method = moverMethod();
            // In setup mode both click-to-move routes are skipped and the press lifts a man by
            // hand.
            if ((method == 5 || method == 6) && !setupMode()) clickToMove(code);
            else if ((method == 4 || code == places::_tray0) && !setupMode()) clickOnTarget(code);
            else pickUp(code);
            // The men in hand wait for the next press, move or release.
            if (gAction.running) return 0;
            finishPieceAction();
            return 0;
        }
    }
    updateBoardCursor();
    doPipCount();
    return 0;
}

void handleBoardMouseMoved(platform::Point16 mouse)
{
    if (!gAction.running) return;
    gLastMouse = mouse;
    gAction.drag.frame(mouse);
}

void handleBoardMouseUp(platform::Point16 mouse)
{
    if (!gAction.running) return;
    gLastMouse = mouse;
    // With the click methods the release only ends the press that picked up or dropped.
    if (gAction.method == 1) releaseWhileHolding(mouse);
}

bool isPieceActionRunning() { return gAction.running; }

void returnMenInHand()
{
    if (!gAction.running) return;
    // Each man goes to the place in his own entry, since several may have come from different
    // points. The end of the move is not checked and input is not flushed, unlike
    // finishPieceAction.
    for (int k = 1; k <= record::_lastTurnStep; ++k) {
        const int man = gTurnSteps[k].piece;
        if (man < 1 || man > 30) continue;
        completePieceMove(gTurnSteps[k].from, gTurnSteps[k].from, gAction.drag.manRect, man, animation::_speedFixed);
        emptyEntry(k);
    }
    gMenInHand = 0;
    endPieceAction();
    updateBoardCursor();
}

int dropOnPointIfNear(int current, int candidate, platform::Point16 mouse, int tolerance)
{
    // The range check comes first because neighbours such as -1 or 26 may be asked for and would
    // index outside the points. The listed move is asked for last, as that can raise a violation,
    // which success then clears.
    if (candidate < 0 || candidate > 25) return current;
    if (!rectHolds(grown(gPointRects[candidate], tolerance, tolerance), mouse)) return current;
    if (findListedMoveForPoint(candidate) < 1) return current;
    gRuleViolated = kFalse;
    return candidate;
}

int dropOnAdjacentPoint(int point, platform::Point16 mouse, int tolerance)
{
    // The higher neighbour wins when both are within tolerance.
    int r = dropOnPointIfNear(point, point + 1, mouse, tolerance);
    if (r != point) return r;
    return dropOnPointIfNear(point, point - 1, mouse, tolerance);
}

int dropOnOppositePoint(int point, platform::Point16 mouse, int stretch)
{
    // Facing points add up to 25, so 8 faces 17. The rectangle is stretched upwards for points 1
    // to 12 and downwards for the others, towards the middle of the board.
    const int opposite = 25 - point;
    if (opposite < 1 || opposite > 24) return point;
    BoardRect r = gPointRects[opposite];
    if (opposite < 13) r.top = static_cast<std::int16_t>(r.top - stretch);
    else r.bottom = static_cast<std::int16_t>(r.bottom + stretch);
    if (!rectHolds(r, mouse) || findListedMoveForPoint(opposite) < 1) return point;
    gRuleViolated = kFalse;
    return opposite;
}

int refineDropPoint(int target, platform::Point16 mouse, int piece)
{
    const int tol = static_cast<int>(gPointWidth / 3);
    int t = target;
    // With method 3 a press on a man who can be lifted is left where it is, so that it can pick
    // him up instead of being moved to a neighbour.
    if (moverMethod() == 3 && t >= 0 && t <= 27 && canPickUpPiece(t, piece)) {
        gRuleViolated = kFalse;
        return t;
    }
    // A zone or nothing was hit, so the first point whose enlarged rectangle holds the mouse is
    // taken. Whether a man may go there is not tested here; dropAt asks again.
    if (t > 50) {
        for (int point = 1; point <= 24; ++point) {
            if (rectHolds(grown(gPointRects[point], tol, gPieceHeight / 3), mouse)) {
                gRuleViolated = kFalse;
                return point;
            }
        }
        return t;
    }
    // Bar place 0 lies between 18 and 19, and 25 between 6 and 7. Both are handled before the
    // remainder tests, which they would pass too (0 % 6 is 0, 25 % 6 is 1).
    if (t == 0) {
        t = dropOnPointIfNear(t, 18, mouse, tol);
        if (t == 0) t = dropOnPointIfNear(t, 19, mouse, tol);
    } else if (t == 25) {
        t = dropOnPointIfNear(t, 6, mouse, tol);
        if (t == 25) t = dropOnPointIfNear(t, 7, mouse, tol);
    } else if (t < 26 && t % 6 == 1) {
        // Points 1, 7, 13 and 19 start a quarter, so the neighbour inside it is the one above: 7
        // tries 8, not 6 across the bar. The next branch mirrors this for 6, 12, 18 and 24.
        t = dropOnPointIfNear(t, t + 1, mouse, tol);
    } else if (t < 26 && t % 6 == 0) {
        t = dropOnPointIfNear(t, t - 1, mouse, tol);
    } else if ((t >= 2 && t <= 12) || (t >= 14 && t <= 23)) {
        t = dropOnAdjacentPoint(t, mouse, tol);
    }
    // The facing point is a last resort, for a drop that no neighbour took.
    if (t == target && t >= 1 && t <= 24) t = dropOnOppositePoint(t, mouse, 20);
    return t;
}

platform::Point16 boardMouseNow() { return gAction.running ? gLastMouse : boardMouse(); }

void resetBoardMouseRecords()
{
    // Forgets the action without sending men home. returnMenInHand does nothing once `running` is
    // false, so it has to be called before this if they should return.
    gAction.running = false;
    gAction.method = 0;
    gAction.drag = {};
    gAction.holdSteps.reset();
    gLastMouse = {};
}
