// The engagement of a pursuit attack, the retargeting rule that the two-second fight order makes of
// it, and the two operations that take ships out of battle.
#include "support/ShipFixtures.h"

namespace battle_test {
namespace {

// Shares one battle between the tests: four fleet ships and three attackers, with the two layer
// numbers the sides are moved to. The tests rely on attackers standing in the same order as
// shipManager->attackTOplayerlist, since the front entry of that list is the one the fleet aims
// at.
class EngageTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    for (int i = 0; i < 4; ++i) fleet.push_back(AddFleetShip(kFleetAt + Vector3(20.0f * i, 0, 0)));
    for (int i = 0; i < 3; ++i) attackers.push_back(AddAttacker());
    A = eng::LayerMask::NameToLayer("AttacckA");
    B = eng::LayerMask::NameToLayer("AttacckB");
  }
  // Compares transforms by address. An attacker may settle on whichever fleet ship it likes, so
  // the tests can only ask whether its target belongs to the fleet.
  bool IsFleetShip(eng::Transform* t) const {
    for (const TestShip& f : fleet)
      if (f.go->transform() == t) return true;
    return false;
  }
  std::vector<TestShip> fleet, attackers;
  int A = 0, B = 0;
};

// The sides choose differently: an attacker takes some fleet ship as both move and attack target,
// while the whole fleet aims at attackers[0], the front of the list.
TEST_F(EngageTest, FirstFightOrderSetsBothSidesOnEachOther) {
  Fight();
  for (const TestShip& a : attackers) {
    EXPECT_EQ(a.go->layer, B);
    EXPECT_TRUE(a.move->isWar);
    ASSERT_TRUE(a.ai->aiMovetarget);
    EXPECT_TRUE(IsFleetShip(a.ai->aiMovetarget.get()));
    EXPECT_EQ(a.ai->aiAtacktarget.get(), a.ai->aiMovetarget.get());
    EXPECT_FLOAT_EQ(a.ai->stopDistance, 220);
    EXPECT_FLOAT_EQ(a.ai->stopAngle, 5);
  }
  for (const TestShip& f : fleet) {
    EXPECT_EQ(f.go->layer, A);
    EXPECT_TRUE(f.move->isWar);
    EXPECT_EQ(f.ai->aiAtacktarget.get(), attackers[0].go->transform());
    EXPECT_FLOAT_EQ(f.ai->stopDistance, 220);
    EXPECT_FLOAT_EQ(f.ai->stopAngle, 5);
  }
}

TEST_F(EngageTest, RepeatedFightOrderChangesNoTarget) {
  Fight();
  // Addresses are enough for the comparison, because no ship is destroyed between the two orders.
  std::vector<eng::Transform*> before;
  for (const TestShip& a : attackers) before.push_back(a.ai->aiMovetarget.get());
  attackers[1].data->ShipDateX_NowHP = 5;  // a re-engagement with a live target refills nothing
  Fight();
  for (size_t i = 0; i < attackers.size(); ++i) {
    EXPECT_EQ(attackers[i].ai->aiMovetarget.get(), before[i]);
    EXPECT_EQ(attackers[i].ai->aiAtacktarget.get(), before[i]);
  }
  EXPECT_FLOAT_EQ(attackers[1].data->ShipDateX_NowHP, 5);
  for (const TestShip& f : fleet) EXPECT_EQ(f.ai->aiAtacktarget.get(), attackers[0].go->transform());
}

TEST_F(EngageTest, AttackerOfAnotherCampIsNotEngagedButFleetStillTargetsFirstEntry) {
  TestShip stranger = MakeShip("xxxcapter", 10, 2, kFleetAt);
  // The stranger goes to the front because that is the entry the fleet aims at; at the back, the
  // fleet would still pick attackers[0] and the last check could not hold.
  shipManager->attackTOplayerlist.insert(shipManager->attackTOplayerlist.begin(), stranger.data);
  Fight();
  EXPECT_FALSE(stranger.move->isWar);
  EXPECT_NE(stranger.go->layer, B);
  for (const TestShip& f : fleet) EXPECT_EQ(f.ai->aiAtacktarget.get(), stranger.go->transform());
}

