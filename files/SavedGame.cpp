/*
 * Takes the game under way into a SavedGameRec, turns that record into lines of text and writes
 * them, and reads number lines of such text back into a record. saveGame drives the writing: it
 * settles the path, asks for a comment if wanted, then calls savedGameFromGame, savedGameText and
 * the file writer in that order. The parse functions share one number scanner and do not check
 * ranges, so their callers may get values that make no sense in a game. The globals hold the save
 * name and a dropped file until resetSavedGameRecords clears them.
 */
#include "files/SavedGame.h"

#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "files/FileLocations.h"
#include "files/SettingsFile.h"
#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/MessageTable.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "model/SignedBoard.h"
#include "model/Stats.h"
#include "platform/core/Folders.h"
#include "platform/core/NumberText.h"
#include "platform/core/ShortString.h"
#include "platform/core/TextFile.h"

platform::Str63 gSaveFileName;
Flag gFileDropped = kFalse;
std::string gDroppedGameFile;

namespace {

std::string n(long long value) { return platform::numToString(value); }

// The numbers of an item from position `start` on, split at blanks; missing ones read as 0. A number
// that cannot be held (not finite, past 64 bits) is kept as the largest value, which every check refuses.
template <std::size_t Count>
void scanNumbers(int start, std::string_view item, std::array<long long, Count>& out)
{
    // The start position counts from 1: the 6 that parseBoardLine passes becomes index 5, the
    // blank after the word Board.
    std::size_t p = start > 0 ? static_cast<std::size_t>(start - 1) : 0;
    for (std::size_t k = 0; k < Count; ++k) {
        while (p < item.size() && item[p] == ' ') ++p;
        std::size_t begin = p;
        while (p < item.size() && item[p] != ' ') ++p;
        if (begin >= item.size()) {
            out[k] = 0;
            continue;
        }
        // Numbers outside 32 bits become the largest long long, so 3000000000 can still be told
        // from the 0 of a missing number.
        std::optional<long long> value = wholePartIn(numberReading(item.substr(begin, p - begin)),
                                                     std::numeric_limits<std::int32_t>::min(),
                                                     std::numeric_limits<std::int32_t>::max());
        out[k] = value ? *value : std::numeric_limits<long long>::max();
    }
}

template <long long Low, long long High>
void scanInto(int start, std::string_view item, platform::BoundedArray<long long, Low, High>& target)
{
    // The target is filled whole: a line with fewer numbers than places sets the rest to 0, and
    // earlier contents are lost.
    std::array<long long, static_cast<std::size_t>(High - Low + 1)> values{};
    scanNumbers(start, item, values);
    for (long long k = Low; k <= High; ++k) target[k] = values[static_cast<std::size_t>(k - Low)];
}

} // namespace

std::string cleanComment(std::string_view comment) { return platform::oneLineText(comment, savedgame::_commentLimit); }

SavedGameRec savedGameFromGame(std::string_view comment)
{
    SavedGameRec game;
    game.comment = cleanComment(comment);
    // Runs before the copy because the loop below takes gSignedBoard as this call leaves it.
    convertBoardRowsBySide();
    for (int i = 0; i <= 25; ++i) game.board[i] = gSignedBoard[i];
    game.boardRead = true;
    game.scores[0] = gSessionStats.pointsWon[0];
    game.scores[1] = gSessionStats.pointsWon[1];
    game.cubeValue = gCube.value;
    game.cubeOwner = gCube.owner;
    // A cube now at 4 is saved as 2 with its previous owner. At 1 the half is 0, which is raised
    // to 1.
    if (gGame.engineDoubles == -1) {
        // The computer has just doubled: the cube as it was before the double.
        game.cubeValue = gCube.value / 2 < 1 ? 1 : gCube.value / 2;
        game.cubeOwner = gCube.previousOwner;
    }
    game.playerDeclined = isSet(gGame.doubleDropped) && gGame.winner != 1 ? -1 : 0;
    bool showing = isSet(gGame.diceShowing);
    game.diceShowing = showing ? -1 : 0;
    // With no dice showing, zeros go into the record, so whatever gDice still holds does not reach
    // the file.
    for (int k = 0; k <= 3; ++k) {
        game.dice[k] = showing ? gDice[k].value : 0;
        game.diceUsed[k] = showing ? static_cast<std::int8_t>(gDice[k].used) : 0;
    }
    for (int k = 0; k <= 1; ++k) {
        game.trayDiceC[k] = gDiceSlots[1][k].value;
        game.trayDiceH[k] = gDiceSlots[0][k].value;
    }
    game.activePlayer = gGame.sideToMove;
    const TurnRec& turn = gTurns[gGame.turnIndex];
    // Only moves of the current turn are saved. moveIndex is one past the last: a turn starting at
    // 12 with moveIndex 14 gives moves 12 and 13, and equal numbers give none.
    for (int m = turn.firstMove; m < gGame.moveIndex; ++m) {
        const MoveRec& move = gMoves[m];
        SavedMoveRec saved;
        saved.side = move.side;
        saved.from = move.from;
        saved.to = move.to;
        saved.hit = static_cast<std::int8_t>(move.hit);
        for (int k = 0; k <= 3; ++k) saved.diceUsed[k] = static_cast<std::int8_t>(move.diceUsed[k]);
        game.moves.push_back(saved);
    }
    return game;
}

