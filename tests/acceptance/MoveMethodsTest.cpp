// Whole games in which the human moves every man through the mouse, one game per move method.
#include "model/GameRecord.h"
#include "model/GameState.h"
#include "tests/acceptance/AcceptanceFixture.h"

namespace acceptance {
namespace {

class MoveMethods : public AcceptanceTest, public ::testing::WithParamInterface<int> {};

TEST_P(MoveMethods, AWholeGameThroughTheMouse)
{
    const int method = GetParam();
    habits.method = method;
    startAs({"MOVEMETHOD  " + std::to_string(method)}, 40 + method);
    ASSERT_TRUE(playToEndOfGame());
}

INSTANTIATE_TEST_SUITE_P(Acceptance, MoveMethods, ::testing::Values(1, 2, 3, 4, 5, 6),
                         [](const ::testing::TestParamInfo<int>& info) { return "Method" + std::to_string(info.param); });

} // namespace
} // namespace acceptance
