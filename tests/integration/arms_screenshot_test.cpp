// The arms centre in a real window, docked at the campaign's first station: a missile launcher
// chosen in the station's stock with its sheet in Chinese, the two grids, the fleet tab and the mount
// browsers, and the camera close on the flagship's mounted weapon; then the authorisation centre with
// a built bay. The pictures are kept in the build tree ("arms_screenshot.png",
// "drones_screenshot.png"). Skipped, saying why, when no GL context can be made.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/CaptainDateX.h"
#include "core/EventCenter.h"
#include "core/GameDateManager.h"
#include "core/NewOrLoad.h"
#include "core/PlayerManager.h"
#include "core/ShipDateX.h"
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
#include "engine/ui/Toggle.h"
#include "interface/GameUI.h"
#include "ships/FireMissle.h"
#include "ships/NormalTurretCtrl.h"
#include "ships/WarInfoFeed.h"
#include "station/arms/EquipSlotUI.h"
#include "station/arms/EquipmentUI.h"
#include "station/hangar/StationFighterSlotUI.h"
#include "station/hangar/StationFighterUI.h"
#include "station/menu/ShipStationUI.h"
#include "station/menu/StationbannerUI.h"
#include "support/GameSceneReset.h"
#include "support/Screenshots.h"
#include "world/StationContrl.h"

namespace {

namespace fs = std::filesystem;

// Bright (white or yellow) pixels inside a text's rectangle: its strokes over the dark panel.
int BrightPixels(const eng::test::Picture& pic, const eng::Text& t) {
  eng::Vector3 c[4];
  t.rectTransform()->GetWorldCorners(c);
  int n = 0;
  for (int y = (int)c[0].y; y < (int)c[1].y; ++y)
    for (int x = (int)c[0].x; x < (int)c[2].x; ++x) n += eng::test::Sum(pic.AtScreen(x, y)) > 1.5f;
  return n;
}

// The campaign scene, docked.
bool StartDocked() {
  test_scene::ResetForGameScene();
  NewOrLoad::newOrloads = 1;
  if (!eng::Assets::LoadSceneNow("Solar01")) return false;
  for (int i = 0; i < 8; ++i) eng::Application::RunFrame(0.25f);  // docked at 1 s
  return true;
}

void Stop() {
  test_scene::CloseGameWindow();
}

TEST(ArmsScreenshot, TheArmsCentreWithAMissileLaunchersSheetInChinese) {
  const std::string path = eng::test::ScreenshotPath("arms_screenshot.png");
  ENG_START_TEST_WINDOW_OR_SKIP("arms centre screenshot test");

  ASSERT_TRUE(StartDocked()) << eng::Assets::lastError();
  ShipStationUI* screens = Singleton::uIManager->gameUI->shipStationUI.get();
  ASSERT_TRUE(screens->stationPlayerChoosStationContrl);
  screens->stationBannerUI->stationHeadBtnwuzhuang->set_isOn(true);
  EquipmentUI* arms = screens->equipmentUI.get();
  CaptainDateX* station = screens->stationPlayerChoosStationContrl->GetComponent<CaptainDateX>();
  int missile = -1;
  for (size_t i = 0; i < station->captainDateX_weaponOB.size() && missile < 0; ++i)
    if (station->captainDateX_weaponOB[i] && station->captainDateX_weaponOB[i]->GetComponent<FireMissle>()) missile = (int)i;
  ASSERT_GE(missile, 0);
  eng::Application::RunFrame(0.25f);  // the slots bind their toggles when they first run
  arms->equipShopSlotUIList.at((size_t)missile)->GetComponent<eng::Toggle>()->set_isOn(true);
  for (int i = 0; i < 12; ++i) eng::Application::RunFrame(0.25f);  // panels in, speech line written

  eng::Screenshot::Capture(path);
  eng::Application::RunFrame(1.0f / 60);
  eng::Application::RunFrame(1.0f / 60);
  ASSERT_TRUE(fs::exists(path));
  eng::test::Picture pic;
  ASSERT_TRUE(pic.Load(path));

  NormalTurretCtrl* shown = station->captainDateX_weaponOB[(size_t)missile].get();
  EXPECT_EQ(arms->equipTips.at(0)->text, shown->weapon_cn_name);
  EXPECT_EQ(arms->equipTips.at(18)->text.rfind("导弹数量  ", 0), 0u);
  // Every line of the sheet and the mount label is drawn.
  for (size_t i = 0; i < arms->equipTips.size(); ++i)
    EXPECT_GT(BrightPixels(pic, *arms->equipTips[i]), 20) << "sheet line " << i << " not drawn: " << arms->equipTips[i]->text;
  EXPECT_GT(BrightPixels(pic, *arms->weaponEquipTxt), 10) << "mount label not drawn";
  EXPECT_GT(BrightPixels(pic, *arms->equipPlayerTeamShipIList.at(0)->EquipPlayerTeamNameTxt), 10) << "fleet tab";

  Stop();
}

// The authorisation centre on the same station: a type-A bay built on the flagship with two drones
// aboard, its sheet and places, and the station's drone offer.
TEST(ArmsScreenshot, TheAuthorisationCentreWithABuiltBay) {
  const std::string path = eng::test::ScreenshotPath("drones_screenshot.png");
  ENG_START_TEST_WINDOW_OR_SKIP("authorisation centre screenshot test");
  ASSERT_TRUE(StartDocked()) << eng::Assets::lastError();
  ShipStationUI* screens = Singleton::uIManager->gameUI->shipStationUI.get();
  ShipDateX* flagship = Singleton::playerManager->_PlayerCaptainList.at(0)->captainDateX_shipDatx.get();
  flagship->ShipDateX_fighterIDList = {1, 0};
  flagship->ShipDateX_fighterNumList = {2, 0};
  flagship->ShipDateX_fighterMaxNumList = {5, 0};
  screens->stationBannerUI->stationHeadBtnfighter->set_isOn(true);
  eng::Application::RunFrame(0.25f);
  StationFighterUI* centre = screens->stationFighterUI.get();
  centre->stationPlayerFighterSlotUIList.at(0)->GetComponent<eng::Toggle>()->set_isOn(true);
  centre->stationCangkuFighterSlotUIList.at(0)->GetComponent<eng::Toggle>()->set_isOn(true);
  for (int i = 0; i < 12; ++i) eng::Application::RunFrame(0.25f);

  eng::Screenshot::Capture(path);
  eng::Application::RunFrame(1.0f / 60);
  eng::Application::RunFrame(1.0f / 60);
  eng::test::Picture pic;
  ASSERT_TRUE(pic.Load(path));
  EXPECT_EQ(centre->stationPlayerfighterTxt->text, "机舱容量\n2/5");
  EXPECT_GT(BrightPixels(pic, *centre->stationPlayerfighterTxt), 20) << "capacity line not drawn";
  EXPECT_GT(BrightPixels(pic, *centre->stationPlayerfighterInfoTxtList.at(0)), 20) << "bay sheet not drawn";
  EXPECT_GT(BrightPixels(pic, *centre->stationCangkufighterInfoTxtList.at(9)), 20) << "price line not drawn";
  EXPECT_GT(BrightPixels(pic, *centre->fighterMoneytxt), 20) << "funds line not drawn";
  Stop();
}

}  // namespace
