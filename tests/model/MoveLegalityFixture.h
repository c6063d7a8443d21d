// A small board for the legality tests: positions from stacks, a roll, men lifted or held, a move put
// down as the board window completes it, and a mouse over synthetic point rectangles.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "model/ClickToMove.h"
#include "model/EndOfGame.h"
#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/MoveLegality.h"
#include "model/Places.h"
#include "model/Players.h"
#include "model/RunFlags.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "tests/support/Reset.h"

namespace legaltest {

struct Stack {
    int place;
    int side;
    int count;
};

constexpr int kColumn = 20;  // width of a point column and height of a slot in the synthetic layout

// Points 0..12 stack upward from y = 200, points 13..25 downward from y = 0; column p spans x = 20p..20p+20.
inline void installGeometry()
{
    for (int place = 0; place <= 25; ++place) {
        for (int slot = 1; slot <= 5; ++slot) {
            BoardRect r;
            r.left = static_cast<std::int16_t>(place * kColumn);
            r.right = static_cast<std::int16_t>(r.left + kColumn);
            r.top = static_cast<std::int16_t>(place <= 12 ? 200 - slot * kColumn : (slot - 1) * kColumn);
            r.bottom = static_cast<std::int16_t>(r.top + kColumn);
            gPieceSlotRects[place][slot] = r;
        }
    }
    services::hooks().pointHitRect = [](int place) {
        return BoardRect{0, static_cast<std::int16_t>(place * kColumn), 200,
                         static_cast<std::int16_t>(place * kColumn + kColumn)};
    };
}

inline platform::Point16 gMouse{-1000, -1000};

inline void mouseNowhere() { gMouse = {-1000, -1000}; }
// The mouse in the middle of slot `slot` (1..5) of the place.
inline void mouseOnSlot(int place, int slot)
{
    const BoardRect r = gPieceSlotRects[place][slot];
    gMouse = {static_cast<std::int16_t>((r.left + r.right) / 2), static_cast<std::int16_t>((r.top + r.bottom) / 2)};
}

struct Board : ::testing::Test {
    void SetUp() override
    {
        bgtest::resetAllRecords();
        gPlayers[0].direction = 0;
        gPlayers[1].direction = 1;
        gPlayers[0].moveMethod = 1;
        gPlayers[1].moveMethod = 1;
        gMoving.moveMethod = 1;
        gGame.sideToMove = 0;
        openNewGameRecord();
        for (int k = 1; k <= record::_lastTurnStep; ++k) gTurnSteps[k].piece = kNone;
        gMenInHand = 0;
        installGeometry();
        mouseNowhere();
        services::hooks().mouseLocation = [] { return gMouse; };
    }

    static void method(int m) { gPlayers[gGame.sideToMove].moveMethod = static_cast<std::int16_t>(m); }

    // Side 0 plays from 25 toward 1 into tray 26; side 1's men stand where given (its bar is 0).
    static void position(const std::vector<Stack>& stacks)
    {
        clearBoard();
        for (const Stack& s : stacks) addPiecesToPoint(s.side, s.place, s.count);
    }

    // The roll: a double fills all four dice; the turn allows 2 or 4 dice moves.
    static void roll(int first, int second)
    {
        const bool doubles = first == second;
        for (int k = 0; k <= 3; ++k) {
            gDice[k].value = static_cast<std::int16_t>(k < 2 || doubles ? (k == 1 ? second : first) : 0);
            gDice[k].used = kFalse;
        }
        gDoublesRolled = toFlag(doubles);
        TurnRec& turn = gTurns[gGame.turnIndex];
        turn.diceMovesAllowed = doubles ? 4 : 2;
        turn.diceMovesUsed = 0;
    }

    static void useDie(int k) { gDice[k].used = kTrue; }

    // Methods 1 to 3: the top man leaves its place and goes into the first free entry.
    static int lift(int place)
    {
        BoardRect r;
        const int piece = takeTopPiece(place, r);
        for (int k = 1; k <= record::_lastTurnStep; ++k) {
            if (gTurnSteps[k].piece == kNone) {
                gTurnSteps[k].piece = static_cast<std::int16_t>(piece);
                gTurnSteps[k].from = static_cast<std::int16_t>(place);
                break;
            }
        }
        ++gMenInHand;
        return piece;
    }

