/*
 * Turns saved-game text back into a running game in stages, and touches the game records only at
 * the last one. loadGame picks a path, reads the text and starts from the values of the game in
 * progress; parseSavedGameText overwrites what the lines name; validateSavedGame checks that men,
 * cube, scores, dice and moves agree; then rebuildGame replaces the shared records. A file refused
 * on the way leaves the board and the turn being played as they were. The check and the rebuild
 * must get the same keepSides value, because bars, trays and undone moves all depend on the
 * directions it selects.
 */
#include "files/SavedGame.h"

#include <algorithm>
#include <cerrno>
#include <limits>
#include <optional>

#include "analysis/PipCount.h"
#include "engine/EngineEntry.h"
#include "engine/EngineRecords.h"
#include "engine/RemainingRolls.h"
#include "files/FileLocations.h"
#include "files/SettingsFile.h"
#include "model/Dice.h"
#include "model/DiceTable.h"
#include "model/EndOfGame.h"
#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/MatchPlay.h"
#include "model/MatchState.h"
#include "model/MessageTable.h"
#include "model/Places.h"
#include "model/Players.h"
#include "model/ProgramConstants.h"
#include "model/RunFlags.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "model/SignedBoard.h"
#include "model/Stats.h"
#include "platform/core/Folders.h"
#include "platform/core/Log.h"
#include "platform/core/ShortString.h"
#include "platform/core/TextEncoding.h"
#include "platform/core/TextFile.h"