std::string savedGameText(const SavedGameRec& game)
{
    std::vector<std::string> lines;
    lines.push_back("Comments " + game.comment);
    lines.push_back(savedgame::_tag);
    std::string board = "Board ";
    for (int i = 0; i <= 25; ++i) board += n(game.board[i]) + " ";
    lines.push_back(board);
    lines.push_back("Scores" + n(game.scores[0]) + " " + n(game.scores[1]));
    lines.push_back("CubeValue" + n(game.cubeValue));
    lines.push_back("CubeOwner" + n(game.cubeOwner));
    lines.push_back("PlayerDeclined " + n(game.playerDeclined));
    lines.push_back("DiceShowing " + n(game.diceShowing));
    lines.push_back("Dice " + n(game.dice[0]) + n(game.dice[1]) + n(game.dice[2]) + n(game.dice[3]));
    lines.push_back("TrayDiceC" + n(game.trayDiceC[0]) + n(game.trayDiceC[1]));
    lines.push_back("TrayDiceH" + n(game.trayDiceH[0]) + n(game.trayDiceH[1]));
    lines.push_back("DiceUsed " + n(game.diceUsed[0]) + " " + n(game.diceUsed[1]) + " " + n(game.diceUsed[2]) + " " +
                    n(game.diceUsed[3]));
    lines.push_back("ActivePlayer" + n(game.activePlayer));
    // The table comes last and has no count, so its moves run to the end of the text: eight
    // numbers to a line, separated by commas, and no line when there are no moves.
    lines.push_back("MoveTable");
    for (const SavedMoveRec& move : game.moves) {
        lines.push_back(n(move.side) + "," + n(move.from) + "," + n(move.to) + "," + n(move.hit) + "," +
                        n(move.diceUsed[0]) + "," + n(move.diceUsed[1]) + "," + n(move.diceUsed[2]) + "," +
                        n(move.diceUsed[3]));
    }
    return platform::joinLinesCR(lines);
}

void saveGame(Flag askUser, Flag askComment, Flag showMessage)
{
    gFileError = kFalse;
    std::string folder = settingsFolderPath(true);
    std::string path;
    if (isSet(askUser)) {
        std::optional<std::string> chosen = services::chooseSaveFile(folder, savedgame::_proposedName);
        if (!chosen || chosen->empty()) return;
        path = *chosen;
    } else {
        path = platform::joinPath(folder, gSaveFileName.str());
    }
    // The comment is asked before anything is written, so Cancel or a failure cannot cost the old file.
    std::string comment;
    if (askComment == kTrue) comment = services::enterCommentDialog("", 0);
    // The record is made only now, after the dialogs have closed. A failed write returns before
    // the status message, so that message means the write succeeded.
    if (!writeProgramFile(path, savedGameText(savedGameFromGame(comment)), files::WriteNotice::always)) return;
    if (isSet(showMessage)) showStatusMessage(messageText(22), true);
}

// Gives 0 both for a written 0 and for a missing number, and the largest long long for one that
// does not fit.
long long parseFirstNumber(int start, std::string_view item)
{
    std::array<long long, 1> value{};
    scanNumbers(start, item, value);
    return value[0];
}

void parseBoardLine(std::string_view item, SavedGameRec& game)
{
    scanInto(6, item, game.board);
    game.boardRead = true;
}

void parseScoresLine(int start, std::string_view item, SavedGameRec& game) { scanInto(start, item, game.scores); }
void parseDiceLine(int start, std::string_view item, SavedGameRec& game) { scanInto(start, item, game.dice); }
void parseTrayDiceCLine(int start, std::string_view item, SavedGameRec& game) { scanInto(start, item, game.trayDiceC); }
void parseTrayDiceHLine(int start, std::string_view item, SavedGameRec& game) { scanInto(start, item, game.trayDiceH); }
void parseDiceUsedLine(int start, std::string_view item, SavedGameRec& game) { scanInto(start, item, game.diceUsed); }

// Leaves gSaveFileName empty, so a name has to be set again before saveGame is called without
// asking the user.
void resetSavedGameRecords()
{
    gSaveFileName.clear();
    gFileDropped = kFalse;
    gDroppedGameFile.clear();
}
