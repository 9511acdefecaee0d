// The flight HUD in a real window during the first pursuit after leaving the first station: the
// funds line, the green insignia of the first rank with its name, and the row of views. The picture
// is kept in the build tree ("hud_screenshot.png"). Skipped, saying why, when no GL context can be
// made.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/CaptainDateX.h"
#include "core/EventCenter.h"
#include "core/NewOrLoad.h"
#include "core/PlayerManager.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/TimeManager.h"
#include "core/UIManager.h"
#include "engine/app/Application.h"
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/World.h"
#include "engine/ui/AnimatedPanel.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "interface/GameUI.h"
#include "interface/PlayerUI.h"
#include "ships/ShipManager.h"
#include "ships/ShipMove.h"
#include "support/GameSceneReset.h"
#include "support/Screenshots.h"
#include "world/SolarManager.h"
#include "world/SolarSolt.h"

namespace {

namespace fs = std::filesystem;

// Frames of 1/30 s: the window draws half as many.
void Play(float seconds) { test_scene::Play(seconds, 1.0f / 30); }

// Screen corners of a widget: lower left, upper right.
void Corners(const eng::RectTransform* r, eng::Vector3& lo, eng::Vector3& hi) {
  eng::Vector3 k[4];
  r->GetWorldCorners(k);
  lo = k[0];
  hi = k[2];
}

TEST(HudScreenshot, FundsAndInsigniaDuringAPursuit) {
  const std::string path = eng::test::ScreenshotPath("hud_screenshot.png");
  ENG_START_TEST_WINDOW_OR_SKIP("flight HUD screenshot test");
  test_scene::ResetForGameScene();
  NewOrLoad::newOrloads = 1;
  NewOrLoad::newgame = 1;  // no new-game tip
  ASSERT_TRUE(eng::Assets::LoadSceneNow("Solar01")) << eng::Assets::lastError();
  Play(1.2f);  // docked

  PlayerUI* hud = Singleton::uIManager->gameUI->playerUI.get();
  CaptainDateX* captain = Singleton::playerManager->_PlayerCaptainList.at(0).get();
  auto* move = captain->captainDateX_shipDatx->GetComponent<ShipMove>();
  captain->captainDateX_money = 86420;
  eng::Transform* point = Singleton::solarManager->solarMList.at(1)->transform();
  EventCenter::BroadWarcast(OneEventType::Event_gameWarType_LeaveStation, eng::Ref<eng::Transform>(point));
  for (int i = 0; i < 20 && move->isLeaveStation; ++i) Play(0.5f);
  ASSERT_FALSE(move->isLeaveStation) << "still turning out of the station";
  Singleton::timeManager->gameTypeWarTimer = 0.1f;
  Play(1.0f);
  ASSERT_FALSE(Singleton::shipManager->attackTOplayerlist.empty()) << "no pursuit";
  Play(1.0f);  // the attackers close in, the station menu is long gone
  eng::Screenshot::Capture(path);
  eng::Application::RunFrame(1.0f / 60);
  eng::Application::RunFrame(1.0f / 60);
  ASSERT_TRUE(fs::exists(path));

  EXPECT_EQ(hud->_playerMoneyTxt->text, "资金 86420");
  EXPECT_EQ(hud->_playerLvNameTxt->text, "实习*少尉");
  EXPECT_TRUE(hud->playerUIshipandcangkuinterface->isShownOrAppearing()) << "the row of views";
  eng::test::Picture pic;
  ASSERT_TRUE(pic.Load(path));
  eng::Vector3 lo, hi;
  // The funds line: yellow strokes inside its rectangle.
  Corners(hud->_playerMoneyTxt->rectTransform(), lo, hi);
  int yellow = 0;
  for (int y = (int)lo.y; y < (int)hi.y; ++y)
    for (int x = (int)lo.x; x < (int)hi.x; ++x) {
      const eng::Color c = pic.AtScreen(x, y);
      yellow += c.r > 0.7f && c.g > 0.6f && c.b < 0.35f;
    }
  EXPECT_GT(yellow, 40) << "the funds line is not drawn";
  // The insignia of the first rank, tinted green: green dominates its square.
  Corners(hud->_junxianLevelImage->rectTransform(), lo, hi);
  int green = 0, all = 0;
  for (int y = (int)lo.y; y < (int)hi.y; ++y)
    for (int x = (int)lo.x; x < (int)hi.x; ++x, ++all) {
      const eng::Color c = pic.AtScreen(x, y);
      green += c.g > 0.15f && c.g > c.r * 2 && c.g > c.b * 2;
    }
  EXPECT_GT(green, all / 5) << "the green insignia is not drawn (" << green << " of " << all << ")";
  // The rank's name: light strokes on the dark block.
  Corners(hud->_playerLvNameTxt->rectTransform(), lo, hi);
  int light = 0;
  for (int y = (int)lo.y; y < (int)hi.y; ++y)
    for (int x = (int)lo.x; x < (int)hi.x; ++x) light += eng::test::Sum(pic.AtScreen(x, y)) > 2.4f;
  EXPECT_GT(light, 30) << "the rank's name is not drawn";

  eng::World::Clear();
  EventCenter::ResetForTests();
  eng::RenderSettings::Reset();
  eng::Physics::Uninstall();
  NewOrLoad::newOrloads = 0;
  NewOrLoad::newgame = 0;
  eng::Platform::Shutdown();
  eng::Audio::Shutdown();
}

}  // namespace
