// Frame cost of the battle panel's live thumbnails: the campaign scene in a window (or SDL's offscreen
// driver) at 1280x720, a fleet of three against three attackers, the ship information panel open
// with six thumbnails (three own ships, three attackers), each drawn by its own camera into its own
// texture. Frames with the six cameras on and off alternate in one loop, so the ratio of their CPU
// time per frame compares like with like on the same machine state. The clock is stopped so that no
// fight starts and every frame draws the same scene. Skips cleanly with no GL context.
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
#include "engine/audio/Audio.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/scene/World.h"
#include "interface/FighterCotrlUI.h"
#include "interface/GameUI.h"
#include "interface/MiniCamera.h"
#include "ships/ShipManager.h"
#include "world/SolarManager.h"

namespace {

const bool kSetUp = bench::AtStart(bench::LoadGameContent);

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

// The scene with the panel set up; the six thumbnail cameras, or none when the scene did not load.
std::vector<eng::Camera*> BattleScene() {
  NewOrLoad::newOrloads = 1;
  if (!eng::Assets::LoadSceneNow("Solar01")) return {};
  for (int i = 0; i < 6; ++i) eng::Application::RunFrame(1.0f / 60);
  ShipManager* ships = Singleton::shipManager.get();
  PlayerManager* player = Singleton::playerManager.get();
  ShipDateX* flagship = player->_PlayerCaptainList.at(0)->captainDateX_shipDatx.get();
  const auto& captains = GameDateManager::Instance().CaptainDataArray;
  const int design = Singleton::solarManager->nowSolar.shipIdlist.at(0);
  const eng::Vector3 at = flagship->transform()->position();
  FighterCotrlUI* panel = Singleton::uIManager->gameUI->fighterCotrlUI.get();
  for (int i = 1; i <= 2; ++i) {
    eng::Ref<ShipDateX> escort = ships->CreateCapAndShip(design, captains.at(0), at + eng::Vector3(60.0f * i, 0, 0));
    escort->ShipDateX_captainer->captainDateX_Id = i;
    escort->ShipDateX_captainer->captainDateX_CampId = 0;
    player->_PlayerCaptainList.push_back(escort->ShipDateX_captainer);
    player->_PlayerShipList.push_back(escort->gameObject());
  }
  for (int i = 0; i < 3; ++i) {
    eng::Ref<ShipDateX> a = ships->CreateCapAndShip(design, captains.at(TimeManager::kPursuitCaptain),
                                                    at + eng::Vector3(80.0f * i, 0, 500));
    ships->attackTOplayerlist.push_back(a);
    panel->CreateWarEnemyShipSlotinfo(a);
  }
  Singleton::timeManager->gameObject()->SetActive(false);
  ships->PlayerFightSetUI();
  panel->warShipInfoBtn->set_isOn(true);
  std::vector<eng::Camera*> cameras;
  for (const auto* list : {&panel->camreaMinList, &panel->camreaenemyMinList})
    for (const auto& mini : *list)
      if (mini) cameras.push_back(mini->GetComponent<eng::Camera>());
  return cameras;
}

void BM_BattlePanelSixThumbnails(benchmark::State& state) {
  if (!bench::StartWindow(state)) return;
  const std::vector<eng::Camera*> cameras = BattleScene();
  if (cameras.size() != 6) {
    state.SkipWithError("the battle scene did not come up with six thumbnails");
    eng::Platform::Shutdown();
    return;
  }
  for (int i = 0; i < 30; ++i) eng::Application::RunFrame(1.0f / 60);  // uploads, shader compiles, the font atlas
  double with = 0, without = 0;
  int callsWith = 0, callsWithout = 0;
  for (auto _ : state) {
    for (eng::Camera* c : cameras) c->set_enabled(true);
    double t0 = CpuSeconds();
    eng::Application::RunFrame(1.0f / 60);
    double t1 = CpuSeconds();
    callsWith = eng::Graphics::drawCalls();
    for (eng::Camera* c : cameras) c->set_enabled(false);
    eng::Application::RunFrame(1.0f / 60);
    double t2 = CpuSeconds();
    callsWithout = eng::Graphics::drawCalls();
    with += t1 - t0;
    without += t2 - t1;
  }
  const double n = (double)state.iterations();
  state.counters["cpu_ms_with_thumbnails"] = with / n * 1e3;
  state.counters["cpu_ms_without"] = without / n * 1e3;
  state.counters["ratio"] = without > 0 ? with / without : 0;
  state.counters["draw_calls_with"] = callsWith;
  state.counters["draw_calls_without"] = callsWithout;
  eng::World::Clear();
  EventCenter::ResetForTests();
  NewOrLoad::newOrloads = 0;
  eng::Platform::Shutdown();
}
BENCHMARK(BM_BattlePanelSixThumbnails)->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace
