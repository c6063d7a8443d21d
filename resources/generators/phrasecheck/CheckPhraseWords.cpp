// Build check: every word of every phrase-set file can be said to the recognizer, either because the
// pronouncing dictionary holds it or because the program adds it. Usage:
//   bg_phrase_check <dictionary> <stamp file to write on success> <phrase-set file>...
#include <cstdio>
#include <fstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/media/RecognizerWords.h"

namespace {

// The phrase of a phrase-set line: the text after the first comma; a line without a comma, or whose first
// character is the comma, is spoken as it stands (apart from that leading comma).
std::string phraseOf(const std::string& line)
{
    std::size_t comma = line.find(',');
    if (comma == std::string::npos) return line;
    return line.substr(comma + 1);
}

std::vector<std::string> readLines(const std::string& path, bool& ok)
{
    std::ifstream file(path, std::ios::binary);
    ok = static_cast<bool>(file);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <dictionary> <stamp> <phrase-set file>...\n", argv[0]);
        return 2;
    }
    std::unordered_map<std::string, std::string> dictionary;
    if (!platform::loadPronouncingDictionary(argv[1], dictionary)) {
        std::fprintf(stderr, "cannot read the pronouncing dictionary %s (install pocketsphinx-en-us)\n", argv[1]);
        return 1;
    }
    platform::PhoneLookup lookup = [&](const std::string& word) {
        auto it = dictionary.find(word);
        return it == dictionary.end() ? std::string() : it->second;
    };
    int failures = 0;
    for (int i = 3; i < argc; ++i) {
        bool ok = false;
        std::vector<std::string> phrases;
        for (const std::string& line : readLines(argv[i], ok)) phrases.push_back(phraseOf(line));
        if (!ok) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            ++failures;
            continue;
        }
        for (const std::string& word : platform::wordsWithoutPronunciation(phrases, lookup)) {
            std::fprintf(stderr, "%s: the recognizer cannot pronounce \"%s\"; add it to platform/media/RecognizerWords.cpp\n",
                         argv[i], word.c_str());
            ++failures;
        }
    }
    if (failures > 0) return 1;
    std::ofstream stamp(argv[2], std::ios::trunc);
    stamp << argc - 3 << " phrase-set files checked\n";
    return stamp ? 0 : 1;
}
