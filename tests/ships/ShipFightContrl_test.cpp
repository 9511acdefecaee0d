// The combat toolkit: targets, refills, layers and the three weapon groups.
#include "ships/FighterFight.h"
#include "support/ShipFixtures.h"

namespace ships_test {
namespace {

// Exercises the combat toolkit on one armed ship and a foe 100 units away on z. SetUp sorts four
// guns into groups: vulcan and plasma go into ship_weaponList, centre is mainWeapon, and pd is in
// neither. The tests call the toolkit through ship.fight and read targets, flags and layers
// straight off the guns. Only the energy test runs frames, since firing spends energy over time.
class ToolkitTest : public ShipsTest {
 protected:
  void SetUp() override {
    ShipsTest::SetUp();
    ship = MakeShip("ship", {0, 0, 0}, 8);
    foe = MakeShip("foe", {0, 0, 100}, 8);
    hullPart = GameObject::Create("hull");
    hullPart->transform()->SetParent(ship.go->transform(), false);
    // The layer test expects the body layer to reach this part but not the vulcan, so it is listed
    // in ship_mesh_Ob as well as parented.
    ship.equip->ship_mesh_Ob.push_back(hullPart);
    vulcan = AddGun<FireVulcan>(ship, {2, 1, 0});
    plasma = AddGun<FirePlasmaGun>(ship, {-2, 1, 0});
    pd = AddGun<FireFangkongVulcan>(ship, {0, 1, -3});
    centre = AddGun<FirePlasmaGun>(ship, {0, 1, 4});
    // The assignment replaces the whole list, and the null entry makes the toolkit's walks meet a
    // mount they must skip.
    ship.equip->ship_weaponList = {vulcan->gameObject(), plasma->gameObject(), nullptr};  // one mount empty
    ship.equip->mainWeapon = centre->gameObject();
  }
  TestShip ship, foe;
  GameObject* hullPart = nullptr;
  FireVulcan* vulcan = nullptr;
  FirePlasmaGun* plasma = nullptr;
  FireFangkongVulcan* pd = nullptr;
  FirePlasmaGun* centre = nullptr;
};

TEST_F(ToolkitTest, TheAttackTargetIsTheAutopilots) {
  ship.fight->Ship_attacktarget(ship.data, foe.go->transform());
  EXPECT_EQ(ship.ai->aiAtacktarget, foe.go->transform());
  ship.fight->Ship_attacktarget(ship.data, nullptr);
  EXPECT_EQ(ship.ai->aiAtacktarget.get(), nullptr);
}

TEST_F(ToolkitTest, ARefillFillsHullEnergyAndShield) {
  // A maximum of 300 differs from the 1000 of hull and energy, so a refill from the wrong maximum
  // would show.
  ship.data->ShipDateX_shieldMaxNum = 300;
  ship.data->ShipDateX_NowHP = ship.data->ShipDateX_NowEnergy = ship.data->ShipDateX_shieldNowNum = 1;
  ship.fight->SetShipstates(ship.data);
  EXPECT_EQ(ship.data->ShipDateX_NowHP, 1000);
  EXPECT_EQ(ship.data->ShipDateX_NowEnergy, 1000);
  EXPECT_EQ(ship.data->ShipDateX_shieldNowNum, 300);
}

TEST_F(ToolkitTest, ACombatLayerReachesEveryPartAndTheBodyLayerOnlyTheHull) {
  ship.fight->SetShipFight_layer(ship.equip, "AttacckB");
  for (GameObject* g : {ship.go, hullPart, vulcan->gameObject(), plasma->gameObject(), pd->gameObject(),
                        centre->gameObject()})
    EXPECT_EQ(g->layer, B) << g->name;
  ship.fight->SetShipBodyLayer(ship.equip, "Ship");
  EXPECT_EQ(ship.go->layer, 8);
  EXPECT_EQ(hullPart->layer, 8);
  EXPECT_EQ(vulcan->gameObject()->layer, B);
  // The hull is on layer 8 from the call before, so an unknown layer name has to leave it there.
  ship.fight->SetShipFight_layer(ship.equip, "no such layer");
  EXPECT_EQ(ship.go->layer, 8);
}

TEST_F(ToolkitTest, MountedWeaponsGetTheTargetAndTheirFlagsButPointDefenceAndTheCentreDoNot) {
  ship.fight->Ship_weaponAttack_ob(ship.equip, foe.go);
  EXPECT_EQ(vulcan->fire_Target, foe.go);
  EXPECT_EQ(plasma->fire_Target, foe.go);
  EXPECT_TRUE(vulcan->isFireVulcan);
  EXPECT_TRUE(plasma->isFirePlasmaGun);
  EXPECT_EQ(pd->fire_Target.get(), nullptr);
  EXPECT_FALSE(pd->isVulcanFireFangkong);
  EXPECT_EQ(centre->fire_Target.get(), nullptr);
  EXPECT_FALSE(centre->isFirePlasmaGun);
  // This call hands over the target but leaves the weapon off, while the mounted group's call
  // above does both.
  ship.fight->Ship_CenterWeaponAttack_ob(ship.equip, foe.go);
  EXPECT_EQ(centre->fire_Target, foe.go);
  EXPECT_FALSE(centre->isFirePlasmaGun);
  // None clears the targets and leaves the flags on.
  ship.fight->Ship_weaponAttack_ob(ship.equip, nullptr);
  EXPECT_EQ(vulcan->fire_Target.get(), nullptr);
  EXPECT_TRUE(vulcan->isFireVulcan);
}

TEST_F(ToolkitTest, EachSwitchReachesItsOwnGroupOnly) {
  struct Row {
    const char* group;
    void (ShipFightContrl::*op)(eng::Ref<ShipEquip>, bool);
    bool vulcan, plasma, centre, pointDefence;
  };
  const Row rows[] = {
      {"main weapons", &ShipFightContrl::Ship_weaponIsopen, true, true, false, false},
      {"centre weapon", &ShipFightContrl::Ship_CenterweaponIsopen, false, false, true, false},
      {"point defence", &ShipFightContrl::Ship_fangkongIsopen, false, false, false, true},
  };
  ShipFightContrl* toolkit = ship.fight;
  const eng::Ref<ShipEquip> equip = ship.equip;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.group);
    (toolkit->*row.op)(equip, true);
    EXPECT_EQ(vulcan->isFireVulcan, row.vulcan);
    EXPECT_EQ(plasma->isFirePlasmaGun, row.plasma);
    EXPECT_EQ(centre->isFirePlasmaGun, row.centre);
    EXPECT_EQ(pd->isVulcanFireFangkong, row.pointDefence);
    (toolkit->*row.op)(equip, false);
    // With the flags off again the next row starts from the same state, so a leak between groups
    // cannot hide behind a flag left on.
    EXPECT_FALSE(vulcan->isFireVulcan || plasma->isFirePlasmaGun || centre->isFirePlasmaGun ||
                 pd->isVulcanFireFangkong);
  }
}

