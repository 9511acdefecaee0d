// A carrier fight in a real window, from the templates: the carrier's drones out, a guided missile on
// its way with its trail behind it, and a lightning gun's beam resting on the foe's hull. The saved
// picture (carrier_screenshot.png in the build tree) is checked where each of them should be.
// Skipped, saying why, when no GL context can be made.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "core/PoolManager.h"
#include "core/ShipDateX.h"
#include "engine/app/Application.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/tween/Tweens.h"
#include "ships/BulletLightningGun.h"
#include "ships/FireLightningGun.h"
#include "ships/Missile.h"
#include "ships/NormalTurretCtrl.h"
#include "ships/ShipEquip.h"
#include "ships/ShipFight.h"
#include "support/Screenshots.h"
#include "support/ShipScreenshotFixture.h"

namespace eng::test {
namespace {

namespace fs = std::filesystem;

using CarrierScreenshotTest = ShipScreenshotFixture;

TEST_F(CarrierScreenshotTest, DronesAMissileWithItsTrailAndALightningBeam) {
  const std::string path = PicturePath("carrier_screenshot.png");
  ENG_START_WINDOW_OR_SKIP(PictureWindow(path, "carrier screenshot test"));

  Camera* cam = MakeStage({-75, 30, 0}, Vector3{0, 0, 45});

  GameObject* carrier = Resources::Instantiate("ship/ship (10)");
  GameObject* foe = Resources::Instantiate("ship/ship (26)");
  ASSERT_TRUE(carrier && foe);
  foe->transform()->set_position({0, 0, 90});
  foe->transform()->set_eulerAngles({0, 180, 0});
  auto* carrierData = carrier->GetComponent<ShipDateX>();
  carrierData->ShipDateX_NowEnergy = 1e6f;
  carrier->GetComponent<ShipFight>()->SetShipFight_layer(carrier->GetComponent<ShipEquip>(), "AttacckA");
  foe->GetComponent<ShipFight>()->SetShipFight_layer(foe->GetComponent<ShipEquip>(), "AttacckB");

  // A lightning gun on the carrier's deck, on the foe.
  GameObject* gunOb = Resources::Instantiate("weapon/weapon (87)", carrier->transform());
  ASSERT_TRUE(gunOb);
  gunOb->transform()->set_localPosition({0, 3, 12});
  gunOb->transform()->set_localScale({2, 2, 2});
  gunOb->layer = LayerMask::NameToLayer("AttacckA");
  auto* gun = gunOb->GetComponent<FireLightningGun>();
  ASSERT_TRUE(gun);
  gun->fire_Target = foe;
  gun->isLightningGunFire = true;
  gun->lastFireTime = -100;

  // Drones between the two ships, idle where they were launched.
  std::vector<GameObject*> drones;
  for (const Vector3& at : {Vector3(-8, 6, 38), Vector3(6, 10, 48), Vector3(-4, -4, 58)}) {
    GameObject* d = Resources::Instantiate("fighter/fighter (2)");
    ASSERT_TRUE(d);
    d->transform()->set_position(at);
    d->transform()->set_localScale({2.5f, 2.5f, 2.5f});
    drones.push_back(d);
  }

  // A slow guided missile climbing toward the foe.
  GameObject* missileOb = Resources::Instantiate("projectile/missile");
  ASSERT_TRUE(missileOb);
  missileOb->transform()->set_position({14, 14, 14});
  missileOb->transform()->set_localScale({3, 3, 3});
  auto* missile = missileOb->GetComponent<Missile>();
  missile->missileType = Missile::MissileType::Guided;
  missile->target = foe->transform();
  missile->launch.flySpeed = 25;
  missile->rotateMissileSpeed = 0.5f;
  missile->MissleLifetime = 100;
  missileOb->transform()->LookAt(Vector3{0, 0, 90});
  auto* trail = missileOb->GetComponent<TrailRenderer>();
  ASSERT_TRUE(trail);
  trail->startWidth = 1.5f;
  trail->endWidth = 0.4f;

  for (int i = 0; i < 30; ++i) Application::RunFrame(1.0f / 60);
  auto* beam = dynamic_cast<BulletLightningGun*>(gun->bulletList[0].get());
  ASSERT_TRUE(beam && beam->gameObject()->activeInHierarchy());
  ASSERT_FALSE(beam->isEnd);
  ASSERT_TRUE(missileOb->activeSelf());
  ASSERT_GT(trail->positionCount(), 4);

  ASSERT_EQ(Platform::RunWindowed(), Platform::kOk);
  ASSERT_TRUE(fs::exists(path)) << "no screenshot saved";
  Picture pic;
  ASSERT_TRUE(pic.Load(path));
  const Color sky = pic.BrightestAround({10, 10, 0}, 2);
  for (size_t i = 0; i < drones.size(); ++i) {
    const Color drone = pic.BrightestAround(cam->WorldToScreenPoint(drones[i]->transform()->position()), 3);
    EXPECT_GT(Sum(drone), Sum(sky) + 0.4f) << "drone " << i << " is not drawn";
  }
  const Vector3 start = beam->lightningStartEffect->position();
  const Vector3 end = beam->lightningEndEffect->position();
  EXPECT_GT((end - start).magnitude(), 40) << "the beam has reached out";
  const Color bolt = pic.BrightestAround(cam->WorldToScreenPoint(Vector3::Lerp(start, end, 0.5f)), 3);
  EXPECT_GT(Sum(bolt), Sum(sky) + 0.8f) << "the lightning beam is not drawn";
  EXPECT_GE(bolt.b, bolt.r) << "the lightning is blue-white";
  const Color head = pic.BrightestAround(cam->WorldToScreenPoint(missileOb->transform()->position()), 3);
  EXPECT_GT(Sum(head), Sum(sky) + 0.4f) << "the missile is not drawn";
  // The ribbon fades toward its oldest point, and under load the window's longer frames spread the
  // points further back, so a point a third from the oldest can fall to the sky's level: read one
  // two thirds along, still well behind the head.
  const Vector3 behind = trail->GetPosition(trail->positionCount() * 2 / 3);
  EXPECT_GT((behind - missileOb->transform()->position()).magnitude(), 3) << "the trail reaches back";
  const Color tail = pic.BrightestAround(cam->WorldToScreenPoint(behind), 3);
  EXPECT_GT(Sum(tail), Sum(sky) + 0.3f) << "the missile's trail is not drawn";
}

}  // namespace
}  // namespace eng::test
