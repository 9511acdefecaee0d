// Frame cost of the flight HUD with its object markers: the campaign scene in a window (or SDL's
// offscreen driver) at 1280x720 during a fight, twenty markers in view each showing its sign,
// distance and bars, and the battle panel's six live thumbnails. Frames with the HUD shown and
// hidden (its object inactive, so neither the HUD nor the markers run or draw; the thumbnails draw
// in both) alternate in one loop, so the ratio of their CPU time per frame compares like with like
// on the same machine state. The clock is stopped so that no fight starts and every frame draws the
// same scene. Skips cleanly with no GL context.
#include <benchmark/benchmark.h>

#include <ctime>
#include <string>
#include <vector>

#include "bench/support/BenchMain.h"
#include "core/CaptainDateX.h"
#include "core/EventCenter.h"
#include "core/GameDateManager.h"
#include "core/NewOrLoad.h"
#include "core/PlayerManager.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/TimeManager.h"
#include "core/UIManager.h"
#include "engine/app/Application.h"
#include "engine/assets/Assets.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/scene/World.h"
#include "interface/AllobinfoUI.h"
#include "interface/FighterCotrlUI.h"
#include "interface/GameUI.h"
#include "interface/MiniCamera.h"
#include "interface/PlayerUI.h"
#include "ships/ShipManager.h"
#include "world/SolarManager.h"

namespace {

const bool kSetUp = bench::AtStart(bench::LoadGameContent);

constexpr size_t kMarkers = 20;
constexpr size_t kThumbnails = 6;

// The whole process (the software rasteriser's threads included), and the main thread alone, where
// the game, the interface's layout and its draw lists run.
struct Cpu {
  double process, thread;
};
Cpu CpuSeconds() {
  timespec p{}, t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &p);
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return {(double)p.tv_sec + (double)p.tv_nsec * 1e-9, (double)t.tv_sec + (double)t.tv_nsec * 1e-9};
}

struct Scene {
  PlayerUI* hud = nullptr;
  size_t thumbnails = 0;
  size_t markers = 0;  // shown with their bars
};

// A fight of three fleet ships against three attackers with the ship information panel open, and
// ships outside the fight marked until twenty markers are up, all in view of the main camera.
Scene FightScene() {
  Scene s;
  NewOrLoad::newOrloads = 1;
  if (!eng::Assets::LoadSceneNow("Solar01")) return s;
  for (int i = 0; i < 6; ++i) eng::Application::RunFrame(1.0f / 60);
  ShipManager* ships = Singleton::shipManager.get();
  PlayerManager* player = Singleton::playerManager.get();
  eng::Camera* camera = eng::Camera::main();
  if (!ships || !player || !camera) return s;
  const auto& captains = GameDateManager::Instance().CaptainDataArray;
  const int design = Singleton::solarManager->nowSolar.shipIdlist.at(0);
  FighterCotrlUI* panel = Singleton::uIManager->gameUI->fighterCotrlUI.get();
  s.hud = Singleton::uIManager->gameUI->playerUI.get();
  int placed = 0;
  // Spread over the view on a 5x4 grid, 300 to 450 units out.
  auto inView = [&] {
    const int k = placed++;
    return camera->ViewportToWorldPoint(eng::Vector3(0.12f + 0.19f * (float)(k % 5), 0.15f + 0.22f * (float)(k / 5 % 4),
                                                     300.0f + 50.0f * (float)(k % 4)));
  };
  for (int i = 1; i <= 2; ++i) {
    eng::Ref<ShipDateX> escort = ships->CreateCapAndShip(design, captains.at(0), inView());
    escort->ShipDateX_captainer->captainDateX_Id = i;
    escort->ShipDateX_captainer->captainDateX_CampId = 0;
    player->_PlayerCaptainList.push_back(escort->ShipDateX_captainer);
    player->_PlayerShipList.push_back(escort->gameObject());
  }
  for (int i = 0; i < 3; ++i) {
    eng::Ref<ShipDateX> a = ships->CreateCapAndShip(design, captains.at(TimeManager::kPursuitCaptain), inView());
    ships->attackTOplayerlist.push_back(a);
    panel->CreateWarEnemyShipSlotinfo(a);
  }
  Singleton::timeManager->gameObject()->SetActive(false);
  ships->PlayerFightSetUI();
  panel->warShipInfoBtn->set_isOn(true);
  // Ships outside the fight, each marked in the hostile colour with its bars, as new raiders are.
  auto shown = [&s] {
    size_t n = 0;
    for (const auto& r : s.hud->allobinfoUIList) n += r && r->gameObject()->activeSelf() && r->BarsShown();
    return n;
  };
  while (shown() < kMarkers && placed < 40)
    ships->CreateCapAndShip(design, captains.at(TimeManager::kPursuitCaptain), inView());
  s.markers = shown();
  for (const auto* list : {&panel->camreaMinList, &panel->camreaenemyMinList})
    for (const auto& mini : *list) s.thumbnails += mini && mini->GetComponent<eng::Camera>();
  return s;
}

void BM_HudTwentyMarkersSixThumbnails(benchmark::State& state) {
  if (!bench::StartWindow(state)) return;
  const Scene scene = FightScene();
  if (!scene.hud || scene.markers != kMarkers || scene.thumbnails != kThumbnails) {
    state.SkipWithError("the fight did not come up with twenty markers and six thumbnails");
    eng::World::Clear();
    eng::Platform::Shutdown();
    return;
  }
  eng::GameObject* hud = scene.hud->gameObject();
  for (int i = 0; i < 30; ++i) eng::Application::RunFrame(1.0f / 60);  // uploads, shader compiles, the font atlas
  Cpu with{0, 0}, without{0, 0};
  int callsWith = 0, callsWithout = 0;
  for (auto _ : state) {
    hud->SetActive(true);
    const Cpu t0 = CpuSeconds();
    eng::Application::RunFrame(1.0f / 60);
    const Cpu t1 = CpuSeconds();
    callsWith = eng::Graphics::drawCalls();
    hud->SetActive(false);
    const Cpu t2 = CpuSeconds();
    eng::Application::RunFrame(1.0f / 60);
    const Cpu t3 = CpuSeconds();
    callsWithout = eng::Graphics::drawCalls();
    with.process += t1.process - t0.process;
    with.thread += t1.thread - t0.thread;
    without.process += t3.process - t2.process;
    without.thread += t3.thread - t2.thread;
  }
  const double n = (double)state.iterations();
  state.counters["cpu_ms_with_hud"] = with.process / n * 1e3;
  state.counters["cpu_ms_hud_hidden"] = without.process / n * 1e3;
  state.counters["ratio"] = without.process > 0 ? with.process / without.process : 0;
  state.counters["main_ms_with_hud"] = with.thread / n * 1e3;
  state.counters["main_ms_hud_hidden"] = without.thread / n * 1e3;
  state.counters["main_ratio"] = without.thread > 0 ? with.thread / without.thread : 0;
  state.counters["markers"] = (double)scene.markers;
  state.counters["draw_calls_with"] = callsWith;
  state.counters["draw_calls_hidden"] = callsWithout;
  eng::World::Clear();
  EventCenter::ResetForTests();
  NewOrLoad::newOrloads = 0;
  eng::Platform::Shutdown();
}
BENCHMARK(BM_HudTwentyMarkersSixThumbnails)->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace
