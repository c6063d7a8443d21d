// The one way every engine request of the game flow is made.
#pragma once

#include <cstdint>
#include <string>

// Builds the engine's board for (player, mirror), fills gEngineState from the cube, the first two dice and
// the opening-roll flag, and calls the engine.
void askEngine(std::int16_t action, int boardPlayer, int mirror, std::int16_t player, std::uint8_t adviceMode,
               std::int16_t skill, std::int16_t personality, std::int16_t decidingSide = 1);
// Message n as text.
std::string msg(int n);
// The name followed by ", " unless it is still the side's default name.
std::string namePrefix(int side);
// The text with a first letter a to z made upper case: a message written to follow a name, standing alone.
std::string capitalised(std::string text);
// Message n said to the side: after its name and ", ", or opening the sentence while the name is the default.
std::string addressedTo(int side, int n);
// Erases the dice from the board window and hides the dice places: no dice show afterwards.
void eraseDiceFromBoard();
