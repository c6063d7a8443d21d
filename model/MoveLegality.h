// The legality of the human's pick-ups and drops. The tests are written for one orientation: the side to
// move plays from its bar, place 25, toward point 1 and bears off into tray 26 (tray 26 counts as 0 in
// distances). They change nothing but the pending rule error, the doubles flag and the two dice-use results.
#pragma once

#include <cstdint>

#include "model/Flags.h"

namespace legality {
// Messages of the rule errors left pending for the board to show.
inline constexpr std::int16_t _errOpponentTray = 77;
inline constexpr std::int16_t _errPointClosed = 78;
inline constexpr std::int16_t _errNoSourceWhileOnBar = 79;  // shown by click-to-move itself
inline constexpr std::int16_t _errBarFirst = 103;
inline constexpr std::int16_t _errNotYourMen = 157;
inline constexpr std::int16_t _errBackward = 220;
inline constexpr std::int16_t _errFiveMen = 340;
} // namespace legality

// 255 when a test refused a move and its message is still to be shown.
extern Flag gRuleViolated;
// The number of the message that explains the last refusal.
extern std::int16_t gRuleError;
// Dice (1..4) the move last accepted by checkDistance uses.
extern std::int16_t gDiceUsedByMove;
// Index 0..3 of the die a one-die move uses; a double marks its dice from the highest index down instead.
extern std::int16_t gSingleDieUsed;

// May a man be picked up from the place; sets 103 and 157.
bool checkPickUp(int place, int side);
// May a further man be picked up while `piece` is in hand (move method 3).
bool canPickUpPiece(int place, int piece);
// May the side's man be dropped on the target by a click on the target; sets 77, 78, 340.
bool checkDrop(int target, int side);
// Is the drop of `piece` from `from` on `to` accepted; sets 78, 220, 340 and what checkDistance sets.
bool isLegalMove(int from, int to, int piece);
// Do the unplayed dice take the man there; sets 78, 220, the dice-use results and the doubles flag.
bool checkDistance(int from, int to, int piece);
// Is the mouse over the stack of men on the place (and not in the slot the next man would take).
bool isMouseOnPoint(int place);
// Do all unplayed dice together take the man from its place to the target.
bool diceSumMatches(int piece, int target);
// Does the five-men-per-point rule close the target.
bool isFivePointLimitHit(int target, int piece, int unused = 0);
// Is a place passed over by a move of n combined dice closed.
bool isIntermediateBlocked(int place, int piece, int n);
// Is the place closed to the side: two or more men of the other side, or the other side's tray.
bool isPointBlocked(int side, int place);
// Does the place hold at least one man of the other side.
bool hasOpponentPieces(int side, int place);
// Places a drop never goes to (the man goes back): place 0, tray 27 and the set-up bins.
bool isNonTargetPoint(int place);
// Men in hand taken from the bar of the side to move.
int countMovesFromBar();

// The record of the move a backward drag may take back: the last move record of the current turn,
// made by the side to move; -1 when there is none.
int lastTakeBackMoveIndex();

void resetMoveLegalityRecords();
