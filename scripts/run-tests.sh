#!/usr/bin/env bash
# Sets up what is missing, builds the tests with the sanitizers and runs them all headless, then builds
# the benchmarks in Release and runs them briefly.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --test
jobs=$(nproc)

cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBG_SANITIZE=ON \
  -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DBG_BUILD_BENCH=OFF >/dev/null
cmake --build build/test -j "$jobs"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
chmod 700 "$runtime"
export XDG_RUNTIME_DIR="$runtime"
ctest --test-dir build/test -j "$jobs" --output-on-failure --timeout 300

cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DBG_BUILD_TESTS=OFF >/dev/null
cmake --build build/bench -j "$jobs" --target bg_bench tavrenix-backgammon
build/bench/bench/bg_bench --benchmark_min_time=0.01 >build/bench/bench-results.txt
echo "Benchmarks: build/bench/bench-results.txt"