namespace {

constexpr const char* kNotAGameFile = "This doesn't appear to be a vaild game file";
constexpr const char* kOnlyAgainstPerson = "game is only valid against another person";
// Serves as a parse reason and as a key: loadGame compares the reason with this text to choose the
// refusal, so the parser must hand back this same wording.
constexpr const char* kNotASavedGame = "it is not a saved game";

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// CR, LF and CR LF each end one line. Empty lines are kept, but a final line end adds no extra
// item: "a", CR LF, LF, "b" gives "a", "" and "b". The views point into `text`, which must outlive
// them.
std::vector<std::string_view> splitTextLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (text[k] != '\r' && text[k] != '\n') continue;
        lines.push_back(text.substr(start, k - start));
        if (text[k] == '\r' && k + 1 < text.size() && text[k + 1] == '\n') ++k;
        start = k + 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// What a saved game is known by: the tag at the start of its second line.
bool hasSavedGameTag(std::string_view text)
{
    std::vector<std::string_view> lines = splitTextLines(text);
    // A second line shorter than eight characters is clipped by substr, not an error, and simply
    // fails to match.
    return lines.size() >= 2 && lines[1].substr(0, 8) == savedgame::_tag;
}

// The file writes a set flag as -1 and a clear one as 0; other numbers are refused, not taken as
// true.
bool isFlagValue(long long v) { return v == -1 || v == 0; }

constexpr int kStartComputerTurn = 100;

// Where each side's men stand after the load: direction 0 has its bar at 25 and its tray at 26.
struct Directions {
    // Indexed by side. One entry is 0 and the other 1, so 1 - of[side] is the opponent's
    // direction.
    platform::BoundedArray<int, 0, 1> of;
};

// Side 1 to move in a rollout, or as the computer about to begin its turn, keeps direction 1; otherwise,
// and always between two humans, the side to move plays direction 0.
Directions loadedDirections(long long side, bool keepSides)
{
    // `side` is used as an index, so it must already be known to be 0 or 1; validateSavedGame
    // tests activePlayer before calling. With two humans and side 1 to move, of[1] becomes 0 and
    // of[0] becomes 1.
    Directions d;
    if (side == 1 && keepSides && !isSet(gGame.twoHumans)) {
        d.of[1] = 1;
        d.of[0] = 0;
    } else {
        d.of[static_cast<int>(side)] = 0;
        d.of[static_cast<int>(1 - side)] = 1;
    }
    return d;
}

int barOf(int direction) { return direction == 0 ? places::_secondBar : places::_firstBar; }
int trayOf(int direction) { return direction == 0 ? places::_tray0 : places::_tray1; }
// Puts the trays on the same scale as the points so that distances can be subtracted. A direction
// 0 man borne off from point 4 travels 4 - 0 = 4; a direction 1 man borne off from point 20
// travels 25 - 20 = 5.
long long positionOf(long long place) { return place == places::_tray0 ? 0 : place == places::_tray1 ? 25 : place; }

bool barsAllowed(const platform::BoundedArray<long long, 0, 25>& board, const Directions& d)
{
    for (int side = 0; side <= 1; ++side) {
        // The other direction's bar may hold none of this side's men.
        long long sign = side == 0 ? 1 : -1;
        // Side 0's men are positive counts and side 1's negative; multiplying by sign makes a
        // side's own men positive. If side 0 plays direction 0, a positive count on direction 1's
        // bar is refused.
        int foreignBar = barOf(1 - d.of[side]);
        if (board[foreignBar] * sign > 0) return false;
    }
    return true;
}

// Takes the turn's men back on a copy of the board; false when a record cannot have been played there.
bool movesUndoToLegalPosition(const SavedGameRec& game, const Directions& d, std::string& reason)
{
    // Records are undone newest first, since a later move may start where an earlier one ended.
    // After 13 to 8 and then 8 to 4 by one man, undoing the second puts the man back on 8, where
    // the first record needs to find him.
    platform::BoundedArray<long long, 0, 25> b = game.board;
    platform::BoundedArray<long long, 0, 1> tray;
    for (int side = 0; side <= 1; ++side) {
        long long onBoard = 0;
        for (int i = 0; i <= 25; ++i)
            if (b[i] * (side == 0 ? 1 : -1) > 0) onBoard += b[i] < 0 ? -b[i] : b[i];
        // The file has no tray counts, so they follow from the men missing. Twelve men on the
        // board give a tray of 3. The result cannot be negative because validateSavedGame has
        // already limited each side to 15.
        tray[side] = places::_maxMenPerSide - onBoard;
    }
    for (auto it = game.moves.rbegin(); it != game.moves.rend(); ++it) {
        const SavedMoveRec& m = *it;
        int side = static_cast<int>(m.side);
        int dir = d.of[side];
        long long sign = side == 0 ? 1 : -1;
        // A man may leave a point or his own side's bar, and may land on a point or in his own
        // side's tray. Other places are refused before `from` or `to` is used to index the board.
        bool fromOk = (m.from >= 1 && m.from <= 24) || m.from == barOf(dir);
        bool toOk = (m.to >= 1 && m.to <= 24) || m.to == trayOf(dir);
        // Direction 0 runs down and direction 1 up, so a forward move is positive either way.
        // Standing still or moving backwards gives less than 1.
        long long distance = dir == 0 ? positionOf(m.from) - positionOf(m.to) : positionOf(m.to) - positionOf(m.from);
        if (!fromOk || !toOk || distance < 1) {
            reason = "a move record names places that side cannot move between";
            return false;
        }
        bool bearOff = m.to == trayOf(dir);
        if (bearOff) {
            if (tray[side] < 1) { reason = "a move record bears off a man that is not in the tray"; return false; }
            tray[side] -= 1;
        } else {
            if (b[m.to] * sign < 1) { reason = "a move record moved a man to a place that holds none"; return false; }
            // Subtracting the sign removes one man of either side: 2 becomes 1 for side 0, and -2
            // becomes -1 for side 1.
            b[m.to] -= sign;
        }
        if (m.hit == -1) {
            int opponentBar = barOf(d.of[1 - side]);
            // A hit leaves the landing point empty once the mover is lifted off, and the man who
            // was hit must still be on his bar. A bear-off lands on no point, so it cannot hit.
            if (bearOff || b[m.to] != 0 || b[opponentBar] * -sign < 1) {
                reason = "a move record hit a man that cannot have stood there";
                return false;
            }
            // For a hit by side 0, an opponent's bar of -1 returns to 0 and the landing point
            // becomes -1, the lone man who stood there.
            b[opponentBar] += sign;
            b[m.to] = -sign;
        }
        // An empty point or one with the mover's own men can take him back; a point with opposing
        // men cannot have been his start.
        if (b[m.from] * sign < 0) { reason = "a move record starts on the other side's point"; return false; }
        b[m.from] += sign;
    }
    // The position at the start of the turn must keep the same bar rule as the position in the
    // file.
    if (!barsAllowed(b, d)) {
        reason = "the moves of the turn lead back to a man on the wrong bar";
        return false;
    }
    return true;
}

// The values a file without their lines keeps: those of the game in progress.
SavedGameRec valuesInProgress()
{
    // Board, comment and moves are not filled here; they stay as SavedGameRec creates them. A file
    // without a CubeValue line, loaded while the cube stands at 4, goes on with 4, and the mixture
    // is still checked as a whole by validateSavedGame.
    SavedGameRec game;
    game.scores[0] = gSessionStats.pointsWon[0];
    game.scores[1] = gSessionStats.pointsWon[1];
    game.cubeValue = gCube.value;
    game.cubeOwner = gCube.owner;
    // A set flag is 255 in its byte, which read as a signed byte is -1, the form the file uses and
    // isFlagValue accepts.
    game.diceShowing = static_cast<std::int8_t>(gGame.diceShowing);
    for (int k = 0; k <= 3; ++k) {
        game.dice[k] = gDice[k].value;
        game.diceUsed[k] = static_cast<std::int8_t>(gDice[k].used);
    }
    for (int k = 0; k <= 1; ++k) {
        // The C tray is row 1 and the H tray row 0, here and in rebuildGame; changing one place
        // alone would exchange the trays.
        game.trayDiceC[k] = gDiceSlots[1][k].value;
        game.trayDiceH[k] = gDiceSlots[0][k].value;
    }
    game.activePlayer = gGame.sideToMove;
    return game;
}

// Validation has left only -1 and 0 by the time this is called, so kFalse here stands for a real
// 0.
Flag toFlagByte(long long v) { return v == -1 ? kTrue : kFalse; }

// Replaces the game in progress with the checked saved game.
void rebuildGame(const SavedGameRec& game, bool keepSides)
{
    // Needs a game that passed validateSavedGame: the narrowing casts and the indexing by
    // activePlayer below rely on its ranges. There is no failure path from here on, so the old
    // game is gone once this line has run.
    clearGameRecords();
    clearBoard();
    services::clearPossibleMoves();
    services::eraseDice();
    gGame.moveIndex = 0;
    gGame.turnIndex = 0;
    gGame.bookDrawMade = kFalse;
    gGame.howGameBegan = game::_beganRestarted;
    // What ended the game thrown away does not belong to the loaded one.
    gGame.gameOver = kFalse;
    gGame.doubleDropped = kFalse;
    gGame.conceded = kFalse;
    gGame.abandoned = kFalse;
    gGame.engineDoubles = 0;
    gGame.engineOffersConcession = kFalse;
    nextMoveRecord();
    nextTurnRecord();
    // Provisional; the side to move is stored in this turn record further down.
    gTurns[gGame.turnIndex].side = 0;

    for (int place = 0; place <= 25; ++place) {
        long long count = game.board[place];
        if (count > 0) addPiecesToPoint(0, place, static_cast<int>(count));
        if (count < 0) addPiecesToPoint(1, place, static_cast<int>(-count));
    }
    detectStartPosition();
    // While the opening roll is pending each side owns one of the first two dice. Otherwise all
    // four are given to the side to move further down.
    if (isSet(gGame.openingRollPending)) {
        gDice[1].side = 1;
        gDice[0].side = 0;
    }
    for (int k = 1; k <= record::_lastTurnStep; ++k) gTurnSteps[k].piece = kNone;
    gMenInHand = 0;

    TurnRec& turn = gTurns[gGame.turnIndex];
    gSessionStats.pointsWon[0] = static_cast<std::int32_t>(game.scores[0]);
    gSessionStats.pointsWon[1] = static_cast<std::int32_t>(game.scores[1]);
    gCube.value = static_cast<std::int16_t>(game.cubeValue);
    // No cube change within the loaded turn is recorded, so its start and end values begin equal.
    turn.cubeValueStart = turn.cubeValueEnd = gCube.value;
    gCube.owner = static_cast<std::int16_t>(game.cubeOwner);
    turn.cubeOwnerStart = gCube.owner;
    gGame.diceShowing = toFlagByte(game.diceShowing);
    services::showDiceSlots(isSet(gGame.diceShowing));
    for (int k = 0; k <= 3; ++k) {
        gDice[k].value = static_cast<std::int16_t>(game.dice[k]);
        turn.dice[k] = gDice[k].value;
    }
    gDoublesRolled = toFlag(gDice[0].value == gDice[1].value);
    // A double allows four moves and other rolls two: 3-3 gives 4, 6-2 gives 2.
    turn.diceMovesAllowed = isSet(gDoublesRolled) ? 4 : 2;
    for (int k = 0; k <= 1; ++k) {
        gDiceSlots[1][k].value = static_cast<std::int16_t>(game.trayDiceC[k]);
        gDiceSlots[0][k].value = static_cast<std::int16_t>(game.trayDiceH[k]);
    }
    // The file keeps the trays as they are, not as its opening roll left them.
    keepTraysOfGameWithoutOpening(static_cast<int>(game.activePlayer));
    // The turn's progress is counted again from the used dice. With a roll of 6-4 and only the 6
    // used, gPipsMovedThisTurn ends at 6 and diceMovesUsed at 1.
    turn.diceMovesUsed = 0;
    gPipsMovedThisTurn = 0;
    for (int k = 0; k <= 3; ++k) {
        gDice[k].used = toFlagByte(game.diceUsed[k]);
        if (!isSet(gDice[k].used)) continue;
        gPipsMovedThisTurn = static_cast<std::int16_t>(gPipsMovedThisTurn + gDice[k].value);
        ++turn.diceMovesUsed;
    }
    const auto side = static_cast<std::int16_t>(game.activePlayer);
    gGame.sideToMove = side;
    Directions d = loadedDirections(side, keepSides);
    // Each side's men not on the board are in the tray its direction bears off into.
    for (int s = 0; s <= 1; ++s) {
        // The board loop placed only men on points and bars. A side with 12 men there has its
        // other 3 added to its tray, so each side has 15 again.
        const int missing = places::_maxMenPerSide - gMenOnBoard[s];
        if (missing > 0) addPiecesToPoint(s, trayPointOf(d.of[s]), missing);
    }

    for (const SavedMoveRec& saved : game.moves) {
        MoveRec& move = gMoves[gGame.moveIndex];
        // Clearing the record first keeps values of an earlier move out of the fields that are not
        // set below.
        move = MoveRec{};
        move.side = static_cast<std::int16_t>(saved.side);
        move.from = static_cast<std::int16_t>(saved.from);
        move.to = static_cast<std::int16_t>(saved.to);
        move.hit = toFlagByte(saved.hit);
        for (int k = 0; k <= 3; ++k) move.diceUsed[k] = toFlagByte(saved.diceUsed[k]);
        move.turn = gGame.turnIndex;
        ++turn.movesMade;
        ++gGame.moveIndex;
    }
    // moveIndex now names the slot after the last loaded move. It is emptied and given no side, so
    // it does not pass for a move already made.
    gMoves[gGame.moveIndex] = MoveRec{};
    gMoves[gGame.moveIndex].side = kNone;
    gMoves[gGame.moveIndex].turn = gGame.turnIndex;

    if (!isSet(gGame.openingRollPending))
        for (int k = 0; k <= 3; ++k) gDice[k].side = side;

    // Both directions must be stored before the pip count and the engine's board conversion below,
    // which use them.
    gPlayers[0].direction = static_cast<std::int16_t>(d.of[0]);
    gPlayers[1].direction = static_cast<std::int16_t>(d.of[1]);
    // Each side's count runs the way that side plays: counted once the directions are the loaded game's.
    doPipCount();
    // The turn in progress belongs to the side to move.
    turn.side = side;
    if (isSet(gGame.twoHumans))
        showStatusMessage(gPlayers[side].name.str() + ", " + std::string(messageText(213)), true);

    services::placeDice();
    services::hideRollButtons();
    services::hideMoveButtons();
    services::setButtonsForTurn();
    convertBoardRowsForPlayer(side, 0);
    computeRemainingRolls(gSignedBoard, gRemainingRollsShown);
    if (isSet(gGame.diceShowing)) {
        // As the roll for a human analyses it: for the side to move, in that side's direction.
        convertBoardRowsForEngine(side, gPlayers[side].direction);
        gEngineState.cubeValue = gCube.value;
        gEngineState.cubeOwner = gCube.owner;
        gEngineState.die1 = gDice[0].value;
        gEngineState.die2 = gDice[1].value;
        // Read while openingRollPending still holds its value; the flag is cleared only after the
        // engine call. A start position saved without dice skips this block and keeps its opening
        // roll pending.
        gEngineState.firstMove = isSet(gGame.openingRollPending) ? -1 : 0;
        makeComputerDecision(engine::_engineMove, gEngineInputBoard, gEngineState, 0, kTrue, 5, 2);
        // Comes from the first entry of the engine's list, so it must follow the decision call
        // above.
        gMustUsePips = bestMovesDisplay[0].pipsPlayed;
        gGame.openingRollPending = kFalse;
    }
    gGame.concessionOffersAllowed = kTrue;
    gGame.offerCounter = 2;
    services::computePossibleMoves();
    redrawBoard();
    services::setDrawerButton(savedgame::_instantReplayButton, false);
    // The file holds no turn before the one in progress.
    services::clearLastTurn();
    if (isSet(gOptions.diceFromFile)) makeRandomDiceRollsFile();
    // Comes last, when men, trays, dice and directions are all those of the loaded game.
    saveBoardBeforeMove();
}

// What the user is told of a refused file, by kind: the exact reason goes to the developer log.
struct Refusal {
    // The number and the English text go to messageWithValues together; ^0 in the text marks the
    // place of the file name that refuse supplies.
    int message;
    const char* english;
};
constexpr Refusal kNoSavedGame{148, "The file \"^0\" is not a saved game: it was not loaded."};
constexpr Refusal kDamagedFile{149, "The saved game \"^0\" was not loaded: the file is damaged, cut short or too large."};
constexpr Refusal kGameCannotGoOn{
    150, "The saved game \"^0\" was not loaded: its game is over, or its men, scores, cube, dice or moves do not fit together."};
constexpr Refusal kOnlyBetweenTwoPeople{151, "The saved game \"^0\" was not loaded: it can only go on between two people."};

void refuse(const std::string& path, const Refusal& refusal, const std::string& reason)
{
    platform::devLog("saved game not loaded: " + reason);
    showInformationMessage(messageWithValues(refusal.message, refusal.english, {platform::fileNameOf(path)}));
}

} // namespace

