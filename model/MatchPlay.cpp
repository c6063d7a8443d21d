/*
 * Moves the program into and out of match play and keeps the match state after each game. The
 * score of a match is the points won in gSessionStats, so whatever replaces the session also
 * replaces the score. Entering loads the match rules and menus, reads the saved session and puts
 * the earlier values back when the read ones cannot be played. Starting a new match goes through
 * the same entry and then lays gNewMatch over the result.
 */
#include "model/MatchPlay.h"

#include <string>

#include "model/MatchState.h"
#include "model/MessageTable.h"
#include "model/ProgramConstants.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "model/Stats.h"
#include "platform/core/NumberText.h"

namespace {

constexpr int _fileMenu = 1;
constexpr int _gameMenu = 3;
constexpr int _boardMenu = 4;
constexpr int _statsMenu = 5;

std::string message(int n) { return std::string(messageText(n)); }

std::int32_t score(int side) { return gSessionStats.pointsWon[side]; }

// The game, board and file items listed with the ordinary flag are available only outside a match,
// while the two items whose text changes stay enabled in both kinds of play.
void setPlayMenus(bool matchPlay)
{
    bool ordinary = !matchPlay;
    services::setMenuItemText(_gameMenu, 4, message(matchPlay ? 291 : 290));
    setMenuItemEnabled(_gameMenu, 4, true);
    setMenuItemEnabled(_gameMenu, 5, ordinary);
    services::setMenuItemText(_statsMenu, 3, message(matchPlay ? 252 : 297));
    setMenuItemEnabled(_statsMenu, 3, true);
    setMenuItemEnabled(_gameMenu, 1, ordinary);
    setMenuItemEnabled(_gameMenu, 2, ordinary);
    setMenuItemEnabled(_boardMenu, 10, ordinary);
    setMenuItemEnabled(_boardMenu, 11, ordinary);
    setMenuItemEnabled(_fileMenu, 7, ordinary);
    setMenuItemEnabled(_fileMenu, 8, ordinary);
}

} // namespace

bool isCrawfordGame() { return gCrawfordRule == kTrue && gCrawfordGame == kTrue; }

bool matchValuesAreValid(int length, long long score0, long long score1, bool matchOver)
{
    if (length < 1 || length > match::_longestMatch) return false;
    if (score0 < 0 || score1 < 0) return false;
    // A finished match may have a score at or above its length, such as 8 to 5 in a match to 7.
    if (matchOver) return true;
    return score0 < length && score1 < length;
}

std::string matchValuesRefusedText()
{
    std::string_view text = messageText(kMatchValuesRefusedMessage);
    return text.empty() ? std::string(kMatchValuesRefused) : std::string(text);
}

void updateMatchState()
{
    // The flag is worked out afresh from the scores at each call.
    gMatchOver = kFalse;
    if (score(0) >= gMatchLength) {
        gMatchWinner = 0;
        gMatchOver = kTrue;
    }
    if (score(1) >= gMatchLength) {
        gMatchWinner = 1;
        gMatchOver = kTrue;
    }
    if (gMatchOver == kTrue) {
        // Each call that finds the match over adds another match won, so this must run just once
        // for each game.
        updateStats(gMatchWinner, stats::_statMatchesWon, 1);
        return;
    }
    if (gCrawfordRule != kTrue) return;
    // The Crawford game just played is closed before a new one is looked for. In a match to 7,
    // reaching 6 to 3 marks the next game; if that ends 6 to 4, gCrawfordGameOver is set and the
    // score of 6 no longer marks a game.
    if (gCrawfordGame == kTrue) {
        gCrawfordGameOver = kTrue;
        gCrawfordGame = kFalse;
    }
    if (gCrawfordGame != kTrue && gCrawfordGameOver != kTrue) {
        if (score(0) + 1 == gMatchLength) gCrawfordGame = kTrue;
        if (score(1) + 1 == gMatchLength) gCrawfordGame = kTrue;
    }
}

void loadMatchRules()
{
    gSavedRules = gRules;
    gRules = gMatchRules;
    // Skill level and personality are not part of the match rules, so the ones in use are carried
    // over.
    gRules.skillLevel = gSavedRules.skillLevel;
    gRules.personality = gSavedRules.personality;
}

