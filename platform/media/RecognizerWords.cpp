/*
 * Turns words into phone strings for the recognizer. A dictionary file is parsed into a map, while
 * the other two functions reach a dictionary only through the lookup they are handed, so they work
 * with any source that answers an unknown word with an empty string. The fallback for an unknown
 * word is a fixed list and then a split into two known words, and the check for uncovered words
 * goes through that same fallback.
 */
#include "platform/media/RecognizerWords.h"

#include <fstream>
#include <set>

#include "platform/media/SpokenForm.h"

namespace platform {

namespace {

// Words of the game's phrases that the dictionary does not hold.
struct AddedWord { const char* word; const char* phones; };
const AddedWord kAddedWords[] = {
    {"eightteen", "EY T IY N"},   // the row name as the program has always spelled it
    {"tavrenix", "T AE V R AH N IH K S"},
    {"beavered", "B IY V ER D"},
    {"beavers", "B IY V ER Z"},
    {"redoubles", "R IY D AH B AH L Z"},
    {"redoubled", "R IY D AH B AH L D"},
    {"pipcount", "P IH P K AW N T"},
    {"rollouts", "R OW L AW T S"},
};

} // namespace

std::string pronunciationForMissingWord(const std::string& word, const PhoneLookup& lookup)
{
    // The list is searched first, so an entry overrides whatever a split would give. The word
    // itself is not looked up here; callers do that beforehand.
    for (const AddedWord& added : kAddedWords)
        if (word == added.word) return added.phones;
    // A compound of two dictionary words, each at least two letters long.
    for (std::size_t cut = 2; cut + 2 <= word.size(); ++cut) {
        // The shortest left part that works wins: "takeback" reaches cut 4 and joins the phones of
        // "take" and "back" with a space. Words under four letters are never split.
        std::string left = lookup(word.substr(0, cut));
        if (left.empty()) continue;
        std::string right = lookup(word.substr(cut));
        if (!right.empty()) return left + " " + right;
    }
    return {};
}

bool loadPronouncingDictionary(const std::string& path, std::unordered_map<std::string, std::string>& words)
{
    std::ifstream file(path);
    if (!file) return false;
    std::string line;
    while (std::getline(file, line)) {
        std::size_t space = line.find(' ');
        if (space == std::string::npos || space == 0) continue;
        std::string word = line.substr(0, space);
        // The space test above guarantees a non-empty word, which back() needs.
        if (word.back() == ')') continue;
        std::size_t phones = line.find_first_not_of(' ', space);
        if (phones == std::string::npos) continue;
        // On a repeated word emplace keeps the first entry, including one already in the map
        // before the call.
        words.emplace(word, line.substr(phones));
    }
    return !words.empty();
}

std::vector<std::string> wordsWithoutPronunciation(const std::vector<std::string>& phrases,
                                                   const PhoneLookup& lookup)
{
    // The set removes duplicates and makes the result sorted.
    std::set<std::string> missing;
    for (const std::string& phrase : phrases)
        for (const std::string& word : spokenWords(phrase))
            if (lookup(word).empty() && pronunciationForMissingWord(word, lookup).empty()) missing.insert(word);
    return {missing.begin(), missing.end()};
}

} // namespace platform
