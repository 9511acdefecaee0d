// Hit marks where shots land: a hit on a ship's hull collider marks the hull body below it at the
// point of impact, in the body's own space, with the shot kind's radius and strengths; hits on
// anything without marks leave none; real shells and missiles from the templates mark a hull they
// strike; and the ship and projectile templates carry what the marks need.
#include <cmath>
#include <string>

#include "core/GameDateManager.h"
#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "ships/BulletDirt.h"
#include "ships/BulletVulcan.h"
#include "ships/FireVulcan.h"
#include "ships/Missile.h"
#include "ships/ShipEquip.h"
#include "ships/ShipShaderDirt.h"
#include "support/ShipFixtures.h"

namespace ships_test {
namespace {

using eng::Vector4;

void ExpectNear(const Vector3& got, const Vector3& want, float within, const char* what) {
  EXPECT_NEAR(got.x, want.x, within) << what;
  EXPECT_NEAR(got.y, want.y, within) << what;
  EXPECT_NEAR(got.z, want.z, within) << what;
}

class BulletDirtTest : public ShipsTest {
 protected:
  // A target on side B: the box hull collider on the ship's root and, below it, the hull body that
  // keeps the marks, scaled to the box as the templates do.
  TestShip Target(const Vector3& at, float yaw, const Vector3& size = {4, 2, 10}) {
    TestShip s = MakeShip("target", at, B, size);
    s.go->transform()->set_eulerAngles({0, yaw, 0});
    // The box was built when it was enabled, before the builder gave it its size: build it again.
    auto* box = s.go->GetComponent<eng::BoxCollider>();
    box->set_enabled(false);
    box->set_enabled(true);
    GameObject* hull = GameObject::Create("hull");
    hull->transform()->SetParent(s.go->transform(), false);
    hull->transform()->set_localScale(size);
    hull->AddComponent<eng::MeshFilter>()->sharedMesh = eng::Mesh::Find("Cube");
    hull->AddComponent<eng::MeshRenderer>()->set_sharedMaterial(eng::Material::Load("ships/hull_marks_earth"));
    marks = hull->AddComponent<ShipShaderDirt>();
    return s;
  }
  static eng::RaycastHit Shoot(const Vector3& from, const Vector3& along) {
    eng::RaycastHit hit;
    EXPECT_TRUE(eng::Physics::Raycast(from, along, hit, 500, -1));
    return hit;
  }
  static BulletDirt* Kind(float radius, float dirt, float burn, float heat, float clip) {
    auto* d = GameObject::Create("shot")->AddComponent<BulletDirt>();
    d->HitRadius = radius;
    d->Dirt = dirt;
    d->BurnWith = burn;
    d->BurnTime = heat;
    d->Clip = clip;
    return d;
  }
  // Where slot i lies in the world, drawn the way the hull's shader places it.
  Vector3 MarkInWorld(int i) const {
    const Vector4 p = marks->_points[(size_t)i];
    return marks->transform()->TransformPoint({p.x, p.y, p.z});
  }

