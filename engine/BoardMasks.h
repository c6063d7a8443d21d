// Bit masks of a signed board, one bit per index 0..25. The scoring terms run once for every candidate
// play; they find the points they care about in these masks instead of testing all 24 points in turn.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "model/SignedBoard.h"

namespace scoring {

struct BoardMasks {
    std::uint32_t mover = 0;       // the mover's men (negative counts)
    std::uint32_t moverBlot = 0;   // -1
    std::uint32_t moverMade = 0;   // -2 or fewer
    std::uint32_t moverTwo = 0;    // exactly -2
    std::uint32_t moverThree = 0;  // exactly -3
    std::uint32_t opp = 0;         // the opponent's men (positive counts)
    std::uint32_t oppBlot = 0;     // 1
    std::uint32_t oppMade = 0;     // 2 or more
    std::uint32_t oppTwo = 0;      // exactly 2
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

// Set once at start-up: the processor counts the bits of a word in one instruction. Every x86-64
// processor of the last fifteen years does, but the baseline the program is built for does not promise it.
extern const bool gOneStepBitCount;

// The set bits of a word without the instruction. The library's count would be a call here, and a call
// even on a path never taken makes the loops that count keep their values out of registers around it.
constexpr int countBitsPlain(std::uint32_t bits)
{
    bits = bits - ((bits >> 1) & 0x55555555u);
    bits = (bits & 0x33333333u) + ((bits >> 2) & 0x33333333u);
    bits = (bits + (bits >> 4)) & 0x0F0F0F0Fu;
    return static_cast<int>((bits * 0x01010101u) >> 24);
}
constexpr int countBitsPlain(std::uint64_t bits)
{
    bits = bits - ((bits >> 1) & 0x5555555555555555ull);
    bits = (bits & 0x3333333333333333ull) + ((bits >> 2) & 0x3333333333333333ull);
    bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<int>((bits * 0x0101010101010101ull) >> 56);
}

// The set bits of a 32- or 64-bit word: the processor's one instruction where it has one (written out,
// as a function built for that instruction could not be inlined into the loops that count).
template <typename Word>
inline int countBits(Word bits)
{
    static_assert(std::is_same_v<Word, std::uint32_t> || std::is_same_v<Word, std::uint64_t>);
#if defined(__x86_64__) && defined(__GNUC__)
    if (gOneStepBitCount) [[likely]] {
        Word n;
        __asm__("popcnt %1, %0" : "=r"(n) : "r"(bits) : "cc");
        return static_cast<int>(n);
    }
#endif
    return countBitsPlain(bits);
}

inline int countPoints(std::uint32_t set) { return countBits<std::uint32_t>(set); }

// The lowest and the highest point of a set that is not empty.
inline int lowestPoint(std::uint32_t set) { return __builtin_ctz(set); }
inline int highestPoint(std::uint32_t set) { return 31 - __builtin_clz(set); }

// The 26 entries of a board asked for the entries below, above or equal to a value, entry by entry:
// the form for processors without SSE2, built everywhere so that tests can hold the two forms together.
class PlainBoardLanes {
public:
    explicit PlainBoardLanes(const SignedBoard& board)
    {
        std::memcpy(entries_, board.data(), sizeof(std::int16_t) * SignedBoard::count);
    }
    std::uint32_t below(int k) const { return select([k](int n) { return n < k; }); }
    std::uint32_t above(int k) const { return select([k](int n) { return n > k; }); }
    std::uint32_t equal(int k) const { return select([k](int n) { return n == k; }); }

private:
    std::int16_t entries_[SignedBoard::count] = {};
    template <typename Test>
    std::uint32_t select(Test test) const
    {
        std::uint32_t set = 0;
        for (int p = 0; p <= 25; ++p)
            if (test(entries_[p])) set |= std::uint32_t{1} << p;
        return set;
    }
};

// One side's men on each entry of a board (the mover's: the negative counts, the opponent's: the positive
// ones), for sums of the men times a weight per entry; entry by entry, as PlainBoardLanes.
class PlainSideMen {
public:
    enum class Side { mover, opponent };
    PlainSideMen(const SignedBoard& board, Side side)
    {
        for (std::size_t k = 0; k < SignedBoard::count; ++k) {
            const int men = side == Side::mover ? -board.data()[k] : board.data()[k];
            men_[k] = static_cast<std::int16_t>(men > 0 ? men : 0);
        }
    }
    // The sum over the entries of the men times weights[entry] (32 weights, those past 25 zero).
    int weighted(const std::int16_t* weights) const
    {
        int sum = 0;
        for (int k = 0; k < 32; ++k) sum += men_[k] * weights[k];
        return sum;
    }
    // The same with each entry's men beyond `floor` only (none where it holds `floor` or fewer).
    int weightedAbove(int floor, const std::int16_t* weights) const
    {
        int sum = 0;
        for (int k = 0; k < 32; ++k) sum += (men_[k] > floor ? men_[k] - floor : 0) * weights[k];
        return sum;
    }

private:
    std::int16_t men_[32] = {};
};

// The sum of values[p - 1] over the points p of 1..24 where the mover holds two men or more.
inline int sumOverMoverPointsPlain(const SignedBoard& board, const std::int16_t* values)
{
    int sum = 0;
    for (int p = 1; p <= 24; ++p)
        if (board.data()[p] <= -2) sum += values[p - 1];
    return sum;
}

#if defined(__SSE2__)
// The same, loaded once in vector registers. The entries are narrowed to bytes, saturating: counts
// beyond -128..127 compare the same with the small values asked for.
class BoardLanes {
public:
    explicit BoardLanes(const SignedBoard& board)
    {
        const std::int16_t* e = board.data();
        low_ = _mm_packs_epi16(loadEight(e), loadEight(e + 8));
        high_ = _mm_packs_epi16(loadEight(e + 16), loadLastTwo(e));
    }
    // Loaded straight from the board, the last lane holding only the entries 24 and 25: a copy to a
    // buffer first would make the wide loads wait for the narrow stores of the copy.
    static __m128i loadEight(const std::int16_t* e) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(e)); }
    static __m128i loadLastTwo(const std::int16_t* e)
    {
        std::int32_t lastTwo;
        std::memcpy(&lastTwo, e + 24, sizeof lastTwo);
        return _mm_cvtsi32_si128(lastTwo);
    }
    std::uint32_t below(int k) const
    {
        const __m128i c = _mm_set1_epi8(static_cast<char>(k));
        return bits(_mm_cmplt_epi8(low_, c), _mm_cmplt_epi8(high_, c));
    }
    std::uint32_t above(int k) const
    {
        const __m128i c = _mm_set1_epi8(static_cast<char>(k));
        return bits(_mm_cmpgt_epi8(low_, c), _mm_cmpgt_epi8(high_, c));
    }
    std::uint32_t equal(int k) const
    {
        const __m128i c = _mm_set1_epi8(static_cast<char>(k));
        return bits(_mm_cmpeq_epi8(low_, c), _mm_cmpeq_epi8(high_, c));
    }

private:
    // One bit per entry from two 16-entry comparisons; the entries past 25 are dropped.
    static std::uint32_t bits(__m128i low, __m128i high)
    {
        const auto l = static_cast<std::uint32_t>(_mm_movemask_epi8(low));
        const auto h = static_cast<std::uint32_t>(_mm_movemask_epi8(high));
        return (l | (h << 16)) & pointSpan(0, 25);
    }
    __m128i low_, high_;
};

