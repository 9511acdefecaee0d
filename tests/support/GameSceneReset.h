// A fresh headless world for tests that load a whole game scene: no objects, timers, listeners or
// design data left from the test before, the same random seed, and the systems a scene plays with.
#pragma once
#include <cstdint>
#include <string>

#include "core/DoNotDestroyOnLoad_perName.h"
#include "core/EventCenter.h"
#include "core/GameDateManager.h"
#include "core/NewOrLoad.h"
#include "engine/app/Application.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/World.h"
#include "engine/time/Random.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "ships/WarInfoFeed.h"

namespace test_scene {

inline void ResetForGameScene(uint64_t seed = 1) {
  eng::World::Clear();
  eng::Scheduler::Clear();
  eng::Time::Reset();
  eng::Application::ResetForTests();
  EventCenter::ResetForTests();
  WarInfoFeed::Clear();
  eng::Random::InitState(seed);
  eng::Resources::SetContentRoot("");
  GameDateManager::Unload();
  eng::Assets::LoadProjectSettings();
  eng::Physics::Install();
  eng::Tweens::Install();
}

// The same for a run that starts at the title: scenes load through the game's own loader, and no
// input, pointer or object kept across loads is left from before.
inline void ResetForTitle(uint64_t seed = 1) {
  ResetForGameScene(seed);
  eng::Assets::InstallSceneLoader();
  eng::Input::Reset();
  eng::EventSystem::Reset();
  DoNotDestroyOnLoad_perName::list.clear();
}

// The running scene dropped and `scene` loaded again from save slot `slot`, as the title's load
// starts it.
inline bool ReloadFromSlot(int slot, const std::string& scene) {
  eng::World::Clear();
  EventCenter::ResetForTests();
  NewOrLoad::newOrloads = 2;
  NewOrLoad::loadindex = slot;
  NewOrLoad::newOrloadsSence = scene;
  return eng::Assets::LoadSceneNow(scene);
}

// Ends a headless test that played a game scene: the scene, its tweens, listeners, design data and
// physics go, and the title's settings are back as a fresh run has them.
inline void EndGameScene() {
  eng::World::Clear();
  eng::Tweens::Clear();
  EventCenter::ResetForTests();
  GameDateManager::Unload();
  eng::Physics::Uninstall();
  NewOrLoad::newOrloads = 0;
  NewOrLoad::nowSence.clear();
}

// Ends a window test that played a game scene: the scene, its listeners and physics go, the
// window and the sound close.
inline void CloseGameWindow() {
  eng::World::Clear();
  EventCenter::ResetForTests();
  eng::RenderSettings::Reset();
  eng::Physics::Uninstall();
  NewOrLoad::newOrloads = 0;
  eng::Platform::Shutdown();
  eng::Audio::Shutdown();
}

// Runs the game for `seconds` in frames of `frame` seconds each (rounded to whole frames).
inline void Play(float seconds, float frame = 1.0f / 60) {
  const int frames = (int)(seconds / frame + 0.5f);
  for (int i = 0; i < frames; ++i) eng::Application::RunFrame(frame);
}

}  // namespace test_scene
