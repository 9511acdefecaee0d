// The battle manager's side of the drone fighters: a drone's death takes it off its carrier's list,
// a carrier's death takes its drones with it unless it is a "战舰", and the fall-apart order empties
// the hangar and sets every drone bursting.
#include "engine/time/Time.h"
#include "ships/FighterAi.h"
#include "ships/FighterContrl.h"
#include "ships/FighterDie.h"
#include "support/ShipFixtures.h"

namespace battle_test {
namespace {

class DroneDeathTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    carrier = AddFleetShip();
    hangar = carrier.go->AddComponent<FighterContrl>();
    carrier.data->ShipDateX_fighterIDList = {1};
    carrier.data->ShipDateX_fighterNumList = {3};
    carrier.data->ShipDateX_fighterMaxNumList = {3};
    Frames(1);
    for (int i = 0; i < 3; ++i) {
      GameObject* d = GameObject::Create("drone " + std::to_string(i));
      auto* data = d->AddComponent<ShipDateX>();
      data->ShipDateX_Type = 401;
      auto* ai = d->AddComponent<FighterAi>();
      ai->smshipfighterCtrl = hangar;
      hangar->_fightersList.emplace_back(ai);
      drones.push_back(ai);
    }
  }
  TestShip carrier;
  FighterContrl* hangar = nullptr;
  std::vector<FighterAi*> drones;
};

TEST_F(DroneDeathTest, ADroneKilledLeavesItsCarriersList) {
  shipManager->Ship_Die(nullptr, drones[1]->gameObject());
  Frames(1);
  EXPECT_EQ(hangar->_fightersList.size(), 2u);
  EXPECT_EQ(eng::GameObject::Find("drone 1"), nullptr);
}

TEST_F(DroneDeathTest, ACarriersLossTakesItsDronesUnlessItIsAWarship) {
  for (const char* title : {"战舰", "航母"}) {
    SCOPED_TRACE(title);
    carrier.data->ShipDateX_title = title;
    shipManager->MotherShipDieContrlSmallShip(carrier.data);
    Frames(1);
    const bool kept = std::string(title) == "战舰";
    EXPECT_EQ(hangar->_fightersList.size(), kept ? 3u : 0u);
    EXPECT_EQ(eng::GameObject::Find("drone 0") != nullptr, kept);
  }
}

TEST_F(DroneDeathTest, TheFallApartOrderEmptiesTheHangarAndSetsEveryDroneBursting) {
  hangar->_fighterAmount = 3;
  shipManager->SetAiallFighterDie(carrier.data);
  EXPECT_EQ(carrier.data->ShipDateX_fighterNumList, std::vector<int>{0});
  EXPECT_EQ(hangar->_fighterAmount, 0);
  EXPECT_TRUE(hangar->_fightersList.empty());
  for (FighterAi* d : drones) EXPECT_NE(d->GetComponent<FighterDie>(), nullptr);
  Frames(60 * 16);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(eng::GameObject::Find("drone " + std::to_string(i)), nullptr);
}

}  // namespace
}  // namespace battle_test