class SideMen {
public:
    using Side = PlainSideMen::Side;
    SideMen(const SignedBoard& board, Side side)
    {
        const std::int16_t* e = board.data();
        const __m128i zero = _mm_setzero_si128();
        const __m128i lanes[4] = {BoardLanes::loadEight(e), BoardLanes::loadEight(e + 8),
                                  BoardLanes::loadEight(e + 16), BoardLanes::loadLastTwo(e)};
        for (int k = 0; k < 4; ++k)
            men_[k] = _mm_max_epi16(side == Side::mover ? _mm_sub_epi16(zero, lanes[k]) : lanes[k], zero);
    }
    int weighted(const std::int16_t* weights) const
    {
        __m128i sum = _mm_setzero_si128();
        for (int k = 0; k < 4; ++k)
            sum = _mm_add_epi32(sum, _mm_madd_epi16(men_[k], _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + 8 * k))));
        return total(sum);
    }
    int weightedAbove(int floor, const std::int16_t* weights) const
    {
        // The counts are never negative, so the unsigned saturating step leaves max(men - floor, 0).
        const __m128i f = _mm_set1_epi16(static_cast<short>(floor));
        __m128i sum = _mm_setzero_si128();
        for (int k = 0; k < 4; ++k)
            sum = _mm_add_epi32(sum, _mm_madd_epi16(_mm_subs_epu16(men_[k], f),
                                                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + 8 * k))));
        return total(sum);
    }
    static int total(__m128i sum)
    {
        sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, 0x4E));
        sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, 0xB1));
        return _mm_cvtsi128_si32(sum);
    }

