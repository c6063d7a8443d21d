/*
 * Turns the texts of the new-match dialog into numbers, checks them together and only then builds
 * gNewMatch. A refused entry shows a message and leaves the earlier match values alone.
 */
#include "model/NewMatch.h"

#include "model/MatchPlay.h"
#include "model/MatchState.h"
#include "model/Services.h"

long long newMatchFieldValue(std::string_view text)
{
    // Skips blanks, takes one sign and stops at the first character that is no digit, so " -12abc"
    // gives -12 and "abc" gives 0.
    std::size_t k = 0;
    while (k < text.size() && (text[k] == ' ' || text[k] == '\t')) ++k;
    bool negative = false;
    if (k < text.size() && (text[k] == '-' || text[k] == '+')) negative = text[k++] == '-';
    long long value = 0;
    // Far beyond any match, and far from overflowing.
    constexpr long long _ceiling = 1'000'000'000;
    for (; k < text.size() && text[k] >= '0' && text[k] <= '9'; ++k)
        if (value < _ceiling) value = value * 10 + (text[k] - '0');
    return negative ? -value : value;
}

bool readNewMatchDialog(bool crawfordTicked, std::string_view lengthText, std::string_view score0Text,
                        std::string_view score1Text)
{
    long long length = newMatchFieldValue(lengthText);
    long long score0 = newMatchFieldValue(score0Text);
    long long score1 = newMatchFieldValue(score1Text);
    // The upper limit is tested before the length is narrowed to int; otherwise 4294967297 would
    // turn into 1.
    if (length > match::_longestMatch || !matchValuesAreValid(static_cast<int>(length), score0, score1)) {
        showInformationMessage(matchValuesRefusedText());
        return false;
    }
    gNewMatch = MatchRec{};
    gNewMatch.matchLength = static_cast<std::int16_t>(length);
    gNewMatch.matchStartScores[0] = static_cast<std::int16_t>(score0);
    gNewMatch.matchStartScores[1] = static_cast<std::int16_t>(score1);
    if (crawfordTicked) {
        gNewMatch.crawfordRule = kTrue;
        // A side one point short: the first game is the Crawford game, or post-Crawford when both are.
        if (length - score0 == 1 || length - score1 == 1) {
            // In a match to 5, a start of 4-2 makes the first game the Crawford game, while 4-4
            // means it has been played.
            if (score0 != score1) gNewMatch.crawfordGame = kTrue;
            else gNewMatch.crawfordGameOver = kTrue;
        }
    }
    return true;
}
