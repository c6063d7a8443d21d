// Copies the board window makes per frame: a man through its mask, a die over the board, the whole board.
#include <benchmark/benchmark.h>

#include "platform/gui/Offscreen.h"

using namespace platform;

namespace {

// Times three kinds of copy between solid-coloured images that are made before the loop. The
// copies' results are never read, so ClobberMemory makes the compiler treat the written pixels as
// used.
OffscreenPtr filled(int w, int h, std::uint32_t argb)
{
    OffscreenPtr image = newOffscreen(makeRect(0, 0, w, h));
    fillOffscreenRect(image.get(), makeRect(0, 0, w, h), argb);
    return image;
}

void BM_MaskedManCopy(benchmark::State& state)
{
    OffscreenPtr board = filled(1034, 736, 0xFF3A6040u);
    OffscreenPtr man = filled(56, 56, 0xFFF0EEE2u);
    OffscreenPtr mask = filled(56, 56, 0xFF000000u);
    // Done once before the first masked copy, so the preparation is not in the figure.
    prepareOffscreenMask(mask.get());
    Rect16 r = makeRect(0, 0, 56, 56);
    for (auto _ : state) {
        // The target is 356 - 300 = 56 wide and 256 - 200 = 56 high, the same size as r, so
        // nothing is scaled.
        copyMaskedOffscreen(man.get(), mask.get(), board.get(), r, r, makeRect(300, 200, 356, 256));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MaskedManCopy);

void BM_TransparentDieCopy(benchmark::State& state)
{
    OffscreenPtr board = filled(1034, 736, 0xFF3A6040u);
    OffscreenPtr die = filled(53, 53, 0xFFFDFDFDu);
    Rect16 r = makeRect(0, 0, 53, 53);
    for (auto _ : state) {
        copyOffscreenTransparent(die.get(), board.get(), r, makeRect(500, 340, 553, 393));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TransparentDieCopy);

void BM_WholeBoardCopy(benchmark::State& state)
{
    OffscreenPtr board = filled(1034, 736, 0xFF3A6040u);
    // Needs no fill, since the copy covers its whole area: 1034 x 736 = 761024 pixels.
    OffscreenPtr buffer = newOffscreen(makeRect(0, 0, 1034, 736));
    Rect16 r = makeRect(0, 0, 1034, 736);
    for (auto _ : state) {
        copyOffscreen(board.get(), buffer.get(), r, r);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WholeBoardCopy);

} // namespace
