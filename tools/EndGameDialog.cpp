/*
 * Builds the end-of-game window from the live records and carries out the command of each of its
 * buttons. endGameDialog measures its texts first, sizes the window from them, then creates the
 * controls and shows it. endGameOffers alone decides which choices exist: the dialog asks it
 * before creating a choice button and handleEndGameCommand asks it again before acting, so the two
 * agree. Steps such as starting a game or taking back the cube go through tools::toolHooks(),
 * where an unset hook is skipped. When play continues, the flags that tell how the game ended are
 * read before they are cleared.
 */
#include "tools/EndGameDialog.h"

#include <algorithm>
#include <string>

#include "flow/ButtonCode.h"
#include "model/DiceTable.h"
#include "model/EndOfGame.h"
#include "model/GameState.h"
#include "model/MatchPlay.h"
#include "model/MatchState.h"
#include "model/MessageTable.h"
#include "model/Players.h"
#include "model/ProgramConstants.h"
#include "model/Services.h"
#include "model/Stats.h"
#include "platform/core/NumberText.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Drawing.h"
#include "platform/gui/Windows.h"
#include "speech/SpeechRecognition.h"
#include "tools/PrintedGameRecord.h"
#include "tools/StatsWindows.h"
#include "tools/ToolHooks.h"
#include "tools/ToolWindows.h"

namespace {
constexpr int kWindow = statswin::_endGameWindow;
constexpr int kGerman = 3;
}

bool endGameOffers(int id)
{
    // The dialog puts several choices on shared rows, so this switch must keep them apart: the
    // replays need a game outside match play, and gMatchOver picks either a new match or the end
    // of this one. Offering two of one row together would stack their buttons.
    const bool match = gPlayType == play::_matchPlay;
    switch (id) {
    case endgame::_continueGame: return gPlayType == play::_singleGame && !checkGameOver();
    case endgame::_replaySame:
    case endgame::_replayOpponents: return !match;
    case endgame::_startNewMatch: return match && isSet(gMatchOver);
    case endgame::_endMatchPlay: return match && !isSet(gMatchOver);
    case endgame::_matchStats: return match;
    case 1:
    case 2:
    case endgame::_printButton: return true;
    default: return false;
    }
}

std::string endGameMatchLine()
{
    // The German word stays as the message table has it. In other languages "m" (109) becomes "M"
    // (77), and the test for an empty word comes before its first byte is read.
    std::string word(messageText(330));
    // Lowering the code by 32 capitalises an ASCII letter; other bytes are left alone.
    if (gLanguage != kGerman && !word.empty() && word[0] >= 'a' && word[0] <= 'z') word[0] = static_cast<char>(word[0] - 32);
    const long long games = static_cast<long long>(gSessionStats.gamesWon[0]) + gSessionStats.gamesWon[1];
    return word + platform::numToString(games) + " -" + platform::numToString(gMatchLength) + " " +
           std::string(messageText(288));
}

