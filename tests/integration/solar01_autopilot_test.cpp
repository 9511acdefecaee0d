// The autopilot in the campaign scene, where it used to leave fights and trips without an end: a
// flagship at rest beside the boss where none of its guns can reach it moves until one does, and a
// flagship sent to its station's tunnel engine from inside its turning circle gets there.
#include <gtest/gtest.h>

#include "support/CampaignFleet.h"
#include "support/Solar01Docked.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>

#include "core/CaptainDateX.h"
#include "core/GameDateManager.h"
#include "core/NewOrLoad.h"
#include "core/PlayerManager.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/UIManager.h"
#include "engine/app/Application.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "interface/GameUI.h"
#include "ships/AIShipCtrl.h"
#include "ships/BossColtr.h"
#include "ships/ShipEquip.h"
#include "ships/ShipFightContrl.h"
#include "ships/ShipManager.h"
#include "ships/ShipMove.h"
#include "station/menu/ShipStationUI.h"
#include "station/menu/StationbannerUI.h"
#include "world/PlanetTunel.h"
#include "world/StationContrl.h"
#include "world/TunnelEngineCtrl.h"
#include "world/TunnelSlotUI.h"
#include "world/TunnelUI.h"

namespace {

using test_scene::Play;

constexpr float kDeg = 3.14159265f / 180;

class Solar01Autopilot : public Solar01Docked {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(LoadDocked());
    move = flagship->GetComponent<ShipMove>();
    ai = flagship->GetComponent<AIShipCtrl>();
  }
  // The flagship put at `at`, heading `yaw` degrees, flying at full speed and turning at `turn`
  // times its full rate (to the right when positive).
  void Fly(const eng::Vector3& at, float yaw, float turn = 0) {
    flagship->transform()->set_position(at);
    flagship->transform()->set_rotation(eng::Quaternion::Euler(0, yaw, 0));
    // A ship turning steadily points behind its yaw angle by the amount the body's rotation gains
    // on it each step.
    move->shipMove_nowRotateSpeed = turn * move->shipMove_maxRotateSpeed;
    move->shipMove_nowRotateAngle =
        yaw + move->shipMove_nowRotateSpeed / (move->shipMove_rotateDamp * eng::Time::fixedDeltaTime);
    move->shipMove_nowUpSpeed = 0;
    move->shipMove_nowForwardSpeed = move->shipMove_maxForwardSpeed;
  }
  std::string State(const eng::Transform& goal) const {
    const eng::Vector3 p = flagship->transform()->position(), g = goal.position();
    return eng::Format("%.1f away (%.1f above), heading error %.1f, speed %.2f, command (%.0f, %.2f, %.2f)",
                       eng::Vector3::Distance(p, g), g.y - p.y, ai->angle, move->shipMove_nowForwardSpeed,
                       ai->movement.x, ai->movement.y, ai->movement.z);
  }
  TunnelEngineCtrl* HomeEngine() const {
    StationContrl* station = screens->stationPlayerChoosStationContrl.get();
    return station ? station->station_TunnelEngineCtrl.get() : nullptr;
  }

  ShipMove* move = nullptr;
  AIShipCtrl* ai = nullptr;
};

// Where the flagship starts: the engine lies `ahead` along and `side` to the right of its heading
// `yaw` and `up` above it; the ship turns at `turn` times its full rate.
struct Start {
  const char* where;
  float side, ahead, up, yaw, turn;
};