TEST_F(EngageTest, RetargetingAfterADeathOnEitherSide) {
  Fight();
  // The first attacker dies: fleet ships that fought it turn to the new first attacker; one that
  // fights a live target goes on.
  fleet[3].ai->aiAtacktarget = attackers[2].go->transform();
  // The dead ship also has to leave the list, so that attackers[1] becomes the front entry. The
  // frame in between lets the destruction take effect before the next order looks at the targets.
  eng::Destroy(attackers[0].captainOb);
  shipManager->attackTOplayerlist.erase(shipManager->attackTOplayerlist.begin());
  Frames(1);
  Fight();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(fleet[i].ai->aiAtacktarget.get(), attackers[1].go->transform());
  EXPECT_EQ(fleet[3].ai->aiAtacktarget.get(), attackers[2].go->transform());

  // An attacker whose target was cleared draws a fleet ship again and is refilled.
  attackers[1].ai->aiAtacktarget = nullptr;
  // A low value makes the refill visible. Compare RepeatedFightOrderChangesNoTarget, where an
  // attacker with a live target stays at 5.
  attackers[1].data->ShipDateX_NowHP = 7;
  Fight();
  EXPECT_TRUE(IsFleetShip(attackers[1].ai->aiAtacktarget.get()));
  EXPECT_FLOAT_EQ(attackers[1].data->ShipDateX_NowHP, attackers[1].data->ShipDateX_MaxHP);
}

TEST_F(EngageTest, AttackersNeverPickAHiddenFleetShip) {
  // Leaves fleet[0] as the one active ship, so the right answer is known in advance.
  for (size_t i = 1; i < fleet.size(); ++i) fleet[i].go->SetActive(false);
  for (int round = 0; round < 20; ++round) {
    // Without this an attacker would keep its live target, and the later rounds would test
    // nothing. Clearing it forces 20 rounds of 3 fresh picks, too many to land on fleet[0] by
    // luck.
    for (TestShip& a : attackers) a.ai->aiAtacktarget = nullptr;
    Fight();
    for (const TestShip& a : attackers) EXPECT_EQ(a.ai->aiAtacktarget.get(), fleet[0].go->transform());
  }
}

TEST_F(EngageTest, WarStopTakesOneShipOutOfBattle) {
  Fight();
  // Raised by hand so that the checks below can see PlayerWarStop clear them along with isWar.
  fleet[1].move->isInStation = true;
  fleet[1].move->isLeaveStation = true;
  fleet[1].move->isToTunnel = true;
  shipManager->PlayerWarStop(fleet[1].data);
  EXPECT_FALSE(fleet[1].move->isWar);
  EXPECT_FALSE(fleet[1].move->isInStation);
  EXPECT_FALSE(fleet[1].move->isLeaveStation);
  EXPECT_FALSE(fleet[1].move->isToTunnel);
  EXPECT_FALSE(fleet[1].ai->aiAtacktarget);
  EXPECT_EQ(fleet[1].go->layer, eng::LayerMask::NameToLayer("Ship"));
  EXPECT_TRUE(fleet[2].move->isWar);
}

// Unlike PlayerWarStop, the list version ends the fight, drops the target and restores the layer,
// but a ship that is leaving a station goes on leaving.
TEST_F(EngageTest, AllshipStopwarKeepsTheOtherTravelFlags) {
  Fight();
  fleet[0].move->isLeaveStation = true;
  std::vector<eng::Ref<ShipDateX>> all;
  for (const TestShip& f : fleet) all.push_back(f.data);
  shipManager->AllshipStopwar(all);
  for (const TestShip& f : fleet) {
    EXPECT_FALSE(f.move->isWar);
    EXPECT_FALSE(f.ai->aiAtacktarget);
    EXPECT_EQ(f.go->layer, eng::LayerMask::NameToLayer("Ship"));
  }
  EXPECT_TRUE(fleet[0].move->isLeaveStation);
}

TEST_F(EngageTest, TargetChangesIgnoreADestroyedTarget) {
  Fight();
  eng::Transform* before = fleet[0].ai->aiAtacktarget.get();
  // The reference is copied before the ship goes, so the call below receives one whose object has
  // been destroyed. The fleet aims at attackers[0], so a switch to either of the other two would
  // show.
  const eng::Ref<ShipDateX> destroyed = attackers[2].data;
  eng::Destroy(attackers[2].captainOb);
  Frames(1);
  shipManager->AIChangeShipAtcTarget(fleet[0].data, destroyed);
  EXPECT_EQ(fleet[0].ai->aiAtacktarget.get(), before);
  shipManager->AIChangeShipAtcTarget(fleet[0].data, attackers[1].data);
  EXPECT_EQ(fleet[0].ai->aiAtacktarget.get(), attackers[1].go->transform());
}

TEST_F(EngageTest, EncounterFightWithoutPursuitLeavesTheFleetAlone) {
  // Empties the pursuit list that the fixture filled, so the raider handed over directly is the
  // only enemy being engaged.
  shipManager->attackTOplayerlist.clear();
  TestShip raider = MakeShip("xxxcapter0", 200, 4, kFleetAt + Vector3(100, 0, 0));
  shipManager->JieuluezhecampAttack({raider.data});
  EXPECT_TRUE(raider.move->isWar);
  EXPECT_EQ(raider.go->layer, B);
  for (const TestShip& f : fleet) EXPECT_FALSE(f.move->isWar);
}

}  // namespace
}  // namespace battle_test
