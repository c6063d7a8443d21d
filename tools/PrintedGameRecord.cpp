/*
 * Turns the records of the current game into a printed report. printedGameRecord lays out the
 * whole report as a list of PrintedText entries, each with its page, x position and line number,
 * and needs no printer for it; printGame then sends that list to a print job. The layout runs on
 * two counters, page and line, which move forward as the heading, the turns and the footers are
 * added. Turns are read through turnAsPrinted, so that the turn still being played prints
 * correctly, and the records themselves are not changed.
 */
#include "tools/PrintedGameRecord.h"

#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/MatchState.h"
#include "model/MessageTable.h"
#include "model/Players.h"
#include "model/ProgramConstants.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "model/Stats.h"
#include "platform/core/NumberText.h"
#include "platform/core/ShortString.h"
#include "platform/gui/Drawing.h"
#include "platform/gui/Printing.h"
#include "tools/ToolHooks.h"

namespace {

using namespace gamerecord;

// The line is a line number, not a distance: printGame multiplies it by _linePitch. Entries must
// be added in page order, since printGame only moves forward.
void add(std::vector<PrintedText>& out, int page, int x, int line, int size, bool bold, std::string text,
         bool underline = false)
{
    out.push_back({page, x, line, size, bold, underline, std::move(text)});
}

std::string titleLine() { return platform::Str63(gProductName.str() + " " + gVersionText.str()).str(); }

std::string moveLine(int turn, const MoveRec& m, std::string& dice)
{
    // Joins the dice this move used: with 6 and 1 rolled and both marked used, the text is "6-1".
    // A move with no die marked gives an empty text. The result goes both into the caller's string
    // and back as the return value.
    dice.clear();
    for (int d = 0; d <= 3; ++d) {
        if (!isSet(m.diceUsed[d])) continue;
        if (!dice.empty()) dice += "-";
        dice += std::to_string(gTurns[turn].dice[d]);
    }
    dice = platform::Str15(dice).str();
    return dice;
}

// The turn under way is closed only when it ends: until then its moves so far and the cube as it stands
// are those of the game, not of the record.
TurnRec turnAsPrinted(int turn)
{
    // Works on a copy, so printing in the middle of a turn leaves the record as it is. With
    // moveIndex at 12 the last move is 11; a turn whose firstMove is also 12 then counts as having
    // no moves.
    TurnRec t = gTurns[turn];
    if (turn == gGame.turnIndex && !isSet(t.finished)) {
        t.lastMove = static_cast<std::int16_t>(gGame.moveIndex - 1);
        t.cubeValueEnd = gCube.value;
    }
    return t;
}

// Two people who switch sides exchange their names: a turn played before a later switch goes under the
// name its side had when it was played.
std::string nameAtTurn(int turn, int side, int lastTurn)
{
    // Only switches after the given turn count, since the players' names stand as the latest
    // switch left them. With switches at turns 5 and 9, turn 3 sees two and keeps its side's name,
    // turn 6 sees one and takes the other name, and turn 9 sees none.
    int switches = 0;
    if (isSet(gGame.twoHumans))
        for (int later = turn + 1; later <= lastTurn; ++later) switches += isSet(gTurns[later].sidesSwitched) ? 1 : 0;
    return gPlayers[switches % 2 == 0 ? side : 1 - side].name.str();
}

// The player column ends where the roll begins: a longer name is cut, with an ellipsis, so that the two
// do not print over each other.
std::string fitPlayerColumn(std::string name)
{
    // Names start at x 50 and the roll at 130; less a gap of 6, that leaves 74. The width is
    // measured in Geneva 9, the font and size the names are printed in, so changing one means
    // changing the other.
    constexpr int room = 130 - 50 - 6;
    const auto width = [](const std::string& text) { return platform::textWidth(text, platform::fontnum::geneva, 9); };
    if (width(name) <= room) return name;
    const std::string ellipsis = "\u2026";
    while (!name.empty() && width(name + ellipsis) > room) {
        // Whole characters only: the continuation bytes of a UTF-8 character go with it.
        while (!name.empty() && (static_cast<unsigned char>(name.back()) & 0xC0) == 0x80) name.pop_back();
        if (!name.empty()) name.pop_back();
    }
    while (!name.empty() && name.back() == ' ') name.pop_back();
    // If no character fits beside the ellipsis, the loop empties the name and the ellipsis stands
    // alone.
    return name + ellipsis;
}

} // namespace

