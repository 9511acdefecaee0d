// The shipyard in a real window, docked at the campaign's first station with a blueprint held: the
// blueprint browser, the preview of its ship in the build view and the stats sheet in Chinese. The
// picture is kept in the build tree ("shipyard_screenshot.png"). Skipped, saying why, when no GL
// context can be made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "core/CaptainDateX.h"
#include "core/EventCenter.h"
#include "core/NewOrLoad.h"
#include "core/PlayerManager.h"
#include "core/Singleton.h"
#include "core/UIManager.h"
#include "engine/app/Application.h"
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "interface/GameUI.h"
#include "station/ShopManager.h"
#include "station/menu/ShipStationUI.h"
#include "station/menu/StationbannerUI.h"
#include "station/shipyard/ShipUI.h"
#include "support/GameSceneReset.h"
#include "support/Screenshots.h"

namespace {

namespace fs = std::filesystem;

// Long frames: every frame is drawn, and a drawn frame is what costs here.
void Play(float seconds) {
  for (int i = 0; i < (int)(seconds * 10 + 0.5f); ++i) eng::Application::RunFrame(0.1f);
}

// Bright text pixels (white, yellow or green strokes) inside a widget, over its dark backing.
int BrightIn(const eng::test::Picture& pic, eng::Component* c) {
  eng::Vector3 k[4];
  c->GetComponent<eng::RectTransform>()->GetWorldCorners(k);
  int white = 0;
  for (int y = (int)k[0].y; y < (int)k[1].y; ++y)
    for (int x = (int)k[0].x; x < (int)k[2].x; ++x) {
      const eng::Color c = pic.AtScreen(x, y);
      white += std::max({c.r, c.g, c.b}) > 0.5f;
    }
  return white;
}

TEST(ShipyardScreenshot, TheBlueprintBrowserWithItsShipPreview) {
  const std::string path = eng::test::ScreenshotPath("shipyard_screenshot.png");
  ENG_START_TEST_WINDOW_OR_SKIP("shipyard screenshot test");
  test_scene::ResetForGameScene();
  NewOrLoad::newOrloads = 1;
  ASSERT_TRUE(eng::Assets::LoadSceneNow("Solar01")) << eng::Assets::lastError();
  Play(1.2f);  // docked

  ShipStationUI* screens = Singleton::uIManager->gameUI->shipStationUI.get();
  ShipUI* yard = screens->shipUI.get();
  CaptainDateX* player = Singleton::playerManager->_PlayerCaptainList.at(0).get();
  Singleton::shopManager->CreateNewDesignItem(player, 4, 80);
  screens->stationBannerUI->stationHeadBtnjiangang->set_isOn(true);
  Play(0.3f);
  yard->showBuildBtn->Press();
  Play(1.2f);  // the panels' appear animations and the speech line end
  ASSERT_TRUE(yard->buildChooseShipOb);
  eng::Screenshot::Capture(path);
  eng::Application::RunFrame(0.1f);
  eng::Application::RunFrame(0.1f);
  ASSERT_TRUE(fs::exists(path));

  eng::test::Picture pic;
  ASSERT_TRUE(pic.Load(path));
  // The preview ship, at the middle of the build view, against the empty space above it.
  eng::Camera* cam = eng::Camera::main();
  const eng::Vector3 at = cam->WorldToScreenPoint(yard->buildChooseShipOb->transform()->position());
  ASSERT_GT(at.z, 0);
  const uint8_t* space = pic.Raw(pic.w / 2, 8);
  float most = 0;
  pic.AroundScreen(at, 12, [&](const uint8_t* q) {
    most = std::max(most, (std::abs(q[0] - space[0]) + std::abs(q[1] - space[1]) + std::abs(q[2] - space[2])) / 255.0f);
  });
  EXPECT_GT(most, 0.25f) << "no ship preview drawn";
  // The browser's name and completeness lines and the sheet's first lines carry text.
  EXPECT_GT(BrightIn(pic, yard->designitemNameTxt.get()), 30) << "no blueprint name";
  for (size_t i : {0u, 2u, 9u}) EXPECT_GT(BrightIn(pic, yard->shipbasicInfoList[i].get()), 20) << "sheet line " << i;

  test_scene::CloseGameWindow();
}

}  // namespace
