// The arrival check every arrival point runs on the clock's two-second tick, and the camera rig's
// orbit as start-up and the screens use it.
#include "core/NewOrLoad.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "support/ShipFixtures.h"
#include "world/CamRig.h"

#include <vector>

namespace battle_test {
namespace {

// Checks two separate things on the battle set-up: what one arrival tick does to the station, the
// countdown and the last station id, and where the camera rig places itself. For arrivals, the
// flagship is put at a distance and a single broadcast reaches both arrival points, so their
// answers must not undo each other. For the rig, tests set its target, angles and distance, then
// run a frame, because the orbit is applied during the frame.
class ArrivalTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    GameObject* second = GameObject::Create("SolarSolt (1)");
    second->transform()->set_position(kSecondAt);
    auto* solt = second->AddComponent<SolarSolt>();
    // This id is what shows up in laststationID when the fleet arrives at the second point.
    solt->solarHell.solarMID = 1;
    solar->endOblist.push_back(second);
    station = MakeShip("Station", 300, 0, {});
    station.captainOb->SetActive(false);
    solar->solarSatationDateX = station.captain;
    flagship = AddFleetShip();
    clock->gameTypeWarTimer = 50;
  }
  void Tick() { EventCenter::BroadWarcast(OneEventType::Event_ship_SolarIner, player->_PlayerCaptainList[0]); }
  void FlagshipAt(const Vector3& p) { flagship.go->transform()->set_position(p); }
  Vector3 StationAt() const { return station.captainOb->transform()->position(); }
  inline static const Vector3 kSecondAt{9000, 0, 3000};
  TestShip station, flagship;
};

// 199 is just inside the limit, and the starting id 7 belongs to neither point, so reading 1
// proves that the arrival wrote it.
TEST_F(ArrivalTest, WithinTwoHundredUnitsThePointTakesTheFleetIn) {
  shipManager->laststationID = 7;
  FlagshipAt(kSecondAt + Vector3(0, 0, 199));
  Tick();
  EXPECT_EQ(shipManager->laststationID, 1);
  EXPECT_FLOAT_EQ(clock->gameTypeWarTimer, TimeManager::kParked);
  EXPECT_TRUE(station.captainOb->activeSelf());
  EXPECT_EQ(StationAt(), kSecondAt + SolarSolt::kStationOffset);
  // Idling there keeps the countdown parked on every tick.
  clock->gameTypeWarTimer = 3;
  Tick();
  EXPECT_FLOAT_EQ(clock->gameTypeWarTimer, TimeManager::kParked);
}

// Any one of the three flags is enough to stop the check, even with the flagship exactly on the
// point.
TEST_F(ArrivalTest, ABusyFlagshipLeavesEverythingAsItWas) {
  // A pointer to member lets one loop set a different flag of ShipMove in each row.
  struct Case {
    bool ShipMove::*flag;
  };
  for (const Case& c : {Case{&ShipMove::isWar}, Case{&ShipMove::isInStation}, Case{&ShipMove::isLeaveStation}}) {
    flagship.move->*c.flag = true;
    FlagshipAt(kPointAt);
    Tick();
    EXPECT_EQ(shipManager->laststationID, 0);
    EXPECT_FLOAT_EQ(clock->gameTypeWarTimer, 50);
    EXPECT_FALSE(station.captainOb->activeSelf());
    // Cleared again so that the next row tests its flag alone, and so that the jump flag is the
    // only one set at the end.
    flagship.move->*c.flag = false;
  }
  flagship.move->isToTunnel = true;  // a jump alone does not stop the check
  Tick();
  EXPECT_TRUE(station.captainOb->activeSelf());
}

// The station first appears at one point, then moves to the other. It stays while the fleet is 350
// away and is hidden at exactly 500, but the last station id remains 1 after leaving.
TEST_F(ArrivalTest, OnlyThePointWhereTheStationStandsHidesIt) {
  FlagshipAt(kPointAt);
  Tick();
  FlagshipAt(kSecondAt);
  Tick();
  EXPECT_EQ(StationAt(), kSecondAt + SolarSolt::kStationOffset);
  EXPECT_TRUE(station.captainOb->activeSelf());  // system 0's point, 9000 units off, leaves it
  FlagshipAt(kSecondAt + Vector3(350, 0, 0));
  Tick();
  EXPECT_TRUE(station.captainOb->activeSelf());  // between 200 and 500: no change
  FlagshipAt(kSecondAt + Vector3(500, 0, 0));
  Tick();
  EXPECT_FALSE(station.captainOb->activeSelf());
  EXPECT_EQ(shipManager->laststationID, 1);
}