// An unlisted play type gives an empty name, which loadGame reports instead of trying to open a
// file.
std::string defaultSavedGameName(int playType)
{
    switch (playType) {
    case play::_singleGame: return gSavedGameName.str();
    case play::_matchPlay: return gMatchGameName.str();
    // Money play keeps its game where every save of it goes.
    case play::_moneyGame: return gSavedGameName.str();
    case play::_rolloutPlay: return gRolloutSaveName.str();
    default: return {};
    }
}

// Looks only at the tag, so true does not promise that loadGame will accept the file. A file that
// cannot be read, or is over the size limit, gives false.
bool isSavedGameFile(const std::string& path)
{
    std::string text;
    if (!platform::readWholeFile(path, text, savedgame::_maxFileBytes)) return false;
    return hasSavedGameTag(text);
}

// Judges the form of the text; whether the values make a playable game is left to
// validateSavedGame. Fields without a line keep what the caller put there. After false, `game` may
// be partly filled and must not be used.
bool parseSavedGameText(std::string_view text, SavedGameRec& game, std::string& reason)
{
    if (text.size() > savedgame::_maxFileBytes) {
        reason = "the file is larger than 64 KiB";
        return false;
    }
    // Whatever else is wrong with a file of another kind (a picture, say), that is what the user hears.
    if (!hasSavedGameTag(text)) {
        reason = kNotASavedGame;
        return false;
    }
    // The tag check needs two lines, so the text is not empty and back() is valid. A last line
    // without its end is taken as the mark of a file cut short.
    if (text.back() != '\r' && text.back() != '\n') {
        reason = "the file ends in the middle of a line";
        return false;
    }
    std::vector<std::string_view> lines = splitTextLines(text);
    for (std::string_view line : lines) {
        if (line.size() > savedgame::_maxLineBytes) {
            reason = "a line is longer than 4 KiB";
            return false;
        }
    }
    if (lines.size() < 4 || lines[2].substr(0, 5) != "Board") {
        reason = "it has no board line";
        return false;
    }
    std::size_t numbers = 0;
    // A number starts at a non-space that follows a space, or directly after the keyword. "Board 0
    // 2 -1" counts 3, as the 1 follows a minus sign. The 26 wanted are places 0 to 25, both bars
    // included.
    for (std::size_t c = 5; c < lines[2].size(); ++c)
        if (lines[2][c] != ' ' && (c == 5 || lines[2][c - 1] == ' ')) ++numbers;
    if (numbers != 26) {
        reason = "the board line does not hold 26 numbers";
        return false;
    }
    // The keyword and one character after it, however many bytes that character takes.
    std::string first = platform::utf8FromFileText(lines[0]);
    // A separator of two bytes puts the comment at 8 + 2 = 10. If nothing follows the separator,
    // the comment is left as it was.
    std::size_t commentAt = 8 + platform::utf8CharLength(first, 8);
    if (first.substr(0, 8) == "Comments" && first.size() > commentAt) game.comment = cleanComment(first.substr(commentAt));
    parseBoardLine(lines[2], game);

    std::size_t k = 3;
    bool moveTable = false;
    // The increment runs before the condition ends the loop, so after the MoveTable line k already
    // stands on the first move record. Lines with an unknown keyword are passed over.
    for (; k < lines.size() && !moveTable; ++k) {
        std::string_view item = lines[k];
        std::size_t letters = 0;
        while (letters < item.size() && isLetter(item[letters])) ++letters;
        std::string_view keyword = item.substr(0, letters);
        int start = static_cast<int>(letters) + 1;
        // CubeValue is the one number adjusted while reading: a 0 becomes 1. The others are stored
        // as read and judged later.
        if (keyword == "Scores") parseScoresLine(start, item, game);
        else if (keyword == "CubeValue") game.cubeValue = std::max(1LL, parseFirstNumber(start, item));
        else if (keyword == "CubeOwner") game.cubeOwner = parseFirstNumber(start, item);
        else if (keyword == "PlayerDeclined") game.playerDeclined = parseFirstNumber(start, item);
        else if (keyword == "DiceShowing") game.diceShowing = parseFirstNumber(start, item);
        else if (keyword == "Dice") parseDiceLine(start, item, game);
        else if (keyword == "TrayDiceC" || keyword == "TRAYDICEC") parseTrayDiceCLine(start, item, game);
        else if (keyword == "TrayDiceH" || keyword == "TRAYDICEH") parseTrayDiceHLine(start, item, game);
        else if (keyword == "DiceUsed") parseDiceUsedLine(start, item, game);
        else if (keyword == "ActivePlayer") game.activePlayer = parseFirstNumber(start, item);
        else if (keyword == "MoveTable") moveTable = true;
    }
    for (; moveTable && k < lines.size(); ++k) {
        std::string_view line = lines[k];
        if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
        std::vector<long long> items;
        std::size_t begin = 0;
        while (true) {
            std::size_t comma = line.find(',', begin);
            std::string_view part = line.substr(begin, comma == std::string_view::npos ? line.npos : comma - begin);
            std::optional<long long> v = wholePartIn(numberReading(part), -1000000, 1000000);
            // A part that is unreadable or out of range still takes its place, so the count of
            // eight stays right. The value put in is no side, place or flag, so the record is
            // refused in validation.
            items.push_back(v ? *v : std::numeric_limits<long long>::max());
            if (comma == std::string_view::npos) break;
            begin = comma + 1;
        }
        // Empty parts count too: exactly seven commas make eight items, and a comma at the end of
        // a full record makes a ninth.
        if (items.size() != 8) {
            reason = "a move record does not hold eight numbers";
            return false;
        }
        // The record "0,8,4,0,-1,0,0,0" says that side 0 moved from 8 to 4 without a hit, using
        // the first die.
        SavedMoveRec move;
        move.side = items[0];
        move.from = items[1];
        move.to = items[2];
        move.hit = items[3];
        for (int d = 0; d <= 3; ++d) move.diceUsed[d] = items[static_cast<std::size_t>(4 + d)];
        game.moves.push_back(move);
    }
    return true;
}

