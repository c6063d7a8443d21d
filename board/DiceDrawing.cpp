#include "board/DiceDrawing.h"

#include "board/BoardGeometry.h"
#include "board/BoardImageSet.h"
#include "model/Dice.h"
#include "model/DiceOnBoard.h"
#include "model/GameState.h"
#include "model/Places.h"
#include "model/Players.h"
#include "model/RunFlags.h"
#include "model/Services.h"
#include "model/Settings.h"

namespace {

std::function<platform::Offscreen*()> gPortSource;

using CopyFunction = void (*)(const platform::Offscreen*, platform::Offscreen*, platform::Rect16, platform::Rect16);

int directionOf(int side) { return gPlayers[side == 1 ? 1 : 0].direction == 1 ? 1 : 0; }
int boardDirection() { return gMoving.playDirection == 1 ? 1 : 0; }
bool isFace(int value) { return value >= 1 && value <= 6; }
bool isDieIndex(int die) { return die >= 0 && die <= 3; }

// The bare board over `at` in the port.
void copyBareBoard(platform::Offscreen* port, const BoardRect& at)
{
    if (!port || !gBoardGWorld) return;
    platform::setOffscreenClip(port, toRect16(at));
    platform::copyOffscreen(gBoardGWorld.get(), port, toRect16(at), toRect16(at));
    platform::clearOffscreenClip(port);
}

// The face over the bare board in the one-die buffer, then the buffer to the port at `at`, clipped to
// the board picture. A one-image board keys its faces by colour instead of the mask.
void composeDie(const OffscreenPtr& face, const BoardRect& at, platform::Offscreen* port, CopyFunction keyedCopy)
{
    if (!port || !face || !gBoardGWorld || !gDieBuffer || !gDieMask) return;
    const platform::Rect16 faceRect = toRect16(gDieRect);
    const platform::Rect16 target = toRect16(at);
    platform::setOffscreenClip(port, toRect16(gBoardImageRect));
    platform::copyOffscreen(gBoardGWorld.get(), gDieBuffer.get(), target, faceRect);
    if (gBoardKind == places::_boardKindOneImage)
        keyedCopy(face.get(), gDieBuffer.get(), faceRect, faceRect);
    else
        platform::copyMaskedOffscreen(face.get(), gDieMask.get(), gDieBuffer.get(), faceRect, faceRect, faceRect);
    platform::copyOffscreen(gDieBuffer.get(), port, faceRect, target);
    platform::clearOffscreenClip(port);
}

// A die of the roll that can be drawn: its index, face and colour in range.
bool drawable(int die)
{
    return isDieIndex(die) && isFace(gDice[die].value) && (gDice[die].side == 0 || gDice[die].side == 1);
}

} // namespace

void setDiceWindowPortSource(std::function<platform::Offscreen*()> source) { gPortSource = std::move(source); }

platform::Offscreen* diceWindowPort() { return gPortSource ? gPortSource() : nullptr; }

void placeDice()
{
    const int d = directionOf(gGame.sideToMove);
    if (isSet(gDoublesRolled)) {
        for (int i = 0; i <= 3; ++i) gDice[i].rect = gDicePlaces[d][i];
    } else if (isSet(gGame.openingRollPending)) {
        gDice[0].rect = gDicePlaces[0][1];
        gDice[1].rect = gDicePlaces[1][2];
    } else {
        gDice[0].rect = gDicePlaces[d][1];
        gDice[1].rect = gDicePlaces[d][2];
    }
}

void drawDie(int die, platform::Offscreen* port)
{
    if (hiddenRolloutRuns() || isSet(gBoardSetupMode) || isSet(gGame.diceDrawingSuppressed)) return;
    if (!drawable(die)) return;
    const DieRec& d = gDice[die];
    composeDie(gDiceImages[d.side][d.value], d.rect, port, platform::copyOffscreenTransparent);
}

void drawUsedDie(int die, platform::Offscreen* port)
{
    if (hiddenRolloutRuns() || isSet(gBoardSetupMode)) return;
    if (!isSet(gBoardHasUsedDice)) {
        drawDie(die, port);
        return;
    }
    if (!drawable(die)) return;
    const DieRec& d = gDice[die];
    composeDie(gUsedDiceImages[d.side][d.value], d.rect, port, platform::copyOffscreenTransparentDark);
}

