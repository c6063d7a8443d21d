// The developer print of one of the engine's ranked play tables to "BestMoves" on the Desktop.
#pragma once

#include <string>

#include "engine/EngineRecords.h"

// The text of the file for that table (lines ending in carriage returns); the table is not changed.
std::string bestMovesText(const BestMoveTable& table, const std::string& title);
// With Control held the table the computer plays from, else the one the suggestions show.
void printBestMoves();
