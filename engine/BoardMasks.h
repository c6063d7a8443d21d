// Bit masks of a signed board, one bit per index 0..25. The scoring terms run once for every candidate
// play; they find the points they care about in these masks instead of testing all 24 points in turn.
#pragma once

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "model/SignedBoard.h"

namespace scoring {

struct BoardMasks {
    std::uint32_t mover = 0;       // the mover's men (negative counts)
    std::uint32_t moverBlot = 0;   // -1
    std::uint32_t moverMade = 0;   // -2 or fewer
    std::uint32_t moverThree = 0;  // exactly -3
    std::uint32_t opp = 0;         // the opponent's men (positive counts)
    std::uint32_t oppBlot = 0;     // 1
    std::uint32_t oppMade = 0;     // 2 or more
    std::uint32_t oppThree = 0;    // exactly 3
};

// Points lo..hi (both within 0..25; empty when lo > hi).
constexpr std::uint32_t pointSpan(int lo, int hi)
{
    if (lo < 0) lo = 0;
    if (hi > 25) hi = 25;
    if (lo > hi) return 0;
    return ((std::uint32_t{2} << hi) - 1) & ~((std::uint32_t{1} << lo) - 1);
}

inline int countPoints(std::uint32_t set)
{
    set = set - ((set >> 1) & 0x55555555u);
    set = (set & 0x33333333u) + ((set >> 2) & 0x33333333u);
    set = (set + (set >> 4)) & 0x0F0F0F0Fu;
    return static_cast<int>((set * 0x01010101u) >> 24);
}

// The lowest and the highest point of a set that is not empty.
inline int lowestPoint(std::uint32_t set) { return __builtin_ctz(set); }
inline int highestPoint(std::uint32_t set) { return 31 - __builtin_clz(set); }

inline BoardMasks masksOf(const SignedBoard& board)
{
    BoardMasks m;
#if defined(__SSE2__)
    alignas(16) std::int16_t v[32] = {};
    std::memcpy(v, board.data(), sizeof(std::int16_t) * SignedBoard::count);
    const __m128i a0 = _mm_load_si128(reinterpret_cast<const __m128i*>(v));
    const __m128i a1 = _mm_load_si128(reinterpret_cast<const __m128i*>(v + 8));
    const __m128i a2 = _mm_load_si128(reinterpret_cast<const __m128i*>(v + 16));
    const __m128i a3 = _mm_load_si128(reinterpret_cast<const __m128i*>(v + 24));
    // One bit per entry of the 32 from four 8-entry comparisons.
    auto bits = [](__m128i r0, __m128i r1, __m128i r2, __m128i r3) {
        const auto low = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(r0, r1)));
        const auto high = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(r2, r3)));
        return (low | (high << 16)) & pointSpan(0, 25);
    };
    auto lessThan = [&](int k) {
        const __m128i c = _mm_set1_epi16(static_cast<short>(k));
        return bits(_mm_cmplt_epi16(a0, c), _mm_cmplt_epi16(a1, c), _mm_cmplt_epi16(a2, c), _mm_cmplt_epi16(a3, c));
    };
    auto greaterThan = [&](int k) {
        const __m128i c = _mm_set1_epi16(static_cast<short>(k));
        return bits(_mm_cmpgt_epi16(a0, c), _mm_cmpgt_epi16(a1, c), _mm_cmpgt_epi16(a2, c), _mm_cmpgt_epi16(a3, c));
    };
    auto equalTo = [&](int k) {
        const __m128i c = _mm_set1_epi16(static_cast<short>(k));
        return bits(_mm_cmpeq_epi16(a0, c), _mm_cmpeq_epi16(a1, c), _mm_cmpeq_epi16(a2, c), _mm_cmpeq_epi16(a3, c));
    };
    m.mover = lessThan(0);
    m.moverBlot = equalTo(-1);
    m.moverMade = lessThan(-1);
    m.moverThree = equalTo(-3);
    m.opp = greaterThan(0);
    m.oppBlot = equalTo(1);
    m.oppMade = greaterThan(1);
    m.oppThree = equalTo(3);
#else
    for (int p = 0; p <= 25; ++p) {
        const int n = board.data()[p];
        const std::uint32_t bit = std::uint32_t{1} << p;
        if (n < 0) m.mover |= bit;
        if (n == -1) m.moverBlot |= bit;
        if (n <= -2) m.moverMade |= bit;
        if (n == -3) m.moverThree |= bit;
        if (n > 0) m.opp |= bit;
        if (n == 1) m.oppBlot |= bit;
        if (n >= 2) m.oppMade |= bit;
        if (n == 3) m.oppThree |= bit;
    }
#endif
    return m;
}

} // namespace scoring
