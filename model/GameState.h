// The running game, the doubling cube and the dice of the current roll.
#pragma once

#include <cstdint>

#include "model/BoardRect.h"
#include "model/Flags.h"
#include "platform/core/BoundedArray.h"

namespace game {
inline constexpr std::int16_t _cubeCentred = 2;
inline constexpr std::int16_t _cubeMaximum = 64;
// How the game began.
inline constexpr std::int16_t _beganNewGame = 1;
inline constexpr std::int16_t _beganRestarted = 2;
inline constexpr std::int16_t _beganSetUp = 3;
// Result kinds.
inline constexpr std::int16_t _resultSingle = 1;
inline constexpr std::int16_t _resultGammon = 2;
inline constexpr std::int16_t _resultBackgammon = 3;
} // namespace game

struct GameStateRec {
    std::int16_t pointsWon = 0;              // result kind x cube value counted
    Flag doubleDropped = kFalse;
    Flag conceded = kFalse;
    Flag abandoned = kFalse;
    std::int16_t concessionKind = 0;         // 1 single, 2 gammon, 3 backgammon
    std::int16_t winner = 0;
    std::int16_t resultKind = 0;             // 1 single, 2 gammon, 3 backgammon
    std::int16_t cubeValueCounted = 0;       // the cube value the points are multiplied by
    Flag gameOver = kFalse;
    std::int16_t sideToMove = 0;
    std::int16_t moveIndex = 0;              // entry of gMoves the next man moved fills
    std::int16_t turnIndex = 0;              // entry of gTurns of the current turn
    std::int16_t engineDoubles = 0;          // -1 when the engine would double
    Flag engineOffersConcession = kFalse;
    Flag diceShowing = kFalse;
    Flag openingRollPending = kFalse;
    std::int16_t savedPreviousWinner = 0;    // kept while two humans play
    std::uint8_t savedWhoRollsFirst = 0;     // kept while two humans play
    Flag engineTakes = kFalse;
    Flag bookDrawMade = kFalse;
    std::int16_t bookDraw = 0;               // opening-book variant 1..4
    Flag diceDrawingSuppressed = kFalse;     // a whole turn is being taken back
    std::int16_t turnsTakenBack = 0;
    std::int16_t boardSetups = 0;
    Flag swapOpeningDiceOnce = kFalse;
    Flag concessionOffersAllowed = kFalse;
    std::int16_t offerCounter = 0;
    Flag twoHumans = kFalse;
    Flag offeredOnce = kFalse;
    Flag notCounted = kFalse;                // statistics are not counted for this game
    std::int16_t gameType = 0;               // the take decision's classification
    Flag flipBoardForTwoHumans = kTrue;
    std::int16_t howGameBegan = 0;           // 1 new, 2 restarted, 3 set up
    Flag replaySameDice = kFalse;
    // Each side's tray as the opening roll left it (its opening die and the one beside it), shown again when
    // its first turn is taken back; 0 where no opening roll of this game was seen. A game begun without one
    // (set up, loaded, or by the rule of who rolls first) keeps only the tray of the side not on roll.
    platform::BoundedArray<platform::BoundedArray<std::int16_t, 0, 1>, 0, 1> traysAfterOpening;
};

struct CubeRec {
    std::int16_t value = 1;
    std::int16_t owner = game::_cubeCentred;          // side that may double next; 2 centred
    std::int16_t previousOwner = game::_cubeCentred;  // owner before the double being offered
    std::int16_t maximum = 0;                          // 64 once the defaults are set
};

struct DieRec {
    std::int16_t value = 0;      // 1..6; 0 no die
    Flag used = kFalse;          // a roll die: used up; a tray die: hidden
    std::int16_t side = 0;       // whose colour it is drawn in
    BoardRect rect;              // screen place of a die of the roll
};

extern GameStateRec gGame;
extern CubeRec gCube;
// The dice of the current roll: a double fills all four, otherwise 2 and 3 are 0.
extern platform::BoundedArray<DieRec, 0, 3> gDice;
// The tray dice, [side][place].
extern platform::BoundedArray<platform::BoundedArray<DieRec, 0, 1>, 0, 1> gDiceSlots;
// Set when the current roll is a double.
extern Flag gDoublesRolled;

void resetGameStateRecords();
