// The HUD's return to the last station in the campaign scene, against the fights that can start
// around it: whichever comes first, the fleet ends docked at the station or in the fight with the
// pursuit countdown running again, never out in space with the countdown parked by a return that
// did not bring it in.
#include <gtest/gtest.h>

#include "support/Solar01Docked.h"

#include <string>

#include "core/EventCenter.h"
#include "core/PlayerManager.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/TimeManager.h"
#include "engine/app/Application.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "ships/AIShipCtrl.h"
#include "ships/ShipManager.h"
#include "ships/ShipMove.h"
#include "ships/StationEnemyBasic.h"
#include "world/SolarManager.h"
#include "world/SolarSolt.h"
#include "world/StationContrl.h"

namespace {

using test_scene::Play;

constexpr float kFrame = 1.0f / 60;
constexpr float kCountdown = 50;  // the pursuit countdown when the return is ordered

class Solar01Return : public Solar01Docked {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(LoadDocked());
    move = flagship->GetComponent<ShipMove>();
    home = Singleton::solarManager->endOblist.at(0)->transform()->position();
    for (eng::GameObject* g : eng::World::objects())
      if (auto* s = g->GetComponent<StationEnemyBasic>(); s && g->name == "HostileStation (1)") raiders = s;
    ASSERT_NE(raiders, nullptr);
    flagship->ShipDateX_MaxHP = flagship->ShipDateX_NowHP = 1e12f;  // it must outlive the fights
  }
  // Out in open space, free, as a return may be ordered.
  void Out(const eng::Vector3& at) {
    ShipManager::PlaceShip(flagship->gameObject(), at);
    move->isInStation = false;
    Play(2.5f);  // a tick and a scan see it there
  }
  void PressReturn() {
    hud->playerMiniMapInfoTog->set_isOn(true);  // the return button stands beside the star map
    hud->backSationBtn->Press();
  }
  // The raider station's distance check at the next physics step.
  void CheckNow() { raiders->timer = 0; }
  float Countdown() const { return Singleton::timeManager->gameTypeWarTimer; }
  float FromHome() const { return eng::Vector3::Distance(flagship->transform()->position(), home); }
  // Frames until `done` holds, at most `seconds`.
  template <class F>
  static void Until(F done, float seconds) {
    for (float t = 0; t < seconds && !done(); t += kFrame) eng::Application::RunFrame(kFrame);
  }

  ShipMove* move = nullptr;
  StationEnemyBasic* raiders = nullptr;
  eng::Vector3 home;  // the first system's arrival point, where the return brings the fleet
};

// The raiders start their fight before the return, inside its 2-s fade, or at the arrival point
// before the fleet docks; then the flagship leaves their reach and their fight ends. The raider
// station stands beside the first system's arrival point so that its raiders can reach the fleet at
// any of these moments, and the fight leaves the flagship 400 units from the point, as one did.
struct Order {
  const char* name;
  float delay;       // seconds from the press to the raiders' check; negative: before it
  bool atPoint;      // the check comes as soon as the fleet stands at the arrival point
  bool broughtHome;  // the fade ends with the fleet at the arrival point
};

TEST_F(Solar01Return, WhicheverComesFirstTheFleetEndsDockedOrInTheFightWithTheCountdownRunning) {
  const Order orders[] = {
      {"the raiders before the return", -1, false, false},
      {"the raiders inside the fade", 1, false, false},
      {"the raiders at the arrival point before the fleet docks", 0, true, true},
  };
  const eng::Vector3 hostile = home + eng::Vector3(0, 0, 650);
  for (const Order& o : orders) {
    SCOPED_TRACE(o.name);
    ASSERT_NO_FATAL_FAILURE(SetUp());  // the scene afresh for each
    raiders->transform()->set_position(hostile);
    raiders->timer = 1e9f;  // it checks only when the row says
    Out(hostile + eng::Vector3(600, 0, 0));
    ASSERT_GT(FromHome(), 500);
    ASSERT_FALSE(move->isInStation || move->isWar);

    Singleton::timeManager->gameTypeWarTimer = kCountdown;
    if (o.delay < 0) {
      CheckNow();
      Play(-o.delay);
      ASSERT_TRUE(move->isWar) << "the raiders took the fleet on";
    }
    PressReturn();
    // Three seconds from the press: the fade, the raiders' check where the row puts it, and whether
    // the fleet is ever brought to the arrival point.
    bool brought = false, checked = o.delay < 0;
    for (float t = 0; t < 3; t += kFrame) {
      if (!checked && ((o.atPoint && FromHome() < 50) || (!o.atPoint && t >= o.delay))) {
        ASSERT_FALSE(move->isInStation);
        CheckNow();
        checked = true;
      }
      eng::Application::RunFrame(kFrame);
      brought |= FromHome() < 50;
    }
    ASSERT_TRUE(checked);
    EXPECT_EQ(brought, o.broughtHome);
    EXPECT_TRUE(move->isWar) << "the fight goes on";
    EXPECT_LT(Countdown(), kCountdown + 0.01f) << "the countdown goes on from where the return stopped it";
    EXPECT_GT(Countdown(), kCountdown - 10);

    // Out of the raiders' reach: their station ends the fight at its next check.
    ShipManager::PlaceShip(flagship->gameObject(), home + eng::Vector3(0, 0, -400));
    CheckNow();
    Until([&] { return !move->isWar; }, 2);
    ASSERT_FALSE(move->isWar) << "the fight ended";
    Play(6);  // a tick and a scan more
    EXPECT_TRUE(move->isInStation || Countdown() < TimeManager::kWarRunning)
        << "left out in space with the countdown parked at " << Countdown() << ", " << FromHome()
        << " from the arrival point";
  }
}

// Wherever the return is ordered from, the fleet set down at the arrival point docks: from open
// space, and just out of the station by the star map, still inside the orbit where the station's
// scans count it as leaving (it used to stay there so, with no target and the countdown parked).
TEST_F(Solar01Return, AFleetBroughtToTheArrivalPointDocks) {
  struct From {
    const char* name;
    bool justOut;
  };
  const From froms[] = {{"open space", false}, {"just out of the station", true}};
  for (const From& f : froms) {
    SCOPED_TRACE(f.name);
    ASSERT_NO_FATAL_FAILURE(SetUp());
    StationContrl* station = Singleton::solarManager->solarSatationDateX->GetComponent<StationContrl>();
    if (f.justOut) {
      eng::Transform* elsewhere = Singleton::solarManager->solarMList.at(1)->transform();
      EventCenter::BroadWarcast(OneEventType::Event_gameWarType_LeaveStation, eng::Ref<eng::Transform>(elsewhere));
      Play(0.1f);
      Until([&] { return !move->isLeaveStation; }, 10);
      ASSERT_FALSE(move->isLeaveStation || move->isInStation);
      ASSERT_EQ(station->leavingShips.size(), 1u) << "the flagship counts as leaving";
    } else {
      Out(home + eng::Vector3(3000, 0, 0));
    }
    Singleton::timeManager->gameTypeWarTimer = kCountdown;
    PressReturn();
    Play(2.1f);
    ASSERT_LT(FromHome(), 50) << "brought to the arrival point";
    Until([&] { return move->isInStation; }, 5);  // a tick shows the station, a scan docks
    EXPECT_TRUE(move->isInStation) << FromHome() << " from the arrival point";
  }
}

}  // namespace
