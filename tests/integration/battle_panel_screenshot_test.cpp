// The battle panel in a real window: a fleet of three against three attackers in the campaign scene,
// and against the five raiders of a hostile station, the ship information panel open, every own slot
// and every enemy slot showing its ship drawn live by its own camera. The pictures are kept in the
// build tree ("battle_panel_screenshot.png", "encounter_battle_panel.png"). Skipped, saying why,
// when no GL context can be made.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/CaptainDateX.h"
#include "core/EventCenter.h"
#include "core/GameDateManager.h"
#include "core/NewOrLoad.h"
#include "core/PlayerManager.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/TimeManager.h"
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
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "interface/FighterCotrlUI.h"
#include "interface/GameUI.h"
#include "interface/JiaochengUI.h"
#include "interface/PlayerEnemyshipSlotUI.h"
#include "interface/PlayershipSlotUI.h"
#include "ships/ShipManager.h"
#include "ships/ShipMove.h"
#include "ships/StationEnemyBasic.h"
#include "ships/WarInfoFeed.h"
#include "support/CampaignFleet.h"
#include "support/FlightPictures.h"
#include "support/GameSceneReset.h"
#include "support/Screenshots.h"
#include "world/CamRig.h"
#include "world/SolarManager.h"
#include "world/SolarSolt.h"

