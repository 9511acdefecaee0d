// Drone fighters: the carrier's launch from its bays and hangar points, the orders it ignores, the
// retargeting that sets its drones flying and firing on its side, the end of a fight, the recall,
// the drone's flight and the delayed fall-apart.
#include <any>

#include "core/EventCenter.h"
#include "core/PreFabManeger.h"
#include "core/Singleton.h"
#include "engine/time/Time.h"
#include "ships/FighterAi.h"
#include "ships/FighterContrl.h"
#include "ships/FighterDie.h"
#include "support/ShipFixtures.h"

namespace ships_test {
namespace {

// A carrier with two hangar points and a distant foe is built, and its FighterContrl is driven
// mostly through broadcast events, as the battle would drive it. An order starts a timed launch
// that clones drones from the prefab list into _fightersList; a later retargeting tick hands them
// the carrier's target and layer, and until then they hang idle. The end of the fight, the
// carrier's death and the recall all have to leave that list empty. The flight tests skip the
// hangar and call a single drone's Steer and Fly by hand, so that distances and time steps are
// exact.
class DroneTest : public ShipsTest {
 protected:
  void SetUp() override {
    ShipsTest::SetUp();
    // Listeners left in the shared event centre would answer this test's broadcasts too, so it is
    // emptied before the hangar is created.
    EventCenter::ResetForTests();
    prefab = GameObject::Create("Managers")->AddComponent<PreFabManeger>();
    Singleton::preFabManeger = prefab;
    prefab->allFighterOb = GameObject::Create("AllFighters")->transform();
    // Position in this list matters: drone type n uses entry n - 1, so type 3 is "drone C". Type 0
    // means no drone.
    for (const char* name : {"drone A", "drone B", "drone C"}) prefab->prefab_FighterList.push_back(DroneTemplate(name));
    carrier = MakeShip("carrier", {0, 0, 0}, A);
    for (const Vector3& at : {Vector3(-5, 0, 2), Vector3(5, 0, -2)}) {
      GameObject* bay = GameObject::Create("bay");
      bay->transform()->SetParent(carrier.go->transform(), false);
      bay->transform()->set_localPosition(at);
      carrier.equip->shipCangKouList.push_back(bay);
    }
    // The three lists run in parallel, one entry per bay. Bay 0 holds four drones of type 3; bay 1
    // has room for two but has type 0 and none aboard, so it must add nothing to a launch.
    carrier.data->ShipDateX_fighterIDList = {3, 0};
    carrier.data->ShipDateX_fighterNumList = {4, 0};
    carrier.data->ShipDateX_fighterMaxNumList = {4, 2};
    hangar = carrier.go->AddComponent<FighterContrl>();
    foe = MakeShip("foe", {0, 0, 300}, B);
    carrier.ai->aiAtacktarget = foe.go->transform();
    Frames(1);
  }
  void TearDown() override {
    // The singleton is a plain shared pointer to an object of this test's world, so it is cleared
    // before that world goes.
    Singleton::preFabManeger = nullptr;
    EventCenter::ResetForTests();
    ShipsTest::TearDown();
    owned.clear();  // the templates' inner objects, before their roots
  }

  // A drone: its record, parts and one vulcan, a kinematic body and its flight.
  FighterAi* DroneTemplate(const std::string& name) {
    auto root = std::make_unique<GameObject>(name);
    root->AddComponent<eng::Rigidbody>()->isKinematic = true;
    root->AddComponent<eng::BoxCollider>()->size = {2, 1, 2};
    root->AddComponent<ShipDateX>()->ShipDateX_Type = 401;
    auto* equip = root->AddComponent<ShipEquip>();
    auto* gun = new GameObject("gun");
    // The gun is created with a bare new, and parenting it does not settle who frees it; this list
    // owns it, while the root goes to the templates list.
    owned.emplace_back(gun);
    gun->transform()->SetParent(root->transform(), false);
    gun->AddComponent<NormalTurretCtrl>();
    gun->AddComponent<FireVulcan>();
    equip->ship_weaponList.push_back(gun);
    auto* ai = root->AddComponent<FighterAi>();
    root->MarkTemplate();
    // Moving the unique_ptr hands over ownership without moving the object, so the ai pointer
    // returned below stays valid.
    templates.push_back(std::move(root));
    return ai;
  }
  static void Order() { EventCenter::BroadWarcast(OneEventType::Event_Fighter_StartCreate, ""); }
  static void Tick() { EventCenter::BroadWarcast(OneEventType::Event_Fighter_ChangerAtcShip, ""); }
  static void FightEnds() { EventCenter::BroadWarcast(OneEventType::Event_Fighter_mshipDie, ""); }
  // Runs frames until `seconds` of game time have passed, noting when each drone appears.
  std::vector<float> LaunchTimes(float seconds) {
    std::vector<float> at;
    const float start = eng::Time::time;
    size_t seen = hangar->_fightersList.size();
    while (eng::Time::time - start < seconds) {
      Frames(1);
      for (; seen < hangar->_fightersList.size(); ++seen) at.push_back(eng::Time::time - start);
    }
    return at;
  }