TEST_F(Solar01Autopilot, SentToTheTunnelEngineFromAnywhereTheFlagshipGetsThere) {
  TunnelEngineCtrl* engine = HomeEngine();
  ASSERT_NE(engine, nullptr);
  eng::Transform* goal = engine->transform();
  // The flagship turns 1.3 degrees a step at 2.6 units a step: a circle of radius 115.
  const float radius = move->shipMove_maxForwardSpeed / (move->shipMove_maxRotateSpeed * kDeg);
  const Start starts[] = {
      {"abeam, circling it as a driver's flagship did", -radius, 0, 0, 90, -1},
      {"abeam at the turning radius, on the right", radius, 0, 0, 0, 0},
      {"abeam, close", -40, 0, 0, 200, 0},
      {"abeam, close, below it", 30, 5, 12, 45, 0},
      {"a little ahead of abeam, above it", -100, 60, -8, 300, 0},
      {"just behind", 0, -60, 0, 10, 0},
      {"far behind, turning away", 20, -600, 30, 120, 1},
      {"ahead, far", 0, 800, 0, 0, 0},
      {"ahead, near, a little to the side", 3, 40, 0, 0, 0},
  };
  for (const Start& s : starts) {
    SCOPED_TRACE(s.where);
    const float r = s.yaw * kDeg;
    const eng::Vector3 forward(std::sin(r), 0, std::cos(r)), right(std::cos(r), 0, -std::sin(r));
    Fly(goal->position() - forward * s.ahead - right * s.side - eng::Vector3(0, s.up, 0), s.yaw, s.turn);
    // As on the way to a jump: the autopilot alone flies the ship, to the engine's stop distance.
    move->isInStation = false;
    move->isToTunnel = true;
    ai->SetMoveTarget(goal, 3, 5);
    const float start = eng::Time::time;
    float closest = 1e9f;
    auto distance = [&] { return eng::Vector3::Distance(flagship->transform()->position(), goal->position()); };
    while (eng::Time::time - start < 120 && distance() > ai->stopDistance) {
      eng::Application::RunFrame(1.0f / 60);
      closest = std::min(closest, distance());
    }
    EXPECT_LE(distance(), ai->stopDistance)
        << "after " << eng::Time::time - start << " s, never nearer than " << closest << ": " << State(*goal);
    std::printf("%-48s arrived after %.1f s\n", s.where, eng::Time::time - start);
  }
}

TEST_F(Solar01Autopilot, AWarpBoughtWhileTheEngineLiesInsideTheTurningCircleStillJumps) {
  TunnelEngineCtrl* engine = HomeEngine();
  ASSERT_NE(engine, nullptr);
  screens->stationBannerUI->tunnelLeaveStationBtn->Press();
  Play(0.5f);
  TunnelSlotUI* row = nullptr;
  for (const auto& r : screens->tunnelUI->planetTunnelSlotList)
    if (r->toEndTunnelPlanetOb && r->toEndTunnelPlanetOb->GetComponent<PlanetTunel>()) row = r.get();
  ASSERT_NE(row, nullptr) << "the station offers a planet";
  player->captainDateX_money = std::max(player->captainDateX_money, row->tunnelEnginePrice + 1);
  row->planetTunnelBtn->Press();
  ASSERT_EQ(engine->tunnelMoveOB.get(), flagship->transform());
  ASSERT_TRUE(move->isToTunnel);
  // Where a driver's flagship circled the engine for 2,900 s: abeam, turning toward it at the full
  // rate, which at full speed draws a circle about it (of radius 115).
  const float radius = move->shipMove_maxForwardSpeed / (move->shipMove_maxRotateSpeed * kDeg);
  const eng::Vector3 e = engine->transform()->position();
  Fly(e + eng::Vector3(0, 0, -radius), 90, -1);
  const float start = eng::Time::time;
  while (eng::Time::time - start < 60 && !engine->isTunnel) eng::Application::RunFrame(1.0f / 60);
  EXPECT_TRUE(engine->isTunnel) << "no jump after " << eng::Time::time - start << " s: " << State(*engine->transform());
}

// A fight come to rest with the flagship below its foe: `out` units out from under it and `below`
// it, facing it. The foe is the campaign's boss "Boss (4)" or a pursuit attacker of the flagship's
// own design.
struct Berth {
  const char* name;
  bool boss;
  float out, below;
};

void PrintTo(const Berth& b, std::ostream* os) { *os << b.name; }