namespace {

namespace fs = std::filesystem;

// The share of a raw image's pixels that are clearly lit: a ship drawn over the dark sky.
float LitShare(const eng::test::Picture& pic, const eng::RawImage& view) {
  const eng::Rect r = view.rectTransform()->worldRect();
  int lit = 0, all = 0;
  for (int y = (int)r.y + 3; y < (int)r.yMax() - 3; ++y)
    for (int x = (int)r.x + 3; x < (int)r.xMax() - 3; ++x, ++all) lit += eng::test::Sum(pic.AtScreen(x, y)) > 0.45f;
  return all ? (float)lit / (float)all : 0;
}

TEST(BattlePanelScreenshot, OwnAndEnemySlotsShowLiveThumbnails) {
  const std::string path = eng::test::ScreenshotPath("battle_panel_screenshot.png");
  ENG_START_TEST_WINDOW_OR_SKIP("battle panel screenshot test");

  test_scene::ResetForGameScene();
  NewOrLoad::newOrloads = 1;
  ASSERT_TRUE(eng::Assets::LoadSceneNow("Solar01")) << eng::Assets::lastError();
  for (int i = 0; i < 6; ++i) eng::Application::RunFrame(1.0f / 60);  // before the first docking scan

  ShipManager* ships = Singleton::shipManager.get();
  PlayerManager* player = Singleton::playerManager.get();
  ShipDateX* flagship = player->_PlayerCaptainList.at(0)->captainDateX_shipDatx.get();
  const auto& captains = GameDateManager::Instance().CaptainDataArray;
  const int design = Singleton::solarManager->nowSolar.shipIdlist.at(0);
  const eng::Vector3 at = flagship->transform()->position();
  for (int i = 1; i <= 2; ++i) {
    eng::Ref<ShipDateX> escort = ships->CreateCapAndShip(design, captains.at(0), at + eng::Vector3(60.0f * i, 0, 0));
    escort->ShipDateX_captainer->captainDateX_Id = i;
    escort->ShipDateX_captainer->captainDateX_CampId = 0;
    player->_PlayerCaptainList.push_back(escort->ShipDateX_captainer);
    player->_PlayerShipList.push_back(escort->gameObject());
  }
  for (int i = 0; i < 3; ++i)
    ships->attackTOplayerlist.push_back(ships->CreateCapAndShip(design, captains.at(TimeManager::kPursuitCaptain),
                                                                at + eng::Vector3(80.0f * i, 0, 500)));
  EventCenter::BroadWarcast(OneEventType::Event_ShipAI_AicampsmallFight, std::string("进入副本 ai宣战"));
  ships->PlayerFightSetUI();
  FighterCotrlUI* panel = Singleton::uIManager->gameUI->fighterCotrlUI.get();
  panel->warShipInfoBtn->set_isOn(true);
  for (int i = 0; i < 30; ++i) eng::Application::RunFrame(1.0f / 60);  // the panels finish appearing

  eng::Screenshot::Capture(path);
  eng::Application::RunFrame(1.0f / 60);
  eng::Application::RunFrame(1.0f / 60);
  ASSERT_TRUE(fs::exists(path));
  eng::test::Picture pic;
  ASSERT_TRUE(pic.Load(path));

  std::vector<std::pair<std::string, eng::RawImage*>> views;
  for (size_t i = 0; i < 3; ++i)
    views.push_back({"own slot " + std::to_string(i), panel->fighterCotrlUIshipSlotList.at(i)->shipToggleSlotDieRawImage.get()});
  ASSERT_EQ(panel->fighterEnemyCotrlUIshipSlotList.size(), 3u);
  for (size_t i = 0; i < 3; ++i)
    views.push_back({"enemy slot " + std::to_string(i),
                     panel->fighterEnemyCotrlUIshipSlotList[i]->shipEnemyToggleSlotDieRawImage.get()});
  for (const auto& [name, view] : views) {
    ASSERT_TRUE(view && view->texture) << name;
    EXPECT_GT(LitShare(pic, *view), 0.03f) << name << " shows no ship";
  }

  test_scene::CloseGameWindow();
}

// Out of the first station on the star map's way to system 1, the guide left, then put 600 units
// off the hostile station there with two escorts: the raiders come at the next check and the
// battle panel is what a player sees of the fight.
TEST(BattlePanelScreenshot, EncounterBattlePanelAtAHostileStationShowsTheFleetAndTheRaidersLive) {
  ENG_START_TEST_WINDOW_OR_SKIP("encounter battle panel screenshot test");
  auto play = [](float seconds) { test_scene::Play(seconds, 1.0f / 30); };

  test_scene::ResetForGameScene();
  NewOrLoad::newOrloads = 1;
  ASSERT_TRUE(eng::Assets::LoadSceneNow("Solar01")) << eng::Assets::lastError();
  play(1.2f);  // docked
  PlayerManager* player = Singleton::playerManager.get();
  ShipDateX* flagship = player->_PlayerShipList.at(0)->GetComponent<ShipDateX>();
  auto* move = flagship->GetComponent<ShipMove>();
  EventCenter::BroadWarcast(OneEventType::Event_gameWarType_LeaveStation,
                            eng::Ref<eng::Transform>(Singleton::solarManager->solarMList.at(1)->transform()));
  for (int i = 0; i < 20 && move->isLeaveStation; ++i) play(0.5f);
  ASSERT_FALSE(move->isLeaveStation) << "still turning out of the station";
  for (eng::GameObject* g : eng::World::objects())  // the player leaves the first-flight guide
    if (auto* guide = g->GetComponent<JiaochengUI>(); guide && guide->jiaochengNobtn) guide->jiaochengNobtn->Press();
  Singleton::timeManager->gameTypeWarTimer = 1e6f;  // no pursuit

  StationEnemyBasic* station = nullptr;
  for (eng::GameObject* g : eng::World::objects())
    if (g->name == "HostileStation (1)") station = g->GetComponent<StationEnemyBasic>();
  ASSERT_NE(station, nullptr);
  const eng::Vector3 at = station->transform()->position() + eng::Vector3(0, 0, -600);
  ShipManager::PlaceShip(flagship->gameObject(), at);
  for (int i = 1; i <= 2; ++i)
    ShipManager::PlaceShip(test_fleet::AddEscort()->gameObject(), at + eng::Vector3(40.0f * (float)i - 60, 0, -30));
  for (int i = 0; i < 6 * 30 && !(station->isfightPlayer && move->isWar); ++i) play(1.0f / 30);
  ASSERT_TRUE(station->isfightPlayer && move->isWar) << "no fight at the station";

  // The player opens the ship information panel with its order button, if the buttons are up.
  FighterCotrlUI* panel = Singleton::uIManager->gameUI->fighterCotrlUI.get();
  play(0.5f);
  const bool orders = panel->warBtnListInterface->state() == eng::PanelState::Shown;
  if (orders) panel->warShipInfoBtn->set_isOn(true);
  CamRig* rig = eng::Camera::main()->GetComponent<CamRig>();
  rig->x = 20;
  rig->y = 12;
  play(1.0f);
  const eng::test::Picture pic = test_scene::Take("encounter_battle_panel.png");

  EXPECT_TRUE(orders) << "the order buttons never came up";
  EXPECT_EQ(panel->warShipInfoInterface->state(), eng::PanelState::Shown);
  std::vector<std::pair<std::string, eng::RawImage*>> views;
  for (size_t i = 0; i < 3; ++i)
    views.push_back(
        {"own slot " + std::to_string(i), panel->fighterCotrlUIshipSlotList.at(i)->shipToggleSlotDieRawImage.get()});
  EXPECT_EQ(panel->fighterEnemyCotrlUIshipSlotList.size(), (size_t)StationEnemyBasic::kRaiders);
  for (size_t i = 0; i < panel->fighterEnemyCotrlUIshipSlotList.size(); ++i)
    views.push_back({"raider slot " + std::to_string(i),
                     panel->fighterEnemyCotrlUIshipSlotList[i]->shipEnemyToggleSlotDieRawImage.get()});
  for (const auto& [name, view] : views) {
    ASSERT_TRUE(view) << name;
    EXPECT_TRUE(view->texture && view->gameObject()->activeInHierarchy()) << name << " shows no thumbnail";
    if (view->texture) {
      EXPECT_GT(LitShare(pic, *view), 0.03f) << name << " shows no ship";
    }
  }

  test_scene::CloseGameWindow();
}

}  // namespace
