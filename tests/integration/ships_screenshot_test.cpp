// Two ships from their templates in a real window (Xvfb under ./test, SDL's offscreen driver without
// a display), a shell in flight between them and a fresh ripple on the far ship's shield; the saved
// picture (ships_screenshot.png in the build tree) is checked where each of them should be. Skipped,
// saying why, when no GL context can be made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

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
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "ships/BulletVulcan.h"
#include "ships/Forcefield_Mobile.h"
#include "ships/ShipEquip.h"
#include "ships/ShipFight.h"
#include "support/Screenshots.h"
#include "support/ShipScreenshotFixture.h"

namespace eng::test {
namespace {

namespace fs = std::filesystem;

using ShipsScreenshotTest = ShipScreenshotFixture;

TEST_F(ShipsScreenshotTest, TwoShipsAShotInFlightAndAShieldRipple) {
  const std::string path = PicturePath("ships_screenshot.png");
  ENG_START_WINDOW_OR_SKIP(PictureWindow(path, "ships screenshot test", 3));

  Camera* cam = MakeStage({-38, 14, 10}, Vector3{0, 0, 18});

  GameObject* near = Resources::Instantiate("ship/ship (2)");
  GameObject* far = Resources::Instantiate("ship/ship (26)");
  ASSERT_TRUE(near && far);
  near->transform()->set_position({0, 0, 0});
  far->transform()->set_position({0, 0, 40});
  far->transform()->set_eulerAngles({0, 180, 0});
  auto* farShip = far->GetComponent<ShipDateX>();
  far->GetComponent<ShipFight>()->SetShield(farShip, true);
  Forcefield_Mobile* shield = far->GetComponent<ShipEquip>()->shipfieldOB.get();
  ASSERT_TRUE(shield);

  // A shell halfway, nearly still so that it stays in the picture.
  GameObject* shell = Resources::Instantiate("projectile/vulcan shell");
  ASSERT_TRUE(shell);
  shell->transform()->set_position({0, 1.5f, 18});
  auto* bullet = shell->GetComponent<BulletVulcan>();
  bullet->launch.flySpeed = 0.01f;
  bullet->fireVulcanLifetime = 100;
  bullet->OnStart();

  Application::RunFrame(1.0f / 60);  // the shield starts: its ripple slots exist from here on
  shield->curTime = 1;
  // The ripple where the shell would meet the shield, on the side facing the camera.
  const Vector3 toCamera = (cam->transform()->position() - far->transform()->position()).normalized();
  const float radius = shield->transform()->lossyScale().x * 0.5f;
  const Vector3 ripple = far->transform()->position() + toCamera * radius;
  shield->OnHitShield(ripple, 1.0f);
  const Vector3 plain = far->transform()->position() + Vector3(toCamera.x, -toCamera.y - 0.6f, toCamera.z).normalized() * radius;

  ASSERT_EQ(Platform::RunWindowed(), Platform::kOk);
  ASSERT_TRUE(fs::exists(path)) << "no screenshot saved";
  Picture pic;
  ASSERT_TRUE(pic.Load(path));
  const Color sky = pic.BrightestAround({10, 10, 0}, 2);
  const Color nearHull = pic.BrightestAround(cam->WorldToScreenPoint(near->transform()->position()), 2);
  const Color farHull = pic.BrightestAround(cam->WorldToScreenPoint(far->transform()->position() + Vector3(0, 0.5f, 0)), 2);
  const Color shot = pic.BrightestAround(cam->WorldToScreenPoint(shell->transform()->position()), 2);
  const Color rippleAt = pic.BrightestAround(cam->WorldToScreenPoint(ripple), 2);
  const Color plainAt = pic.BrightestAround(cam->WorldToScreenPoint(plain), 2);
  EXPECT_GT(Sum(nearHull), Sum(sky) + 0.5f) << "the near ship is not drawn";
  EXPECT_GT(nearHull.b, nearHull.r) << "the federation's hull is blue-grey";
  EXPECT_GT(Sum(farHull), Sum(sky) + 0.2f) << "the far ship is not drawn";
  EXPECT_GT(shot.r, 0.7f) << "the shell's glow is not drawn";
  EXPECT_GT(shot.r, shot.b + 0.3f) << "the shell glows warm";
  EXPECT_GT(Sum(rippleAt), Sum(plainAt) + 0.2f) << "no ripple where the shield was struck";
}

}  // namespace
}  // namespace eng::test
