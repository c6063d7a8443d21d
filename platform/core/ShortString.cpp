/*
 * Finds UTF-8 character boundaries by the 10xxxxxx pattern of continuation bytes, without checking
 * that the text is valid.
 */
#include "platform/core/ShortString.h"

namespace platform {

std::size_t utf8CutLength(std::string_view text, std::size_t limit)
{
    if (text.size() <= limit) return text.size();
    // text[n] is the first byte left out: for bytes 61 C3 A9 and limit 2 it is A9, so n drops to
    // 1.
    std::size_t n = limit;
    // Step back over continuation bytes so that the cut falls before a lead byte.
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    return n;
}

std::size_t utf8CharLength(std::string_view text, std::size_t at)
{
    if (at >= text.size()) return 0;
    std::size_t end = at + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    return end - at;
}

std::string oneLineText(std::string_view text, std::size_t limit)
{
    std::string clean;
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F) {
            if (!clean.empty() && clean.back() != ' ') clean += ' ';
            continue;
        }
        clean += c;
    }
    // Blanks are trimmed after the cut because the cut itself can leave one at the end.
    clean.resize(utf8CutLength(clean, limit));
    while (!clean.empty() && clean.back() == ' ') clean.pop_back();
    return clean;
}

} // namespace platform
