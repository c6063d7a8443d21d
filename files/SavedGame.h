// Saved games: one position and the turn in progress as text lines, the writer `saveGame`, the parsers of
// the lines, the checks a file must pass, and the loader `loadGame`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/Flags.h"
#include "platform/core/BoundedArray.h"
#include "platform/core/ShortString.h"

namespace savedgame {
inline constexpr const char* _tag = "Tavrenix";
inline constexpr const char* _proposedName = "SavedGame";
inline constexpr std::size_t _maxFileBytes = 64 * 1024;
inline constexpr std::size_t _maxLineBytes = 4 * 1024;
inline constexpr std::size_t _commentLimit = 255;
inline constexpr int _maxMoveRecords = 4;
// The number the loader's file-error reports name the file by.
inline constexpr int _loaderFileNumber = 16;
inline constexpr int _instantReplayButton = 17;
} // namespace savedgame

// The name the next saveGame writes in the settings folder.
extern platform::Str63 gSaveFileName;
// Set by the drop handler around loadGame: the dropped file is loaded instead of a named one.
extern Flag gFileDropped;
extern std::string gDroppedGameFile;

struct SavedMoveRec {
    long long side = 0;
    long long from = 0;
    long long to = 0;
    long long hit = 0;
    platform::BoundedArray<long long, 0, 3> diceUsed;
};

// A saved game as its lines hold it, wide enough to see every value before it is checked.
struct SavedGameRec {
    std::string comment;
    bool boardRead = false;
    platform::BoundedArray<long long, 0, 25> board;
    platform::BoundedArray<long long, 0, 1> scores;
    long long cubeValue = 1;
    long long cubeOwner = 2;
    long long playerDeclined = 0;
    long long diceShowing = 0;
    platform::BoundedArray<long long, 0, 3> dice;
    platform::BoundedArray<long long, 0, 1> trayDiceC;   // side 1
    platform::BoundedArray<long long, 0, 1> trayDiceH;   // side 0
    platform::BoundedArray<long long, 0, 3> diceUsed;
    long long activePlayer = 0;
    std::vector<SavedMoveRec> moves;
};

// Takes line breaks and other control characters out of a comment and cuts it at a character boundary.
std::string cleanComment(std::string_view comment);
// The game as it stands, with the comment.
SavedGameRec savedGameFromGame(std::string_view comment);
std::string savedGameText(const SavedGameRec& game);
// Writes the game: asking where (askUser) and for a comment (askComment 255) first, then the whole file,
// which replaces the old one only when it was written whole. showMessage: message 22 afterwards.
void saveGame(Flag askUser, Flag askComment, Flag showMessage);

// The line parsers: each number of an item after position `start` (1-based, at the blank after the
// keyword) into the staging record; missing numbers read as 0.
// The first number of an item after `start`, by the same scanner.
long long parseFirstNumber(int start, std::string_view item);
void parseBoardLine(std::string_view item, SavedGameRec& game);
void parseScoresLine(int start, std::string_view item, SavedGameRec& game);
void parseDiceLine(int start, std::string_view item, SavedGameRec& game);
void parseTrayDiceCLine(int start, std::string_view item, SavedGameRec& game);
void parseTrayDiceHLine(int start, std::string_view item, SavedGameRec& game);
void parseDiceUsedLine(int start, std::string_view item, SavedGameRec& game);

// Parses the whole text into `game`, which holds the game in progress's values for the lines the file
// lacks. False with the reason when the text is not a saved game.
bool parseSavedGameText(std::string_view text, SavedGameRec& game, std::string& reason);
// The checks a parsed game must pass before it replaces the game in progress; false with the reason.
// rolloutRestore: the game goes back after a rollout, side 1 then keeps direction 1.
bool validateSavedGame(const SavedGameRec& game, bool rolloutRestore, std::string& reason);

// Loads a saved game: the named one in the settings folder, the play type's own when the name is empty,
// a chosen one with askUser. 255 when the game was replaced; 0, with the game as it was, otherwise.
Flag loadGame(std::string_view name, Flag askUser);
// True for a file whose second line is the saved-game tag (what a dropped saved game is known by).
bool isSavedGameFile(const std::string& path);
// The saved game the play type reads and writes when no name is given; "" for no such play type.
std::string defaultSavedGameName(int playType);

void resetSavedGameRecords();
