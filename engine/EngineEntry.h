// The single entry to the computer player: copies the position and the request, and dispatches the
// action; every answer lands where its caller reads it (the best-move tables or the game state).
#pragma once

#include <cstdint>

#include "engine/EngineRecords.h"
#include "model/SignedBoard.h"

// action: one of engine::_engineMove .. _engineBlotRisk. player 0/1: for action 1 the side whose play
// is chosen (its match score is the mover's in the race terms; the board is read as given), for actions
// 5 to 8 the side the position is analysed for. adviceMode 255 when answering for the human; skill 1..5;
// personality 1..3. decidingSide (actions 2 and 3): the side whose cube decision it is, whose match score
// counts as its own; the cube advice for the human passes 0. Always returns 0.
int makeComputerDecision(std::int16_t action, const SignedBoard& board, const EngineStateRec& state,
                         std::int16_t player, std::uint8_t adviceMode, std::int16_t skill,
                         std::int16_t personality, std::int16_t decidingSide = 1);