    // Click-to-move: the top man is the only man in hand and still stands on its place.
    static int hold(int place)
    {
        BoardRect r;
        const int piece = topPieceOfPoint(place, r);
        gTurnSteps[1].piece = static_cast<std::int16_t>(piece);
        gTurnSteps[1].from = static_cast<std::int16_t>(place);
        gMenInHand = 1;
        return piece;
    }

    // The dice a move used, as the dice code marks them: one die by its index unless the roll is a
    // double, otherwise that many unused dice from the last one down; each adds its value to the pips.
    static void markDice(MoveRec& move)
    {
        int left = gDiceUsedByMove;
        TurnRec& turn = gTurns[gGame.turnIndex];
        turn.diceMovesUsed = static_cast<std::int16_t>(turn.diceMovesUsed + left);
        const bool doubles = gDice[2].value != 0;
        if (left == 1 && !doubles) {
            gDice[gSingleDieUsed].used = kTrue;
            move.diceUsed[gSingleDieUsed] = kTrue;
            gPipsMovedThisTurn = static_cast<std::int16_t>(gPipsMovedThisTurn + gDice[gSingleDieUsed].value);
            return;
        }
        for (int k = doubles ? 3 : 1; k >= 0 && left > 0; --k) {
            if (isSet(gDice[k].used)) continue;
            gDice[k].used = kTrue;
            move.diceUsed[k] = kTrue;
            gPipsMovedThisTurn = static_cast<std::int16_t>(gPipsMovedThisTurn + gDice[k].value);
            --left;
        }
    }

    // Completes an accepted drop as the board window does: the man (lifted or still standing) goes to
    // the target, a lone opposing man there goes to its bar, the move is recorded and its dice marked.
    static void putDown(int from, int to, int piece)
    {
        BoardRect r;
        for (int k = 1; k <= record::_lastTurnStep; ++k) {
            if (gTurnSteps[k].piece == piece) {
                gTurnSteps[k].piece = kNone;
                --gMenInHand;
            }
        }
        const PointRec& source = gPoints[from];
        if (gPieces[piece].place == from && source.count > 0 && source.slots[source.count] == piece)
            takeTopPiece(from, r);
        MoveRec& move = gMoves[gGame.moveIndex];
        const int opponent = 1 - gGame.sideToMove;
        if (to >= 1 && to <= 24 && gPoints[to].count == 1 && gPoints[to].owner == opponent) {
            const int hit = takeTopPiece(to, r);
            putPieceOnPoint(barPointOf(opponent), r, hit);
            move.hit = kTrue;
        }
        putPieceOnPoint(to, r, piece);
        move.from = static_cast<std::int16_t>(from);
        move.to = static_cast<std::int16_t>(to);
        move.piece = static_cast<std::int16_t>(piece);
        move.side = gGame.sideToMove;
        move.turn = gGame.turnIndex;
        markDice(move);
        gTurns[gGame.turnIndex].movesMade = static_cast<std::int16_t>(gTurns[gGame.turnIndex].movesMade + 1);
        nextMoveRecord();
    }

    // A click on a target as click-to-move handles it: the source found, its top man alone in hand and
    // still standing, the move made when the drop search accepts it. The source moved from, or 99.
    static int clickTarget(int target)
    {
        const int side = gGame.sideToMove;
        const std::int16_t method = gPlayers[side].moveMethod;
        gPlayers[side].moveMethod = 4;
        int moved = kNone;
        if (checkDrop(target, side)) {
            int source = findSourceForTarget(target, side);
            if (gPoints[barPointOf(side)].count > 0 && source != barPointOf(side)) source = kNone;
            if (source == kNone && target == places::_tray0) source = findBearOffSource();
            if (source != kNone) {
                const int piece = hold(source);
                if (findListedMoveForPoint(target) == 1) {
                    putDown(source, target, piece);
                    moved = source;
                } else {
                    gTurnSteps[1].piece = kNone;
                    gMenInHand = 0;
                }
            }
        }
        gPlayers[side].moveMethod = method;
        return moved;
    }

    // The rule error left by the last test, cleared for the next (what the board's mouse handling does).
    static int takeRuleError()
    {
        const int error = isSet(gRuleViolated) ? gRuleError : 0;
        gRuleViolated = kFalse;
        gRuleError = 0;
        return error;
    }
};

} // namespace legaltest
