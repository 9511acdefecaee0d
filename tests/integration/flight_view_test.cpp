// What the main camera shows of the flagship in a 1280×720 window, headless: with the scenes' own
// camera rig the whole flagship stays above the HUD's bottom bar, docked, turning out of the
// station and in a pursuit, in the campaign and in the war game; and the mission guide line is a
// thin line, a few pixels across at the flagship, not a slab across the view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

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
#include "engine/assets/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"
#include "engine/ui/AnimatedPanel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "interface/GameUI.h"
#include "interface/PlayerUI.h"
#include "ships/ShipManager.h"
#include "ships/ShipMove.h"
#include "support/GameSceneReset.h"
#include "wargame_run.h"
#include "world/SolarManager.h"
#include "world/SolarSolt.h"

namespace {

using test_scene::Play;

constexpr int kShieldLayer = 14;  // the shield's faint sphere is larger than the ship: it may be cut

struct ScreenBox {
  float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
  bool behind = false;  // some point lies behind the camera
};

// Where the main camera draws the flagship's meshes, from their vertices.
ScreenBox Projected(eng::GameObject* ship) {
  eng::Camera* cam = eng::Camera::main();
  ScreenBox box;
  for (auto* r : ship->GetComponentsInChildren<eng::MeshRenderer>()) {
    const int layer = r->gameObject()->layer;
    auto* filter = r->GetComponent<eng::MeshFilter>();
    if (!cam->Sees(layer) || layer == kShieldLayer || !r->enabled() || !filter || !filter->sharedMesh) continue;
    const eng::Matrix4x4 m = r->transform()->localToWorldMatrix();
    for (const eng::Vector3& v : filter->sharedMesh->vertices()) {
      const eng::Vector3 p = cam->WorldToScreenPoint(m.MultiplyPoint3x4(v));
      box.behind = box.behind || p.z < cam->nearClipPlane;
      box.left = std::min(box.left, p.x);
      box.right = std::max(box.right, p.x);
      box.bottom = std::min(box.bottom, p.y);
      box.top = std::max(box.top, p.y);
    }
  }
  return box;
}

// The top edge of the HUD's bottom bar (星图, 武器, 货舱, 舰船) in screen pixels.
float BarTop() {
  eng::Vector3 k[4];
  Singleton::uIManager->gameUI->playerUI->playerUIshipandcangkuinterface->GetComponent<eng::RectTransform>()
      ->GetWorldCorners(k);
  return k[1].y;
}

void ExpectWholeAboveTheBar(const char* when) {
  SCOPED_TRACE(when);
  const ScreenBox box = Projected(Singleton::playerManager->_PlayerShipList.at(0).get());
  EXPECT_FALSE(box.behind);
  EXPECT_GT(box.bottom, BarTop()) << "the flagship reaches under the bottom bar";
  EXPECT_LT(box.top, eng::Screen::height());
  EXPECT_GT(box.left, 0);
  EXPECT_LT(box.right, eng::Screen::width());
}

class FlightView : public ::testing::Test {
 protected:
  void SetUp() override { eng::Screen::SetResolution(1280, 720, false); }
  void TearDown() override {
    eng::World::Clear();
    EventCenter::ResetForTests();
    NewOrLoad::newOrloads = 0;
    eng::Screen::Reset();
  }
  // A new campaign, docked at the first station.
  static void NewCampaign() {
    test_scene::ResetForGameScene();
    NewOrLoad::newOrloads = 1;
    ASSERT_TRUE(eng::Assets::LoadSceneNow("Solar01")) << eng::Assets::lastError();
    Play(1.2f);
  }
  // Turns out of the station towards the second system and waits until the turn is done.
  static void LeaveStation() {
    auto* move = Singleton::playerManager->_PlayerShipList.at(0)->GetComponent<ShipMove>();
    eng::Transform* point = Singleton::solarManager->solarMList.at(1)->transform();
    EventCenter::BroadWarcast(OneEventType::Event_gameWarType_LeaveStation, eng::Ref<eng::Transform>(point));
    Play(0.5f);
    ExpectWholeAboveTheBar("turning out of the station");
    for (int i = 0; i < 20 && move->isLeaveStation; ++i) Play(0.5f);
    ASSERT_FALSE(move->isLeaveStation) << "still turning out of the station";
  }
};

TEST_F(FlightView, TheFlagshipStaysWholeAboveTheBottomBar) {
  NewCampaign();
  ExpectWholeAboveTheBar("docked");
  LeaveStation();
  ExpectWholeAboveTheBar("out of the station");
  Singleton::timeManager->gameTypeWarTimer = 0.1f;
  Play(3);
  ASSERT_FALSE(Singleton::shipManager->attackTOplayerlist.empty()) << "no pursuit";
  ExpectWholeAboveTheBar("in the campaign's first pursuit");

  ASSERT_TRUE(wargame_test::LoadWargame(1)) << eng::Assets::lastError();
  Play(1);
  ExpectWholeAboveTheBar("at the start of the war game");
  Singleton::timeManager->gameTypeWarTimer = 0.1f;
  Play(5);
  ASSERT_FALSE(Singleton::shipManager->attackTOplayerlist.empty()) << "no pursuit";
  ExpectWholeAboveTheBar("in the war game's first pursuit");
}

TEST_F(FlightView, TheMissionLineIsAFewPixelsWideAtTheFlagship) {
  NewCampaign();
  LeaveStation();
  auto* mission = eng::GameObject::Create("mission")->AddComponent<MissionDateX>();
  mission->missionTargetOb = Singleton::solarManager->solarSatationDateX->gameObject();
  Singleton::playerManager->playerGetMission = mission;
  Singleton::uIManager->gameUI->playerUI->lookmissiontog->set_isOn(true);
  Play(0.1f);
  eng::GameObject* guide = Singleton::preFabManeger->bezierLine.get();
  ASSERT_NE(guide, nullptr);
  auto* line = guide->GetComponent<eng::LineRenderer>();
  ASSERT_EQ(line->positionCount(), 2);

  // The ribbon the renderer draws: its first two corners are the edges at the flagship's end.
  eng::Camera* cam = eng::Camera::main();
  eng::DynamicGeometry g;
  line->BuildGeometry(cam->transform()->position(), cam->transform()->up(), g);
  ASSERT_GE(g.vertices.size(), 4u);
  const eng::Vector3 a = cam->WorldToScreenPoint(g.vertices[0].position);
  const eng::Vector3 b = cam->WorldToScreenPoint(g.vertices[1].position);
  ASSERT_GT(a.z, 0);
  const float across = std::hypot(a.x - b.x, a.y - b.y);
  EXPECT_GT(across, 1.5f) << "the line still shows";
  EXPECT_LT(across, 10) << "a slab, not a line, " << line->startWidth << " units wide at " << a.z;
}

}  // namespace
