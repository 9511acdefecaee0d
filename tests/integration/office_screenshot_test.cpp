// The intelligence office in a real window: the rank table, the player's panel and the mission
// board of the campaign's station, in Chinese. The picture is kept in the build tree
// ("office_screenshot.png"). Skipped, saying why, when no GL context can be made.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/EventCenter.h"
#include "core/NewOrLoad.h"
#include "core/Singleton.h"
#include "core/UIManager.h"
#include "engine/audio/Audio.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/RectTransform.h"
#include "interface/GameUI.h"
#include "station/menu/ShipStationUI.h"
#include "station/menu/StationbannerUI.h"
#include "station/office/ArmyInfoRows.h"
#include "station/office/ArmyInfoUI.h"
#include "support/GameSceneReset.h"
#include "support/Screenshots.h"

namespace {

namespace fs = std::filesystem;

// Bright pixels inside a widget's rectangle: its text strokes.
int Strokes(const eng::test::Picture& pic, eng::Component* widget) {
  eng::Vector3 c[4];
  widget->GetComponent<eng::RectTransform>()->GetWorldCorners(c);
  int n = 0;
  for (int y = (int)c[0].y; y < (int)c[1].y; ++y)
    for (int x = (int)c[0].x; x < (int)c[2].x; ++x) n += eng::test::Sum(pic.AtScreen(x, y)) > 1.8f;
  return n;
}

TEST(OfficeScreenshot, TheRankTableThePlayersPanelAndTheBoard) {
  const std::string path = eng::test::ScreenshotPath("office_screenshot.png");
  ENG_START_TEST_WINDOW_OR_SKIP("office screenshot test");
  test_scene::ResetForGameScene();
  NewOrLoad::newOrloads = 1;
  NewOrLoad::nowSence = "Solar01";
  NewOrLoad::phoneOrPc = 0;
  ASSERT_TRUE(eng::Assets::LoadSceneNow("Solar01")) << eng::Assets::lastError();
  for (int i = 0; i < 6; ++i) eng::Application::RunFrame(0.25f);  // docked
  ShipStationUI* screens = Singleton::uIManager->gameUI->shipStationUI.get();
  screens->stationBannerUI->stationHeadBtnjunqing->set_isOn(true);
  ArmyInfoUI* office = screens->armyInfoUI.get();
  office->OpenMissionBoard();
  for (int i = 0; i < 8; ++i) eng::Application::RunFrame(0.25f);
  eng::Screenshot::Capture(path);
  eng::Application::RunFrame(1.0f / 60);
  eng::Application::RunFrame(1.0f / 60);
  ASSERT_TRUE(fs::exists(path));

  eng::test::Picture pic;
  ASSERT_TRUE(pic.Load(path));
  EXPECT_GT(Strokes(pic, office->armyJunxianNameTxtList.at(0).get()), 4) << "no rank name drawn";
  EXPECT_GT(Strokes(pic, office->MissionSlotList.at(0)->missionDescTxt.get()), 30) << "no mission drawn";
  EXPECT_GT(Strokes(pic, office->playerMissionUI->playerhavemissTxt.get()), 4) << "no player panel drawn";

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
