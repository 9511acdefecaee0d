// The star map in a real window, opened from the first station's leave button: the suns' proxies
// over the map plane, the fleet's ring, the yellow selection ring on the second system and its
// panel. The picture is kept in the build tree ("star_map_screenshot.png"). Skipped, saying why,
// when no GL context can be made.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/EventCenter.h"
#include "core/NewOrLoad.h"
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
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "interface/GameUI.h"
#include "interface/PlayerUI.h"
#include "station/menu/ShipStationUI.h"
#include "station/menu/StationbannerUI.h"
#include "support/GameSceneReset.h"
#include "support/Screenshots.h"
#include "world/MapUI.h"
#include "world/Min3DmapOb.h"
#include "world/MiniMap.h"
#include "world/SolarSolt.h"

namespace {

using test_scene::Play;

namespace fs = std::filesystem;

TEST(StarMapScreenshot, TheProxiesAndTheSelectionRing) {
  const std::string path = eng::test::ScreenshotPath("star_map_screenshot.png");
  ENG_START_TEST_WINDOW_OR_SKIP("star map screenshot test");
  test_scene::ResetForGameScene();
  NewOrLoad::newOrloads = 1;
  NewOrLoad::newgame = 1;  // no new-game tip over the first sun
  ASSERT_TRUE(eng::Assets::LoadSceneNow("Solar01")) << eng::Assets::lastError();
  Play(1.2f);  // docked

  GameUI* game = Singleton::uIManager->gameUI.get();
  PlayerUI* hud = game->playerUI.get();
  MiniMap* map = hud->minimap.get();
  game->shipStationUI->stationBannerUI->OpenSolarMap();
  Play(0.2f);
  std::vector<Min3DmapOb*> proxies = map->min3dmpaF->GetComponentsInChildren<Min3DmapOb>();
  Min3DmapOb* chosen = nullptr;
  for (Min3DmapOb* p : proxies)
    if (p->map3Dsolarsolt && p->map3Dsolarsolt->solarHell.solarMID == 1) chosen = p;
  ASSERT_NE(chosen, nullptr);
  chosen->OnMouseDown();
  Play(1.0f);  // the camera orbits the chosen sun, the ring's dots are out
  eng::Screenshot::Capture(path);
  eng::Application::RunFrame(1.0f / 60);
  eng::Application::RunFrame(1.0f / 60);
  ASSERT_TRUE(fs::exists(path));

  eng::test::Picture pic;
  ASSERT_TRUE(pic.Load(path));
  eng::Camera* cam = eng::Camera::main();
  // Each sun in view is drawn: its proxy is brighter than the dark map around it.
  int seen = 0, drawn = 0;
  for (Min3DmapOb* p : proxies) {
    const eng::Vector3 s = cam->WorldToScreenPoint(p->transform()->position());
    if (s.z <= 0 || s.x < 8 || s.y < 8 || s.x > pic.w - 8 || s.y > pic.h - 8) continue;
    if (eng::EventSystem::Raycast({s.x, s.y})) continue;  // under the station menu
    ++seen;
    drawn += eng::test::Sum(pic.BrightestAround(s, 3)) > 1.2f;
  }
  EXPECT_GE(seen, 3) << "too few suns in view";
  EXPECT_EQ(drawn, seen) << "a sun in view is not drawn";
  // The selection ring: yellow dots on a circle about the chosen sun, flattened by the 60° view.
  const eng::Vector3 centre = cam->WorldToScreenPoint(chosen->transform()->position());
  const eng::Vector3 edge = cam->WorldToScreenPoint(chosen->transform()->position() + eng::Vector3(0.16f, 0, 0));
  const float radius = std::max(6.0f, std::fabs(edge.x - centre.x));
  int yellow = 0;
  for (int a = 0; a < 72; ++a) {
    const float t = a * 3.14159265f / 36;
    const eng::Vector3 q{centre.x + radius * std::cos(t), centre.y + radius * std::sin(t) * 0.87f, 0};
    const eng::Color c = pic.BrightestAround(q, std::max(1, (int)(radius * 0.2f)));
    yellow += c.r > 0.6f && c.g > 0.5f && c.b < c.r * 0.6f;
  }
  EXPECT_GT(yellow, 10) << "no yellow selection ring about the chosen sun";
  // The panel names the system.
  MapUI* panel = hud->mapUIns.get();
  ASSERT_NE(panel, nullptr);
  eng::Vector3 k[4];
  panel->solarNameTxt->rectTransform()->GetWorldCorners(k);
  int strokes = 0;
  for (int y = (int)k[0].y; y < (int)k[1].y; ++y)
    for (int x = (int)k[0].x; x < (int)k[2].x; ++x) {
      const eng::Color c = pic.AtScreen(x, y);
      strokes += c.r > 0.8f && c.g > 0.7f && c.b < 0.4f;
    }
  EXPECT_GT(strokes, 30) << "the system's name is not drawn";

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