  std::vector<std::unique_ptr<GameObject>> owned;
  PreFabManeger* prefab = nullptr;
  TestShip carrier, foe;
  FighterContrl* hangar = nullptr;
};

TEST_F(DroneTest, ALaunchSendsEachBaysCapacityEveryFifthOfASecondFromTheHangarPointsInTurn) {
  Order();
  const std::vector<float> at = LaunchTimes(1.5f);
  ASSERT_EQ(at.size(), 4u) << "the type-0 bay launches nothing";
  // The four drones are due at 0.2, 0.4, 0.6 and 0.8 s. The tolerance is one and a half frames
  // because a launch can be seen only at the end of a frame.
  for (size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i], 0.2f * float(i + 1), 1.5f / 60) << "drone " << i;
  const Vector3 bay0 = carrier.equip->shipCangKouList[0]->transform()->position();
  const Vector3 bay1 = carrier.equip->shipCangKouList[1]->transform()->position();
  for (size_t i = 0; i < 4; ++i) {
    FighterAi* drone = hangar->_fightersList[i].get();
    ASSERT_NE(drone, nullptr);
    EXPECT_EQ(drone->gameObject()->name, "drone C(Clone)") << "type 3 is template 2";
    // Drones hang under the common holder and not under the carrier, so they do not move or get
    // hidden with it.
    EXPECT_EQ(drone->transform()->parent(), prefab->allFighterOb.get());
    EXPECT_EQ(drone->smshipfighterCtrl.get(), hangar);
    // Even drones leave from the first hangar point and odd ones from the second, half a unit
    // along x. With the carrier at the origin, drone 0 appears at (-4.5, 0, 2) and drone 1 at
    // (5.5, 0, -2).
    EXPECT_EQ(drone->transform()->position(), (i % 2 == 0 ? bay0 : bay1) + Vector3(0.5f, 0, 0)) << "drone " << i;
  }
  EXPECT_EQ(hangar->_fighterAmount, 4);
}

TEST_F(DroneTest, OrdersWhileDronesLiveOrALaunchRunsOrTheCarrierIsHiddenAreIgnored) {
  Order();
  // At 0.3 s the first drone, due at 0.2 s, is out and the second, due at 0.4 s, is not.
  LaunchTimes(0.3f);
  Order();  // mid-launch: one drone is out and three are coming
  LaunchTimes(1.0f);
  EXPECT_EQ(hangar->_fightersList.size(), 4u);
  Order();
  LaunchTimes(1.0f);
  EXPECT_EQ(hangar->_fightersList.size(), 4u);
  EXPECT_EQ(hangar->_fighterAmount, 4) << "the ignored orders counted nothing";

  FightEnds();
  Frames(1);
  EXPECT_TRUE(hangar->_fightersList.empty());
  EXPECT_EQ(LiveCopies("drone C(Clone)"), 0);
  // The carrier is hidden just for the broadcast and shown again before the wait, so an empty
  // result proves that the order was dropped and not merely put off.
  carrier.go->SetActive(false);
  Order();
  carrier.go->SetActive(true);
  EXPECT_TRUE(LaunchTimes(1.0f).empty()) << "the hidden carrier ignored the order";
  Order();
  EXPECT_EQ(LaunchTimes(1.0f).size(), 4u) << "a full set again after the fight";
}

// Both a running launch and a living drone block an order. Hiding the carrier has to end the
// launch, and the end of the fight removes the one drone already out. Exactly four must follow:
// none would mean the old launch still blocks, and more would mean that it had carried on beside
// the new one.
TEST_F(DroneTest, HidingTheCarrierMidLaunchLetsTheNextOrderLaunch) {
  Order();
  LaunchTimes(0.3f);
  carrier.go->SetActive(false);
  carrier.go->SetActive(true);
  FightEnds();
  Frames(1);
  Order();
  EXPECT_EQ(LaunchTimes(1.0f).size(), 4u);
}

TEST_F(DroneTest, RetargetingSetsTheDronesOnTheCarriersTargetAndSideAndKeepsThemWithoutOne) {
  Order();
  LaunchTimes(1.0f);
  FighterAi* drone = hangar->_fightersList[0].get();
  EXPECT_FALSE(drone->fighterFlyTarget) << "idle until the next tick";
  const Vector3 idle = drone->transform()->position();
  Frames(10);
  EXPECT_EQ(drone->transform()->position(), idle);
  Tick();
  EXPECT_EQ(drone->fighterFlyTarget.get(), foe.go->transform());
  auto* gun = drone->GetComponent<ShipEquip>()->ship_weaponList[0]->GetComponent<FireVulcan>();
  EXPECT_EQ(gun->fire_Target.get(), foe.go);
  EXPECT_TRUE(gun->isFireVulcan);
  EXPECT_EQ(drone->gameObject()->layer, A);
  EXPECT_EQ(gun->gameObject()->layer, A);
  // With no target, the tick must still pass on the carrier's side but leave the drones' old
  // target in place. Changing the layer at the same time tells the two effects apart.
  carrier.ai->aiAtacktarget = nullptr;
  carrier.go->layer = B;
  Tick();
  EXPECT_EQ(drone->fighterFlyTarget.get(), foe.go->transform()) << "kept";
  EXPECT_EQ(drone->gameObject()->layer, B);
  Frames(5);
  EXPECT_NE(drone->transform()->position(), idle);
}

TEST_F(DroneTest, TheCarriersDeathDestroysItsDronesAndADronesDeathLeavesTheList) {
  Order();
  LaunchTimes(1.0f);
  // The drone takes itself off the list during this call; the count is checked before another
  // frame runs.
  hangar->_fightersList[1]->DestroyFighterAi();
  EXPECT_EQ(hangar->_fightersList.size(), 3u);
  hangar->DestroyAllfigher();
  Frames(1);
  EXPECT_TRUE(hangar->_fightersList.empty());
  EXPECT_EQ(LiveCopies("drone C(Clone)"), 0);
}

// Drones launched from both hangar points must all come home to the first. After 170 frames, about
// 2.83 s, they are still alive and within 5 units of it; 15 more frames pass the 3 s mark and they
// are gone.
TEST_F(DroneTest, TheRecallFliesEachDroneOntoTheFirstHangarPointAndEndsIt) {
  eng::Tweens::Install();
  Order();
  LaunchTimes(1.0f);
  hangar->ContrlSmallShipEnd(std::any());
  Frames(170);  // 1 s turning, 2 s flying
  const Vector3 home = carrier.equip->shipCangKouList[0]->transform()->position();
  for (const auto& d : hangar->_fightersList) EXPECT_LT(eng::Vector3::Distance(d->transform()->position(), home), 5);
  Frames(15);  // 1 s turning, 2 s flying
  EXPECT_TRUE(hangar->_fightersList.empty());
  EXPECT_EQ(LiveCopies("drone C(Clone)"), 0);
}

// Drones here are cloned straight from the first template. They belong to no hangar and have no
// target until a test sets one.
class DroneFlightTest : public DroneTest {
 protected:
  FighterAi* Drone(const Vector3& at) {
    GameObject* g = eng::World::Instantiate(prefab->prefab_FighterList[0]->gameObject());
    g->transform()->set_position(at);
    return g->GetComponent<FighterAi>();
  }
};

// The foe stands at z = 300, so a drone at z = 200 is 100 away and its first heading is the plain
// difference (0, 0, 100). The later positions walk it through a pass: 20 and 10 away are inside
// the near range, 50 lies between the limits, and 100 is outside again.
TEST_F(DroneFlightTest, FirstStraightAtTheTargetAt40ThenSlowBeyond70AndFastWithin30) {
  FighterAi* drone = Drone({0, 0, 200});
  drone->fighterFlyTarget = foe.go->transform();
  drone->Steer();
  EXPECT_FLOAT_EQ(drone->figherspeed, 40);
  EXPECT_EQ(drone->moveFowards, Vector3(0, 0, 100));
  EXPECT_TRUE(drone->isBefire) << "the first approach lasts one step";
  // The height offset may go either way, so its size is checked and not its sign, over enough
  // steps to make a stray value show.
  for (int i = 0; i < 20; ++i) {
    drone->Steer();
    EXPECT_FLOAT_EQ(drone->figherspeed, 8);
    EXPECT_FLOAT_EQ(std::abs(drone->moveFowards.y), 10) << "a ±10 height offset each step";
    EXPECT_FALSE(drone->isturn);
  }
  drone->transform()->set_position({0, 0, 280});
  drone->Steer();
  // Close in, the speed is 8 + 0.3 × 22 = 14.6. The drone also picks a way to break off, kept in
  // ks, and isturn marks the choice as made.
  EXPECT_FLOAT_EQ(drone->figherspeed, 8 + 0.3f * 22);
  ASSERT_TRUE(drone->isturn);
  const int ks = drone->ks;
  EXPECT_GE(ks, 1);
  EXPECT_LE(ks, 4);
  const Vector3 brk = drone->moveFowards;
  drone->transform()->set_position({0, 0, 290});
  drone->Steer();
  EXPECT_EQ(drone->ks, ks) << "one break per pass";
  EXPECT_EQ(drone->moveFowards, brk);
  // Between 30 and 70 the drone keeps its speed and its break. Without this gap it would choose
  // afresh whenever it drifted over a single limit.
  drone->transform()->set_position({0, 0, 250});  // 50 away: nothing changes
  drone->Steer();
  EXPECT_FLOAT_EQ(drone->figherspeed, 8 + 0.3f * 22);
  EXPECT_TRUE(drone->isturn);
  drone->transform()->set_position({0, 0, 200});
  drone->Steer();
  EXPECT_FALSE(drone->isturn) << "run out beyond 70: the next pass picks again";
}

TEST_F(DroneFlightTest, ItTurnsAtMost80DegreesASecondAndHoldsStillWithoutALiveTarget) {
  FighterAi* drone = Drone({0, 0, 200});  // facing +z, the target behind it
  Frames(5);
  EXPECT_EQ(drone->transform()->position(), Vector3(0, 0, 200));
  drone->fighterFlyTarget = foe.go->transform();
  // Heading and speed are set by hand, without Steer, so that Fly's turning limit is measured
  // alone. The heading lies 180 degrees behind the nose, and half a second at 80 degrees a second
  // allows 40 of them.
  drone->moveFowards = {0, 0, -1};
  drone->figherspeed = 8;
  const eng::Quaternion before = drone->transform()->rotation();
  drone->Fly(0.5f);
  EXPECT_NEAR(eng::Quaternion::Angle(before, drone->transform()->rotation()), 40, 0.01f);
  // The drone's target is not cleared here; a reference to a destroyed object must count as no
  // target.
  eng::World::DestroyImmediate(foe.go);
  const Vector3 stopped = drone->transform()->position();
  Frames(5);
  EXPECT_EQ(drone->transform()->position(), stopped);
}

TEST_F(DroneFlightTest, AFallingApartDroneBurstsWithinFifteenSecondsFromItsPool) {
  // The effect is set before FighterDie is added, since one frame later its pool must already
  // exist.
  prefab->fighterDieEffect = Effect("drone burst", 1);
  FighterAi* drone = Drone({3, 4, 5});
  auto* die = drone->gameObject()->AddComponent<FighterDie>();
  Frames(1);
  // The delay differs from run to run, so its range is checked, and the wait below lasts 16 s to
  // outlast the longest one.
  EXPECT_GE(die->timer, 0);
  EXPECT_LE(die->timer, 15);
  EXPECT_TRUE(PoolManager::Instance()->CheckHasPool("ShipFight_fighterDie_effect"));
  Frames(60 * 16);
  EXPECT_EQ(LiveCopies("drone A(Clone)"), 0);
  Pool* pool = PoolManager::Instance()->GetPool("ShipFight_fighterDie_effect").get();
  EXPECT_EQ(pool->Count(), 1);
}

}  // namespace
}  // namespace ships_test
