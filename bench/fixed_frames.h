#pragma once

// WW_BENCH_FRAMES=N runs a frame benchmark for exactly N frames, once, so that callgrind counts
// a known number of frames; two runs N frames apart give one frame's cost without the set-up.

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace ww::bench {

inline void FixedFrames(benchmark::internal::Benchmark* benchmark) {
    const char* frames = std::getenv("WW_BENCH_FRAMES");
    if (frames == nullptr) return;
    const long n = std::strtol(frames, nullptr, 10);
    if (n > 0) benchmark->Iterations(n);
}

}  // namespace ww::bench
