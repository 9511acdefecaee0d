#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/BenchMain.h"
#include "engine/log/Log.h"

namespace {
// A function-local list: AtStart runs from other files' static initialisers.
std::vector<void (*)()>& SetUps() {
  static std::vector<void (*)()> list;
  return list;
}
}  // namespace

bool bench::AtStart(void (*setUp)()) {
  SetUps().push_back(setUp);
  return true;
}

int main(int argc, char** argv) {
  eng::Log::ConfigureForTests();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  for (auto setUp : SetUps()) setUp();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
