// The campaign scene in a real window a few seconds into a new campaign: the flagship docked beside
// the station, the station's welcome banner in Chinese drawn over them. The picture is kept in the
// build tree ("solar01_screenshot.png"). Skipped, saying why, when no GL context can be made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "core/CaptainDateX.h"
#include "core/EventCenter.h"
#include "core/GameDateManager.h"
#include "core/NewOrLoad.h"
#include "core/PlayerManager.h"
#include "core/Singleton.h"
#include "core/UIManager.h"
#include "engine/app/Application.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/World.h"
#include "engine/time/Random.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "interface/GameUI.h"
#include "interface/PlayerUI.h"
#include "interface/ShipPosUI.h"
#include "ships/WarInfoFeed.h"
#include "support/GameSceneReset.h"
#include "support/Screenshots.h"
#include "world/CamRig.h"
#include "world/SolarManager.h"

namespace {

namespace fs = std::filesystem;

float MostDifferent(const eng::test::Picture& pic, eng::Vector3 p, int r, const uint8_t* bg) {
  float best = 0;
  pic.AroundScreen(p, r, [&](const uint8_t* q) {
    best = std::max(best, (std::abs(q[0] - bg[0]) + std::abs(q[1] - bg[1]) + std::abs(q[2] - bg[2])) / 255.0f);
  });
  return best;
}

TEST(Solar01Screenshot, TheDockedFlagshipTheStationAndTheWelcomeBanner) {
  const std::string path = eng::test::ScreenshotPath("solar01_screenshot.png");
  ENG_START_TEST_WINDOW_OR_SKIP("campaign screenshot test");

  test_scene::ResetForGameScene();
  NewOrLoad::newOrloads = 1;
  ASSERT_TRUE(eng::Assets::LoadSceneNow("Solar01")) << eng::Assets::lastError();
  // Docked at 1 s; the banner is fully shown from about 4.4 s.
  for (int i = 0; i < 20; ++i) eng::Application::RunFrame(0.25f);
  PlayerUI* hud = Singleton::uIManager->gameUI->playerUI.get();
  ASSERT_NE(hud->shipPosUI.get(), nullptr) << "no banner";
  ASSERT_TRUE(hud->shipPosUI->isShipPosUI);

  eng::GameObject* flagship = Singleton::playerManager->_PlayerShipList[0].get();
  eng::GameObject* station = Singleton::solarManager->solarSatationDateX->gameObject();
  CamRig* rig = eng::Camera::main()->GetComponent<CamRig>();
  rig->camRigTarget = flagship->transform();
  rig->offset = {60, 0, 0};  // between the flagship and the station
  rig->carmeraDistance = 260;
  rig->x = 0;
  rig->y = 10;
  eng::Screenshot::Capture(path);
  eng::Application::RunFrame(1.0f / 60);
  eng::Application::RunFrame(1.0f / 60);
  ASSERT_TRUE(fs::exists(path));

  eng::test::Picture pic;
  ASSERT_TRUE(pic.Load(path));
  const uint8_t* sky = pic.Raw(pic.w - 3, pic.h - 3);  // a corner: the background
  eng::Camera* cam = eng::Camera::main();
  auto drawn = [&](eng::GameObject* g, int r) {
    const eng::Vector3 p = cam->WorldToScreenPoint(g->transform()->position());
    return p.z > 0 && MostDifferent(pic, p, r, sky) > 0.25f;
  };
  EXPECT_TRUE(drawn(flagship, 6)) << "the flagship is not drawn";
  EXPECT_TRUE(drawn(station, 6)) << "the station is not drawn";
  // The banner's text: near-white strokes inside its rectangle, over its dark backing.
  eng::Vector3 corners[4];
  hud->shipPosUI->shipPosUITxt->rectTransform()->GetWorldCorners(corners);
  int white = 0;
  for (int y = (int)corners[0].y; y < (int)corners[1].y; ++y)
    for (int x = (int)corners[0].x; x < (int)corners[2].x; ++x)
      white += eng::test::Sum(pic.AtScreen(x, y)) > 2.4f;
  EXPECT_GT(white, 100) << "no banner text drawn";

  test_scene::CloseGameWindow();
}

}  // namespace
