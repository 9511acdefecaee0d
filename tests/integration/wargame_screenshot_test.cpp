// The war game in a real window, photographed in the middle of its first pursuit: the flagship,
// the attackers and the shots between them are drawn over the sky. The picture is kept in the
// build tree ("wargame_screenshot.png"). Skipped, saying why, when no GL context can be made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "core/PlayerManager.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/TimeManager.h"
#include "engine/audio/Audio.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/GameObject.h"
#include "ships/BulletBase.h"
#include "ships/ShipManager.h"
#include "support/Screenshots.h"
#include "wargame_run.h"
#include "world/CamRig.h"

namespace wargame_test {
namespace {

namespace fs = std::filesystem;

// The most a pixel within `r` of the screen point (origin bottom-left) differs from `bg`.
float MostDifferent(const eng::test::Picture& pic, eng::Vector3 p, int r, const uint8_t* bg) {
  float best = 0;
  pic.AroundScreen(p, r, [&](const uint8_t* q) {
    best = std::max(best, (std::abs(q[0] - bg[0]) + std::abs(q[1] - bg[1]) + std::abs(q[2] - bg[2])) / 255.0f);
  });
  return best;
}

// The live projectiles of the scene (pooled shots in flight).
std::vector<eng::GameObject*> ShotsInFlight() {
  std::vector<eng::GameObject*> out;
  for (eng::GameObject* g : eng::World::objects())
    if (g->activeInHierarchy() && !g->isDestroyed() && g->GetComponent<BulletBase>()) out.push_back(g);
  return out;
}

TEST(WargameScreenshot, TheFirstPursuitIsDrawn) {
  const std::string path = eng::test::ScreenshotPath("wargame_screenshot.png");
  ENG_START_TEST_WINDOW_OR_SKIP("war-game screenshot test");

  ASSERT_TRUE(LoadWargame(1)) << eng::Assets::lastError();
  eng::Application::RunFrame(1.0f / 60);
  Singleton::timeManager->gameTypeWarTimer = 0.5f;  // no need to sit out the first countdown
  ShipManager& sm = *Singleton::shipManager;
  ASSERT_FALSE(Singleton::playerManager->_PlayerShipList.empty()) << "start-up made no fleet";
  eng::GameObject* flagship = Singleton::playerManager->_PlayerShipList[0].get();
  // Frames of a quarter second each until the fight is on and shots are flying.
  for (int i = 0; i < 400 && (sm.attackTOplayerlist.empty() || ShotsInFlight().size() < 3); ++i)
    eng::Application::RunFrame(0.25f);
  ASSERT_FALSE(sm.attackTOplayerlist.empty()) << "no pursuit";
  ASSERT_GE(ShotsInFlight().size(), 3u) << "no shots in flight";

  // From just behind the flagship, looking at the first attacker: both ships and the shots
  // between them are in view.
  eng::GameObject* attacker = sm.attackTOplayerlist[0]->gameObject();
  CamRig* rig = eng::Camera::main()->GetComponent<CamRig>();
  ASSERT_NE(rig, nullptr);
  const eng::Vector3 towards = attacker->transform()->position() - flagship->transform()->position();
  rig->camRigTarget = flagship->transform();
  rig->offset = {};
  rig->carmeraDistance = 45;
  rig->x = std::atan2(towards.x, towards.z) * 57.2958f;
  rig->y = 8;
  eng::Screenshot::Capture(path);
  eng::Application::RunFrame(1.0f / 60);
  eng::Application::RunFrame(1.0f / 60);
  ASSERT_TRUE(fs::exists(path));

  eng::test::Picture pic;
  ASSERT_TRUE(pic.Load(path));
  const uint8_t* sky = pic.Raw(2, 2);  // a corner: the background
  eng::Camera* cam = eng::Camera::main();
  auto drawn = [&](eng::GameObject* g, int r) {
    const eng::Vector3 p = cam->WorldToScreenPoint(g->transform()->position());
    return p.z > 0 && MostDifferent(pic, p, r, sky) > 0.25f;
  };
  EXPECT_TRUE(drawn(flagship, 6)) << "the flagship is not drawn";
  EXPECT_TRUE(drawn(attacker, 6)) << "the attacker is not drawn";
  int shots = 0;
  for (eng::GameObject* s : ShotsInFlight()) shots += drawn(s, 3);
  EXPECT_GE(shots, 1) << "no shot is drawn";

  eng::World::Clear();
  EventCenter::ResetForTests();
  eng::RenderSettings::Reset();
  eng::Platform::Shutdown();
  eng::Audio::Shutdown();
}

}  // namespace
}  // namespace wargame_test
