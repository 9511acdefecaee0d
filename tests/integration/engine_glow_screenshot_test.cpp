// The flagship's engines in a real 1280×720 window, as a new campaign shows them: docked (the first
// view, then the shipyard's close view of the flagship) and thrusting in the first pursuit, with
// the mission guide line on, then its engines close up. The engines glow in their colour; nothing
// at or around them draws as a white square or disc, no dome sits under the docked ship, and the
// guide line is a line. The pictures are kept in the build tree (engine_glow_docked.png,
// engine_glow_shipyard.png, engine_glow_pursuit.png, engine_glow_boost.png). Skipped, saying why,
// when no GL context can be made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/CaptainDateX.h"
#include "core/EventCenter.h"
#include "core/MissionDateX.h"
#include "core/NewOrLoad.h"
#include "core/PlayerManager.h"
#include "core/PreFabManeger.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/TimeManager.h"
#include "core/UIManager.h"
#include "engine/app/Application.h"
#include "engine/assets/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Toggle.h"
#include "interface/GameUI.h"
#include "interface/PlayerUI.h"
#include "ships/EngineFalme.h"
#include "ships/ShipManager.h"
#include "ships/ShipMove.h"
#include "station/menu/ShipStationUI.h"
#include "station/menu/StationbannerUI.h"
#include "station/shipyard/ShipSlotUI.h"
#include "station/shipyard/ShipUI.h"
#include "support/FlightPictures.h"
#include "support/GameSceneReset.h"
#include "support/Screenshots.h"
#include "world/CamRig.h"
#include "world/SolarManager.h"
#include "world/SolarSolt.h"

namespace {

namespace fs = std::filesystem;
using eng::test::Picture;
using test_scene::ShipBox;
using test_scene::Take;
using test_scene::WhiteShare;

// Frames of 1/30 s: every frame is drawn.
void Play(float seconds) { test_scene::Play(seconds, 1.0f / 30); }

eng::GameObject* Flagship() { return Singleton::playerManager->_PlayerShipList.at(0).get(); }

// The engine glows of the flagship's hull ("engine … glow" parts).
std::vector<eng::Transform*> EngineGlows(eng::GameObject* ship) {
  std::vector<eng::Transform*> out;
  eng::Transform* avatar = ship->transform()->Find("avatar");
  for (int i = 0; avatar && i < avatar->childCount(); ++i) {
    eng::Transform* part = avatar->GetChild(i);
    const std::string& n = part->gameObject()->name;
    if (n.rfind("engine", 0) == 0 && n.size() > 5 && n.compare(n.size() - 5, 5, " glow") == 0) out.push_back(part);
  }
  return out;
}

void ExpectEnginesGlowInTheirColour(const Picture& pic, eng::GameObject* ship) {
  const auto glows = EngineGlows(ship);
  ASSERT_FALSE(glows.empty());
  for (eng::Transform* g : glows) {
    SCOPED_TRACE(g->gameObject()->name);
    const eng::Vector3 at = eng::Camera::main()->WorldToScreenPoint(g->position());
    const eng::Color c = pic.MeanAround(at, 1);
    EXPECT_GT(c.b, 0.7f) << "the engine glows";
    EXPECT_LT(c.r, 0.8f) << "in its colour, not white";
  }
}

// The guide line where it first leaves the flagship's box: green on the line, not 12 px aside.
void ExpectAThinGuideLine(const Picture& pic, eng::GameObject* ship) {
  eng::Camera* cam = eng::Camera::main();
  auto* line = Singleton::preFabManeger->bezierLine->GetComponent<eng::LineRenderer>();
  const eng::Vector3 from = line->GetPosition(0), way = (line->GetPosition(1) - from).normalized();
  const eng::Rect hull = ShipBox(ship);
  const eng::Rect inner{30, 30, 1220, 660};
  eng::Vector3 on, next;
  bool found = false;
  for (float d = 1; d < 60 && !found; d += 0.5f) {
    on = cam->WorldToScreenPoint(from + way * d);
    next = cam->WorldToScreenPoint(from + way * (d + 1));
    found = on.z > 1 && inner.Contains({on.x, on.y}) && !hull.Contains({on.x, on.y});
  }
  ASSERT_TRUE(found) << "no stretch of the guide line in view beside the flagship";
  const eng::Vector2 along = eng::Vector2(next.x - on.x, next.y - on.y).normalized();
  const eng::Vector3 aside = eng::Vector3(-along.y, along.x, 0) * 12;
  auto green = [](const eng::Color& c) { return c.g > 0.6f && c.g > 2 * c.r && c.g > 2 * c.b; };
  EXPECT_TRUE(green(pic.BrightestAround(on, 1))) << "the guide line is drawn";
  for (const eng::Vector3& p : {on + aside, on - aside}) {
    const eng::Color c = pic.MeanAround(p, 0);
    EXPECT_FALSE(green(c)) << "12 px off the line is still line: a slab";
  }
}

class EngineGlowScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    test_scene::ResetForGameScene();
    NewOrLoad::newOrloads = 1;
  }
  void TearDown() override { test_scene::CloseGameWindow(); }
};

