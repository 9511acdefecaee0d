// Ship effects in a real window (Xvfb under ./test): engine flames on a ship at full thrust beside
// the same ship at rest, a ship's death explosion shaped on its body, the hologram view, which
// draws only the ships' merged silhouettes, and the hot marks shells leave on a hull. The pictures
// (ship_effects_screenshot.png, hologram_screenshot.png and hull_marks_screenshot.png in the build
// tree) are checked where each effect should be. Skipped, saying why, when no GL context can be made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/app/Application.h"
#include "engine/assets/Resources.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "ships/AIShipCtrl.h"
#include "ships/BulletDirt.h"
#include "ships/EngineFalme.h"
#include "ships/ShipDieExplosion3D.h"
#include "ships/ShipEquip.h"
#include "ships/ShipMove.h"
#include "ships/ShipSetMapMesh.h"
#include "ships/ShipShaderDirt.h"
#include "support/Screenshots.h"
#include "support/ShipScreenshotFixture.h"
#include "world/CamRig.h"

namespace eng::test {
namespace {

namespace fs = std::filesystem;

using ShipEffectsScreenshotTest = ShipScreenshotFixture;

// A ship from its template that holds still, with a command only the test sets.
GameObject* StillShip(const char* design, const Vector3& at, float yaw) {
  GameObject* ship = Resources::Instantiate(design);
  if (!ship) return nullptr;
  ship->transform()->set_position(at);
  ship->transform()->set_eulerAngles({0, yaw, 0});
  ship->GetComponent<ShipMove>()->set_enabled(false);
  ship->GetComponent<AIShipCtrl>()->set_enabled(false);
  return ship;
}

// Where a flame's tip is at full length: its cone reaches back from the flame object.
Vector3 FlameTip(const EngineFalme* f, float share) {
  const Transform* flame = f->falme.get();
  const Transform* cone = flame->GetChild(0);
  const float length = cone->localScale().y;
  return flame->position() - flame->parent()->forward() * (length * share);
}

TEST_F(ShipEffectsScreenshotTest, FlamesAtFullThrustAndAnExplosionInTheShapeOfTheShip) {
  const std::string path = PicturePath("ship_effects_screenshot.png");
  ENG_START_WINDOW_OR_SKIP(PictureWindow(path, "ship effects screenshot test"));

  Camera* cam = MakeStage({8, 48, -34}, Vector3{8, 0, 0});
  GameObject* thrusting = StillShip("ship/ship (40)", {-10, 0, 0}, 0);
  GameObject* resting = StillShip("ship/ship (40)", {2, 0, 0}, 0);
  GameObject* dying = StillShip("ship/ship (40)", {26, 0, 4}, 90);
  ASSERT_TRUE(thrusting && resting && dying);
  thrusting->GetComponent<ShipMove>()->shipMove_MovePos = {0, 0, 1};

  // The death: the pooled explosion at the ship, shaped on its hull; the ship itself is gone.
  GameObject* blast = Resources::Instantiate("effects/ShipDieEffect");
  ASSERT_TRUE(blast);
  blast->transform()->set_position(dying->transform()->position());
  auto* shaper = blast->GetComponent<ShipDieExplosion3D>();
  ASSERT_TRUE(shaper);
  shaper->ShipDieExplosion(dying->GetComponent<ShipEquip>()->shipbasic_Body->gameObject());
  const Vector3 dyingAt = dying->transform()->position();
  dying->SetActive(false);

  for (int i = 0; i < 8; ++i) Application::RunFrame(1.0f / 60);
  // The picture's own frames take real time, however long a busy machine makes them: hold the
  // game still while they are drawn.
  Time::timeScale = 0;
  ASSERT_EQ(Platform::RunWindowed(), Platform::kOk);
  Picture pic;
  ASSERT_TRUE(pic.Load(path));

  const auto flames = thrusting->GetComponents<EngineFalme>();
  const auto rest = resting->GetComponents<EngineFalme>();
  ASSERT_FALSE(flames.empty());
  ASSERT_EQ(flames.size(), rest.size());
  for (size_t i = 0; i < flames.size(); ++i) {
    if (dynamic_cast<EngineChongfeng*>(flames[i])) continue;
    SCOPED_TRACE(flames[i]->falme->name());
    const Color lit = pic.BrightestAround(cam->WorldToScreenPoint(FlameTip(flames[i], 0.6f)), 1);
    const Color dark = pic.BrightestAround(cam->WorldToScreenPoint(FlameTip(rest[i], 0.6f)), 1);
    EXPECT_GT(Sum(lit), Sum(dark) + 0.4f) << "a flame at full thrust reaches back; at rest it does not";
  }

  // The hull lies along x: the fire springs from all along it, well past the sphere it would fill
  // unshaped (radius 6), and much less far across it.
  auto* fire = blast->transform()->Find("fire")->GetComponent<ParticleSystem>();
  ASSERT_GT(fire->particleCount(), 20);
  float along = 0, across = 0;
  for (const auto& p : fire->particles()) {
    const Vector3 from = p.position - p.velocity * p.age - dyingAt;  // where it sprang from
    along = std::max(along, std::fabs(from.x));
    across = std::max(across, std::fabs(from.z));
  }
  EXPECT_GT(along, 10) << "the fire springs from the length of the hull (25.6)";
  EXPECT_LT(across, 3.1f) << "and from within its width (6.1)";
  for (float x : {-11.0f, 11.0f}) {
    const Color end = pic.BrightestAround(cam->WorldToScreenPoint(dyingAt + Vector3(x, 0, 0)), 1);
    EXPECT_GT(end.r, 0.8f) << "fire drawn at the end of the hull";
    EXPECT_GT(end.r, end.b + 0.2f) << "the fire is warm";
  }
}

TEST_F(ShipEffectsScreenshotTest, TheHologramViewDrawsEachShipAsOneSilhouette) {
  const std::string path = PicturePath("hologram_screenshot.png");
  ENG_START_WINDOW_OR_SKIP(PictureWindow(path, "hologram screenshot test"));

  Camera* cam = MakeStage({0, 45, -55}, Vector3{0, 0, 5});
  cam->cullingMask = CamRig::kHologramMask;
  GameObject* a = StillShip("ship/ship (40)", {-18, 0, 0}, 0);
  GameObject* b = StillShip("ship/ship (10)", {18, 0, 10}, 90);  // turned back to zero 0.1 s after it is made
  ASSERT_TRUE(a && b);
  for (int i = 0; i < 10; ++i) Application::RunFrame(1.0f / 60);
  ASSERT_EQ(Platform::RunWindowed(), Platform::kOk);

  for (GameObject* ship : {a, b}) {
    auto* map = ship->GetComponentInChildren<ShipSetMapMesh>();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->gameObject()->layer, 11);
    auto* filter = map->GetComponent<MeshFilter>();
    ASSERT_TRUE(filter && filter->sharedMesh) << "no silhouette";
    EXPECT_GT(filter->sharedMesh->vertexCount(), 0);
  }
  EXPECT_NEAR(b->transform()->eulerAngles().y, 0, 1e-3f);