// The frame lets the captain's destruction take effect before the tick, which must then leave the
// countdown at 50.
TEST_F(ArrivalTest, NoFlagshipNoCheck) {
  eng::Destroy(flagship.captainOb);
  Frames(1);
  Tick();
  EXPECT_FLOAT_EQ(clock->gameTypeWarTimer, 50);
}

// ---- the orbit rig ----

class RigTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<eng::Camera>();
    rig = cam->AddComponent<CamRig>();
    target = GameObject::Create("target");
    target->transform()->set_position({10, 0, 20});
    // Yaw 90 makes the target face +x, and the pitch of 15 gives the rig a second angle to pick
    // up.
    target->transform()->set_eulerAngles({15, 90, 0});
  }
  CamRig* rig = nullptr;
  GameObject* target = nullptr;
};

// InitCamera copies the target's yaw into x and its pitch into y. With those angles and a distance
// of 30, the camera stands near (-19, 7.8, 20).
TEST_F(RigTest, StartsBehindItsTargetAndOrbitsAtItsDistance) {
  rig->InitCamera(target->transform());
  EXPECT_FLOAT_EQ(rig->x, 90);
  EXPECT_NEAR(rig->y, 15, 1e-3f);
  rig->MoveCarmera(target->transform(), 30);
  Frames(1);
  const Vector3 at = rig->transform()->position();
  EXPECT_NEAR(Vector3::Distance(at, target->transform()->position()), 30, 1e-3f);
  EXPECT_LT(at.x, 10);  // behind a ship facing +x
  // A positive dot product means the camera looks towards the target rather than away from it.
  EXPECT_GT(Vector3::Dot(rig->transform()->forward(), target->transform()->position() - at), 0);
}

// Whole turns are taken off first: -400 becomes -40, and -2235 plus six turns is -75, which the
// lower limit raises to -60. Clamping first would turn 400 into 60 instead of 40.
TEST_F(RigTest, ClampAngleFoldsThenClamps) {
  struct Case {
    float in, want;
  };
  for (const Case& c : {Case{-400, -40}, Case{400, 40}, Case{-2235, -60}, Case{30, 30}, Case{75, 60}})
    EXPECT_FLOAT_EQ(CamRig::ClampAngle(c.in, -60, 60), c.want) << c.in;
}

TEST_F(RigTest, OrbitPoseFromYawPitchAndDistance) {
  struct Case {
    float yaw, pitch;
    Vector3 want;
  };
  // With the target at the origin, the camera's position is the orbit offset itself.
  target->transform()->set_position({0, 0, 0});
  rig->camRigTarget = target->transform();
  // The distance is 15 throughout. At yaw 0 and pitch 30, the height is 15 * sin 30 = 7.5 and the
  // depth is -15 * cos 30 = -12.99.
  for (const Case& c : {Case{90, 0, {-15, 0, 0}}, Case{0, 30, {0, 7.5f, -12.990381f}}, Case{0, 0, {0, 0, -15}}}) {
    rig->x = c.yaw;
    rig->y = c.pitch;
    Frames(1);
    const Vector3 at = rig->transform()->position();
    EXPECT_NEAR(at.x, c.want.x, 1e-3f) << c.yaw << "/" << c.pitch;
    EXPECT_NEAR(at.y, c.want.y, 1e-3f) << c.yaw << "/" << c.pitch;
    EXPECT_NEAR(at.z, c.want.z, 1e-3f) << c.yaw << "/" << c.pitch;
  }
  // The offset moves the orbit's centre.
  rig->offset = {0, 6, 0};
  // The last row left the camera at height 0, so the 6 read here comes from the offset alone.
  Frames(1);
  EXPECT_NEAR(rig->transform()->position().y, 6, 1e-3f);
}

