// The end of the session: everything quitting does before the event loop ends.
#pragma once

#include <cstdint>
#include <string>

#include "model/Flags.h"

// Set at the start of endSession and never cleared.
extern Flag gQuitting;

// Closes the open dialog, saves the game when asked (and the match game in match play), writes the
// preferences, the statistics, the session and the dice file, says goodbye when speech is on, and ends
// the event loop once the current handler returns.
void endSession();
// The farewell for the games finished in this session and the hour of the day (0 to 23).
std::string farewellText(std::int32_t gamesFinished, int hour);
// Closes speech recognition when its preference is on and leaves the application event loop.
void quitEventLoop();

void resetEndSessionRecords();