TEST_F(EngineGlowScreenshot, DockedTheEnginesGlowAndNoDomeSitsUnderTheShip) {
  ENG_START_TEST_WINDOW_OR_SKIP("docked engine glow screenshot test");
  ASSERT_TRUE(eng::Assets::LoadSceneNow("Solar01")) << eng::Assets::lastError();
  Play(1.2f);  // docked
  eng::GameObject* ship = Flagship();

  // The first view of a new campaign: the flagship small in the middle, its engines lit.
  const Picture first = Take("engine_glow_docked.png");
  ExpectEnginesGlowInTheirColour(first, ship);
  EXPECT_LT(WhiteShare(first, ShipBox(ship)), 0.02f) << "a white disc sits on the docked ship";

  // The shipyard's close view of the flagship (the station screens' camera, 15 units behind it).
  ShipStationUI* screens = Singleton::uIManager->gameUI->shipStationUI.get();
  screens->stationBannerUI->stationHeadBtnjiangang->set_isOn(true);
  Play(1.0f);
  eng::Toggle* tab = screens->shipUI->shipSlotUIList.at(0)->GetComponent<eng::Toggle>();
  tab->set_isOn(false);
  tab->set_isOn(true);
  Play(1.0f);  // the panels' appear animations end
  ASSERT_LT(eng::Vector3::Distance(eng::Camera::main()->transform()->position(), ship->transform()->position()), 20)
      << "the close view";
  const Picture close = Take("engine_glow_shipyard.png");
  ExpectEnginesGlowInTheirColour(close, ship);
  const eng::Rect box = ShipBox(ship);
  EXPECT_GT(box.width, 200) << "the flagship fills the middle of the view";
  EXPECT_LT(WhiteShare(close, box), 0.02f) << "a white dome or disc covers the flagship";
}

TEST_F(EngineGlowScreenshot, InAPursuitTheBoostGlowsSoftAndTheGuideLineIsThin) {
  ENG_START_TEST_WINDOW_OR_SKIP("pursuit engine glow screenshot test");
  ASSERT_TRUE(eng::Assets::LoadSceneNow("Solar01")) << eng::Assets::lastError();
  Play(1.2f);  // docked
  eng::GameObject* ship = Flagship();
  auto* move = ship->GetComponent<ShipMove>();
  eng::Transform* point = Singleton::solarManager->solarMList.at(1)->transform();
  EventCenter::BroadWarcast(OneEventType::Event_gameWarType_LeaveStation, eng::Ref<eng::Transform>(point));
  for (int i = 0; i < 20 && move->isLeaveStation; ++i) Play(0.5f);
  ASSERT_FALSE(move->isLeaveStation) << "still turning out of the station";

  // The guide line to the station left behind.
  auto* mission = eng::GameObject::Create("mission")->AddComponent<MissionDateX>();
  mission->missionTargetOb = Singleton::solarManager->solarSatationDateX->gameObject();
  Singleton::playerManager->playerGetMission = mission;
  Singleton::uIManager->gameUI->playerUI->lookmissiontog->set_isOn(true);
  Singleton::timeManager->gameTypeWarTimer = 0.1f;
  Play(2.0f);
  ASSERT_FALSE(Singleton::shipManager->attackTOplayerlist.empty()) << "no pursuit";
  auto* boost = ship->GetComponent<EngineChongfeng>();
  ASSERT_NE(boost, nullptr);
  ASSERT_GT(boost->values, 0.5f) << "the flagship is not thrusting";
  const Picture pic = Take("engine_glow_pursuit.png");
  eng::Camera* cam = eng::Camera::main();

  ExpectAThinGuideLine(pic, ship);

  // The engines close up from behind and aside: the boost's glow, fire and cone around the
  // engines' middle are soft, not a white square.
  CamRig* rig = cam->GetComponent<CamRig>();
  rig->camRigTarget = ship->transform()->Find("avatar/boost");
  rig->offset = {};
  rig->carmeraDistance = 8;
  rig->x = ship->transform()->eulerAngles().y + 35;
  rig->y = 10;
  const Picture close = Take("engine_glow_boost.png");
  const eng::Vector3 centre = cam->WorldToScreenPoint(rig->camRigTarget->position());
  ASSERT_GT(centre.z, 0);
  const float glowSize = boost->chongfengLight->main.startSize;  // world units across
  const float half = glowSize / 2 * 720 / (2 * centre.z * std::tan(cam->fieldOfView / 2 * 0.0174533f));
  const eng::Rect around{centre.x - half, centre.y - half, 2 * half, 2 * half};
  EXPECT_LT(WhiteShare(close, around), 0.03f) << "the boost draws a white square " << 2 * half << " px across";
  const eng::Color glow = close.BrightestAround(centre, (int)half);
  EXPECT_GT(glow.b, 0.8f) << "the engines glow";
  ExpectEnginesGlowInTheirColour(close, ship);
}

}  // namespace
