// Writing a saved game's worth of keys (2,000) to a file store: in one transaction, as a save does,
// against one commit per key; and reading them back, as a load does.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "tests/support/TempDir.h"

namespace {

constexpr int kKeys = 2000;

const std::vector<std::string>& Keys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> k;
    for (int i = 0; i < kKeys; ++i) k.push_back(eng::Format("_captainDateX_money%d_0_Solar01_%d", i / 100, i));
    return k;
  }();
  return keys;
}

// A file store in a fresh temporary folder, removed at the end of the benchmark.
class FileStore {
 public:
  FileStore() { eng::Prefs::Open(dir_.path() + "/prefs.sqlite3"); }
  ~FileStore() { eng::Prefs::OpenMemory(); }

 private:
  TempDir dir_{"bench-prefs"};
};

void WriteAll(int generation) {
  for (int i = 0; i < kKeys; ++i) eng::Prefs::SetFloat(Keys()[i], float(generation + i));
}

void BM_Write2000KeysInOneTransaction(benchmark::State& state) {
  FileStore store;
  int generation = 0;
  for (auto _ : state) eng::Prefs::RunTransaction([&] { WriteAll(++generation); });
  state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_Write2000KeysInOneTransaction)->Unit(benchmark::kMillisecond);

void BM_Write2000KeysAutocommit(benchmark::State& state) {
  FileStore store;
  int generation = 0;
  for (auto _ : state) WriteAll(++generation);
  state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_Write2000KeysAutocommit)->Unit(benchmark::kMillisecond);

void BM_Read2000Keys(benchmark::State& state) {
  FileStore store;
  eng::Prefs::RunTransaction([] { WriteAll(1); });
  for (auto _ : state) {
    float sum = 0;
    for (const std::string& key : Keys()) sum += eng::Prefs::GetFloat(key);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_Read2000Keys)->Unit(benchmark::kMillisecond);

}  // namespace