// Stops at the first failure and puts it in `reason`. The order counts: men are limited before
// trays are derived from them, and activePlayer is known to be 0 or 1 before directions are
// indexed with it.
bool validateSavedGame(const SavedGameRec& game, bool keepSides, std::string& reason)
{
    long long men0 = 0;
    long long men1 = 0;
    for (int i = 0; i <= 25; ++i) {
        long long c = game.board[i];
        // Each place is bounded before it is added, so the two sums stay small whatever number the
        // file held.
        if (c < -places::_maxMenPerSide || c > places::_maxMenPerSide) {
            reason = "a place of the board holds more than 15 men";
            return false;
        }
        if (c > 0) men0 += c;
        else men1 -= c;
    }
    if (men0 > places::_maxMenPerSide || men1 > places::_maxMenPerSide) {
        reason = "a side has more than 15 men";
        return false;
    }
    // A side with every man borne off has won: that game is over, not one to go on with.
    if (men0 == 0 || men1 == 0) {
        reason = "a side has no man left on the board, so the game is over";
        return false;
    }
    if (game.activePlayer != 0 && game.activePlayer != 1) {
        reason = "the side to move is not 0 or 1";
        return false;
    }
    bool powerOfTwo = false;
    // The loop tries 1, 2, 4 and so on to the maximum; a cube of 6 equals none of them and is
    // refused.
    for (long long v = 1; v <= game::_cubeMaximum; v *= 2) powerOfTwo = powerOfTwo || game.cubeValue == v;
    if (!powerOfTwo || game.cubeOwner < 0 || game.cubeOwner > 2) {
        reason = "the cube is not a power of two from 1 to 64 with owner 0, 1 or 2";
        return false;
    }
    for (int side = 0; side <= 1; ++side) {
        // The upper limit matters because rebuildGame narrows the scores to 32 bits.
        if (game.scores[side] < 0 || game.scores[side] > std::numeric_limits<std::int32_t>::max()) {
            reason = "a score is not a number of points from 0 up";
            return false;
        }
    }
    // A match game's scores are held to the match as its session information is.
    if (gPlayType == play::_matchPlay &&
        !matchValuesAreValid(gMatchLength, game.scores[0], game.scores[1], isSet(gMatchOver))) {
        reason = "its scores do not fit a match of " + std::to_string(gMatchLength) + " points";
        return false;
    }
    if (!isFlagValue(game.diceShowing)) {
        reason = "the dice-showing line is not -1 or 0";
        return false;
    }
    bool showing = game.diceShowing == -1;
    bool diceOk = true;
    for (int k = 0; k <= 3; ++k) diceOk = diceOk && game.dice[k] >= 0 && game.dice[k] <= 6 && isFlagValue(game.diceUsed[k]);
    if (diceOk && showing) {
        // A roll of 3-3 must be stored as 3 3 3 3, and a roll of 6-4 as 6 4 0 0.
        bool isDouble = game.dice[0] == game.dice[1];
        diceOk = game.dice[0] >= 1 && game.dice[1] >= 1 &&
                 (isDouble ? game.dice[2] == game.dice[0] && game.dice[3] == game.dice[0]
                           : game.dice[2] == 0 && game.dice[3] == 0);
        // A slot with no die in it cannot be marked used.
        for (int k = 0; k <= 3; ++k) diceOk = diceOk && (game.diceUsed[k] == 0 || game.dice[k] != 0);
    } else if (diceOk) {
        // With no dice showing, all four values and used flags must be zero, including those kept
        // from the game in progress when the file has no line for them.
        for (int k = 0; k <= 3; ++k) diceOk = diceOk && game.dice[k] == 0 && game.diceUsed[k] == 0;
    }
    for (int k = 0; k <= 1; ++k)
        diceOk = diceOk && game.trayDiceC[k] >= 0 && game.trayDiceC[k] <= 6 && game.trayDiceH[k] >= 0 &&
                 game.trayDiceH[k] <= 6;
    if (!diceOk) {
        reason = "the dice do not agree with the dice-showing line";
        return false;
    }
    Directions d = loadedDirections(game.activePlayer, keepSides);
    if (!barsAllowed(game.board, d)) {
        reason = "a man stands on the other side's bar";
        return false;
    }
    if (game.moves.size() > static_cast<std::size_t>(savedgame::_maxMoveRecords)) {
        reason = "the turn holds more than four move records";
        return false;
    }
    for (const SavedMoveRec& m : game.moves) {
        bool ok = m.side == game.activePlayer && showing && isFlagValue(m.hit);
        // A die that a move claims must also be marked used for the turn: a record claiming the
        // second die is refused while the file's second used flag is 0.
        for (int k = 0; k <= 3; ++k)
            ok = ok && isFlagValue(m.diceUsed[k]) && (m.diceUsed[k] == 0 || game.diceUsed[k] == -1);
        if (!ok) {
            reason = "a move record does not belong to the turn in progress";
            return false;
        }
    }
    return movesUndoToLegalPosition(game, d, reason);
}

