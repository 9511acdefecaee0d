// The docking orbit: the scan's timing, who is marked docked, the flagship's docking sequence, and
// departures that the next scan must not undo.
#include <algorithm>

#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "ships/ShipBodyPart.h"
#include "support/ShipFixtures.h"
#include "world/StationContrl.h"

namespace battle_test {
namespace {

class DockingTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    eng::Physics::Install();  // the orbit's query sees where the ships were moved to
    station = MakeShip("Station", 300, 0, {});
    station.captainOb->transform()->set_position(kStationAt);  // off the arrival point's reach
    orbit = station.captainOb->AddComponent<StationContrl>();
    orbit->targetLayers = eng::LayerMask::GetMask("Ship");
    solar->solarSatationDateX = station.captain;
    flagship = AddFleetShip(kStationAt + Vector3(0, 0, 120));
    escort = AddFleetShip(kStationAt + Vector3(0, 0, -2000));
    for (TestShip* s : {&flagship, &escort}) Body(*s);
    flagship.ai->aiMovetarget = escort.go->transform();
    flagship.ai->aiAtacktarget = escort.go->transform();
    clock->gameTypeWarTimer = 50;
  }
  void TearDown() override {
    eng::Physics::Uninstall();
    BattleTest::TearDown();
  }
  static void Body(TestShip& s) {
    s.go->AddComponent<eng::SphereCollider>()->radius = 5;
    s.go->AddComponent<ShipBodyPart>()->shipMotherOb = s.go;
  }
  void At(TestShip& s, const Vector3& p) { s.go->transform()->set_position(kStationAt + p); }
  static void Seconds(float s) { Frames((int)(s * 60 + 0.5f)); }
  // Runs frames until the orbit has scanned once more.
  void NextScan() {
    for (int i = 0; i < 300; ++i) {
      const float before = orbit->timer;
      Frames(1);
      if (orbit->timer > before) return;
    }
    ADD_FAILURE() << "no scan";
  }
  inline static const Vector3 kStationAt{3000, 0, 0};
  bool Listed(const TestShip& s) const {
    return std::find(orbit->inStationShips.begin(), orbit->inStationShips.end(), eng::Ref<ShipDateX>(s.data)) !=
           orbit->inStationShips.end();
  }
  TestShip station, flagship, escort;
  StationContrl* orbit = nullptr;
};

TEST_F(DockingTest, TheFirstScanAtOneSecondDocksTheWholeFleet) {
  Seconds(0.95f);
  EXPECT_FALSE(flagship.move->isInStation);
  Seconds(0.1f);
  EXPECT_TRUE(flagship.move->isInStation);
  EXPECT_TRUE(escort.move->isInStation);  // docked with the flagship wherever it is
  EXPECT_TRUE(Listed(flagship));
  EXPECT_FALSE(Listed(escort));  // only what the orbit holds
  EXPECT_EQ(flagship.ai->aiMovetarget.get(), nullptr);
  EXPECT_EQ(flagship.ai->aiAtacktarget.get(), nullptr);
  EXPECT_FLOAT_EQ(clock->gameTypeWarTimer, TimeManager::kParked);
  EXPECT_NEAR(orbit->timer, StationContrl::kScanEvery, 0.1f);
}

TEST_F(DockingTest, ABusyFlagshipPassesThroughAndDocksAtTheFirstScanOnceFree) {
  struct Case {
    bool ShipMove::*flag;
  };
  for (const Case& c : {Case{&ShipMove::isWar}, Case{&ShipMove::isToTunnel}}) {
    flagship.move->InitShipstates();
    flagship.move->*c.flag = true;
    NextScan();
    EXPECT_FALSE(flagship.move->isInStation);
    EXPECT_GT(clock->gameTypeWarTimer, 40);
    flagship.move->*c.flag = false;
    NextScan();
    EXPECT_TRUE(flagship.move->isInStation);
    EXPECT_FLOAT_EQ(clock->gameTypeWarTimer, TimeManager::kParked);
    clock->gameTypeWarTimer = 50;
  }
}

TEST_F(DockingTest, ADepartureIsNotUndoneAndALaterReturnDocksAgain) {
  NextScan();
  ASSERT_TRUE(flagship.move->isInStation);
  // The leave manoeuvre: under way, then every travel flag cleared while still in the orbit.
  flagship.move->isInStation = false;
  flagship.move->isLeaveStation = true;
  NextScan();
  flagship.move->InitShipstates();
  flagship.ai->aiMovetarget = escort.go->transform();
  NextScan();
  EXPECT_FALSE(flagship.move->isInStation);
  EXPECT_EQ(flagship.ai->aiMovetarget.get(), escort.go->transform());
  At(flagship, {0, 0, 800});
  NextScan();
  EXPECT_FALSE(flagship.move->isInStation);
  At(flagship, {0, 0, 100});
  NextScan();
  EXPECT_TRUE(flagship.move->isInStation);
}

// The station hides as the fleet flies off (the arrival point's check), sometimes before a scan has
// seen the flagship outside the orbit; the fleet brought back beside it (the return after a loss)
// docks all the same.
TEST_F(DockingTest, AFlagshipThatLeftWhileTheStationHidDocksWhenItComesBack) {
  NextScan();
  ASSERT_TRUE(flagship.move->isInStation);
  flagship.move->isInStation = false;
  flagship.move->isLeaveStation = true;
  NextScan();
  flagship.move->InitShipstates();
  ASSERT_EQ(orbit->leavingShips.size(), 1u) << "seen leaving inside the orbit";
  station.captainOb->SetActive(false);
  At(flagship, {0, 0, 2000});
  Seconds(6);
  At(flagship, {0, 0, 100});
  station.captainOb->SetActive(true);
  NextScan();
  NextScan();
  EXPECT_TRUE(flagship.move->isInStation);
}

TEST_F(DockingTest, AnEscortAloneIsMarkedDockedButOpensNothing) {
  At(flagship, {0, 0, 900});
  At(escort, {0, 0, -100});
  NextScan();
  EXPECT_TRUE(escort.move->isInStation);
  EXPECT_FALSE(flagship.move->isInStation);
  EXPECT_GT(clock->gameTypeWarTimer, 40);
}

TEST_F(DockingTest, EveryBodyColliderListsItsShipAndDestroyingTheShipUnlistsIt) {
  At(escort, {0, 0, -100});
  auto* second = GameObject::Create("second body");
  second->layer = escort.go->layer;
  second->transform()->SetParent(escort.go->transform(), false);
  second->AddComponent<eng::SphereCollider>()->radius = 2;
  second->AddComponent<ShipBodyPart>()->shipMotherOb = escort.go;
  NextScan();
  EXPECT_EQ(std::count(orbit->inStationShips.begin(), orbit->inStationShips.end(), eng::Ref<ShipDateX>(escort.data)), 2);
  player->DestoryShip(escort.data);
  EXPECT_FALSE(Listed(escort));
  EXPECT_TRUE(Listed(flagship));
}

}  // namespace
}  // namespace battle_test
