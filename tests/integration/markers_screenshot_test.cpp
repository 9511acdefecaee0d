// The object markers in a real window: a pursuit in the campaign scene, three attackers and an
// escort in view, each marker drawn where its ship projects through the main camera, the attackers'
// signs in the hostile colour with their hull bars, the escort's in the fleet's green, the attack
// sign on the chosen enemy; and in peace, the marker toggle's markers and label. The pictures are
// kept in the build tree ("markers_screenshot.png", "markers_peace_screenshot.png").
// Skipped, saying why, when no GL context can be made.
#include <gtest/gtest.h>

#include <cmath>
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
#include "engine/ui/RectTransform.h"
#include "interface/AllobinfoUI.h"
#include "interface/GameUI.h"
#include "interface/PlayerUI.h"
#include "ships/ShipManager.h"
#include "ships/WarInfoFeed.h"
#include "support/GameSceneReset.h"
#include "support/Screenshots.h"
#include "world/SolarManager.h"

namespace {

namespace fs = std::filesystem;

constexpr float kSign = 40;  // the side of UI/allobinfo's sign, in reference pixels

// Pixels of the square of half-size `r` around a screen point that pass `like`.
template <class F>
int Count(const eng::test::Picture& pic, eng::Vector3 p, int r, F like) {
  int n = 0;
  pic.AroundScreen(p, r, [&](const uint8_t* q) { n += like(q[0] / 255.0f, q[1] / 255.0f, q[2] / 255.0f); });
  return n;
}

TEST(MarkersScreenshot, MarkersSitOverTheShipsOfAPursuit) {
  const std::string path = eng::test::ScreenshotPath("markers_screenshot.png");
  ENG_START_TEST_WINDOW_OR_SKIP("markers screenshot test");

  test_scene::ResetForGameScene();
  NewOrLoad::newOrloads = 1;
  ASSERT_TRUE(eng::Assets::LoadSceneNow("Solar01")) << eng::Assets::lastError();
  for (int i = 0; i < 6; ++i) eng::Application::RunFrame(1.0f / 60);  // before the first docking scan

  ShipManager* ships = Singleton::shipManager.get();
  PlayerManager* player = Singleton::playerManager.get();
  PlayerUI* hud = Singleton::uIManager->gameUI->playerUI.get();
  eng::Camera* camera = eng::Camera::main();
  ASSERT_TRUE(ships && player && hud && camera);
  const auto& captains = GameDateManager::Instance().CaptainDataArray;
  const int design = Singleton::solarManager->nowSolar.shipIdlist.at(0);
  auto inView = [camera](float vx, float vy) { return camera->ViewportToWorldPoint(eng::Vector3(vx, vy, 320)); };

  eng::Ref<ShipDateX> escort = ships->CreateCapAndShip(design, captains.at(0), inView(0.2f, 0.3f));
  escort->ShipDateX_captainer->captainDateX_Id = 1;
  escort->ShipDateX_captainer->captainDateX_CampId = 0;
  player->_PlayerCaptainList.push_back(escort->ShipDateX_captainer);
  player->_PlayerShipList.push_back(escort->gameObject());
  std::vector<eng::Ref<ShipDateX>> attackers;
  for (auto [vx, vy] : {std::pair{0.35f, 0.62f}, std::pair{0.6f, 0.55f}, std::pair{0.8f, 0.35f}}) {
    attackers.push_back(ships->CreateCapAndShip(design, captains.at(TimeManager::kPursuitCaptain), inView(vx, vy)));
    ships->attackTOplayerlist.push_back(attackers.back());
  }
  EventCenter::BroadWarcast(OneEventType::Event_ShipAI_AicampsmallFight, std::string("进入副本 ai宣战"));
  ships->PlayerFightSetUI();
  for (int i = 0; i < 20; ++i) eng::Application::RunFrame(1.0f / 60);

  eng::Screenshot::Capture(path);
  eng::Application::RunFrame(1.0f / 60);
  eng::Application::RunFrame(1.0f / 60);
  ASSERT_TRUE(fs::exists(path));
  eng::test::Picture pic;
  ASSERT_TRUE(pic.Load(path));

  // The sign's size on the screen: the canvas scales 1920x1080 down to the window.
  const int half = (int)(kSign * 0.5f * std::sqrt((1280.0f / 1920) * (720.0f / 1080)));
  auto hostile = [](float r, float g, float b) { return r > 0.6f && g < 0.45f && b < 0.3f; };
  auto own = [](float r, float g, float b) { return g > 0.6f && r < 0.4f && b < 0.4f; };
  struct Check {
    std::string name;
    ShipDateX* ship;
    bool enemy;
  };
  std::vector<Check> checks{{"escort", escort.get(), false}};
  for (size_t i = 0; i < attackers.size(); ++i)
    checks.push_back({"attacker " + std::to_string(i), attackers[i].get(), true});
  for (const Check& c : checks) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.ship);
    AllobinfoUI* marker = hud->FindMarker(c.ship->transform());
    ASSERT_TRUE(marker);
    const eng::Vector3 at = marker->transform()->position();
    const eng::Vector3 projected = camera->WorldToScreenPoint(c.ship->transform()->position());
    ASSERT_GT(projected.z, 0) << "in front of the camera";
    // Markers move at the physics step, the camera every frame: a few pixels apart at most.
    EXPECT_NEAR(at.x, projected.x, 12);
    EXPECT_NEAR(at.y, projected.y, 12);
    EXPECT_GT(at.x, 0);
    EXPECT_LT(at.x, 1280);
    EXPECT_GT(at.y, 0);
    EXPECT_LT(at.y, 720);
    EXPECT_GE(Count(pic, at, half, c.enemy ? hostile : own), 12)
        << "the sign in its colour at " << at.x << ", " << at.y;
    EXPECT_TRUE(marker->BarsShown());
  }
  // The attack sign on the chosen enemy, the first attacker: red brackets around its sign.
  AllobinfoUI* chosen = hud->FindMarker(attackers[0]->transform());
  ASSERT_TRUE(hud->playerAttackImg && chosen);
  EXPECT_EQ(hud->playerAttackImg->transform()->parent(), chosen->transform());

  test_scene::CloseGameWindow();
}

