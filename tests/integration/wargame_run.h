// Plays the war-game scene in this process the way `starfleet --headless --scene SolarWargame`
// does (same set-up, same loop), from a fresh world and clock, and hands back the reporter's lines.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/EventCenter.h"
#include "core/GameDateManager.h"
#include "core/NewOrLoad.h"
#include "engine/app/Application.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Resources.h"
#include "engine/physics/Physics.h"
#include "engine/scene/World.h"
#include "engine/time/Random.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "ships/WarInfoFeed.h"
#include "ships/WargameReporter.h"

namespace wargame_test {

// A fresh engine with the war-game scene loaded; false when it did not load.
inline bool LoadWargame(uint64_t seed) {
  eng::World::Clear();
  eng::Scheduler::Clear();
  eng::Time::Reset();
  eng::Application::ResetForTests();
  EventCenter::ResetForTests();
  WarInfoFeed::Clear();
  eng::Random::InitState(seed);
  eng::Resources::SetContentRoot("");
  GameDateManager::Unload();  // its template references went with the templates
  eng::Assets::LoadProjectSettings();
  eng::Physics::Install();
  eng::Tweens::Install();
  NewOrLoad::newOrloads = 0;
  WargameReporter::lines().clear();
  WargameReporter::echo = false;
  return eng::Assets::LoadSceneNow("SolarWargame");
}

// The reporter's lines of `seconds` of play from `seed`, the summary last.
inline std::vector<std::string> PlayWargame(uint64_t seed, float seconds) {
  if (!LoadWargame(seed)) return {};
  eng::Application::RunHeadless(seconds);
  if (WargameReporter* report = WargameReporter::Current()) report->Summary();
  std::vector<std::string> lines = WargameReporter::lines();
  eng::World::Clear();
  EventCenter::ResetForTests();
  return lines;
}

}  // namespace wargame_test
