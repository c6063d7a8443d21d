// Pronunciations for the recognizer: the pronouncing dictionary it ships with, and the phones of words that
// dictionary lacks (the program's own list, or two dictionary words run together, as in "takeback").
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

// The phones of a dictionary word ("T EY K"), empty when the word is unknown.
using PhoneLookup = std::function<std::string(const std::string& word)>;

std::string pronunciationForMissingWord(const std::string& word, const PhoneLookup& lookup);

// Reads a dictionary of "word PH ONES" lines; alternative pronunciations ("word(2)") are skipped.
bool loadPronouncingDictionary(const std::string& path, std::unordered_map<std::string, std::string>& words);

// The words of the phrases (in their spoken form) that neither the dictionary nor the additions cover.
std::vector<std::string> wordsWithoutPronunciation(const std::vector<std::string>& phrases,
                                                   const PhoneLookup& lookup);

} // namespace platform