  ShipShaderDirt* marks = nullptr;
};

TEST_F(BulletDirtTest, AHitOnTheHullColliderMarksTheBodyAtThePointInItsOwnSpace) {
  // The ship lies across the line of fire: its length runs along x, so the shots meet its side.
  TestShip ship = Target({0, 0, 50}, 90);
  Frames(1);
  struct Case {
    Vector3 from;
    Vector3 local;  // the point met, in the hull body's unit-cube space
  };
  const Case cases[] = {{{0, 0, 0}, {0.5f, 0, 0}},
                        {{3, 0.5f, 0}, {0.5f, 0.25f, 0.3f}},
                        {{-4, -0.9f, 0}, {0.5f, -0.45f, -0.4f}}};
  BulletDirt* shell = Kind(1.2f, 0.9f, 0.4f, 0.6f, 0.5f);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    const eng::RaycastHit hit = Shoot(cases[i].from, {0, 0, 1});
    ASSERT_EQ(hit.gameObject(), ship.go) << "the collider is on the ship's root, the marks below it";
    shell->BulletHitDealDirt(hit);
    const Vector4 p = marks->_points[i];
    ExpectNear({p.x, p.y, p.z}, cases[i].local, 1e-4f, "local point");
    EXPECT_FLOAT_EQ(p.w, 1 - 1.2f) << "w is 1 - the radius";
    // Dirt, heat (BurnTime), burn (BurnWith), clip; the first hit's cooling starts with a pass at once.
    const Vector4 d = marks->_data[i];
    EXPECT_FLOAT_EQ(d.x, 0.9f);
    EXPECT_NEAR(d.y, 0.6f, 1.0f / 60 + 1e-5f);
    EXPECT_NEAR(d.z, 0.4f, 1.0f / 60 + 1e-5f);
    EXPECT_FLOAT_EQ(d.w, 0.5f);
    ExpectNear(MarkInWorld((int)i), hit.point, 1e-3f, "drawn where the shot landed");
  }
  EXPECT_EQ(marks->_counter, 3);
  EXPECT_EQ(marks->_cachedMaterials.at(0)->GetInt("_PointsCount"), 3);
  EXPECT_EQ(marks->_cachedMaterials.at(0)->GetVectorArray("_Points")[1], marks->_points[1]);
}

TEST_F(BulletDirtTest, HitsOnAnythingWithoutMarksLeaveNone) {
  TestShip ship = Target({0, 0, 50}, 0);
  GameObject* rock = GameObject::Create("rock");
  rock->layer = B;
  rock->transform()->set_position({30, 0, 50});
  rock->AddComponent<eng::SphereCollider>()->radius = 3;
  GameObject* shield = GameObject::Create("shield");
  shield->layer = S;
  shield->transform()->SetParent(ship.go->transform(), false);
  shield->transform()->set_position({-30, 0, 50});
  shield->AddComponent<eng::SphereCollider>()->radius = 3;
  Frames(1);
  BulletDirt* shell = Kind(1, 1, 1, 1, 0.7f);
  shell->BulletHitDealDirt(Shoot({30, 0, 0}, {0, 0, 1}));
  shell->BulletHitDealDirt(Shoot({-30, 0, 0}, {0, 0, 1}));
  shell->BulletHitDealDirt(eng::RaycastHit{});
  EXPECT_EQ(marks->_counter, 0);
  EXPECT_EQ(marks->_points[0], Vector4());

  // A collider on the marked body itself is found there.
  marks->gameObject()->AddComponent<eng::BoxCollider>()->size = {1, 1, 1};
  ship.go->GetComponent<eng::BoxCollider>()->set_enabled(false);
  Frames(1);
  shell->BulletHitDealDirt(Shoot({0, 0, 0}, {0, 0, 1}));
  EXPECT_EQ(marks->_counter, 1);
  ExpectNear(MarkInWorld(0), {0, 0, 45}, 1e-3f, "the front of the hull");
}

TEST_F(BulletDirtTest, ARealShellFromAVulcanMarksTheHullWhereItStrikes) {
  TestShip shooter = MakeShip("shooter", {0, 0, 0}, A);
  TestShip target = Target({0, 0, 100}, 0);
  auto* gun = AddGun<FireVulcan>(shooter, {0, 0, 6});
  gun->bullet = eng::Resources::Load("projectile/vulcan shell");
  ASSERT_TRUE(gun->bullet);
  gun->GetComponent<NormalTurretCtrl>()->shipArmo_damge = 5;
  gun->fire_Target = target.go;
  gun->isFireVulcan = true;
  for (int i = 0; i < 120 && marks->_counter == 0; ++i) Frames(1);
  gun->isFireVulcan = false;
  ASSERT_GE(marks->_counter, 1) << "no shell reached the hull";
  EXPECT_LT(target.data->ShipDateX_NowHP, 1000) << "the same hit dealt its damage";
  ExpectNear(MarkInWorld(0), {0, 0, 95}, 0.05f, "on the hull's front face, on the line of fire");
  EXPECT_FLOAT_EQ(marks->_points[0].w, 1 - 1.2f) << "the shell's radius from its template";
  EXPECT_GT(marks->_data[0].y, 0) << "hot";
}

TEST_F(BulletDirtTest, ARealMissileMarksTheHullWithItsWiderScorch) {
  TestShip target = Target({0, 0, 100}, 0);
  Frames(1);
  GameObject* missile = eng::Resources::Instantiate("projectile/missile");
  ASSERT_TRUE(missile);
  auto* m = missile->GetComponent<Missile>();
  m->launch.flySpeed = 120;
  m->launch.shipArmo_damge = 10;
  m->launch.weapon_star = 1;
  m->missileType = Missile::MissileType::Guided;
  m->rotateMissileSpeed = 4;
  m->target = target.go->transform();
  missile->transform()->set_position({0, 0.5f, 60});
  m->OnStart();
  Frames(60);
  ASSERT_EQ(marks->_counter, 1);
  EXPECT_FLOAT_EQ(marks->_points[0].w, 1 - 3.0f);
  EXPECT_NEAR(MarkInWorld(0).z, 95, 0.05f) << "on the front face";
  EXPECT_LT(target.data->ShipDateX_NowHP, 1000);
}

TEST_F(BulletDirtTest, EveryShipTemplateMarksItsHullBodyAndEveryShotKindLeavesAMark) {
  eng::LogCapture log;
  int ships = 0;
  for (int id = 0; id < 100; ++id) {
    const std::string path = "ship/ship (" + std::to_string(id) + ")";
    std::string error;
    const GameObject* tpl = eng::Resources::TryLoad(path, &error);
    if (!tpl) continue;
    SCOPED_TRACE(path);
    ++ships;
    const ShipEquip* equip = tpl->GetComponent<ShipEquip>();
    ASSERT_TRUE(equip && equip->shipbasic_Body);
    const GameObject* body = equip->shipbasic_Body->gameObject();
    EXPECT_TRUE(body->GetComponent<ShipShaderDirt>());
    const auto* r = body->GetComponent<eng::MeshRenderer>();
    ASSERT_TRUE(r && r->sharedMaterial());
    for (const char* property : {"_Points", "_Data", "_PointsCount"})
      EXPECT_TRUE(r->sharedMaterial()->HasProperty(property)) << property;
  }
  EXPECT_GT(ships, 50);
  float last = 0;
  for (const char* shot :
       {"projectile/point-defence round", "projectile/vulcan shell", "projectile/plasma bolt", "projectile/missile"}) {
    SCOPED_TRACE(shot);
    const GameObject* tpl = eng::Resources::Load(shot);
    ASSERT_TRUE(tpl);
    const BulletDirt* d = tpl->GetComponent<BulletDirt>();
    ASSERT_TRUE(d);
    EXPECT_GT(d->HitRadius, last) << "each kind in this list leaves a wider mark than the one before";
    last = d->HitRadius;
  }
  EXPECT_EQ(log.count(eng::LogLevel::Error), 0) << (log.lines().empty() ? "" : log.lines()[0].text);
}

}  // namespace
}  // namespace ships_test
