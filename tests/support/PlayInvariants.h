// What holds after every turn of a game played through the program, whatever the mode and the direction
// of play: checks for the whole-program tests to run after each step.
#pragma once

#include <cstdlib>
#include <string>

#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/Places.h"

namespace bgtest {

// A place's distance from the end where a side of direction 0 bears off; the trays are the two ends.
inline int placeOrder(int place) { return place == places::_tray0 ? 0 : place == places::_tray1 ? 25 : place; }

// Empty when every man moved in the turn went as far as the dice its move record says it used (a man
// borne off no farther); else the moves that did not, for a failure message.
inline std::string pipsFault(int turn)
{
    const TurnRec& record = gTurns[turn];
    std::string fault;
    for (int m = 1; m < gGame.moveIndex; ++m) {
        const MoveRec& move = gMoves[m];
        if (move.turn != turn || isSet(move.takenBack)) continue;
        int dice = 0;
        for (int k = 0; k <= 3; ++k)
            if (isSet(move.diceUsed[k])) dice += record.dice[k];
        const int distance = std::abs(placeOrder(move.to) - placeOrder(move.from));
        const bool off = move.to == places::_tray0 || move.to == places::_tray1;
        if (dice == 0 || (off ? distance > dice : distance != dice))
            fault += " " + std::to_string(move.from) + "/" + std::to_string(move.to) + " moved " +
                     std::to_string(distance) + " for dice of " + std::to_string(dice) + ";";
    }
    if (!fault.empty())
        fault = "turn " + std::to_string(turn) + " of side " + std::to_string(record.side) + " (" +
                std::to_string(record.dice[0]) + "-" + std::to_string(record.dice[1]) + "):" + fault;
    return fault;
}

} // namespace bgtest
