// Costs of the runtime calls that the engine and the status line make most often.
#include <benchmark/benchmark.h>

#include "platform/core/BoundedArray.h"
#include "platform/core/NumberText.h"

static void BM_FormatPicture(benchmark::State& state)
{
    double v = 12.345;
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::formatPicture(v, "+##.###"));
        v += 0.001;
    }
}
BENCHMARK(BM_FormatPicture);

static void BM_BoundedArraySum(benchmark::State& state)
{
    platform::BoundedArray<int, 0, 25> board;
    for (int k = 0; k <= 25; ++k) board[k] = k - 12;
    for (auto _ : state) {
        int sum = 0;
        for (int k = 0; k <= 25; ++k) sum += board[k];
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_BoundedArraySum);
