// Saved games: one save and one load of a full five-ship fleet (every hold slot and every store
// slot filled, every mount armed, four hangar bays, two blueprint instances), on a memory store
// and on a file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/World.h"
#include "tests/support/ShipBuilder.h"
#include "tests/support/TempDir.h"

namespace {

// Holds the key store for one benchmark. An empty dir marks the memory store, so the destructor
// deletes a folder only if the constructor made one.
struct Store {
  explicit Store(bool onFile) {
    if (!onFile) {
      eng::Prefs::OpenMemory();
      return;
    }
    dir = FreshTempPath("bench-saves");
    std::filesystem::create_directories(dir);
    eng::Prefs::Open((dir / "prefs.sqlite3").string());
  }
  ~Store() {
    // Switches to a memory store before the folder is removed, so the preferences no longer point
    // at a file being deleted.
    eng::Prefs::OpenMemory();
    if (!dir.empty()) std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
};

// Runs after MakeFleet has made the captains it fills. Goods ids cycle from 1 to 50: slot 0 gets
// 1, slot 49 gets 50, slot 50 gets 1 again. Weapons go to captain 0 only.
void FullFleet(savefleet::Scene& scene) {
  scene.MakeFleet();
  for (int i = 0; i < 5; ++i) {
    CaptainDateX& c = scene.Captain(i);
    for (size_t j = 0; j < c.captainDateX_StoreId.size(); ++j) scene.SetGoods(c, (int)j, 1 + (int)j % 50, 5);
  }
  for (int w = 0; w < (int)scene.Captain(0).captainDateX_weaponOB.size(); ++w) scene.StoreWeapon(w, w % 4, 1, 1);
}

void BM_SaveFleet(benchmark::State& state) {
  eng::Log::ConfigureForTests();
  eng::World::Clear();
  Store store(state.range(0) == 1);
  {
    // The inner block destroys the scene before the world is cleared, and the store outlives both.
    savefleet::Scene scene;
    FullFleet(scene);
    int slot = 0;
    for (auto _ : state) {
      if (!scene.systemManager->SaveGame(slot, "Solar01")) state.SkipWithError("save failed");
      slot = (slot + 1) % 3;  // every save replaces a full slot
    }
    // Counts the keys of all three slots together, so a third of them is one save's share once
    // three iterations have filled every slot.
    state.counters["keys"] = static_cast<double>(eng::Prefs::Keys().size() / 3);
  }
  eng::World::Clear();
}
BENCHMARK(BM_SaveFleet)->Arg(0)->Arg(1)->ArgNames({"file"})->Unit(benchmark::kMillisecond);

void BM_LoadFleet(benchmark::State& state) {
  eng::Log::ConfigureForTests();
  eng::World::Clear();
  Store store(state.range(0) == 1);
  {
    savefleet::Scene scene;
    FullFleet(scene);
    scene.systemManager->SaveGame(1, "Solar01");
    // LoadGame takes no slot number. This static names it and must match the slot saved just
    // above.
    NewOrLoad::loadindex = 1;
    for (auto _ : state) {
      // Emptying the last fleet and ending its frame stay out of the time. The check after the
      // load expects the five captains FullFleet filled.
      state.PauseTiming();
      scene.ClearFleet();
      eng::World::RunEndOfFrame();
      state.ResumeTiming();
      scene.systemManager->LoadGame("Solar01");
      if (scene.player->_PlayerCaptainList.size() != 5) state.SkipWithError("load incomplete");
    }
  }
  eng::World::Clear();
}
BENCHMARK(BM_LoadFleet)->Arg(0)->Arg(1)->ArgNames({"file"})->Unit(benchmark::kMillisecond);

}  // namespace
