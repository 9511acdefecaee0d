// Speed of the headless war game in a pursuit of 10 to 400 attackers against the flagship: every
// iteration is one frame of 1/60 s of game time (a physics step of 0.02 s falls in most of them)
// with everything a headless run does (autopilots, turrets, guns and their pooled shots, shields,
// the clock; nothing draws the particles and markers, so they stand still). The attackers and the
// flagship are made too strong to die, so the fight holds its size throughout. Each count runs the
// same 3,000 frames (50 s of game time): the fight costs more per frame as the attackers close in,
// so a count of frames picked by timing would measure a different stretch of it on a faster machine.
// "x realtime" is game seconds per wall second; "components" the components in the scene (pooled
// and inactive ones included) and "per component" the frame's time divided among them, which stays
// flat while the cost grows linearly. Under callgrind, --toggle-collect='*PursuitFrame*' counts the
// measured frames alone (the pattern needs its stars: the function sits in an unnamed namespace).
#include <benchmark/benchmark.h>

#include "bench/support/BenchMain.h"
#include "core/CaptainDateX.h"
#include "core/EventCenter.h"
#include "core/GameDateManager.h"
#include "core/NewOrLoad.h"
#include "core/PlayerManager.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/TimeManager.h"
#include "engine/app/Application.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/scene/World.h"
#include "engine/time/Random.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "ships/ShipManager.h"
#include "ships/WargameReporter.h"
#include "world/SolarManager.h"

namespace {

using namespace eng;

constexpr float kStep = 0.02f;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kUnbreakable = 1e15f;
constexpr int kFrames = 3000;

bool StartPursuit(int attackers) {
  World::Clear();
  Scheduler::Clear();
  Time::Reset();
  Application::ResetForTests();
  EventCenter::ResetForTests();
  Random::InitState(1);
  NewOrLoad::newOrloads = 0;
  WargameReporter::echo = false;
  if (!Assets::LoadSceneNow("SolarWargame")) return false;
  Application::RunFrame(kStep);
  ShipManager& sm = *Singleton::shipManager;
  const SolarM& system = Singleton::solarManager->nowSolar;
  const CaptainM& captain = GameDateManager::Instance().CaptainDataArray.at(TimeManager::kPursuitCaptain);
  ShipDateX* flagship = Singleton::playerManager->_PlayerCaptainList[0]->captainDateX_shipDatx.get();
  const Vector3 f = flagship->transform()->position();
  for (int i = 0; i < attackers; ++i) {
    const int design = system.shipIdlist[(size_t)(i % (int)system.shipIdlist.size())];
    const float angle = 6.2832f * (float)i / (float)attackers;
    Ref<ShipDateX> ship = sm.CreateCapAndShip(design, captain, f + Vector3(std::sin(angle), 0, std::cos(angle)) * 250);
    if (!ship) return false;
    sm.attackTOplayerlist.push_back(ship);
    sm.SetCreateShipState(ship);
    ship->ShipDateX_MaxHP = ship->ShipDateX_NowHP = kUnbreakable;
  }
  flagship->ShipDateX_MaxHP = flagship->ShipDateX_NowHP = kUnbreakable;
  EventCenter::BroadWarcast(OneEventType::Event_ShipAI_AicampsmallFight, std::string("进入副本 ai宣战"));
  Singleton::timeManager->gameTypeWarTimer = TimeManager::kWarRunning;  // this one fight only
  for (int i = 0; i < 250; ++i) Application::RunFrame(kStep);            // closing in, pools filled
  return true;
}

// One measured frame, out of line so that a profiler can tell it from the set-up's frames.
[[gnu::noinline]] void PursuitFrame() { Application::RunFrame(kFrame); }

void BM_WargamePursuitStep(benchmark::State& state) {
  if (!StartPursuit((int)state.range(0))) {
    state.SkipWithError("the war-game scene or its attackers could not be made");
    World::Clear();
    return;
  }
  int64_t frames = 0;
  for (auto _ : state) {
    PursuitFrame();
    ++frames;
  }
  size_t components = 0;
  for (const GameObject* g : World::objects()) components += g->components().size();
  state.counters["x realtime"] = benchmark::Counter((double)frames * kFrame, benchmark::Counter::kIsRate);
  state.counters["attackers"] = (double)Singleton::shipManager->attackTOplayerlist.size();
  state.counters["components"] = (double)components;
  state.counters["per component"] = benchmark::Counter((double)frames * (double)components,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  World::Clear();
  EventCenter::ResetForTests();
}
BENCHMARK(BM_WargamePursuitStep)
    ->Arg(10)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

const bool kSetUp = bench::AtStart(bench::LoadGameContent);

}  // namespace
