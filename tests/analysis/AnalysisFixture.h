// Boards for the analysis tests: built from (point, signed count) pairs on an empty board.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "model/SignedBoard.h"
#include "tests/support/Reset.h"

namespace bgtest {

inline SignedBoard boardOf(std::initializer_list<std::pair<int, int>> entries)
{
    SignedBoard b;
    b.fill(0);
    for (const auto& [point, count] : entries) b[point] = static_cast<std::int16_t>(count);
    return b;
}

// The same position seen from the other side: point i goes to 25 - i with the signs swapped.
inline SignedBoard mirrored(const SignedBoard& b)
{
    SignedBoard m;
    for (int i = 0; i <= 25; ++i) m[25 - i] = static_cast<std::int16_t>(-b[i]);
    return m;
}

// A race-style board from (pips from home, men): the engine's side negative, the other side positive,
// with the men on each bar.
inline SignedBoard position(std::initializer_list<std::pair<int, int>> side,
                            std::initializer_list<std::pair<int, int>> other, int sideBar = 0, int otherBar = 0)
{
    SignedBoard b;
    b.fill(0);
    for (const auto& [pips, men] : side) b[pips] = static_cast<std::int16_t>(b[pips] - men);
    for (const auto& [pips, men] : other) b[25 - pips] = static_cast<std::int16_t>(b[25 - pips] + men);
    b[0] = static_cast<std::int16_t>(-sideBar);
    b[25] = static_cast<std::int16_t>(otherBar);
    return b;
}

// The starting position as the engine gets it: the negative side moves from 24 to 1, bars empty.
inline SignedBoard startingBoard()
{
    return boardOf({{24, -2}, {13, -5}, {8, -3}, {6, -5}, {1, 2}, {12, 5}, {17, 3}, {19, 5}});
}

class AnalysisTest : public ::testing::Test {
protected:
    void SetUp() override { resetAllRecords(); }
};

} // namespace bgtest
