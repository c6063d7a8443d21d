/*
 * Owns the play type, the current and the new match, and the saved rules. The separate match names
 * are references into gMatch, so assigning gMatch as a whole changes them too.
 */
#include "model/MatchState.h"

std::uint8_t gPlayType = play::_singleGame;
MatchRec gMatch;
MatchRec gNewMatch;
RulesRec gSavedRules;

std::int16_t& gMatchLength = gMatch.matchLength;
Flag& gCrawfordRule = gMatch.crawfordRule;
Flag& gCrawfordGame = gMatch.crawfordGame;
Flag& gCrawfordGameOver = gMatch.crawfordGameOver;
platform::BoundedArray<std::int16_t, 0, 1>& gMatchStartScores = gMatch.matchStartScores;
Flag& gMatchOver = gMatch.matchOver;
std::int16_t& gMatchWinner = gMatch.matchWinner;

void resetMatchStateRecords()
{
    gPlayType = play::_singleGame;
    gMatch = MatchRec{};
    gNewMatch = MatchRec{};
    gSavedRules = RulesRec{};
}
