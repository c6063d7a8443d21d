/*
 * Gathers the board, cube, dice and opening-roll state into the engine's shared input and makes
 * the request, and builds the messages that address a player by name. Replies are not returned
 * here: callers read them from shared state such as gGame.
 */
#include "flow/FlowEngine.h"

#include "engine/EngineEntry.h"
#include "model/DiceOnBoard.h"
#include "model/GameState.h"
#include "model/Services.h"
#include "model/MessageTable.h"
#include "model/Players.h"
#include "model/ProgramConstants.h"
#include "model/SignedBoard.h"

void askEngine(std::int16_t action, int boardPlayer, int mirror, std::int16_t player, std::uint8_t adviceMode,
               std::int16_t skill, std::int16_t personality, std::int16_t decidingSide)
{
    // Fills gEngineInputBoard, which is passed on below, so it must come before the engine call.
    convertBoardRowsForEngine(boardPlayer, mirror);
    gEngineState.cubeValue = gCube.value;
    gEngineState.cubeOwner = gCube.owner;
    gEngineState.die1 = gDice[0].value;
    gEngineState.die2 = gDice[1].value;
    gEngineState.firstMove = gGame.openingRollPending == kTrue ? -1 : 0;
    gEngineState.personality = personality;
    makeComputerDecision(action, gEngineInputBoard, gEngineState, player, adviceMode, skill, personality,
                         decidingSide);
}

std::string msg(int n) { return std::string(messageText(n)); }

std::string namePrefix(int side)
{
    std::string name(gPlayers[side].name.view());
    if (name == gDefaultPlayerNames[side].view()) return {};
    return name + ", ";
}

std::string capitalised(std::string text)
{
    // Only a to z are changed; empty text and other first characters pass through untouched.
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

std::string addressedTo(int side, int n)
{
    const std::string prefix = namePrefix(side);
    // For a message "you win", a player with a default name gets "You win", any other gets the
    // name, a comma and "you win".
    return prefix.empty() ? capitalised(msg(n)) : prefix + msg(n);
}

void eraseDiceFromBoard()
{
    services::eraseDice();
    showDiceSlots(false);
}