  Picture pic;
  ASSERT_TRUE(pic.Load(path));
  const Color sky = pic.MeanAround({10, 10, 0}, 2);
  for (GameObject* ship : {a, b}) {
    SCOPED_TRACE(ship->name);
    const Color body = pic.BrightestAround(cam->WorldToScreenPoint(ship->transform()->position()), 3);
    EXPECT_GT(Sum(body), Sum(sky) + 0.2f) << "the silhouette shows";
    EXPECT_GT(body.b, body.r) << "in the hologram's blue";
  }
  // Only silhouettes: the hull's own grey and the engines' glow are not drawn in this view.
  int warm = 0;
  for (size_t i = 0; i < pic.px.size(); i += 4)
    if (pic.px[i] > pic.px[i + 2] + 40) ++warm;
  EXPECT_EQ(warm, 0);
}

TEST_F(ShipEffectsScreenshotTest, ShellsLeaveHotMarksOnTheHullWhereTheyStrike) {
  const std::string path = PicturePath("hull_marks_screenshot.png");
  ENG_START_WINDOW_OR_SKIP(PictureWindow(path, "hull marks screenshot test"));

  // Seen from below, where no turret stands in front of the hull: the marked ship and its twin.
  Camera* cam = MakeStage({0, -42, -4}, Vector3{0, 0, 0});
  cam->cullingMask = CamRig::kFlightMask;  // the hulls, not their hologram silhouettes
  GameObject* marked = StillShip("ship/ship (40)", {-8, 0, 0}, 0);
  GameObject* twin = StillShip("ship/ship (40)", {8, 0, 0}, 0);
  ASSERT_TRUE(marked && twin);
  for (int i = 0; i < 8; ++i) Application::RunFrame(1.0f / 60);

  GameObject* shell = Resources::Load("projectile/vulcan shell");
  ASSERT_TRUE(shell);
  auto* dirt = shell->GetComponent<BulletDirt>();
  ASSERT_TRUE(dirt);
  std::vector<Vector3> struck;
  for (float z : {-3.0f, 2.0f, 7.0f}) {  // clear of the keel's trim further forward
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-8, -30, z}, {0, 1, 0}, hit, 60));
    ASSERT_EQ(hit.gameObject(), marked);
    dirt->BulletHitDealDirt(hit);
    struck.push_back(hit.point);
  }
  EXPECT_EQ(marked->GetComponentInChildren<ShipShaderDirt>()->_counter, 3);
  Time::timeScale = 0;  // the marks stay hot while the picture is taken
  ASSERT_EQ(Platform::RunWindowed(), Platform::kOk);
  Picture pic;
  ASSERT_TRUE(pic.Load(path));

  for (const Vector3& at : struck) {
    SCOPED_TRACE(at.z);
    const Color mark = pic.MeanAround(cam->WorldToScreenPoint(at), 2);
    const Color plain = pic.MeanAround(cam->WorldToScreenPoint(at + Vector3(16, 0, 0)), 2);
    EXPECT_GT(mark.r, plain.r + 0.2f) << "the mark glows where the shell struck";
    EXPECT_GT(mark.r - mark.b, plain.r - plain.b + 0.2f) << "and glows hot";
  }
  // Between two marks (radius 1.2, 5 apart) the hull is as the twin's.
  const Vector3 between = (struck[0] + struck[1]) * 0.5f;
  const Color a = pic.MeanAround(cam->WorldToScreenPoint(between), 1);
  const Color b = pic.MeanAround(cam->WorldToScreenPoint(between + Vector3(16, 0, 0)), 1);
  EXPECT_NEAR(Sum(a), Sum(b), 0.1f);
}

}  // namespace
}  // namespace eng::test