std::string gameRecordResultLine()
{
    if (isSet(gGame.gameOver)) {
        // A winner other than 1 is read as side 0, which keeps the index within the two players.
        const int winner = gGame.winner == 1 ? 1 : 0;
        std::string line = gPlayers[winner].name.str() + " Won" + platform::numToString(gGame.pointsWon) + " Points ";
        if (gGame.resultKind == game::_resultGammon) line += " With a gammon";
        if (gGame.resultKind == game::_resultBackgammon) line += " With a backGammon";
        if (isSet(gGame.doubleDropped)) line += " - Double Declined";
        else if (isSet(gGame.conceded)) line += " - Concession";
        return line;
    }
    // Reached only while gameOver is down, so a game that was continued and then finished prints
    // its real result instead.
    if (isSet(gGame.notCounted)) return "Game completed but continued";
    return "Game Was Not Completed";
}

std::string gameRecordRollText(int turn)
{
    const TurnRec t = turnAsPrinted(turn);
    std::string text;
    if (t.dice[0] == 0 && t.dice[1] == 0) text = "Dice were not rolled";
    else text = "Rolled " + std::to_string(t.dice[0]) + "-" + std::to_string(t.dice[1]);
    if (isSet(t.doubleOffered)) {
        // After a beaver the closing cube value already includes the second doubling, so it is
        // halved to show the first: a closing value of 8 prints as doubled to 4, then beavered.
        const int cube = isSet(t.beaver) ? t.cubeValueEnd / 2 : t.cubeValueEnd;
        text += "    Doubled the cube to" + platform::numToString(cube);
        if (isSet(t.beaver)) text += " then was beavered";
    }
    if (isSet(t.sidesSwitched)) text += "       ***** Swapped Sides *****";
    return text;
}

void printTakenBackAndSetups(std::vector<PrintedText>& out, int page, int unit, int /*pitch*/, int line)
{
    std::vector<std::string> entries;
    if (gGame.turnsTakenBack > 0) entries.push_back("Turns taken back" + platform::numToString(gGame.turnsTakenBack));
    if (gGame.boardSetups > 0) entries.push_back("Board Setups" + platform::numToString(gGame.boardSetups));
    const int n = static_cast<int>(entries.size());
    int at = n + 9 <= line ? 3 : line - n;
    for (const std::string& e : entries) add(out, page, 35 * unit, at++, 10, true, e);
}

void printMoveTableHeader(std::vector<PrintedText>& out, int page, int unit, int /*pitch*/, int line)
{
    // One string with fixed spaces holds all the column titles, so moving a column's x position in
    // printedGameRecord means respacing this text as well.
    add(out, page, 5 * unit - 1, line, 10, true, "Player         Dice Used     From    To     Blot Hit", true);
}

// The caller must take the returned number as its new page, or the following text lands on the
// page just closed.
int printPageFooter(std::vector<PrintedText>& out, int unit, int /*pitch*/, int page, const std::string& date)
{
    add(out, page, 5 * unit, 64, 8, true, std::string(82, '_'));
    add(out, page, 5 * unit, 65, 8, true, gProductName.str());
    add(out, page, static_cast<int>(26.5 * unit), 65, 8, true, "page " + platform::numToString(page));
    add(out, page, static_cast<int>(45.3 * unit), 65, 8, true, date);
    return page + 1;
}