// kTrue comes back only after the game has been rebuilt. kFalse covers refusals, read failures and
// a cancelled file dialog alike.
Flag loadGame(std::string_view name, Flag askUser)
{
    showStatusMessage("");
    std::string fileName(name);
    if (fileName.empty()) fileName = defaultSavedGameName(gPlayType);
    if (fileName.empty()) {
        showInformationMessage("something is wrong");
        return kFalse;
    }
    std::string path;
    // The dialog's choice comes first, then a dropped file, then the named file in the settings
    // folder. `name` still matters in the first two cases, as it is compared with the rollout's
    // restore name below.
    if (isSet(askUser)) {
        std::optional<std::string> chosen = services::chooseOpenFile(settingsFolderPath(true));
        if (!chosen || chosen->empty()) return kFalse;
        path = *chosen;
    } else if (isSet(gFileDropped)) {
        path = gDroppedGameFile;
    } else {
        path = settingsFilePath(fileName, true);
        if (!urlFileExists(path)) {
            showStatusMessage(messageText(174), true);
            return kFalse;
        }
    }

    // Cleared first, so the test after reportFileError speaks of this read and not of an earlier
    // failure.
    gFileError = kFalse;
    std::string text;
    platform::FileResult opened = platform::readWholeFile(path, text, savedgame::_maxFileBytes);
    if (!opened) {
        if (opened.error == EFBIG) {
            // The head read says whether it is an oversized saved game or no saved game at all.
            const bool tagged = hasSavedGameTag(text);
            if (!tagged) showStatusMessage(kNotAGameFile, true);
            refuse(path, tagged ? kDamagedFile : kNoSavedGame, tagged ? "the file is larger than 64 KiB" : kNotASavedGame);
            return kFalse;
        }
        reportFileError(fileErrorNumber(opened), savedgame::_loaderFileNumber);
        // reportFileError sets the flag only for error number 3, so this message is added only
        // when the file could not be opened at all.
        if (isSet(gFileError)) showInformationMessage("no saved game to open");
        return kFalse;
    }

    const bool rolloutRestore = isSet(gRolloutRunning) || std::string_view(name) == gRolloutRestoreName.view();
    SavedGameRec game = valuesInProgress();
    std::string reason;
    if (!parseSavedGameText(text, game, reason)) {
        // Both board-line reasons from the parser contain these two words; rewording them there
        // would stop this status message.
        if (reason == kNotASavedGame || reason.find("board line") != std::string::npos)
            showStatusMessage(kNotAGameFile, true);
        refuse(path, reason == kNotASavedGame ? kNoSavedGame : kDamagedFile, reason);
        return kFalse;
    }
    int rolloutType = services::rolloutSetupType();
    // A session that ended while the computer's double or offer to resign waited for the answer, or after a
    // game whose next one the rule of who rolls first gave to the computer, left the computer to move with
    // no roll made: its turn begins again. A roll of side 1 under way is no game against the computer.
    const bool computerToStart = game.activePlayer == 1 && !isSet(gGame.twoHumans) && !rolloutRestore &&
                                 game.diceShowing == 0 && game.moves.empty();
    // Side 1 may move between two humans, with rollout type 1 or 2, or as the computer about to
    // start. Values other than 0 and 1 pass this test and are refused by validateSavedGame.
    if (game.activePlayer == 1 && !isSet(gGame.twoHumans) && rolloutType != 1 && rolloutType != 2 &&
        !computerToStart) {
        showStatusMessage(kOnlyAgainstPerson, true);
        refuse(path, kOnlyBetweenTwoPeople, kOnlyAgainstPerson);
        return kFalse;
    }
    if (!validateSavedGame(game, rolloutRestore || computerToStart, reason)) {
        refuse(path, kGameCannotGoOn, reason);
        return kFalse;
    }
    // The comment is shown only once the file has passed all checks, so a refused game never
    // brings up its text.
    if (!game.comment.empty()) {
        services::enterCommentDialog(game.comment, -1);
        services::useBoardWindowForOutput();
    }
    rebuildGame(game, rolloutRestore || computerToStart);
    // The file keeps no counts of the rolls made before it was saved; the thrown-away game's are not
    // the loaded one's. A rollout keeps the real game's counts itself.
    if (!rolloutRestore) gGameStats = gEmptyStats;
    if (computerToStart) {
        // At the start position it was the rule, not an opening roll, that gave the computer the first turn.
        if (isSet(gGame.openingRollPending)) {
            gGame.openingRollPending = kFalse;
            // rebuildGame gave each side one die because the opening roll was pending. That no
            // longer holds, so side 1 gets all four, and the buttons are set again because they
            // were last set with the roll still pending.
            for (int k = 0; k <= 3; ++k) gDice[k].side = 1;
            services::setButtonsForTurn();
        }
        // The computer's turn is asked for by an event, and only after the board, dice and counts
        // are complete.
        postPrivateEvent(kStartComputerTurn);
    }
    return kTrue;
}
