/*
 * Gives both players their starting move method, board direction and kind, leaves their other
 * fields alone, and can reset both records to defaults.
 */
#include "model/Players.h"

#include "model/Settings.h"

platform::BoundedArray<PlayerRec, 0, 1> gPlayers;

void setupPlayerInfo()
{
    for (int side = 0; side <= 1; ++side) {
        gPlayers[side].moveMethod = gMoving.moveMethod;
        gPlayers[side].boardDirection = gMoving.playDirection;
    }
    gPlayers[0].kind = players::_human;
    gPlayers[1].kind = players::_computer;
}

void resetPlayersRecords() { gPlayers = decltype(gPlayers){}; }
