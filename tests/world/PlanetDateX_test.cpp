// System set-up with two systems, and the planets' constant apparent size.
#include "support/ShipFixtures.h"
#include "world/PlanetDateX.h"

namespace battle_test {
namespace {

// Sets up two systems by hand, lets InitSolarM_s_ pair suns with arrival points, then ticks the
// arrival check with the flagship at chosen distances. The lists of points and suns must be filled
// before that call, since it works from them. A second test uses the same flagship as the
// viewpoint from which planets are rescaled frame by frame.
class TwoSystemsTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    solar->solarMList.clear();
    GameObject* far = GameObject::Create("SolarSolt (1)");
    far->transform()->set_position({0, 0, 30000});
    far->AddComponent<SolarSolt>()->solarHell.solarMID = 1;
    solar->endOblist = {arrival->gameObject(), far};
    for (int i = 0; i < 2; ++i) {
      GameObject* sun = GameObject::Create("Sun (" + std::to_string(i + 1) + ")");
      sun->tag = "sun";
      // The suns start away from both arrival points, so finding them there later proves that the
      // set-up moved them.
      sun->transform()->set_position({5000, 0, float(i) * 777});
      solar->solarOblist.push_back(sun);
    }
    solar->InitSolarM_s_();
    station = MakeShip("Station", 300, 0, {});
    // The station starts hidden, so a visible one must have been shown by a tick.
    station.captainOb->SetActive(false);
    solar->solarSatationDateX = station.captain;
    flagship = AddFleetShip();
    clock->gameTypeWarTimer = 50;
  }
  void Tick() { EventCenter::BroadWarcast(OneEventType::Event_ship_SolarIner, player->_PlayerCaptainList[0]); }
  TestShip station, flagship;
};

// Suns and points are matched by list index, and SunToendpos finds the way back from a sun to its
// point.
TEST_F(TwoSystemsTest, SunsStandOnTheirPointsAndTheStationFollowsTheFlagship) {
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(solar->solarOblist[i]->transform()->position(), solar->endOblist[i]->transform()->position());
    EXPECT_EQ(solar->solarMList[i]->solarHell.sunOb.get(), solar->solarOblist[i].get());
  }
  EXPECT_EQ(solar->nowSolar.solarMID, 0);
  EXPECT_EQ(solar->SunToendpos(solar->solarOblist[1]), solar->solarMList[1].get());

  // The rows are run in order and build on each other: 150 shows the station, 350 leaves it shown,
  // 600 hides it. The countdown is reset for each row, so 50 means the tick did not touch it.
  struct Step {
    float z;
    bool shown;
    float countdown;
  };
  // Starts on the other system's id, so the 0 read at the end must have been written by the
  // arrival at 150.
  shipManager->laststationID = 1;
  for (const Step& s : {Step{150, true, TimeManager::kParked}, Step{350, true, 50}, Step{600, false, 50}}) {
    flagship.go->transform()->set_position({0, 0, s.z});
    clock->gameTypeWarTimer = 50;
    Tick();
    EXPECT_EQ(station.captainOb->activeSelf(), s.shown) << s.z;
    EXPECT_FLOAT_EQ(clock->gameTypeWarTimer, s.countdown) << s.z;
  }
  EXPECT_EQ(shipManager->laststationID, 0);
  EXPECT_EQ(station.captainOb->transform()->position(), Vector3(120, -20, 0));
}

TEST_F(TwoSystemsTest, PlanetsKeepTheirApparentSize) {
  auto planet = [](const std::string& name, float scale) {
    GameObject* g = GameObject::Create(name);
    g->transform()->set_localScale({scale, scale, scale});
    g->transform()->set_position({0, 0, 400});
    return g->AddComponent<PlanetDateX>();
  };
  PlanetDateX* body = planet("planet", 60);
  PlanetDateX* star = planet("Star_Sun", 500);
  struct Case {
    Vector3 flagshipAt;
    float scale;
  };
  // With the planet at z 400, the rows fit 60 * 200 / distance, with the distance taken as at
  // least 100: 200 away gives 60, 400 gives 30, and both 100 and 0 give 120. The floor also avoids
  // dividing by zero.
  for (const Case& c : {Case{{0, 0, 200}, 60}, Case{{0, 0, 0}, 30}, Case{{0, 0, 300}, 120}, Case{{0, 0, 400}, 120}}) {
    flagship.go->transform()->set_position(c.flagshipAt);
    Frames(2);
    EXPECT_NEAR(body->transform()->localScale().x, c.scale, 1e-3f) << c.flagshipAt.z;
    EXPECT_FLOAT_EQ(body->transform()->localScale().y, body->transform()->localScale().z);
    // The object named Star_Sun keeps its size from any distance.
    EXPECT_FLOAT_EQ(star->transform()->localScale().x, 500);
  }
  // The base scale is still 60 after four rescalings, so changes do not build up on one another.
  EXPECT_FLOAT_EQ(body->decrNm, 60);
}

}  // namespace
}  // namespace battle_test
