// Short strings of a fixed capacity holding UTF-8 text: the program's Str255, Str63, Str31 and Str15.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace platform {

// Longest prefix of `text` of at most `limit` bytes that does not end inside a UTF-8 character.
std::size_t utf8CutLength(std::string_view text, std::size_t limit);
// The bytes of the character that starts at `at`: its lead byte and the continuation bytes after it; 0 at
// the end of the text.
std::size_t utf8CharLength(std::string_view text, std::size_t at);

// A text for one line of a file, a field or the status line: each control character (tab and line
// breaks included) becomes one blank unless a blank is already there, the text is cut at a character
// boundary within `limit` bytes, and trailing blanks go.
std::string oneLineText(std::string_view text, std::size_t limit);

template <std::size_t Capacity>
class ShortString {
public:
    static constexpr std::size_t capacity = Capacity;

    ShortString() = default;
    ShortString(std::string_view text) { assign(text); }
    ShortString(const char* text) { assign(text ? std::string_view(text) : std::string_view()); }
    template <std::size_t Other>
    ShortString(const ShortString<Other>& other) { assign(other.view()); }

    // Longer text is cut at a character boundary, as the fixed-size original cut at its byte limit.
    void assign(std::string_view text)
    {
        length_ = static_cast<unsigned char>(utf8CutLength(text, Capacity));
        std::memcpy(bytes_, text.data(), length_);
        bytes_[length_] = '\0';
    }
    ShortString& operator=(std::string_view text) { assign(text); return *this; }
    ShortString& operator=(const char* text) { assign(text ? std::string_view(text) : std::string_view()); return *this; }

    // Appends what fits; returns false when anything was cut.
    bool append(std::string_view text)
    {
        std::size_t room = Capacity - length_;
        std::size_t n = utf8CutLength(text, room);
        std::memcpy(bytes_ + length_, text.data(), n);
        length_ = static_cast<unsigned char>(length_ + n);
        bytes_[length_] = '\0';
        return n == text.size();
    }
    ShortString& operator+=(std::string_view text) { append(text); return *this; }
    template <std::size_t Other>
    ShortString& operator+=(const ShortString<Other>& text) { append(text.view()); return *this; }

    std::size_t size() const { return length_; }
    bool empty() const { return length_ == 0; }
    void clear() { length_ = 0; bytes_[0] = '\0'; }
    const char* c_str() const { return bytes_; }
    std::string_view view() const { return std::string_view(bytes_, length_); }
    std::string str() const { return std::string(view()); }
    operator std::string_view() const { return view(); }

    friend bool operator==(const ShortString& a, const ShortString& b) { return a.view() == b.view(); }
    friend bool operator==(const ShortString& a, std::string_view b) { return a.view() == b; }

private:
    static_assert(Capacity > 0 && Capacity <= 255, "a short string holds at most 255 bytes");
    unsigned char length_ = 0;
    char bytes_[Capacity + 1] = {};
};

using Str255 = ShortString<255>;
using Str63 = ShortString<63>;
using Str31 = ShortString<31>;
using Str15 = ShortString<15>;

} // namespace platform
