/*
 * Turns the game record into number lines for a file on the Desktop. turnAndMoveRecordsText walks
 * the turns from 0 to the current one and puts under each the move entries its firstMove and
 * lastMove span. saveTurnAndMoveRecords writes that text in one go and reports a failure both to
 * the log and to the user. The records are only read, never changed.
 */
#include "model/GameRecordDump.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/Services.h"
#include "platform/core/Folders.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/TextFile.h"

namespace {

// A name of its own: the dice file on the Desktop is read by the random-dice report.
constexpr const char* _dumpFileName = "Turn and Move Records";

// A flag byte as the signed byte it is written as: 255 gives -1.
std::string flagText(Flag flag) { return platform::numToString(static_cast<std::int8_t>(flag)); }
std::string num(long long value) { return platform::numToString(value); }

} // namespace

std::string turnAndMoveRecordsText()
{
    std::string text;
    // The dump is written because the records may be damaged: indices are kept inside the tables.
    const int lastTurn = std::clamp<int>(gGame.turnIndex, 0, record::_lastTurnIndex);
    for (int t = 0; t <= lastTurn; ++t) {
        const TurnRec& turn = gTurns[t];
        text += num(t) + "  ";
        text += num(turn.dice[0]) + num(turn.dice[1]) + flagText(turn.diceInput) + num(turn.side);
        text += num(turn.firstMove) + num(turn.lastMove) + num(turn.cubeOwnerStart) + num(turn.cubeOwnerEnd);
        text += num(turn.cubeValueEnd) + flagText(turn.doubleOffered) + flagText(turn.reservedFlag);
        text += flagText(turn.doubleDropped) + num(turn.movesMade) + num(turn.diceMovesAllowed);
        text += num(turn.diceMovesUsed) + flagText(turn.finished) + num(turn.takenBack);
        text += '\r';
        // A turn in which no man moved has lastMove = firstMove - 1, for example 12 and 11, so the
        // loop below makes no pass. The two limits also keep a damaged negative or too large index
        // from reaching outside gMoves.
        const int first = std::max<int>(turn.firstMove, 0);
        const int last = std::min<int>(turn.lastMove, record::_lastMoveIndex);
        for (int m = first; m <= last; ++m) {
            const MoveRec& move = gMoves[m];
            text += "   " + num(m) + "  ";
            text += num(move.from) + num(move.to) + flagText(move.hit);
            for (int die = 0; die <= 3; ++die) text += flagText(move.diceUsed[die]);
            text += num(move.turn) + num(move.side) + flagText(move.takenBack);
            text += '\r';
            // The man's id goes on a line of its own, so each move takes two lines.
            text += num(move.piece) + '\r';
        }
    }
    return text;
}

std::string turnAndMoveRecordsPath() { return platform::joinPath(platform::desktopFolder(), _dumpFileName); }

void saveTurnAndMoveRecords()
{
    platform::FileResult written = platform::writeFileAtomic(turnAndMoveRecordsPath(), turnAndMoveRecordsText());
    if (written) return;
    platform::devLog("the game-record dump was not written: " + written.message);
    // The user sees the system's wording for the error number, while the log gets the message of
    // the file result.
    showFileNotWritten(_dumpFileName, std::strerror(written.error));
}