private:
    __m128i men_[4];
};

inline int sumOverMoverPoints(const SignedBoard& board, const std::int16_t* values)
{
    // Points 1..24 in three lanes of eight, each against its eight values.
    const std::int16_t* e = board.data() + 1;
    const __m128i madeBelow = _mm_set1_epi16(-1);
    __m128i sum = _mm_setzero_si128();
    for (int k = 0; k < 3; ++k) {
        const __m128i made = _mm_cmplt_epi16(BoardLanes::loadEight(e + 8 * k), madeBelow);
        const __m128i v = _mm_and_si128(made, _mm_loadu_si128(reinterpret_cast<const __m128i*>(values + 8 * k)));
        sum = _mm_add_epi32(sum, _mm_madd_epi16(v, _mm_set1_epi16(1)));
    }
    return SideMen::total(sum);
}
#else
using BoardLanes = PlainBoardLanes;
using SideMen = PlainSideMen;
inline int sumOverMoverPoints(const SignedBoard& board, const std::int16_t* values)
{
    return sumOverMoverPointsPlain(board, values);
}
#endif

// For each r, weight 1 on the entries 1..r - 1: sums of the men standing below r.
alignas(16) inline constexpr auto kPointsBelow = [] {
    std::array<std::array<std::int16_t, 32>, 26> table{};
    for (int r = 1; r <= 25; ++r)
        for (int p = 1; p < r; ++p) table[static_cast<std::size_t>(r)][static_cast<std::size_t>(p)] = 1;
    return table;
}();

inline BoardMasks masksOf(const SignedBoard& board)
{
    const BoardLanes lanes(board);
    BoardMasks m;
    m.mover = lanes.below(0);
    m.moverBlot = lanes.equal(-1);
    m.moverMade = m.mover & ~m.moverBlot;
    m.moverTwo = lanes.equal(-2);
    m.moverThree = lanes.equal(-3);
    m.opp = lanes.above(0);
    m.oppBlot = lanes.equal(1);
    m.oppMade = m.opp & ~m.oppBlot;
    m.oppTwo = lanes.equal(2);
    m.oppThree = lanes.equal(3);
    return m;
}

// The masks of gAnalysisBoard for the scoring terms. While a candidate is being scored the board stays
// as the play left it, and every term reads the one set taken for it; a term run on its own gets the
// masks of the board as it stands.
const BoardMasks& candidateMasks();

// Takes the masks of the candidate on gAnalysisBoard for as long as it lives (its scoring).
class CandidateMasksTaken {
public:
    CandidateMasksTaken();
    ~CandidateMasksTaken();
    CandidateMasksTaken(const CandidateMasksTaken&) = delete;
    CandidateMasksTaken& operator=(const CandidateMasksTaken&) = delete;
};

} // namespace scoring
