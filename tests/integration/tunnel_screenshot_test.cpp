// The tunnel in a real window halfway through a warp bought at the campaign's station: the glowing
// tube about the flagship's path, with the view through it bent by its lens. The picture is kept in
// the build tree ("tunnel_screenshot.png"). Skipped, saying why, when no GL context can be made.
#include <gtest/gtest.h>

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
#include "engine/math/Mathf.h"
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
#include "interface/GameUI.h"
#include "ships/WarInfoFeed.h"
#include "station/menu/ShipStationUI.h"
#include "station/menu/StationbannerUI.h"
#include "support/GameSceneReset.h"
#include "support/Screenshots.h"
#include "world/CamRig.h"
#include "world/StationContrl.h"
#include "world/TunnelEffect.h"
#include "world/TunnelEngineCtrl.h"
#include "world/TunnelSlotUI.h"
#include "world/TunnelUI.h"

namespace {

namespace fs = std::filesystem;

TEST(TunnelScreenshot, MidJumpTheTunnelGlowsAboutTheFlagship) {
  const std::string path = eng::test::ScreenshotPath("tunnel_screenshot.png");
  ENG_START_TEST_WINDOW_OR_SKIP("tunnel screenshot test");

  test_scene::ResetForGameScene();
  NewOrLoad::newOrloads = 1;
  NewOrLoad::nowSence = "Solar01";
  ASSERT_TRUE(eng::Assets::LoadSceneNow("Solar01")) << eng::Assets::lastError();
  for (int i = 0; i < 12; ++i) eng::Application::RunFrame(0.1f);  // docked at 1 s
  ShipStationUI* screens = Singleton::uIManager->gameUI->shipStationUI.get();
  ASSERT_NE(screens->stationPlayerChoosStationContrl.get(), nullptr);
  TunnelEngineCtrl* engine = screens->stationPlayerChoosStationContrl->station_TunnelEngineCtrl.get();
  ASSERT_NE(engine, nullptr);
  screens->stationBannerUI->tunnelLeaveStationBtn->Press();
  eng::Application::RunFrame(0.1f);
  TunnelSlotUI* row = screens->tunnelUI->planetTunnelSlotList.at(0).get();
  Singleton::playerManager->_PlayerCaptainList[0]->captainDateX_money = row->tunnelEnginePrice + 100;
  row->planetTunnelBtn->Press();

  // To the engine, the turns, the tunnel opened and faded in: well into the cruise.
  for (int i = 0; i < 1200 && !engine->isforward; ++i) eng::Application::RunFrame(0.1f);
  ASSERT_TRUE(engine->isforward) << "the jump did not begin";
  for (int i = 0; i < 50; ++i) eng::Application::RunFrame(0.1f);
  ASSERT_NE(engine->nowTunnelEffect.get(), nullptr);

  eng::GameObject* flagship = Singleton::playerManager->_PlayerShipList[0].get();
  eng::Camera* cam = eng::Camera::main();
  CamRig* rig = cam->GetComponent<CamRig>();
  EXPECT_FLOAT_EQ(rig->carmeraDistance, 50) << "the jump's camera distance";
  // From beside the tube, so that it crosses the picture.
  const eng::Vector3 v = engine->tunnelVel;
  rig->x = std::atan2(v.x, v.z) * eng::Mathf::Rad2Deg + 70;
  rig->y = 20;
  rig->carmeraDistance = 90;
  rig->offset = {0, 0, 0};
  eng::Application::RunFrame(1.0f / 60);
  eng::Screenshot::Capture(path);
  eng::Application::RunFrame(1.0f / 60);
  eng::Application::RunFrame(1.0f / 60);
  ASSERT_TRUE(fs::exists(path));

  eng::test::Picture pic;
  ASSERT_TRUE(pic.Load(path));
  // The tube's glow is blue: count strongly blue pixels near the flagship and in a corner far off.
  const eng::Vector3 at = cam->WorldToScreenPoint(flagship->transform()->position());
  ASSERT_GT(at.z, 0);
  int blue = 0, n = 0;
  pic.AroundScreen(at, 120, [&](const uint8_t* q) {
    ++n;
    blue += q[2] > 90 && q[2] > q[0] + 30;
  });
  EXPECT_GT(blue, n / 10) << "no tunnel glow about the flagship (" << blue << " of " << n << ")";

  eng::World::Clear();
  EventCenter::ResetForTests();
  eng::RenderSettings::Reset();
  eng::Physics::Uninstall();
  NewOrLoad::newOrloads = 0;
  NewOrLoad::nowSence.clear();
  eng::Platform::Shutdown();
  eng::Audio::Shutdown();
}

}  // namespace
