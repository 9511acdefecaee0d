// The campaign scene with the flagship docked at its station, for the warp-service and tunnel-jump
// tests: the station's engine, the screen, the player's captain and flagship, the messages shown
// and a way to put a destination exactly where a test needs it.
#pragma once
#include <gtest/gtest.h>

#include "support/GameSceneReset.h"

#include <string>
#include <vector>

#include "core/CaptainDateX.h"
#include "core/GameDateManager.h"
#include "core/NewOrLoad.h"
#include "core/PlayerManager.h"
#include "core/PreFabManeger.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/UIManager.h"
#include "engine/app/Application.h"
#include "engine/assets/Assets.h"
#include "engine/physics/Physics.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "interface/GameUI.h"
#include "interface/PlayerUI.h"
#include "ships/AIShipCtrl.h"
#include "ships/ShipMove.h"
#include "ships/WarInfoFeed.h"
#include "station/menu/ShipStationUI.h"
#include "station/menu/StationbannerUI.h"
#include "world/PlanetTunel.h"
#include "world/StationContrl.h"
#include "world/TunnelEngineCtrl.h"
#include "world/TunnelSlotUI.h"
#include "world/TunnelUI.h"

class TunnelScene : public ::testing::Test {
 protected:
  void SetUp() override {
    test_scene::ResetForGameScene();
    NewOrLoad::newOrloads = 1;
    NewOrLoad::nowSence = "Solar01";
    ASSERT_TRUE(eng::Assets::LoadSceneNow("Solar01"));
    Play(1.2f);  // the first scan of the orbit docks the flagship
    screens = Singleton::uIManager->gameUI->shipStationUI.get();
    ASSERT_NE(screens, nullptr);
    station = screens->stationPlayerChoosStationContrl.get();
    ASSERT_NE(station, nullptr) << "the flagship docks";
    engine = station->station_TunnelEngineCtrl.get();
    ASSERT_NE(engine, nullptr) << "the station has a tunnel engine";
    tunnel = screens->tunnelUI.get();
    ASSERT_NE(tunnel, nullptr);
    ASSERT_FALSE(tunnel->planetTunnelSlotList.empty());
    player = Singleton::playerManager->_PlayerCaptainList.at(0).get();
    flagship = Singleton::playerManager->_PlayerShipList.at(0).get();
    ASSERT_TRUE(player && flagship);
    hud = Singleton::uIManager->gameUI->playerUI.get();
    ASSERT_NE(hud, nullptr);
    listener = WarInfoFeed::Add([this](WarInfoFeed::Kind kind, const std::string& text) {
      if (kind == WarInfoFeed::Kind::Message) messages.push_back(text);
    });
  }
  void TearDown() override {
    WarInfoFeed::Remove(listener);
    eng::World::Clear();
    eng::Tweens::Clear();
    EventCenter::ResetForTests();
    GameDateManager::Unload();
    eng::Physics::Uninstall();
    NewOrLoad::newOrloads = 0;
    NewOrLoad::nowSence.clear();
  }
  static void Play(float seconds) { test_scene::Play(seconds); }
  // Frames until `done` holds, at most `limit` seconds; the game time it took.
  template <class F>
  static float PlayUntil(F done, float limit) {
    const float start = eng::Time::time;
    while (!done() && eng::Time::time - start < limit) eng::Application::RunFrame(1.0f / 60);
    return eng::Time::time - start;
  }
  // A bare destination object carrying `T`, standing at `at`.
  template <class T>
  static eng::GameObject* Destination(const eng::Vector3& at, const char* name = "destination") {
    eng::GameObject* g = eng::GameObject::Create(name);
    g->transform()->set_position(at);
    g->AddComponent<T>();
    return g;
  }
  ShipMove* Move() const { return flagship->GetComponent<ShipMove>(); }
  AIShipCtrl* Autopilot() const { return flagship->GetComponent<AIShipCtrl>(); }
  TunnelSlotUI* Row(size_t i) const { return tunnel->planetTunnelSlotList.at(i).get(); }
  bool Said(const std::string& fragment) const {
    for (const auto& m : messages)
      if (m.find(fragment) != std::string::npos) return true;
    return false;
  }

  ShipStationUI* screens = nullptr;
  StationContrl* station = nullptr;
  TunnelEngineCtrl* engine = nullptr;
  TunnelUI* tunnel = nullptr;
  CaptainDateX* player = nullptr;
  eng::GameObject* flagship = nullptr;
  PlayerUI* hud = nullptr;
  std::vector<std::string> messages;
  int listener = 0;
};