void endGameDialog(std::string_view resultText)
{
    using namespace platform;
    const bool match = gPlayType == play::_matchPlay;
    // Message 251 labels the fourth row of figures, which exists only in match play, so it widens
    // the label column only then.
    int labelWidth = match ? textWidth(messageText(251), 0, 13) : 0;
    for (int m : {35, 37, 38}) labelWidth = std::max(labelWidth, textWidth(messageText(m), 0, 13));
    // A name wider than its column widens both columns, so neither player's name is cut.
    int columnWidth = 100;
    for (int side : {0, 1}) columnWidth = std::max(columnWidth, textWidth(gPlayers[side].name.view(), 0, 12) + 6);
    // The base width of 395 holds labels of 83 and name columns of 100. Labels of 95 and columns
    // of 120 give 395 + 12 + 2 * 20 = 447.
    const int width = 395 + (labelWidth > 83 ? labelWidth - 83 : 0) + 2 * (columnWidth - 100);
    // The result's lines (its own line breaks and the wrapping of a long first line) push the table and
    // the buttons down when they need more than the room above the table.
    const int resultWidth = width - 27 - 25;
    const std::string matchLine = match ? endGameMatchLine() : std::string();
    const int matchHeight = match ? std::max(20, textHeight(matchLine, 0, 12, 340) + 2) : 0;
    const int resultHeight = textHeight(resultText, 0, 12, resultWidth);
    // Only the height beyond the normal room of 20 for the match line and 35 for the result
    // counts. A match line of 34 and a result of 48 give 14 + 15 = 29, so the window grows from
    // 275 to 304 and the table moves down by the same 29.
    const int extra = std::max(0, matchHeight - 20) + std::max(0, resultHeight + 2 - 35);
    const int height = 275 + extra;
    // A window left from an earlier call has the size and texts of that moment, so it is closed
    // and built anew.
    if (windowExists(kWindow)) closeWindow(kWindow);
    createWindow(kWindow, WindowClass::movableModal, messageText(40), platform::Extent(width, height));
    auto buttonWidth = [](int message) { return textWidth(messageText(message), 0, 13) + 28; };
    auto centred = [&](int id, std::string_view title, int y) {
        const int w = textWidth(title, 0, 13) + 28;
        createPushButton(kWindow, id, platform::Box((width - w) / 2, y, w, 20), title);
    };
    // The choices hang from the bottom edge, so they move down with the table when the window
    // grows. At height 275 the first row is at 145, where the fourth line of a match's figures
    // also falls; only the continue button uses that row, and it is not offered in a match.
    const int blockTop = height - 130;
    struct Offer { int id; std::string title; int y; };
    const Offer offers[] = {
        {endgame::_continueGame, std::string(messageText(242)), blockTop},
        {endgame::_replaySame, std::string(messageText(360)), blockTop + 30},
        {endgame::_replayOpponents, std::string(messageText(361)), blockTop + 60},
        {endgame::_startNewMatch, "Start New Match", blockTop + 30},
        {endgame::_endMatchPlay, "End Match Play", blockTop + 30},
        {endgame::_matchStats, "Match Stats", blockTop + 60},
    };
    for (const Offer& o : offers)
        if (endGameOffers(o.id)) centred(o.id, o.title, o.y);
    const int w2 = buttonWidth(81), w10 = buttonWidth(197), w1 = buttonWidth(80);
    // The three buttons are centred as one group with gaps of 15. Widths of 70, 80 and 60 in a
    // window of 395 start at (395 - 210 - 30) / 2 = 77, then 162 and 257.
    int x = (width - w2 - w10 - w1 - 30) / 2;
    createPushButton(kWindow, 2, platform::Box(x, height - 35, w2, 20), messageText(81));
    x += w2 + 15;
    createPushButton(kWindow, endgame::_printButton, platform::Box(x, height - 35, w10, 20), messageText(197));
    x += w10 + 15;
    createPushButton(kWindow, 1, platform::Box(x, height - 35, w1, 20), messageText(80));
    setDefaultButton(kWindow, 1);
    int top = 7;
    if (match) {
        createStaticText(kWindow, 12, platform::Box(25, 7, 340, std::max(45, matchHeight)), matchLine);
        top = 7 + matchHeight;
    }
    createStaticText(kWindow, 13, platform::Box(25, top, resultWidth, std::max(45, resultHeight)), resultText);
    // This has to use the same 35 and the same 2 as the sum for extra above, or the table and the
    // buttons would move by different amounts.
    const int tableTop = top + std::max(35, resultHeight + 2);
    const int column = 25 + labelWidth + 1;
    const TextStyle centre{0, 12, false, Justification::centre};
    createStaticText(kWindow, 14, platform::Box(column, tableTop, columnWidth, 19), gPlayers[0].name.view(), centre);
    createStaticText(kWindow, 15, platform::Box(column + columnWidth + 1, tableTop, columnWidth, 19), gPlayers[1].name.view(),
                     centre);
    // id0 is the control of side 0, and side 1 takes the next number, so the points won stand in
    // 29 and 30. A new row must leave both numbers free.
    struct Line { int labelId, label, id0; long long v0, v1; };
    std::vector<Line> lines = {
        {16, 35, 29, gGameStats.pointsWon[0], gGameStats.pointsWon[1]},
        {25, 37, 47, gGameStats.diceDoubles[0], gGameStats.diceDoubles[1]},
        {26, 38, 49, gGameStats.diceTotals[0], gGameStats.diceTotals[1]},
    };
    if (match) lines.push_back({27, 251, 51, gSessionStats.pointsWon[0], gSessionStats.pointsWon[1]});
    int y = tableTop + 20;
    for (const Line& l : lines) {
        createStaticText(kWindow, l.labelId, platform::Box(25, y, labelWidth, 16), messageText(l.label));
        createStaticText(kWindow, l.id0, platform::Box(column, y, columnWidth, 19), numToString(l.v0), centre);
        createStaticText(kWindow, l.id0 + 1, platform::Box(column + columnWidth + 1, y, columnWidth, 19), numToString(l.v1),
                         centre);
        y += 22;
    }
    showWindow(kWindow);
    selectWindow(kWindow);
    setToolButtonsLive(kTrue, kTrue);
    services::disableMenus();
    if (auto& h = tools::toolHooks().setPreviousDialog) h(1);
    services::setActiveDialog(kWindow);
    installLanguageModelSlot(srmodel::_endGameModel);
}