TEST(MarkersScreenshot, InPeaceTheToggleShowsItsMarkersAndLabel) {
  const std::string path = eng::test::ScreenshotPath("markers_peace_screenshot.png");
  ENG_START_TEST_WINDOW_OR_SKIP("markers screenshot test");
  test_scene::ResetForGameScene();
  NewOrLoad::newOrloads = 1;
  ASSERT_TRUE(eng::Assets::LoadSceneNow("Solar01")) << eng::Assets::lastError();
  for (int i = 0; i < 6; ++i) eng::Application::RunFrame(1.0f / 60);
  PlayerUI* hud = Singleton::uIManager->gameUI->playerUI.get();
  hud->OnclickLookShipDistance(true);
  for (int i = 0; i < 20; ++i) eng::Application::RunFrame(1.0f / 60);
  eng::Screenshot::Capture(path);
  eng::Application::RunFrame(1.0f / 60);
  eng::Application::RunFrame(1.0f / 60);
  ASSERT_TRUE(fs::exists(path));
  eng::test::Picture pic;
  ASSERT_TRUE(pic.Load(path));

  const int half = (int)(kSign * 0.5f * std::sqrt((1280.0f / 1920) * (720.0f / 1080)));
  auto near = [](eng::Color want) {
    return [want](float r, float g, float b) { return eng::test::Difference({r, g, b, 1}, want) < 0.25f; };
  };
  eng::Camera* camera = eng::Camera::main();
  int checked = 0;
  for (const auto& r : hud->allobinfoUIList) {
    AllobinfoUI* marker = r.get();
    ASSERT_TRUE(marker && marker->gameObject()->activeSelf());
    const std::string& name = marker->gameObject()->name;
    const eng::Vector3 at = marker->transform()->position();
    if (name == "kongjianz") {
      // Nothing to follow: it stays where the template puts it, off the screen, covering nothing.
      const eng::Rect sign = marker->buttonImag->rectTransform()->worldRect();
      EXPECT_FALSE(sign.Overlaps(eng::Rect(0, 0, 1280, 720))) << "at " << at.x << ", " << at.y;
      ++checked;
    } else if (name == "basickongjianz") {
      const eng::Vector3 s = camera->WorldToScreenPoint(marker->objTrans->position());
      if (s.z > 0 && s.x > half && s.x < 1280 - half && s.y > half && s.y < 720 - half) {
        EXPECT_GE(Count(pic, at, half, near(AllobinfoUI::StationColour())), 12) << name;
        ++checked;
      }
    }
  }
  EXPECT_GE(checked, 1);
  // The label beside the toggle, in its green.
  const eng::Rect label = hud->lookShipDistanceTxt->GetComponent<eng::RectTransform>()->worldRect();
  int lit = 0;
  for (int y = (int)label.y; y < (int)label.yMax(); ++y)
    for (int x = (int)label.x; x < (int)label.xMax(); ++x) {
      const eng::Color c = pic.AtScreen(x, y);
      lit += c.g > 0.6f && c.r < 0.75f && c.b < 0.75f;
    }
  EXPECT_GT(lit, 20) << "舰船标记 is drawn";

  test_scene::CloseGameWindow();
}

}  // namespace