namespace {

bool enterMatch(bool writeSession, bool reportRefusal)
{
    if (writeSession) services::writeSessionInfo();
    gPlayType = play::_matchPlay;
    loadMatchRules();
    setMenusForMatchPlay();

    // These copies are taken after the match rules are loaded, so a refusal puts back those rules,
    // not the ones in force before entering. The play type and the menus stay at match play as
    // well.
    const MatchRec matchBefore = gMatch;
    const StatsRec sessionBefore = gSessionStats;
    const RulesRec rulesBefore = gRules;
    // No file: there is no saved match, and nothing read to refuse or put back.
    if (!services::readSessionInfo()) return false;
    if (matchValuesAreValid(gMatchLength, score(0), score(1), gMatchOver == kTrue)) return true;
    // Values that no match can have are not taken over.
    gMatch = matchBefore;
    gSessionStats = sessionBefore;
    gRules = rulesBefore;
    if (reportRefusal) showInformationMessage(matchValuesRefusedText());
    return false;
}

} // namespace

bool enterMatchPlay(bool writeSession) { return enterMatch(writeSession, true); }

bool resumeMatchPlay(bool writeSession)
{
    // A match already over is not resumed, even though its values were read and accepted.
    if (!enterMatchPlay(writeSession) || gMatchOver == kTrue) return false;
    updateBoardWindowTitle();
    refreshDrawer();
    return true;
}

void startNewMatch()
{
    // Checked before anything is changed, so a refused match leaves the current play as it is.
    if (!matchValuesAreValid(gNewMatch.matchLength, gNewMatch.matchStartScores[0],
                             gNewMatch.matchStartScores[1])) {
        showInformationMessage(matchValuesRefusedText());
        return;
    }
    // The new match replaces whatever the last match's information held.
    enterMatch(true, false);
    services::startNewSession();
    gMatch = gNewMatch;
    gMatchOver = kFalse;
    gMatchWinner = 0;
    updateBoardWindowTitle();
    // The session's points are the match score, so a match begun at 3 to 2 starts with those
    // points already won.
    gSessionStats.pointsWon[0] = gMatchStartScores[0];
    gSessionStats.pointsWon[1] = gMatchStartScores[1];
    refreshDrawer();
    showStatusMessage(platform::numToString(gMatchLength) + " " + message(284), true);
}

void endMatch()
{
    if (gMatchOver == kTrue) services::startNewSession();
    // The session is written while the play type is still match play and read again only after it
    // has become single game, so the order of these steps matters.
    services::writeSessionInfo();
    setMenusForOrdinaryPlay();
    services::saveGameQuietly(gMatchGameName.view());
    gPlayType = play::_singleGame;
    updateBoardWindowTitle();
    services::startNewSession();
    services::readSessionInfo();
    if (gMatchOver == kTrue) {
        gMatchOver = kFalse;
        setMenuItemEnabled(_gameMenu, 5, false);
    }
    refreshDrawer();
}

void resetMatch()
{
    setMenusForOrdinaryPlay();
    updateBoardWindowTitle();
    services::readSessionInfo();
    gMatchOver = kFalse;
    setMenuItemEnabled(_gameMenu, 5, false);
}

void askContinueMatch() { services::questionDialog(messageText(293), match::_continueMatchQuestion); }

void setMenusForOrdinaryPlay()
{
    services::useBoardWindowForOutput();
    setPlayMenus(false);
}

void setMenusForMatchPlay() { setPlayMenus(true); }

platform::Str255 boardWindowTitle()
{
    std::string title = gProductName.str();
    switch (gPlayType) {
    case play::_matchPlay:
        title += " -" + platform::numToString(gMatchLength) + " " + message(288);
        if (isCrawfordGame()) title += " - " + message(299);
        break;
    case play::_moneyGame:
        title += " - money game";
        break;
    case play::_singleGame:
        title += " (" + services::skillLevelMenuText(gRules.skillLevel) + ")";
        break;
    // Other play types, such as 5 during a rollout, show the product name alone.
    default:
        break;
    }
    return platform::Str255(title);
}

void updateBoardWindowTitle() { services::setBoardWindowTitle(boardWindowTitle().view()); }
