/*
 * Works out what an ended game is worth and passes it on to the statistics and the report.
 * computeGameResult must run first: it stores winner, kind, counted cube and points in gGame, and
 * updateGameStats and gameResultText read them from there. A game that ended early brings its
 * winner and kind in gGame, while a game played out is judged from the men in the trays and on the
 * points.
 */
#include "model/GameResult.h"

#include <string>

#include "model/GameState.h"
#include "model/MatchState.h"
#include "model/MessageTable.h"
#include "model/Places.h"
#include "model/Players.h"
#include "model/Settings.h"
#include "model/Stats.h"

#include "platform/core/NumberText.h"

namespace {

bool endedEarly()
{
    return gGame.conceded == kTrue || gGame.doubleDropped == kTrue || gGame.abandoned == kTrue;
}

int directionOf(int side) { return gPlayers[side].direction; }
// The side with direction 0 bears off into place 26, the other into 27.
int trayOf(int side) { return directionOf(side) == 0 ? 26 : 27; }

bool holdsMenOf(int place, int side) { return gPoints[place].count > 0 && gPoints[place].owner == side; }

} // namespace

int gameWinner()
{
    // After an early end the trays do not tell who won, so gGame.winner must already be set.
    if (endedEarly()) return gGame.winner;
    // With no tray holding 15 men the answer is side 0, so it means something only once the game
    // has ended.
    int winner = 0;
    if (gPoints[27].count >= 15) {
        if (directionOf(0) == 1) winner = 0;
        else if (directionOf(1) == 1) winner = 1;
    }
    if (gPoints[26].count >= 15) {
        if (directionOf(0) == 0) winner = 0;
        else if (directionOf(1) == 0) winner = 1;
    }
    return winner;
}

bool loserInWinnersHome(int winner)
{
    int loser = 1 - winner;
    // The winner's home board plus the bar beside it: places 0 to 6 for direction 0, 19 to 25 for
    // the other.
    int first = directionOf(winner) == 0 ? 0 : 19;
    int last = directionOf(winner) == 0 ? 6 : 25;
    for (int place = first; place <= last; ++place)
        if (holdsMenOf(place, loser)) return true;
    return false;
}

int resignedResultKind(int kind)
{
    // A resigned or dropped game is worth no more than the same game played out under these rules.
    if (kind < result::_singleGame) kind = result::_singleGame;
    // The kind is brought into 1 to 3 before the rules lower it: 5 becomes 3, and then 2 when
    // backgammons are not played.
    if (kind > result::_backgammon) kind = result::_backgammon;
    // Under the Jacoby rule gammons and backgammons count only once the cube has been turned, so
    // with the cube at 1 the game is a single one.
    if (gRules.jacobyRule == kTrue && gCube.value == 1) kind = result::_singleGame;
    if (kind == result::_backgammon && gRules.noBackgammons == kTrue) kind = result::_gammon;
    return kind;
}

int resultKind()
{
    if (endedEarly()) return resignedResultKind(gGame.resultKind);
    if (gRules.jacobyRule == kTrue && gCube.value == 1) return result::_singleGame;
    int winner = gameWinner();
    int loser = 1 - winner;
    // One man borne off saves the loser from a gammon, wherever its other men stand, so this test
    // comes before the one for a backgammon.
    if (gPoints[trayOf(loser)].count >= 1) return result::_singleGame;
    if (gRules.noBackgammons != kTrue && loserInWinnersHome(winner)) return result::_backgammon;
    return result::_gammon;
}

void computeGameResult()
{
    gGame.winner = static_cast<std::int16_t>(gameWinner());
    gGame.resultKind = static_cast<std::int16_t>(resultKind());
    // A dropped double already shows the offered value on the cube.
    int cube = gGame.doubleDropped == kTrue ? gCube.value / 2 : gCube.value;
    gGame.cubeValueCounted = static_cast<std::int16_t>(cube);
    gGame.pointsWon = static_cast<std::int16_t>(gGame.resultKind * cube);
}

void updateGameStats()
{
    int winner = gGame.winner;
    int loser = 1 - winner;
    updateStats(winner, stats::_statPointsWon, gGame.pointsWon);
    updateStats(winner, stats::_statGamesWon, 1);
    if (gGame.resultKind == result::_gammon) updateStats(winner, stats::_statGammonsWon, 1);
    if (gGame.resultKind == result::_backgammon) updateStats(winner, stats::_statBackgammonsWon, 1);
    if (gGame.conceded == kTrue) updateStats(loser, stats::_statGamesConceded, 1);
    if (gGame.abandoned == kTrue) updateStats(loser, stats::_statGamesAborted, 1);
    if (gGame.doubleDropped == kTrue) updateStats(loser, stats::_statCubesDeclined, 1);
}

platform::Str255 gameResultText()
{
    const int winner = gGame.winner;
    const std::string name = gPlayers[winner].name.str();
    auto message = [](int n) { return gMessages[n].str(); };

    std::string text;
    // A finished match is announced instead of the single game, so gMatchOver has to be up to date
    // before the text is asked for.
    if (gPlayType == 2 && gMatchOver == kTrue) {
        if (gGame.twoHumans != kTrue && winner == 1)
            text = name + " " + message(315) + "\r" + message(314);
        else
            text = name + ", " + message(309);
        return platform::Str255(text);
    }
    int kind = gGame.resultKind;
    // Keeps the message number 84 + kind within 85 to 87.
    if (kind < result::_singleGame || kind > result::_backgammon) kind = result::_singleGame;
    text = name + " " + message(84) + " " + message(84 + kind) + " " + message(330) + " -" +
           platform::numToString(gGame.pointsWon) + " " + (gGame.pointsWon > 1 ? message(89) : message(331));
    text += '\r';
    if (gGame.conceded == kTrue) text += message(243);
    if (gGame.doubleDropped == kTrue) text += message(244);
    if (gGame.abandoned == kTrue) text += message(325);
    if (gGame.notCounted == kTrue) text += " - " + message(245);
    return platform::Str255(text);
}