void drawSideDie(int side, int place, platform::Offscreen* port)
{
    if (isSet(gBoardSetupMode)) return;
    if ((side != 0 && side != 1) || (place != 0 && place != 1)) return;
    const BoardRect& at = gDieRects[boardDirection()][directionOf(side)][place];
    const int value = gDiceSlots[side][place].value;
    // A tray place without a roll yet shows the bare board.
    if (!isFace(value)) {
        copyBareBoard(port, at);
        return;
    }
    composeDie(gDiceImages[side][value], at, port, platform::copyOffscreenTransparent);
}

void drawDicePlaces(platform::Offscreen* port)
{
    if (hiddenRolloutRuns() || gBoardHasDicePlaces != kTrue) return;
    for (int side = 0; side <= 1; ++side)
        for (int place = 0; place <= 1; ++place) {
            // A hidden place is cleared where its die would be drawn, whichever way the side plays.
            if (isSet(gDiceSlots[side][place].used))
                copyBareBoard(port, gDieRects[boardDirection()][directionOf(side)][place]);
            else
                drawSideDie(side, place, port);
        }
}

void eraseDicePlaces(platform::Offscreen* port)
{
    for (int row = 0; row <= 1; ++row)
        for (int place = 0; place <= 1; ++place) copyBareBoard(port, gDieRects[boardDirection()][row][place]);
}

void redrawDice(platform::Offscreen* port)
{
    if (hiddenRolloutRuns() || isSet(gBoardSetupMode)) return;
    if (isSet(gGame.diceShowing) && !isSet(gGame.diceDrawingSuppressed)) {
        for (int die = 0; die <= 3; ++die) {
            if (gDice[die].value <= 0) continue;
            if (isSet(gDice[die].used))
                drawUsedDie(die, port);
            else
                drawDie(die, port);
        }
    }
    drawDicePlaces(port);
}

void eraseDice()
{
    // The window and the buffer it is redrawn from lose the dice alike, and the side trays show again
    // what the records now say they hold.
    platform::Offscreen* ports[] = {diceWindowPort(), gBoardBuffer.get()};
    if (!hiddenRolloutRuns())
        for (platform::Offscreen* port : ports)
            for (const DieRec& die : gDice)
                if (die.value > 0) copyBareBoard(port, die.rect);
    showDiceSlots(false);
    if (!hiddenRolloutRuns())
        for (platform::Offscreen* port : ports) drawDicePlaces(port);
    services::flushWindowBuffer();
}

void drawRandomDiceFrame()
{
    if (hiddenRolloutRuns()) return;
    gDice[0].value = static_cast<std::int16_t>(randomDie(6));
    gDice[1].value = static_cast<std::int16_t>(randomDie(6));
    platform::Offscreen* port = diceWindowPort();
    drawDie(0, port);
    drawDie(1, port);
    services::flushWindowBuffer();
}

void shakeDice()
{
    if (hiddenRolloutRuns()) return;
    if (isSet(gSoundSpeech.sound) && isSet(gSoundSpeech.diceSound)) {
        services::stopListening();
        // The long dice sound goes with manual dice; a length setting other than the two sounds is the default.
        int sound = gSoundSpeech.diceSoundLength == diceboard::_diceSound2 ? diceboard::_diceSound2 : diceboard::_diceSound;
        if (isSet(gOptions.manualDice)) sound = diceboard::_diceSound2;
        services::playSoundAfterPrevious(sound);
        services::playSoundAndWait(sound);
        services::startListening();
        return;
    }
    const Flag doubles = gDoublesRolled;
    gDoublesRolled = kFalse;
    placeDice();
    const std::int16_t value0 = gDice[0].value;
    const std::int16_t value1 = gDice[1].value;
    for (int frame = 0; frame < 2; ++frame) {
        drawRandomDiceFrame();
        pauseSeconds(0.12);
    }
    gDoublesRolled = doubles;
    placeDice();
    gDice[0].value = value0;
    gDice[1].value = value1;
}

void installDiceDrawingServices()
{
    services::Hooks& hooks = services::hooks();
    hooks.placeDice = [] { placeDice(); };
    hooks.shakeDice = [] { shakeDice(); };
    // The dice go into the buffer the window is redrawn from as well: a man slid over them keeps them.
    hooks.redrawDice = [] {
        redrawDice(diceWindowPort());
        redrawDice(gBoardBuffer.get());
    };
    hooks.eraseDice = [] { eraseDice(); };
    hooks.drawUsedDie = [](int die) {
        drawUsedDie(die, diceWindowPort());
        drawUsedDie(die, gBoardBuffer.get());
    };
}

void resetDiceDrawingRecords() { gPortSource = nullptr; }
