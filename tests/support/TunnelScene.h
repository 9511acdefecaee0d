// The campaign scene with the flagship docked at its station, for the warp-service and tunnel-jump
// tests: the station's engine, the screen, the player's captain and flagship, the messages shown
// and a way to put a destination exactly where a test needs it.
#pragma once
#include "support/Solar01Docked.h"

#include "core/PreFabManeger.h"
#include "engine/app/Application.h"
#include "engine/time/Time.h"
#include "ships/AIShipCtrl.h"
#include "ships/ShipMove.h"
#include "world/PlanetTunel.h"
#include "world/StationContrl.h"
#include "world/TunnelEngineCtrl.h"
#include "world/TunnelSlotUI.h"
#include "world/TunnelUI.h"

class TunnelScene : public Solar01Docked {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(LoadDocked());
    station = screens->stationPlayerChoosStationContrl.get();
    engine = station->station_TunnelEngineCtrl.get();
    ASSERT_NE(engine, nullptr) << "the station has a tunnel engine";
    tunnel = screens->tunnelUI.get();
    ASSERT_NE(tunnel, nullptr);
    ASSERT_FALSE(tunnel->planetTunnelSlotList.empty());
    KeepMessages();
  }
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

  StationContrl* station = nullptr;
  TunnelEngineCtrl* engine = nullptr;
  TunnelUI* tunnel = nullptr;
};
