// The headless flagship's decision to back off from a foe its guns miss: only while the foe is
// within the autopilot's stop distance; farther out the autopilot closes in.
#include "core/PlayerManager.h"
#include "core/Singleton.h"
#include "engine/app/Application.h"
#include "ships/WargameAutopilot.h"
#include "support/RunModeForTests.h"
#include "support/ShipFixtures.h"

namespace ships_test {
namespace {

class WargameAutopilotTest : public ShipsTest {
 protected:
  void SetUp() override {
    ShipsTest::SetUp();
    GameObject* managers = GameObject::Create("Managers");
    player = managers->AddComponent<PlayerManager>();
    Singleton::playerManager = player;
    managers->AddComponent<WargameAutopilot>();

    flagship = MakeShip("flagship", {0, 0, 0}, A);
    ShipDateX& d = *flagship.data;
    d.ShipDateX_maxForwardSpeed = d.ShipDateX_maxUpSpeed = 100;
    d.ShipDateX_forwoardAcc = d.ShipDateX_upAcc = 1;  // 1 unit a step faster each second
    d.ShipDateX_forwardDamp = d.ShipDateX_upDamp = 1;
    player->_PlayerShipList.emplace_back(flagship.go);
  }
  eng::test::ScopedRunMode headless{/*headless=*/true, /*phone=*/false};  // the autopilot flies headless runs
  // A foe that nothing damages, the flagship fighting it with the battle's stop distance.
  void Fight(const Vector3& foeAt) {
    foe = MakeShip("foe", foeAt, B);
    flagship.move->isWar = true;
    flagship.ai->aiAtacktarget = foe.go->transform();
    flagship.ai->SetMoveDisct(220, 5);
    Frames(1);
  }
  float Speed() const { return flagship.move->shipMove_nowForwardSpeed; }
  Vector3 At() const { return flagship.go->transform()->position(); }

  PlayerManager* player = nullptr;
  TestShip flagship, foe;
};

TEST_F(WargameAutopilotTest, AFoeMissedFartherOutThanTheStopDistanceIsClosedOn) {
  Fight({0, 0, 5000});
  Frames(60 * 3);  // the foe has taken no damage for the autopilot's three seconds
  const float speed = Speed();
  EXPECT_GT(speed, 2.5f);
  const float gap = foe.go->transform()->position().z - At().z;
  Frames(60 * 3);
  // Still closing at the autopilot's full acceleration, not held back by a reverse command.
  EXPECT_GT(Speed(), speed + 2.5f);
  EXPECT_LT(foe.go->transform()->position().z - At().z, gap - 3 * 50 * speed);
}

TEST_F(WargameAutopilotTest, AFoeMissedWithinTheStopDistanceIsBackedAwayFromAndLevelledWith) {
  Fight({0, 100, 100});  // 141 away, above the turrets' reach
  Frames(60 * 3);
  EXPECT_NEAR(At().z, 0, 0.01f);  // the autopilot holds still within its stop distance
  Frames(60 * 2);
  EXPECT_LT(Speed(), 0);
  EXPECT_LT(At().z, -5);
  EXPECT_GT(At().y, 5);
}

TEST_F(WargameAutopilotTest, DamageToTheFoeKeepsTheFlagshipAtItsPost) {
  Fight({0, 100, 100});
  for (int i = 0; i < 10; ++i) {
    Frames(30);
    foe.data->ShipDateX_NowHP -= 10;  // its shots tell
  }
  EXPECT_NEAR(At().z, 0, 0.01f);
  EXPECT_NEAR(At().y, 0, 0.01f);
}

}  // namespace
}  // namespace ships_test