std::vector<PrintedText> printedGameRecord(const std::string& date)
{
    std::vector<PrintedText> out;
    const int unit = _columnUnit, pitch = _linePitch;
    int page = 1, line = 1;
    add(out, page, 48, line, 14, true, titleLine());
    line += 2;
    add(out, page, 48, line++, 10, true, "Print Date - " + date + " (" + std::to_string(gGamesStarted) + ")");
    if (isSet(gGame.twoHumans)) {
        add(out, page, 48, line++, 10, true, std::string(messageText(219)));
    } else {
        auto& personality = tools::toolHooks().personalityMenuText;
        const std::string skill = "Skill Level " + services::skillLevelMenuText(gRules.skillLevel) + "-" +
                                  (personality ? personality(gRules.personality) : std::string());
        add(out, page, 48, line++, 10, true, platform::Str63(skill).str());
    }
    if (isSet(gRules.noBackgammons)) add(out, page, 48, line++, 10, true, "No Backgammons Allowed");
    if (isSet(gRules.beaversAllowed)) add(out, page, 48, line++, 10, true, "Beavers Allowed");
    if (isSet(gRules.jacobyRule)) add(out, page, 48, line++, 10, true, "Jacoby Rule");
    if (gPlayType == play::_matchPlay) {
        std::string m = "Match " + platform::numToString(gMatchLength);
        if (isSet(gCrawfordRule)) m += " Crawford Rule";
        add(out, page, 48, line++, 10, true, m);
    }
    add(out, page, 48, line++, 10, true,
        "Scores: " + gPlayers[0].name.str() + platform::numToString(gSessionStats.pointsWon[0]) + " - " +
            gPlayers[1].name.str() + platform::numToString(gSessionStats.pointsWon[1]));
    const std::string result = gameRecordResultLine();
    add(out, page, 48, line++, 10, true, result);
    printTakenBackAndSetups(out, page, unit, pitch, line);
    line += 1;
    printMoveTableHeader(out, page, unit, pitch, line);
    line += 2;
    // A game with a known beginning prints that beginning as its first line and starts with turn
    // 1. For other values of howGameBegan no such line is printed and the turns start from entry
    // 0.
    int first = 1;
    switch (gGame.howGameBegan) {
    case game::_beganNewGame: add(out, page, 48, line, 9, false, "New Game"); break;
    case game::_beganRestarted: add(out, page, 48, line, 9, false, "Restarted Game"); break;
    case game::_beganSetUp: add(out, page, 48, line, 9, false, "Set up Game"); break;
    default: first = 0; break;
    }
    line += 2;
    auto breakPage = [&] {
        page = printPageFooter(out, unit, pitch, page, date);
        add(out, page, 48, 1, 14, true, titleLine());
        printMoveTableHeader(out, page, unit, pitch, 3);
        line = 4;
    };
    // Turn and move indexes from the records are held to the tables' ranges.
    const int lastTurn = std::min<int>(gGame.turnIndex, record::_lastTurnIndex);
    for (int turn = first; turn <= lastTurn; ++turn) {
        const TurnRec t = turnAsPrinted(turn);
        // Entries whose side is neither 0 nor 1 belong to no player and take up no line.
        if (t.side == 0 || t.side == 1) {
            // A turn that would run into the footer starts on the next page instead.
            const int moves = t.firstMove <= t.lastMove ? std::min<int>(t.lastMove, record::_lastMoveIndex) -
                                                              std::max<int>(t.firstMove, 0) + 1
                                                        : 1;
            // Counts what the turn will print: the roll, perhaps the automatic note, and one line
            // per move or a single line when there are none. Moves 10 to 13 played automatically
            // need 1 + 1 + 4 = 6. This must stay in step with the printing below.
            const int lines = 1 + (t.firstMove <= t.lastMove && isSet(t.playedAutomatically) ? 1 : 0) + moves;
            if (line > 4 && line + lines > _linesPerPage) breakPage();
            if (t.takenBack > 0) add(out, page, 40, line, 9, false, "*");
            add(out, page, 50, line, 9, false, fitPlayerColumn(nameAtTurn(turn, t.side, lastTurn)));
            add(out, page, 130, line, 9, false, gameRecordRollText(turn));
            line += 1;
            if (t.firstMove <= t.lastMove) {
                if (isSet(t.playedAutomatically)) add(out, page, 130, line++, 9, false, "Automatic Move");
                const int from = std::max<int>(t.firstMove, 0);
                const int to = std::min<int>(t.lastMove, record::_lastMoveIndex);
                for (int k = from; k <= to; ++k) {
                    const MoveRec& m = gMoves[k];
                    std::string dice;
                    add(out, page, 70, line, 9, false, "move");
                    add(out, page, 130, line, 9, false, moveLine(turn, m, dice));
                    if (isSet(m.takenBack)) add(out, page, 190, line, 9, false, "rd");
                    // Points 1 to 24 print as numbers. A move from 0 to 0 leaves this column
                    // blank, and other starting places print as "BAR", so a move from 25 to 20
                    // reads "BAR" and 20.
                    if (m.from >= 1 && m.from <= 24) add(out, page, 206, line, 9, false, platform::numToString(m.from));
                    else if (!(m.from == 0 && m.to == 0)) add(out, page, 206, line, 9, false, "BAR");
                    add(out, page, 245, line, 9, false, m.to > 25 ? std::string("Tray") : platform::numToString(m.to));
                    if (isSet(m.hit)) add(out, page, 294, line, 9, false, "Yes");
                    line += 1;
                }
            } else {
                add(out, page, 130, line++, 9, false, isSet(t.closedOut) ? "Blocked by innerboard prime" : "No moves were made");
            }
        }
        // Checked after the last turn too, which leaves room for the closing result line.
        if (line >= _linesPerPage) breakPage();
    }
    add(out, page, 50, line, 9, false, result);
    printPageFooter(out, unit, pitch, page, date);
    return out;
}

void printGame()
{
    // Without a print job nothing is laid out or printed.
    auto job = platform::beginPrintJob("Game Record");
    if (!job) return;
    const std::vector<PrintedText> record = printedGameRecord(platform::printedDate());
    int page = 1;
    for (const PrintedText& t : record) {
        // Pages are turned until the job reaches the entry's page. The counter never goes back, so
        // an entry for an earlier page would print on the current one.
        while (t.page > page) {
            job->newPage();
            ++page;
        }
        platform::setPrintFont(*job, platform::fontnum::geneva, t.size, t.bold ? platform::fontstyle::bold : 0,
                               t.underline);
        platform::printText(*job, t.x, t.line * _linePitch, t.text);
    }
    job->finish();
}
