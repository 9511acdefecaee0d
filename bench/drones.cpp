// Speed of the headless war game with drone fighters: a pursuit of 10 carriers against the flagship,
// every carrier launching its full bay (5 drones each, 50 in all), beside the same pursuit whose bays
// are empty. Every iteration is one frame of one physics step (0.02 s of game time) with everything a
// headless run does. Ships are made too strong to die, so the fight holds its size throughout.
//
// "x realtime" is game seconds per wall second; "ships" counts the flagship, the carriers and the
// drones out. The drones' own cost per drone is (step with drones − step without) / drones; set it
// beside the step without drones / its ships (a gun-armed ship's share) to compare a drone's step
// with a ship's.
#include <benchmark/benchmark.h>

#include "bench/support/BenchMain.h"
#include <cmath>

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
#include "ships/FighterAi.h"
#include "ships/FighterContrl.h"
#include "ships/ShipManager.h"
#include "ships/WargameReporter.h"
#include "world/SolarManager.h"

namespace {

using namespace eng;

constexpr float kStep = 0.02f;
constexpr float kUnbreakable = 1e15f;
constexpr int kCarriers = 10;
constexpr int kCarrierDesigns[] = {33, 36, 39, 42};  // pursuit designs with one 5-drone bay

void Unbreakable(ShipDateX& s) { s.ShipDateX_MaxHP = s.ShipDateX_NowHP = kUnbreakable; }

// The pursuit, set going; the number of drones out after the launch.
int StartCarrierPursuit(bool withDrones) {
  World::Clear();
  Scheduler::Clear();
  Time::Reset();
  Application::ResetForTests();
  EventCenter::ResetForTests();
  Random::InitState(1);
  NewOrLoad::newOrloads = 0;
  WargameReporter::echo = false;
  if (!Assets::LoadSceneNow("SolarWargame")) return -1;
  Application::RunFrame(kStep);
  ShipManager& sm = *Singleton::shipManager;
  const CaptainM& captain = GameDateManager::Instance().CaptainDataArray.at(TimeManager::kPursuitCaptain);
  ShipDateX* flagship = Singleton::playerManager->_PlayerCaptainList[0]->captainDateX_shipDatx.get();
  const Vector3 f = flagship->transform()->position();
  std::vector<FighterContrl*> hangars;
  for (int i = 0; i < kCarriers; ++i) {
    const int design = kCarrierDesigns[i % 4];
    const float angle = 6.2832f * (float)i / (float)kCarriers;
    Ref<ShipDateX> ship = sm.CreateCapAndShip(design, captain, f + Vector3(std::sin(angle), 0, std::cos(angle)) * 250);
    if (!ship) return -1;
    sm.attackTOplayerlist.push_back(ship);
    sm.SetCreateShipState(ship);
    Unbreakable(*ship);
    if (withDrones) {
      sm.SetAiallFighter(ship);
    } else {
      for (int& stock : ship->ShipDateX_fighterNumList) stock = 0;  // nothing counted, nothing launched
    }
    if (auto* hangar = ship->GetComponent<FighterContrl>()) hangars.push_back(hangar);
  }
  Unbreakable(*flagship);
  EventCenter::BroadWarcast(OneEventType::Event_ShipAI_AicampsmallFight, std::string("进入副本 ai宣战"));
  Singleton::timeManager->gameTypeWarTimer = TimeManager::kWarRunning;  // this one fight only
  Application::RunFrame(kStep);  // the hangars start: they find their ship's bays
  EventCenter::BroadWarcast(OneEventType::Event_Fighter_StartCreate, std::string());
  for (int i = 0; i < 250; ++i) Application::RunFrame(kStep);  // launched, retargeted, pools filled
  int drones = 0;
  for (FighterContrl* h : hangars) {
    for (const auto& d : h->_fightersList) {
      if (ShipDateX* s = d ? d->GetComponent<ShipDateX>() : nullptr) {
        Unbreakable(*s);
        ++drones;
      }
    }
  }
  return drones;
}

void BM_CarrierPursuitStep(benchmark::State& state) {
  const bool withDrones = state.range(0) != 0;
  const int drones = StartCarrierPursuit(withDrones);
  if (drones < 0 || (withDrones && drones == 0)) {
    state.SkipWithError("the war-game scene, its carriers or their drones could not be made");
    World::Clear();
    return;
  }
  int64_t steps = 0;
  for (auto _ : state) {
    Application::RunFrame(kStep);
    ++steps;
  }
  state.counters["x realtime"] = benchmark::Counter((double)steps * kStep, benchmark::Counter::kIsRate);
  state.counters["drones"] = drones;
  state.counters["ships"] = 1 + kCarriers + drones;
  World::Clear();
  EventCenter::ResetForTests();
}
BENCHMARK(BM_CarrierPursuitStep)->Arg(0)->Arg(1)->ArgNames({"drones"})->Unit(benchmark::kMillisecond)->UseRealTime();

const bool kSetUp = bench::AtStart(bench::LoadGameContent);

}  // namespace
