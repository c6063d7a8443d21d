// Match play: the match state after each game, the Crawford rule, and entering, resuming, starting,
// ending and resetting a match with its rules, menus and board-window title.
#pragma once

#include <string>

#include "platform/core/ShortString.h"

namespace match {
inline constexpr int _longestMatch = 99;
// The question kind of "continue the saved match?".
inline constexpr int _continueMatchQuestion = 5;
} // namespace match

// After each game of a match, its points already in the score: match over, Crawford game, post-Crawford.
void updateMatchState();
void loadMatchRules();
// Switches to match play and reads the match's session information. False when there is no such file
// (no saved match), or when its values are not playable: those are refused with a message and left unread.
bool enterMatchPlay(bool writeSession);
// True when the match goes on; false when it is over or its saved values cannot be played.
bool resumeMatchPlay(bool writeSession);
// Starts the match held in gNewMatch.
void startNewMatch();
void endMatch();
// Back to ordinary play after the caller has set the play type to 1.
void resetMatch();
void askContinueMatch();
void setMenusForOrdinaryPlay();
void setMenusForMatchPlay();
platform::Str255 boardWindowTitle();
void updateBoardWindowTitle();

// The game being played is the Crawford game: the rule is on and the game is marked.
bool isCrawfordGame();
// A match that can be played: length 1..99, each score 0..length-1 (any score at all once it is over).
bool matchValuesAreValid(int length, long long score0, long long score1, bool matchOver = false);
// The text shown when match values are refused: its message, or these English words while no message
// file is loaded.
inline constexpr int kMatchValuesRefusedMessage = 377;
inline constexpr const char* kMatchValuesRefused =
    "The match length must be 1 to 99 and each score less than the length.";
std::string matchValuesRefusedText();