bool handleEndGameCommand(int item)
{
    // A command acts only where its button is offered, whether clicked, typed or spoken: "Continue game"
    // after a game played out would otherwise leave a finished board with no way on.
    if (!endGameOffers(item)) return false;
    auto& h = tools::toolHooks();
    const bool match = gPlayType == play::_matchPlay;
    // A finished match is closed before its window goes away, for OK, quit and a new match alike.
    // Printing and the match statistics leave it open, so its figures can still be read.
    // _endMatchPlay is absent here because it is offered only while the match runs and calls
    // endMatch() itself below.
    if (match && isSet(gMatchOver) && (item == 1 || item == 2 || item == endgame::_startNewMatch)) endMatch();
    switch (item) {
    case 1:
    case endgame::_replaySame:
    case endgame::_replayOpponents:
    case endgame::_startNewMatch:
    case endgame::_endMatchPlay:
        if (h.speechBusy && h.speechBusy() && h.stopSpeaking) h.stopSpeaking();
        closeToolWindow(kWindow);
        if (item == endgame::_replaySame || item == endgame::_replayOpponents) {
            // The dice table is loaded and the flag raised ahead of h.startNewGame, so the game
            // starts with both in place. Doing this afterwards would take the table from the new
            // game's records.
            loadDiceTableFromGame();
            gGame.replaySameDice = kTrue;
        }
        if (item != endgame::_startNewMatch && item != endgame::_endMatchPlay && h.startNewGame) h.startNewGame(kTrue);
        // The flag is settled again once the new game has started: a plain new game ends with it
        // down, and a replay raises it once more. Replaying the opponent's dice also sets
        // swapOpeningDiceOnce, which must follow the start too.
        gGame.replaySameDice = kFalse;
        if (item == endgame::_replaySame) gGame.replaySameDice = kTrue;
        if (item == endgame::_replayOpponents) {
            gGame.swapOpeningDiceOnce = kTrue;
            gGame.replaySameDice = kTrue;
        }
        redrawBoard();
        // The old window is closed and the board redrawn before the next dialog opens over it.
        if (item == endgame::_startNewMatch && h.newMatchDialog) h.newMatchDialog();
        if (item == endgame::_endMatchPlay) endMatch();
        return true;
    case endgame::_matchStats:
        sessionStatsDialog();
        return true;
    case 2:
        closeToolWindow(kWindow);
        postPrivateEvent(endgame::_quitProgram);
        return true;
    case endgame::_printButton:
        printGame();
        return true;
    case endgame::_continueGame: {
        // Kept in a local because the flag itself is cleared below, before the turn's buttons are
        // decided.
        const bool dropped = isSet(gGame.doubleDropped);
        // With gameOver cleared below, this mark makes the printed record say "Game completed but
        // continued" until the game ends again.
        gGame.notCounted = kTrue;
        closeToolWindow(kWindow);
        // The winner's announcement no longer holds once the game plays on.
        clearStatusLine();
        if (h.restorePreviousLanguageModel) h.restorePreviousLanguageModel();
        if (isSet(gGame.doubleDropped) && h.takeBackCube) h.takeBackCube();
        // If side 1 is to move and is not a person, nobody would click to go on, so the computer's
        // turn is started from here. The test reads conceded and doubleDropped, so they can be
        // cleared only after it.
        if ((isSet(gGame.conceded) || isSet(gGame.doubleDropped)) && gGame.sideToMove == 1 && !isSet(gGame.twoHumans) &&
            h.computerRollsAndMoves)
            h.computerRollsAndMoves();
        gGame.conceded = kFalse;
        gGame.doubleDropped = kFalse;
        gGame.abandoned = kFalse;
        gGame.gameOver = kFalse;
        // The end of the game took the turn's buttons away; the turn played on offers them again (a
        // dropped double's take-back sets its own).
        if (!dropped) setButtonsForTurn();
        return true;
    }
    default:
        return false;
    }
}
