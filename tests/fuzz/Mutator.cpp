/*
 * Produces malformed or unusual text inputs by copying a stored seed text and damaging the copy.
 * next() chooses the seed, then either blows it up to a very large size or runs one to four random
 * edits over it, each edit working on the result of the one before. The edits share rng_, drawn
 * through pick(), and append what they did to recipe_, which next() starts anew for each input.
 * Since all edits draw from one generator, adding, dropping or reordering a draw changes the
 * inputs that follow for the same seed.
 */
#include "tests/fuzz/Mutator.h"

#include <algorithm>

namespace fuzz {

namespace {

// Numbers at the edges of each integer type, and the texts that are numbers to some readers only.
const char* const kEdgeNumbers[] = {
    "0", "-0", "1", "-1", "127", "128", "-128", "-129", "255", "256", "32767", "32768", "-32768", "-32769",
    "65535", "65536", "2147483647", "2147483648", "-2147483648", "-2147483649", "4294967295", "4294967296",
    "9223372036854775807", "9223372036854775808", "-9223372036854775808", "-9223372036854775809",
    "18446744073709551615", "18446744073709551616", "99999999999999999999999999999", "1e308", "-1e308",
    "1e309", "4.9e-324", "0.5", "-0.5", "2.7", "-2.7", "1.", ".5", "+7", "--1", "0x10", "1e3",
};

// Tokens are read as C strings, so a zero byte inside one would cut it short; that byte comes from
// kSpecialBytes instead.
const char* const kTokens[] = {
    "nan", "NaN", "-nan", "inf", "-inf", "Infinity", "\xC0\xAF", "\xE0\x80\xAF", "\xF0\x80\x80\xAF",
    "\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xC3", "\xE2\x82", "\xEF\xBB\xBF", "\xC3\xA9", "\xE2\x82\xAC",
    "\xF0\x9F\x8E\xB2", "\"", ",", "\t", " ",
    "  ", "\r", "\n", "\r\n", "\n\r", "X", "XX", "=", "%s%n", "../", "\\", "\x7F",
};

const unsigned char kSpecialBytes[] = {0x00, 0xFF, 0x80, 0xC0, 0xFE, 0x7F, '\r', '\n', ',', ' ', '-', '"',
                                       '\t', '.', '0', '9', 'X', '='};

bool isNumberChar(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '+'; }

} // namespace

Mutator::Mutator(std::uint64_t seed, std::vector<std::string> seeds, std::size_t hugeBytes)
    : rng_(seed), seeds_(std::move(seeds)), hugeBytes_(hugeBytes)
{
    // An empty list gets one empty text, because next() and spliceRange() index seeds_ with no
    // check of their own.
    if (seeds_.empty()) seeds_.emplace_back();
}

// Gives an index from 0 to n - 1. For n == 0 it returns 0 without drawing, which avoids a modulo
// by zero but is not a valid index into an empty container, so callers test for that or pass size
// + 1.
std::size_t Mutator::pick(std::size_t n)
{
    if (n == 0) return 0;
    return static_cast<std::size_t>(rng_() % n);
}

std::string Mutator::next()
{
    std::size_t which = pick(seeds_.size());
    std::string text = seeds_[which];
    recipe_ = "seed " + std::to_string(which);
    // One input in five hundred is far larger than any file the program writes.
    if (pick(500) == 0) {
        huge(text);
        return text;
    }
    const std::size_t rounds = 1 + pick(4);
    for (std::size_t k = 0; k < rounds; ++k) mutateOnce(text);
    return text;
}

// Twelve equal draws, of which replaceNumber() holds two. An edit that finds nothing to work on
// may return early, leaving both text and recipe_ as they were.
void Mutator::mutateOnce(std::string& text)
{
    switch (pick(12)) {
    case 0: flipBits(text); break;
    case 1: putSpecialByte(text); break;
    case 2: deleteRange(text); break;
    case 3: repeatRange(text); break;
    case 4: spliceRange(text); break;
    case 5: truncate(text); break;
    case 6: case 7: replaceNumber(text); break;
    case 8: insertToken(text); break;
    case 9: mixLineEnds(text); break;
    case 10: longLine(text); break;
    default: repeatLine(text); break;
    }
}

void Mutator::flipBits(std::string& text)
{
    if (text.empty()) return;
    const std::size_t flips = 1 + pick(8);
    // Positions may repeat, so two flips of the same bit cancel out.
    for (std::size_t k = 0; k < flips; ++k) text[pick(text.size())] ^= static_cast<char>(1u << pick(8));
    recipe_ += ", bit flips";
}

void Mutator::putSpecialByte(std::string& text)
{
    const char byte = static_cast<char>(kSpecialBytes[pick(sizeof kSpecialBytes)]);
    const std::size_t at = pick(text.size() + 1);
    // When at equals the size there is no byte to overwrite, so the byte is appended; this also
    // covers empty text.
    if (pick(2) == 0 && at < text.size()) text[at] = byte;
    else text.insert(at, 1, byte);
    recipe_ += ", special byte at " + std::to_string(at);
}

void Mutator::deleteRange(std::string& text)
{
    if (text.empty()) return;
    const std::size_t at = pick(text.size());
    // The length stays within the text: with 100 bytes and at = 90, n is 1 to 10.
    const std::size_t n = 1 + pick(std::min<std::size_t>(text.size() - at, 64));
    text.erase(at, n);
    recipe_ += ", deleted " + std::to_string(n) + " at " + std::to_string(at);
}

void Mutator::repeatRange(std::string& text)
{
    if (text.empty()) return;
    const std::size_t at = pick(text.size());
    const std::size_t n = 1 + pick(std::min<std::size_t>(text.size() - at, 128));
    const std::string piece = text.substr(at, n);
    // One time in eight the count ranges up to 2000, otherwise up to 4. The copies go in front of
    // the original, so "ab" with times = 3 ends up four times in a row.
    const std::size_t times = 1 + pick(pick(8) == 0 ? 2000 : 4);
    std::string repeated;
    for (std::size_t k = 0; k < times; ++k) repeated += piece;
    text.insert(at, repeated);
    recipe_ += ", repeated " + std::to_string(n) + " x" + std::to_string(times);
}

void Mutator::spliceRange(std::string& text)
{
    const std::string& other = seeds_[pick(seeds_.size())];
    if (other.empty()) return;
    const std::size_t from = pick(other.size());
    const std::size_t n = 1 + pick(other.size() - from);
    const std::size_t at = pick(text.size() + 1);
    // A cut of 0 makes this a pure insertion; the largest cut replaces everything from at onward.
    const std::size_t cut = pick(text.size() - at + 1);
    text.replace(at, cut, other, from, n);
    recipe_ += ", spliced " + std::to_string(n);
}

void Mutator::truncate(std::string& text)
{
    text.resize(pick(text.size() + 1));
    recipe_ += ", cut to " + std::to_string(text.size());
}

void Mutator::replaceNumber(std::string& text)
{
    // Find a run of number characters from a random place on; without one, insert the number there.
    std::size_t at = pick(text.size() + 1);
    std::size_t begin = at;
    while (begin < text.size() && !isNumberChar(text[begin])) ++begin;
    const std::string number = kEdgeNumbers[pick(std::size(kEdgeNumbers))];
    if (begin >= text.size()) {
        text.insert(at, number);
    } else {
        std::size_t end = begin;
        while (end < text.size() && isNumberChar(text[end])) ++end;
        // A start inside a run replaces only its tail: "x=1234" with at = 4 and "255" gives
        // "x=12255".
        text.replace(begin, end - begin, number);
    }
    recipe_ += ", number " + number;
}

void Mutator::insertToken(std::string& text)
{
    const std::string token = kTokens[pick(std::size(kTokens))];
    std::size_t at = pick(text.size() + 1);
    // Half the time the token takes the place of a value: right after the next blank.
    if (pick(2) == 0) {
        std::size_t blank = text.find(' ', at);
        // Without a later blank, at keeps its random place. The insertion overwrites nothing: "k
        // 5" with "nan" after the blank becomes "k nan5".
        if (blank != std::string::npos) at = blank + 1;
    }
    text.insert(at, token);
    recipe_ += ", token";
}

void Mutator::mixLineEnds(std::string& text)
{
    const char* const ends[] = {"\r", "\n", "\r\n", "\n\r", ""};
    const std::size_t style = pick(std::size(ends) + 1);   // the last: each line end drawn anew
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (std::size_t k = 0; k < text.size(); ++k) {
        char c = text[k];
        if (c != '\r' && c != '\n') {
            out += c;
            continue;
        }
        // A "\r\n" pair counts as one line end, while "\n\r" counts as two and gets two
        // replacements. The empty entry in ends joins neighbouring lines.
        if (c == '\r' && k + 1 < text.size() && text[k + 1] == '\n') ++k;
        out += ends[style < std::size(ends) ? style : pick(std::size(ends))];
    }
    text = std::move(out);
    recipe_ += ", line ends " + std::to_string(style);
}

void Mutator::longLine(std::string& text)
{
    const std::size_t lengths[] = {255, 256, 4095, 4096, 4097, 65536, 300000};
    const std::size_t n = lengths[pick(std::size(lengths))];
    const char fill = pick(3) == 0 ? '7' : static_cast<char>('a' + pick(26));
    // The filler holds no line end, so it lengthens whichever line it lands in.
    text.insert(pick(text.size() + 1), std::string(n, fill));
    recipe_ += ", long line " + std::to_string(n);
}

void Mutator::repeatLine(std::string& text)
{
    // A whole line again somewhere else: a repeated key, a repeated record.
    if (text.empty()) return;
    std::size_t at = pick(text.size());
    std::size_t begin = text.find_last_of("\r\n", at);
    begin = begin == std::string::npos ? 0 : begin + 1;
    std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string::npos) end = text.size();
    else ++end;
    // The copy carries one terminator character, so a line ending in "\r\n" brings only the "\r".
    // If at hits a terminator, begin and end are both at + 1 and the copy is empty. A last line
    // without a terminator runs into what follows: "a\nb" can become "a\nbb".
    const std::string line = text.substr(begin, end - begin);
    std::size_t to = text.find_first_of("\r\n", pick(text.size()));
    to = to == std::string::npos ? text.size() : to + 1;
    text.insert(to, line);
    recipe_ += ", repeated line";
}

// Appends whole copies until hugeBytes_ is reached, so the result may overshoot by less than one
// copy: a limit of 10 with a 4-byte text gives 12 bytes. Empty text is replaced by filler blocks,
// since appending it would never end the loop.
void Mutator::huge(std::string& text)
{
    std::string big;
    big.reserve(hugeBytes_ + text.size());
    while (big.size() < hugeBytes_) big += text.empty() ? std::string(4096, 'x') : text;
    text = std::move(big);
    recipe_ += ", huge " + std::to_string(text.size());
}

} // namespace fuzz
