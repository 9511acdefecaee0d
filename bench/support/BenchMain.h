// The benchmarks' shared main (bench/support/bench_main.cpp): it keeps the log quiet (no log file,
// errors still on stderr), refuses options it does not know and runs the benchmarks asked for.
#pragma once
#include <benchmark/benchmark.h>

namespace bench {

// Has the main run `setUp` once, after the command line is read and before the first benchmark:
// for set-up a whole program shares. Call it from a namespace-scope initialiser:
//   const bool kSetUp = bench::AtStart([] { ... });
bool AtStart(void (*setUp)());

// What a game scene needs before it loads: the content folder, the project settings, the scene
// loader, physics and tweens. For AtStart.
void LoadGameContent();

// Opens the hidden 1280x720 window a windowed benchmark draws in, without vsync; false, with the
// benchmark skipped, where no GL context can be made.
bool StartWindow(benchmark::State& state);

}  // namespace bench
