// What a new campaign shows in flight, in a real 1280×720 window: the flagship, far from where it was
// made, seen with the sun behind it, and a hostile station's lightning batteries striking it. The
// hull is drawn whole and its shaded side is not black; the bolts and their glows are soft and blue,
// not white discs and bars. The pictures are kept in the build tree (flight_sun_behind.png,
// flight_sun_behind_no_hull.png, station_battery_hit.png). Skipped, saying why, when no GL context
// can be made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/EventCenter.h"
#include "core/NewOrLoad.h"
#include "core/PlayerManager.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/TimeManager.h"
#include "engine/assets/Assets.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "ships/BulletLightningGun.h"
#include "ships/FireLightningGun.h"
#include "ships/MaterialBuild.h"
#include "ships/ShipEquip.h"
#include "ships/ShipManager.h"
#include "ships/ShipMove.h"
#include "ships/StationEnemyBasic.h"
#include "support/FlightPictures.h"
#include "support/GameSceneReset.h"
#include "support/Screenshots.h"
#include "world/CamRig.h"
#include "world/SolarManager.h"
#include "world/SolarSolt.h"

namespace {

using eng::test::Picture;
using test_scene::Take;

// Frames of 1/30 s: every frame is drawn.
void Play(float seconds) { test_scene::Play(seconds, 1.0f / 30); }

eng::GameObject* Flagship() { return Singleton::playerManager->_PlayerShipList.at(0).get(); }

eng::GameObject* Named(const std::string& name) {
  for (eng::GameObject* g : eng::World::objects())
    if (g->name == name && !g->isDestroyed()) return g;
  return nullptr;
}

// The flight camera's orbit turned so that it looks along `way` at its target.
void LookAlong(const eng::Vector3& way) {
  CamRig* rig = eng::Camera::main()->GetComponent<CamRig>();
  const eng::Vector3 d = way.normalized();
  rig->x = std::atan2(d.x, d.z) * eng::Mathf::Rad2Deg;
  rig->y = -std::asin(d.y) * eng::Mathf::Rad2Deg;
}

class FlightLightScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    test_scene::ResetForGameScene();
    NewOrLoad::newOrloads = 1;
  }
  void TearDown() override {
    eng::Time::timeScale = 1;
    test_scene::CloseGameWindow();
  }
  // The campaign's first view, then out of the station on the way to system 1's arrival point.
  void LeaveTheStation() {
    ASSERT_TRUE(eng::Assets::LoadSceneNow("Solar01")) << eng::Assets::lastError();
    Play(1.2f);  // docked
    auto* move = Flagship()->GetComponent<ShipMove>();
    eng::Transform* point = Singleton::solarManager->solarMList.at(1)->transform();
    EventCenter::BroadWarcast(OneEventType::Event_gameWarType_LeaveStation, eng::Ref<eng::Transform>(point));
    for (int i = 0; i < 20 && move->isLeaveStation; ++i) Play(0.5f);
    ASSERT_FALSE(move->isLeaveStation) << "still turning out of the station";
  }
};

TEST_F(FlightLightScreenshot, FarFromWhereItWasMadeTheFlagshipsHullIsWholeAndItsShadedSideNotBlack) {
  ENG_START_TEST_WINDOW_OR_SKIP("flight light screenshot test");
  ASSERT_NO_FATAL_FAILURE(LeaveTheStation());
  eng::GameObject* ship = Flagship();
  eng::Transform* hull = ship->transform()->Find("avatar/hull");
  ASSERT_NE(hull, nullptr);
  auto* reveal = hull->GetComponent<MaterialBuild>();
  ASSERT_NE(reveal, nullptr);
  // The station's arrival point, where the flagship was made, is farther behind than the reveal
  // has grown: a sphere left there would have cut the whole hull away.
  const eng::Vector3 madeAt = Singleton::solarManager->solarMList.at(0)->transform()->position();
  ASSERT_GT(eng::Vector3::Distance(hull->position(), madeAt), reveal->timer + 60);

  // The sun straight behind the flagship; the picture held still while both are taken.
  eng::GameObject* sun = Named("Sun (1)");
  ASSERT_NE(sun, nullptr);
  LookAlong(sun->transform()->Find("star")->position() - ship->transform()->position());
  Play(0.2f);
  eng::Time::timeScale = 0;
  const Picture pic = Take("flight_sun_behind.png");
  auto* body = hull->GetComponent<eng::MeshRenderer>();
  body->set_enabled(false);
  const Picture bare = Take("flight_sun_behind_no_hull.png");
  body->set_enabled(true);

  // The hull's pixels: those it changes. Each reads at least the ambient light on its colour.
  const eng::Rect box = test_scene::ShipBox(ship);
  ASSERT_GT(box.width, 200) << "the flagship fills the middle of the view";
  const eng::Color colour = body->sharedMaterial()->color();
  const eng::Color& ambient = eng::RenderSettings::ambientLight;
  const float least = 0.8f * (ambient.r * colour.r + ambient.g * colour.g + ambient.b * colour.b);
  int drawn = 0, dark = 0;
  for (int y = (int)box.yMin(); y < (int)box.yMax(); ++y)
    for (int x = (int)box.xMin(); x < (int)box.xMax(); ++x) {
      const eng::Color c = pic.AtScreen(x, y);
      if (eng::test::Difference(c, bare.AtScreen(x, y)) < 0.02f) continue;
      ++drawn;
      dark += eng::test::Sum(c) < least;
    }
  EXPECT_GT(drawn, 0.15f * box.width * box.height) << "the hull is missing: turrets and engines float apart";
  EXPECT_LT(dark, 0.02f * drawn) << dark << " of the hull's " << drawn << " pixels are darker than the ambient light";
}

