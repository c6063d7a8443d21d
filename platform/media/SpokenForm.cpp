/*
 * Turns a written phrase into lower-case spoken words separated by single spaces. spokenForm scans
 * the phrase once, gathers letters in a pending word and hands each digit run to numberInWords,
 * while spokenWords cuts the finished text at its spaces. Both build their text through
 * appendWord, which keeps out leading, trailing and doubled spaces, and the cutting relies on
 * that.
 */
#include "platform/media/SpokenForm.h"

namespace platform {

namespace {

const char* const kOnes[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine",
                             "ten", "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen",
                             "seventeen", "eighteen", "nineteen"};
const char* const kTens[] = {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};

// Empty words are skipped, so spokenForm can flush with nothing pending and leave no stray space.
void appendWord(std::string& out, std::string_view word)
{
    if (word.empty()) return;
    if (!out.empty()) out += ' ';
    out += word;
}

// Takes 0 to 999. Zero gives "zero", so numberInWords returns before passing on a zero remainder:
// 5000 is "five thousand", not "five thousand zero".
std::string belowThousand(int n)
{
    std::string out;
    if (n >= 100) {
        appendWord(out, kOnes[n / 100]);
        appendWord(out, "hundred");
        n %= 100;
        if (n == 0) return out;
    }
    if (n < 20) {
        appendWord(out, kOnes[n]);
    } else {
        appendWord(out, kTens[n / 10]);
        if (n % 10) appendWord(out, kOnes[n % 10]);
    }
    return out;
}

// Bytes from 0x80 up count as letters, so a UTF-8 character is not split; its case stays as
// written.
bool isLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80; }
bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }

} // namespace

// Expects digits alone, since each character indexes kOnes directly.
std::string numberInWords(std::string_view digits)
{
    std::size_t first = digits.find_first_not_of('0');
    if (first == std::string_view::npos) return digits.empty() ? std::string() : "zero";
    std::string_view significant = digits.substr(first);
    std::string out;
    // The six-digit limit keeps n / 1000 within belowThousand's range. "007" becomes "zero zero
    // seven", while "000" has already returned a single "zero".
    if (significant.size() > 6 || first > 0) {
        // Long digit strings (and those with leading zeros) are read one digit at a time.
        for (char c : digits) appendWord(out, kOnes[c - '0']);
        return out;
    }
    int n = std::stoi(std::string(significant));
    if (n >= 1000) {
        appendWord(out, belowThousand(n / 1000));
        appendWord(out, "thousand");
        n %= 1000;
        if (n == 0) return out;
    }
    appendWord(out, belowThousand(n));
    return out;
}

std::string spokenForm(std::string_view phrase)
{
    std::string out;
    std::string word;
    auto flush = [&] {
        appendWord(out, word);
        word.clear();
    };
    for (std::size_t i = 0; i < phrase.size();) {
        auto c = static_cast<unsigned char>(phrase[i]);
        if (isDigit(c)) {
            // Ends a word that touches the number, so "B2" gives "b two".
            flush();
            std::size_t end = i;
            while (end < phrase.size() && isDigit(static_cast<unsigned char>(phrase[end]))) ++end;
            appendWord(out, numberInWords(phrase.substr(i, end - i)));
            // "1.5" is "one point five".
            if (end + 1 < phrase.size() && phrase[end] == '.' && isDigit(static_cast<unsigned char>(phrase[end + 1]))) {
                appendWord(out, "point");
                std::size_t decimals = end + 1;
                while (decimals < phrase.size() && isDigit(static_cast<unsigned char>(phrase[decimals]))) {
                    appendWord(out, kOnes[phrase[decimals] - '0']);
                    ++decimals;
                }
                end = decimals;
            }
            i = end;
        } else if (isLetter(c)) {
            word += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
            ++i;
        } else if (c == '\'' && !word.empty() && i + 1 < phrase.size() &&
                   isLetter(static_cast<unsigned char>(phrase[i + 1]))) {
            // Reached only between letters, so quotes around a word fall through as separators.
            word += '\'';
            ++i;
        } else {
            flush();
            ++i;
        }
    }
    flush();
    return out;
}

std::vector<std::string> spokenWords(std::string_view phrase)
{
    std::vector<std::string> words;
    std::string form = spokenForm(phrase);
    std::size_t start = 0;
    while (start < form.size()) {
        std::size_t end = form.find(' ', start);
        if (end == std::string::npos) end = form.size();
        words.push_back(form.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

} // namespace platform
