// The what-can-I-say window (232): the phrases that can usefully be said now, worked out from the
// language model in force, the game state and the board buttons offered.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/BoundedArray.h"
#include "platform/core/ShortString.h"

struct PhraseListRec {
    platform::BoundedArray<platform::Str31, 1, 60> phrases;
    std::int16_t count = 0;
    // Adds a phrase while there is room; a full list keeps its first 60.
    void add(std::string_view phrase);
};

// gPreviousDialog as it stood before the window opened; put back when it closes.
extern std::int16_t gSavedPreviousDialog;

void whatCanISay();
// The list for the model in force, as whatCanISay shows it.
PhraseListRec phrasesToSay();
int listRollCommands(PhraseListRec& list);
int listMoveCommands(PhraseListRec& list);
int farthestManRow();
// The close request of window 232.
void whatCanISayWindowHandler();
// Closes window 232 and puts the covered window's previous window back.
void closeWhatCanISayWindow();

void resetWhatCanISayRecords();