class Solar01FoeAbove : public Solar01Autopilot, public ::testing::WithParamInterface<Berth> {
 protected:
  static ShipDateX* Boss() {
    for (eng::GameObject* g : eng::World::objects())
      if (auto* b = g->GetComponent<BossColtr>();
          b && g->transform()->parent() && g->transform()->parent()->gameObject()->name == "Boss (4)")
        return b->bossShipdate.get();
    return nullptr;
  }
};

TEST_P(Solar01FoeAbove, TheFlagshipBringsAGunToBearOnAFoeAboveIt) {
  const Berth& berth = GetParam();
  ShipDateX* own = PlayerManager::FlagshipDate();
  own->ShipDateX_MaxHP = own->ShipDateX_NowHP = 1e7f;
  move->isInStation = false;
  ShipDateX* foe = berth.boss ? Boss() : test_fleet::AddAttacker();
  ASSERT_NE(foe, nullptr);
  if (!berth.boss)
    ShipManager::PlaceShip(foe->gameObject(), flagship->transform()->position() + eng::Vector3(0, 0, 500));
  const eng::Vector3 at = foe->transform()->position();

  // The foe takes one fleet ship at random for its own; here the escort, level with it on the far
  // side, which holds its fire, so all the foe takes comes from the flagship. Nothing brings the
  // foe down to the flagship then.
  ShipDateX* escort = test_fleet::AddEscort();
  escort->ShipDateX_MaxHP = escort->ShipDateX_NowHP = 1e9f;  // it outlasts the test, and the foe stays on it
  ShipManager::PlaceShip(escort->gameObject(), at + eng::Vector3(0, 0, 150));
  ShipManager* ships = Singleton::shipManager.get();
  ships->AIfightPlayerShip(foe, {escort->gameObject()});
  Fly(at + eng::Vector3(0, -berth.below, -berth.out), 0);
  move->shipMove_nowForwardSpeed = 0;
  if (berth.boss) {
    Play(2.5f);  // the boss's check sets the fleet on it
  } else {
    ships->PlayerFightAiship(Singleton::playerManager->_PlayerShipList);
  }
  ASSERT_EQ(ai->aiAtacktarget.get(), foe->transform());
  ASSERT_LT(ai->targetDistance, ai->stopDistance) << "at rest";
  auto* hold = escort->GetComponent<ShipFightContrl>();
  auto* escortEquip = escort->GetComponent<ShipEquip>();
  hold->Ship_weaponIsopen(escortEquip, false);
  hold->Ship_CenterweaponIsopen(escortEquip, false);
  hold->Ship_fangkongIsopen(escortEquip, false);
  Play(5);  // what the escort had in flight lands

  float hull = foe->ShipDateX_NowHP, shield = foe->ShipDateX_shieldNowNum;
  bool hit = false;
  const float start = eng::Time::time;
  while (!hit && eng::Time::time - start < 60) {
    eng::Application::RunFrame(1.0f / 60);
    // The shield regrows between hits: a hit is a fall of either.
    hit = foe->ShipDateX_NowHP < hull || foe->ShipDateX_shieldNowNum < shield;
    hull = foe->ShipDateX_NowHP;
    shield = foe->ShipDateX_shieldNowNum;
  }
  EXPECT_TRUE(hit) << "no damage in " << eng::Time::time - start << " s: " << State(*foe->transform());
}

// The first is where a driver's fight with the boss went on for 1,500 s: its hull is large enough
// for the flagship's guns to reach it from there.
INSTANTIATE_TEST_SUITE_P(
    Berths, Solar01FoeAbove,
    ::testing::Values(Berth{"BossAheadAbove", true, std::sqrt(112.0f * 112 - 22.8f * 22.8f), 22.8f},
                      Berth{"AttackerSteeplyAbove", false, 15, 60}, Berth{"AttackerAlmostOverhead", false, 4, 90},
                      Berth{"AttackerAboveBehind", false, -30, 120}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
