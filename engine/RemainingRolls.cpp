#include "engine/RemainingRolls.h"

#include <algorithm>

std::array<float, 2> gRemainingRollsShown = {0.0f, 0.0f};

namespace {

// Men of `side` on point p of the board (0 when the point holds the other side's men).
int menOf(const SignedBoard& board, int p, int side)
{
    int count = board[p];
    return side == 1 ? std::max(0, -count) : std::max(0, count);
}

// Distance of point p from the side's bear-off edge.
int distanceOf(int p, int side) { return side == 1 ? p : 25 - p; }

// The point d pips from the side's bear-off edge.
int pointAt(int distance, int side) { return side == 1 ? distance : 25 - distance; }

} // namespace

// Per-candidate code: placed together in the hot text section, so the whole path stays in the instruction cache.
[[gnu::hot]]
float estimateRemainingRolls(std::int16_t menInHome, std::int16_t pipsOutside, std::int16_t gapCount,
                             std::int16_t /*menPastFirstGap*/, std::int16_t menOutside, std::int16_t totalPips,
                             const SignedBoard& boardIn, std::int16_t side)
{
    const SignedBoard board = boardIn;

    float h = (menInHome % 2 != 0) ? static_cast<float>((menInHome + 0.9) / 2.2222)
                                   : static_cast<float>(menInHome / 2.2222);

    int d = 0;
    float w = 0.0f;
    for (int distance = 3; distance <= 6; ++distance) {
        int men = menOf(board, pointAt(distance, side), side);
        d += men;
        w = static_cast<float>(w + men * (distanceOf(pointAt(distance, side), side) + 0.5));
    }
    if (d > 0) h = static_cast<float>(h + static_cast<double>(w) * 0.046 * w / (6.0 * d));

    float o = static_cast<float>(pipsOutside / 8.17);
    if (pipsOutside > 0) o = static_cast<float>(o + 0.3);

    float g = 0.0f;
    if (gapCount > 0) {
        float term = 0.37f;
        for (int k = 0; k < gapCount; ++k) {
            g = g + term;
            term = term / 2.0f;
        }
        g = static_cast<float>(g / (menOutside + 1.0));
    }

    // A stack above a lone man on the low home points.
    float s = 0.0f;
    int lone = 0;
    for (int distance = 1; distance <= 5 && lone == 0; ++distance)
        if (board[pointAt(distance, side)] == (side == 1 ? -1 : 1)) lone = distance;
    if (lone > 0) {
        int m = 0;
        for (int distance = lone + 1; distance <= 6; ++distance)
            m = std::max(m, menOf(board, pointAt(distance, side), side));
        if (m > 2) s = std::min(static_cast<float>(0.13 + m / 30.0), 0.5f);
    }

    float r = h + o;
    r = r + g;
    r = r + s;

    if (menInHome / 2.25 > r) r = static_cast<float>(menInHome / 2.25);
    if (totalPips / 8.17 > r) r = static_cast<float>(totalPips / 8.17);
    if (menInHome + menOutside == 1) r = static_cast<float>(totalPips / 8.17);
    if (totalPips > 90 && menOutside > 3) r = static_cast<float>((r + totalPips / 8.167) / 2.0);
    return r;
}

void computeRemainingRolls(const SignedBoard& boardIn, std::array<float, 2>& out)
{
    const SignedBoard board = boardIn;
    // Counts per side: [0] the positive side, [1] the negative side.
    std::int16_t pips[2] = {0, 0}, home[2] = {0, 0}, outside[2] = {0, 0}, pipsOutside[2] = {0, 0};
    std::int16_t gaps[2] = {0, 0}, pastGap[2] = {0, 0};

    for (int p = 25; p >= 0; --p) {
        int count = board[p];
        if (count < 0) {
            int men = -count;
            pips[1] += men * p;
            if (p <= 6) {
                home[1] += men;
            } else {
                outside[1] += men;
                pipsOutside[1] += men * p;
            }
        } else if (count > 0) {
            pips[0] += count * (25 - p);
            if (p >= 19) {
                home[0] += count;
            } else {
                outside[0] += count;
                pipsOutside[0] += count * (25 - p);
            }
        }
    }

    // Gaps nearer the bear-off edge than an occupied home point, walking outward from the edge.
    auto countGaps = [&](int side) {
        int run = 0;
        bool pastFirst = false;
        for (int distance = 1; distance <= 6; ++distance) {
            int men = menOf(board, pointAt(distance, side), side);
            if (men == 0) {
                ++run;
                continue;
            }
            if (distance >= 2) {
                if (run > 0) pastFirst = true;
                gaps[side] += run;
                run = 0;
            }
            if (pastFirst) pastGap[side] += men;
        }
    };
    countGaps(0);
    countGaps(1);

    out[1] = estimateRemainingRolls(home[0], pipsOutside[0], gaps[0], pastGap[0], outside[0], pips[0], board, 0);
    out[0] = estimateRemainingRolls(home[1], pipsOutside[1], gaps[1], pastGap[1], outside[1], pips[1], board, 1);
}
