// The move choice: the measure, contact and scoring passes of the search over the legal plays of a roll.
#pragma once

#include <cstdint>

// Fills bestMoves and bestMovesDisplay with the best legal plays of the roll on gEngineBoard. Dice
// outside 1..6 leave both tables empty.
void chooseComputerMove(std::int16_t skill, std::uint8_t adviceMode, std::int16_t die1, std::int16_t die2,
                        std::int16_t cubeValue, std::int16_t personality);
// One pass of the search loop, chosen by gMeasurePass / gContactPass.
void searchMoves(std::int16_t player, std::int16_t skill, std::int16_t personality, std::int16_t die1,
                 std::int16_t die2, std::int16_t cubeValue);
// Finds the most pips any legal play uses.
void measureMaxPips(std::int16_t player, std::int16_t skill, std::int16_t personality, std::int16_t die1,
                    std::int16_t die2, std::int16_t cubeValue);
// Finds whether some legal play leaves no contact.
void testBreakContact(std::int16_t player, std::int16_t skill, std::int16_t personality, std::int16_t die1,
                      std::int16_t die2, std::int16_t cubeValue);
// Sets gTrailingInRace and gRaceWanted.
void assessRace();
// gTrailingInRace from the facts of the last analysis and the pips of the request's roll (gDiceTotal).
void assessTrailingInRace();
// 255 when the mover is too slow to win a race, else 0.
std::uint8_t findBackMen();

// Sees every play admitted to the scoring pass, on gAnalysisBoard with its checker moves, just before it
// is scored; answering false counts the play without scoring it (the generator's own checks use this).
using CandidateWatcher = bool (*)();
extern CandidateWatcher gCandidateWatcher;