TEST_F(FlightLightScreenshot, AStationBatteryStrikingTheFlagshipDrawsSoftBlueBoltsNotWhiteDiscs) {
  ENG_START_TEST_WINDOW_OR_SKIP("station battery screenshot test");
  ASSERT_NO_FATAL_FAILURE(LeaveTheStation());
  auto* flagship = Flagship()->GetComponent<ShipDateX>();
  flagship->ShipDateX_MaxHP = flagship->ShipDateX_NowHP = 1e12f;  // it must outlive the fight
  Singleton::timeManager->gameTypeWarTimer = 1e6f;                // no pursuit on the way
  eng::GameObject* station = Named("HostileStation (1)");
  ASSERT_NE(station, nullptr);
  std::vector<BulletLightningGun*> beams;
  for (const auto& w :
       station->GetComponent<StationEnemyBasic>()->stationEnemyshipdx->GetComponent<ShipEquip>()->ship_weaponList)
    if (auto* gun = w ? w->GetComponent<FireLightningGun>() : nullptr)
      for (const auto& b : gun->bulletList)
        if (auto* beam = dynamic_cast<BulletLightningGun*>(b.get())) beams.push_back(beam);
  ASSERT_FALSE(beams.empty());

  // Held 400 units off the station, seen from behind and aside, until a bolt's far end is on it.
  BulletLightningGun* striking = nullptr;
  for (int frame = 0; frame < 30 * 30 && !striking; ++frame) {
    ShipManager::PlaceShip(flagship->gameObject(), station->transform()->position() + eng::Vector3(0, 0, -400));
    LookAlong(eng::Quaternion::Euler(8, 20, 0) * eng::Vector3::forward());
    Play(1.0f / 30);
    for (BulletLightningGun* b : beams)
      if (b->gameObject()->activeInHierarchy() && !b->isEnd &&
          eng::Vector3::Distance(b->lightningEndEffect->position(), flagship->transform()->position()) < 40)
        striking = b;
  }
  ASSERT_NE(striking, nullptr) << "no battery struck the flagship";
  const Picture pic = Take("station_battery_hit.png");
  eng::Camera* cam = eng::Camera::main();

  const eng::Rect frame{0, 0, (float)pic.w, (float)pic.h};
  EXPECT_LT(test_scene::WhiteShare(pic, frame), 0.01f) << "white discs and bars fill the view";
  // Where the bolt ends, over the width of the glow's object: a glow, not a white disc.
  const eng::Transform* end = striking->lightningEndEffect.get();
  const eng::Vector3 at = cam->WorldToScreenPoint(end->position());
  ASSERT_GT(at.z, 0);
  const float half =
      end->lossyScale().x / 2 * pic.h / (2 * at.z * std::tan(cam->fieldOfView / 2 * eng::Mathf::Deg2Rad));
  EXPECT_LT(test_scene::WhiteShare(pic, {at.x - half, at.y - half, 2 * half, 2 * half}), 0.1f)
      << "a white disc " << 2 * half << " px across where the bolt strikes";
  // Along the bolt, where the view shows it: blue, and nowhere white.
  const eng::Vector3 from = striking->lightningStartEffect->position(), to = striking->lightningEndEffect->position();
  int seen = 0;
  for (float t = 0.5f; t < 0.99f; t += 0.01f) {
    const eng::Vector3 p = cam->WorldToScreenPoint(eng::Vector3::Lerp(from, to, t));
    if (p.z <= 0 || p.x < 2 || p.y < 2 || p.x > pic.w - 3 || p.y > pic.h - 3) continue;
    const eng::Color c = pic.BrightestAround(p, 2);
    if (c.b < 0.5f || c.b < c.r + 0.2f) continue;  // a turret or a panel in front of the bolt
    ++seen;
    EXPECT_LT(std::min({c.r, c.g, c.b}), 0.9f) << "the bolt is white at " << p.x << ", " << p.y;
  }
  EXPECT_GT(seen, 5) << "the bolt is not drawn in blue";
}

}  // namespace