// SetCamBack puts the camera 15 behind and 2 above the target, and the orbit must not move it
// while isbackView holds.
TEST_F(RigTest, RearViewFreezesTheCameraUntilReleased) {
  target->transform()->set_position({0, 0, 0});
  target->transform()->set_eulerAngles({0, 0, 0});
  rig->MoveCarmera(target->transform(), 15);
  // This yaw would carry the orbit to x = -15. Still being at x = 0 after two frames shows that
  // the orbit is held off, and the value is used once the view is released.
  rig->x = 90;
  rig->SetCamBack(target->transform());
  Frames(2);
  const Vector3 at = rig->transform()->position();
  EXPECT_NEAR(at.x, 0, 1e-3f);
  EXPECT_NEAR(at.y, 2, 1e-3f);
  EXPECT_NEAR(at.z, -15, 1e-3f);
  EXPECT_GT(rig->transform()->forward().z, 0.9f);
  rig->isbackView = false;  // the view button released: the orbit takes over at once
  Frames(1);
  EXPECT_NEAR(rig->transform()->position().x, -15, 1e-3f);
}

TEST_F(RigTest, MapViewAndCullingMasks) {
  // The map's distance of 4.5 lies below the usual minimum of 10, so this view has to lower the
  // minimum to 3; MoveCarmera brings 10 back.
  rig->SetMinMap3Dview(target->transform(), 60, 4.5f);
  EXPECT_FLOAT_EQ(rig->carmeraDistance, 4.5f);
  EXPECT_FLOAT_EQ(rig->carmeraMinDistance, 3);
  EXPECT_NEAR(rig->transform()->eulerAngles().x, 60, 1e-3f);
  rig->MoveCarmera(target->transform(), 20);
  EXPECT_FLOAT_EQ(rig->carmeraMinDistance, 10);
  auto* cam = rig->GetComponent<eng::Camera>();
  struct Case {
    int mask;
    std::vector<int> seen, hidden;
  };
  for (const Case& c : {Case{CamRig::kFlightMask, {0, 8, 9, 10, 13, 14}, {11, 12}},
                        Case{CamRig::kHologramMask, {11}, {0, 8, 12, 13}},
                        Case{CamRig::kBuildViewMask, {11, 12}, {0, 8, 10}}}) {
    // The mask replaces the previous one rather than adding to it: layer 8 is seen in flight and
    // hidden again under the next mask.
    rig->SetVeiwLayar(c.mask);
    for (int layer : c.seen) EXPECT_TRUE(cam->Sees(layer)) << c.mask << " " << layer;
    for (int layer : c.hidden) EXPECT_FALSE(cam->Sees(layer)) << c.mask << " " << layer;
  }
}

// A distance of 50 is cut to the maximum of 40, but the camera itself stays put in that frame.
TEST_F(RigTest, PinchBeyondTheRangeSnapsBackWithoutMoving) {
  NewOrLoad::phoneOrPc = 1;
  rig->MoveCarmera(target->transform(), 15);
  Frames(1);
  const Vector3 before = rig->transform()->position();
  rig->carmeraDistance = 50;  // a tunnel jump's pull-back
  // Both touches begin before the frame runs, so the rig sees two fingers at once.
  eng::Input::SimulateTouchBegin(0, {100, 100});
  eng::Input::SimulateTouchBegin(1, {300, 300});
  Frames(1);
  EXPECT_FLOAT_EQ(rig->carmeraDistance, 40);
  EXPECT_EQ(rig->transform()->position(), before);
  eng::Input::Reset();
}

// With phoneOrPc at 0, a held button and a mouse move leave both angles as they were.
TEST_F(RigTest, DesktopTakesNoInputByDefault) {
  NewOrLoad::phoneOrPc = 0;
  rig->camRigTarget = target->transform();
  rig->x = 5;
  rig->y = 6;
  eng::Input::SimulateMouseButtonDown(1);
  eng::Input::SimulateMouseMove({300, 300}, {50, 40});
  Frames(1);
  EXPECT_FLOAT_EQ(rig->x, 5);
  EXPECT_FLOAT_EQ(rig->y, 6);
  // Simulated input and the platform flag are shared by the whole process, so both are put back
  // for the tests that follow.
  eng::Input::Reset();
  NewOrLoad::phoneOrPc = 1;
}

}  // namespace
}  // namespace battle_test
