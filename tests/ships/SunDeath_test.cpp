// The sun and the battle manager together: a ship it kills is reported once, and a fleet ship the
// game shows again (after the fight, after the flagship's loss) burns again.
#include "support/ShipFixtures.h"
#include "engine/physics/BoxCollider.h"
#include "ships/ShipLinks.h"
#include "ships/SunDemage.h"

namespace battle_test {
namespace {

class SunDeathTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    flagship = AddFleetShip();
    GameObject::Create("GameTypeWarManager")->AddComponent<GameTypeWarManager>();
    sun = GameObject::Create("Sun (1)")->AddComponent<SunDemage>();
    ship_links::onShipDie = [this](ShipDateX*, GameObject* dead) { reports.push_back(dead); };
    Frames(1);
  }
  void TearDown() override {
    ship_links::onShipDie = nullptr;
    BattleTest::TearDown();
  }
  // One physics step of `s` inside the sun, as the trigger reports it.
  void Burn(TestShip& s) {
    auto* hull = s.go->GetComponent<eng::BoxCollider>();
    if (!hull) hull = s.go->AddComponent<eng::BoxCollider>();
    sun->OnTriggerStay(hull);
  }
  TestShip flagship;
  SunDemage* sun = nullptr;
  std::vector<GameObject*> reports;
};

TEST_F(SunDeathTest, AnEscortShownAgainAfterTheFightIsBurntAndReportedOnceMore) {
  TestShip escort = AddFleetShip();
  TestShip attacker = AddAttacker();
  Fight();
  escort.data->ShipDateX_NowHP = 50;
  Burn(escort);
  Burn(escort);  // a second step before the ship is gone: the same death
  EXPECT_EQ(reports, (std::vector<GameObject*>{escort.go}));
  EXPECT_FALSE(escort.go->activeSelf());

  shipManager->Ship_Die(flagship.data, attacker.go);  // the last attacker: the fight ends
  ASSERT_EQ(endWar.front(), "AiDie");
  ASSERT_TRUE(escort.go->activeSelf());  // the fleet is shown again, the escort's hull still low
  Burn(escort);
  Burn(escort);
  EXPECT_EQ(reports, (std::vector<GameObject*>{escort.go, escort.go}));
  EXPECT_FALSE(escort.go->activeSelf());
}

TEST_F(SunDeathTest, TheFlagshipBackAfterALossBurnsAgain) {
  AddAttacker();
  Fight();
  flagship.data->ShipDateX_NowHP = 50;
  Burn(flagship);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_FALSE(flagship.go->activeSelf());
  Frames(130);  // the fleet is back at its arrival point
  ASSERT_TRUE(flagship.go->activeSelf());
  Burn(flagship);
  Burn(flagship);
  EXPECT_EQ(reports.size(), 2u);
}

}  // namespace
}  // namespace battle_test
