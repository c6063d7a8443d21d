#include "analysis/CubeBlotRisk.h"

#include <charconv>
#include <cstdlib>

#include "analysis/PositionFacts.h"
#include "model/Services.h"
#include "platform/core/NumberText.h"

namespace {

struct IndirectPattern {
    int distance;
    int barLimit;
    bool all;          // every listed point must be open, else at least one
    int offsets[3];
    int offsetCount;
    int adds;
};

// Shots from 7 to 24 pips away that need an open landing point on the way.
constexpr IndirectPattern kPatterns[] = {
    {7, 1, false, {1, 6}, 2, 2},     {7, 1, false, {2, 5}, 2, 2},     {7, 1, false, {3, 4}, 2, 2},
    {8, 3, true, {4}, 1, 1},         {8, 1, true, {2, 4, 6}, 3, 1},   {8, 1, false, {2, 6}, 2, 2},
    {8, 1, false, {3, 5}, 2, 2},     {9, 2, true, {3, 6}, 2, 1},      {9, 1, false, {3, 6}, 2, 2},
    {9, 1, false, {4, 5}, 2, 2},     {10, 3, true, {5}, 1, 1},        {10, 1, false, {4, 6}, 2, 2},
    {11, 1, false, {5, 6}, 2, 2},    {12, 1, true, {3, 6}, 2, 2},     {12, 2, true, {4, 8}, 2, 1},
    {12, 3, true, {6}, 1, 1},        {15, 2, true, {5, 10}, 2, 1},    {16, 1, true, {4, 8, 12}, 3, 1},
    {18, 2, true, {6, 12}, 2, 1},    {20, 1, true, {5, 10, 15}, 3, 1}, {24, 1, true, {6, 12, 18}, 3, 1},
};

constexpr int kNoShooter = 99;

std::string floatText(float value)
{
    // The float's own shortest decimal form, so that 3.2f reads " 3.2" and not its binary expansion.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    const double shortest = std::strtod(std::string(buffer, result.ptr).c_str(), nullptr);
    return platform::realToString(shortest);
}

} // namespace

double determineCubeBlotRisk(const SignedBoard& board, int side)
{
    SignedBoard n;
    for (int i = 0; i <= 25; ++i) {
        if (side == 1)
            n[i] = board[i];
        else
            n[25 - i] = static_cast<std::int16_t>(-board[i]);
    }

    int blotPips = 0;
    int shooterPips = 0;
    for (int p = 1; p <= 24; ++p) {
        if (n[p] < 0) blotPips += -n[p] * p;
        if (n[p] > 0) shooterPips += n[p] * (25 - p);
    }
    if (n[0] < 0) blotPips += 25 * -n[0];
    if (n[25] > 0) shooterPips += 25 * n[25];
    const int pipDifference = shooterPips - blotPips;

    const std::int16_t swap = n[0];
    n[0] = n[25];
    n[25] = swap;

    int rear = kNoShooter;
    if (n[0] > 0) {
        rear = 0;
    } else {
        for (int p = 1; p <= 24; ++p)
            if (n[p] > 0) {
                rear = p;
                break;
            }
    }
    int block = 0;
    for (int top = 21; top <= 24; ++top) {
        int held = 0;
        for (int p = top - 5; p <= top; ++p)
            if (n[p] >= 2) ++held;
        if (held > block) block = held;
    }
    int homePoints = 0;
    for (int p = 19; p <= 24; ++p)
        if (n[p] >= 2) ++homePoints;
    const int shooterBar = n[0] > 0 ? n[0] : 0;
    const auto open = [&](int p) { return n[p] >= -1; };

    double risk = 0.0;
    double exposure = 0.0;
    for (int p = 1; p <= 24; ++p) {
        if (n[p] != -1) continue;
        if (p >= 23 && block < 5) continue;

        if (rear != kNoShooter && rear < p && p <= 22) exposure += (25 - p) * 0.1;

        double shots = 0.0;
        int shooters = 0;
        int blocked = 0;
        for (int q = p - 6 < 0 ? 0 : p - 6; q <= p - 1; ++q) {
            if (n[q] > 0) {
                ++shooters;
                shots += static_cast<double>(p - q + 10) / shooters;
            } else if (shooters > 0 && n[q] <= -2) {
                ++blocked;
            }
        }
        shots -= blocked;
        if (p >= 22) shots /= 3.0;
        risk -= 0.2 * shots;

        if (shooters == 0) {
            double indirect = 0.0;
            for (const IndirectPattern& row : kPatterns) {
                const int q = p - row.distance;
                if (q < 0 || n[q] <= 0) continue;
                if (!(shooterBar < row.barLimit || q == 0)) continue;
                bool applies = row.all;
                for (int k = 0; k < row.offsetCount; ++k) {
                    const bool isOpen = open(q + row.offsets[k]);
                    applies = row.all ? (applies && isOpen) : (applies || isOpen);
                }
                if (applies) indirect += row.adds;
            }
            if (p >= 22) indirect /= 2.0;
            risk -= 0.2 * indirect;
        }
    }

    risk *= (homePoints * homePoints + 4) * 0.15;
    if (pipDifference > 10) risk = risk * pipDifference / (14 - block);
    return risk - 0.8 * exposure;
}

std::string blotRiskReport()
{
    return "H blot risk:" + floatText(gMoverBlotRisk) + "\r" + "C blot risk:" + floatText(gOpponentBlotRisk);
}

void showBlotRiskReport() { showInformationMessage(blotRiskReport()); }