TEST_F(ToolkitTest, ASilencedGroupStaysSilentWhileItHoldsATarget) {
  Engage(ship, "AttacckA", foe);
  foe.fight->SetShipFight_layer(foe.equip, "AttacckB");
  // Energy stands in for shots: with both groups silenced after Engage, 30 frames must leave the
  // full 1000.
  ship.fight->Ship_weaponIsopen(ship.equip, false);
  ship.fight->Ship_fangkongIsopen(ship.equip, false);
  Frames(30);
  EXPECT_EQ(ship.data->ShipDateX_NowEnergy, 1000);
  // Point defence stays silent, so the drop in energy that follows comes from the main group.
  ship.fight->Ship_weaponIsopen(ship.equip, true);
  Frames(30);
  EXPECT_LT(ship.data->ShipDateX_NowEnergy, 1000);
}

TEST_F(ToolkitTest, AShipWithoutAShieldOrCentreWeaponIsLeftAlone) {
  // The centre gun still hangs on the ship, so the calls must go by the mainWeapon reference and
  // do nothing when it is null.
  ship.equip->mainWeapon = nullptr;
  ship.fight->SetShield(ship.data, true);
  ship.fight->Ship_CenterweaponIsopen(ship.equip, true);
  ship.fight->Ship_CenterWeaponAttack_ob(ship.equip, foe.go);
  EXPECT_FALSE(centre->isFirePlasmaGun);
  EXPECT_EQ(centre->fire_Target.get(), nullptr);
}

TEST_F(ToolkitTest, TheDronesToolkitIsTheSameOperations) {
  auto* drone = foe.go->AddComponent<FighterFight>();
  drone->SetShipFight_layer(foe.equip, "AttacckA");
  EXPECT_EQ(foe.go->layer, A);
  // The layer call works on the equipment passed in and does not store it in the drone's
  // fighterShipEquip.
  EXPECT_EQ(drone->fighterShipEquip.get(), nullptr);
}

}  // namespace
}  // namespace ships_test
