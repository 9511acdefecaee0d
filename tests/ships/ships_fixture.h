// Shared set-up for the ships tests: physics stepping with the frame, the project's layers, a pool
// manager, and builders for small ships, shields, guns and projectile templates made in code so
// each test states the numbers it depends on.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/PoolManager.h"
#include "core/PoolObject.h"
#include "core/ShipDateX.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "ships/AIShipCtrl.h"
#include "ships/BulletPlasmaGun.h"
#include "ships/BulletVulcan.h"
#include "ships/BulletVulcanFkong.h"
#include "ships/FireFangkongVulcan.h"
#include "ships/FirePlasmaGun.h"
#include "ships/FireVulcan.h"
#include "ships/Forcefield_Mobile.h"
#include "ships/NormalTurretCtrl.h"
#include "ships/ShipEquip.h"
#include "ships/ShipFight.h"
#include "ships/ShipLinks.h"
#include "ships/ShipMove.h"
#include "support/EngineFixture.h"

namespace ships_test {

using eng::GameObject;
using eng::Vector3;

// Plain pointers that own nothing: the objects belong to the world and the pointers are good only
// while these live. MakeShip leaves shield null, and AddShield fills it in.
struct TestShip {
  GameObject* go = nullptr;
  ShipDateX* data = nullptr;
  ShipMove* move = nullptr;
  AIShipCtrl* ai = nullptr;
  ShipEquip* equip = nullptr;
  ShipFight* fight = nullptr;
  Forcefield_Mobile* shield = nullptr;
};

// Every kill report, in order.
struct Kill {
  ShipDateX* fireShip;
  GameObject* dieShipob;
};

class ShipsTest : public eng::test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    eng::Resources::SetContentRoot("");
    eng::Assets::LoadProjectSettings();
    // Comes after the project settings, so the tests start from the reset matrix whatever the
    // settings put there.
    eng::Physics::ResetLayerCollisionMatrix();
    eng::Physics::Install();
    eng::Tweens::Clear();
    GameObject::Create("PoolManager")->AddComponent<PoolManager>();
    // Looked up by name once the project settings are loaded; tests pass A or B to MakeShip as the
    // ship's side.
    A = eng::LayerMask::NameToLayer("AttacckA");
    B = eng::LayerMask::NameToLayer("AttacckB");
    S = eng::LayerMask::NameToLayer("shield");
    // One bit per layer: if the layers were 8, 9 and 10, the mask would be 256 + 512 + 1024 =
    // 1792.
    sideMask = (1 << A) | (1 << B) | (1 << S);
    kills.clear();
    // The hook is global and captures this fixture, so TearDown has to remove it before the
    // fixture goes away.
    ship_links::onShipDie = [this](ShipDateX* f, GameObject* d) { kills.push_back({f, d}); };
  }
  void TearDown() override {
    // Removed first, so that nothing the later steps destroy can report into this fixture.
    ship_links::onShipDie = nullptr;
    eng::Tweens::Clear();
    EngineFixture::TearDown();
    eng::Physics::Uninstall();
    // Freed last: guns in the world refer to these templates, so the world is torn down before
    // them.
    templates.clear();
  }

  // A kinematic ship with a box hull on its root, the records and the flight parts.
  static TestShip MakeShip(const std::string& name, const Vector3& at, int layer, const Vector3& hull = {4, 2, 10}) {
    TestShip s;
    s.go = GameObject::Create(name);
    s.go->layer = layer;
    s.go->transform()->set_position(at);
    auto* body = s.go->AddComponent<eng::Rigidbody>();
    // Forces and collisions do not push a kinematic body, so the ship moves only as code moves it.
    body->isKinematic = true;
    s.go->AddComponent<eng::BoxCollider>()->size = hull;
    s.data = s.go->AddComponent<ShipDateX>();
    s.data->ShipDateX_MaxHP = s.data->ShipDateX_NowHP = 1000;
    s.data->ShipDateX_MaxEnergy = s.data->ShipDateX_NowEnergy = 1000;
    s.equip = s.go->AddComponent<ShipEquip>();
    s.move = s.go->AddComponent<ShipMove>();
    s.ai = s.go->AddComponent<AIShipCtrl>();
    s.fight = s.go->AddComponent<ShipFight>();
    return s;
  }

  // A shield of `radius` around the ship, switched off as out of battle.
  static Forcefield_Mobile* AddShield(TestShip& s, float radius, float strength) {
    GameObject* g = GameObject::Create(s.go->name + " shield");
    g->layer = eng::LayerMask::NameToLayer("shield");
    g->transform()->SetParent(s.go->transform(), false);
    // The collider's radius is 0.5 before scaling, so the scale is the diameter: a radius of 20
    // gives a scale of 40, and 0.5 * 40 = 20 again. This holds while the ship itself is unscaled.
    g->transform()->localScale = {radius * 2, radius * 2, radius * 2};
    g->AddComponent<eng::SphereCollider>()->radius = 0.5f;
    auto* field = g->AddComponent<Forcefield_Mobile>();
    field->shield = g;
    field->shieldFather = s.go->transform();
    s.data->ShipDateX_shieldMaxNum = s.data->ShipDateX_shieldNowNum = strength;
    s.equip->shipfieldOB = field;
    s.shield = field;
    // Switched off only after the field is fully wired to the ship; Engage asks for it to be
    // raised through SetShield.
    g->SetActive(false);
    return field;
  }

  // A turret (swivel → barrel → muzzle and `muzzles` firing points) carrying gun kind G, mounted
  // on the ship `at` its local position and put in the weapon list.
  template <class G>
  G* AddGun(TestShip& s, const Vector3& at, int muzzles = 1) {
    GameObject* w = GameObject::Create("gun");
    w->layer = s.go->layer;
    // Parented without keeping the world position, so the local position set next is measured from
    // the ship.
    w->transform()->SetParent(s.go->transform(), false);
    w->transform()->localPosition = at;
    auto* turret = w->AddComponent<NormalTurretCtrl>();
    GameObject* swivel = GameObject::Create("swivel");
    swivel->transform()->SetParent(w->transform(), false);
    GameObject* barrel = GameObject::Create("barrel");
    barrel->transform()->SetParent(swivel->transform(), false);
    GameObject* muzzle = GameObject::Create("muzzle");
    muzzle->transform()->SetParent(barrel->transform(), false);
    muzzle->transform()->localPosition = {0, 0, 1};
    turret->swivel = swivel->transform();
    turret->barrel = barrel->transform();
    turret->muzzle = muzzle->transform();
    // The full circle and straight up and down, so that no target is out of the turret's limits.
    turret->HeadingLimit = {-180, 180};
    turret->ElevationLimit = {-90, 90};
    turret->swivelRotateSpeed = turret->barrelRotateSpeed = 100000;  // aims at once
    turret->weapon_star = 1;
    turret->weapon_Lvnum = 0;
    turret->shield_damge = 10;
    turret->shipArmo_damge = 10;
    turret->enrgy_need = 10;
    turret->fireInterval = 0.1f;
    turret->lifeTime = 1;
    turret->flySpeed = 300;
    G* gun = w->AddComponent<G>();
    std::vector<eng::Ref<eng::Transform>> points;
    for (int i = 0; i < muzzles; ++i) {
      GameObject* p = GameObject::Create("muzzle" + std::to_string(i));
      p->transform()->SetParent(barrel->transform(), false);
      // The points run to one side from the barrel's axis, 0.2 apart: three muzzles sit at x = 0,
      // 0.2 and 0.4.
      p->transform()->localPosition = {0.2f * float(i), 0, 1};
      points.push_back(p->transform());
    }
    // Decided at compile time because the gun kinds have different fields: fkbullet exists on one
    // and bullet on the others, and the branch not taken is never compiled for G.
    if constexpr (std::is_same_v<G, FireFangkongVulcan>) {
      gun->fkbullet = Projectile<BulletVulcanFkong>("pdshot");
      gun->Muzzles = points;
      // This kind goes into its own list only, so code that walks ship_weaponList will not find
      // it.
      s.equip->ship_fankong.push_back(w);
    } else {
      // Any kind other than FireVulcan gets a BulletPlasmaGun here, so a further gun kind with
      // another projectile needs its own case.
      gun->bullet = Projectile<std::conditional_t<std::is_same_v<G, FireVulcan>, BulletVulcan, BulletPlasmaGun>>(
          std::is_same_v<G, FireVulcan> ? "shell" : "bolt");
      gun->muzzleFire = Effect("flash", 0.1f);
      gun->bulletBoom = Effect("boom", 0.5f);
      gun->Muzzles = points;
      s.equip->ship_weaponList.push_back(w);
      // The gun is entered in both lists; leaving one out would hide it from code that walks that
      // list.
      s.equip->ship_gunbasicList.push_back(w);
    }
    // Holds both sides and the shields, so the same builder serves a ship on either layer.
    gun->targetLayer = sideMask;
    return gun;
  }

  // A pooled projectile template of kind P whose ray meets both sides and shields.
  template <class P>
  GameObject* Projectile(const std::string& name) {
    auto root = std::make_unique<GameObject>(name);
    root->MarkTemplate();
    root->AddComponent<PoolObject>();
    P* p = root->AddComponent<P>();
    // Each projectile kind names its mask differently. A kind not listed here compiles, but keeps
    // its own default mask.
    if constexpr (std::is_same_v<P, BulletVulcan>) p->layerMaskFireVulcan = sideMask;
    if constexpr (std::is_same_v<P, BulletPlasmaGun>) p->layerMask = sideMask;
    if constexpr (std::is_same_v<P, BulletVulcanFkong>) p->layerMaskBulletVulcanFkong = sideMask;
    // The fixture takes ownership. The object stays where it is on the heap when the vector grows,
    // so the returned pointer remains good until TearDown.
    templates.push_back(std::move(root));
    return templates.back().get();
  }
  GameObject* Effect(const std::string& name, float delay) {
    auto root = std::make_unique<GameObject>(name);
    root->MarkTemplate();
    root->AddComponent<PoolObject>()->desSpawnDelay = delay;
    templates.push_back(std::move(root));
    return templates.back().get();
  }

  // Sets two ships on each other the way an engagement does, with every weapon group on.
  static void Engage(TestShip& s, const std::string& layer, TestShip& foe) {
    // These calls act on s alone, with foe only as its target; for both ships to fight, call this
    // a second time with the two swapped.
    s.fight->SetShipFight_layer(s.equip, layer);
    s.fight->Ship_weaponAttack_ob(s.equip, foe.go);
    s.fight->Ship_attacktarget(s.data, foe.go->transform());
    s.fight->SetShield(s.data, true);
    s.fight->Ship_weaponIsopen(s.equip, true);
    s.fight->Ship_fangkongIsopen(s.equip, true);
    s.move->isWar = true;
  }

  // Live objects made from a pool template, by name.
  static int LiveCopies(const std::string& name) {
    // Counts by exact name, so guns that share a template name such as "shell" are counted
    // together. Copies switched off, or below a parent that is, do not count.
    int n = 0;
    for (GameObject* g : eng::World::objects())
      if (g->name == name && g->activeInHierarchy() && !g->isDestroyed()) ++n;
    return n;
  }

  // All zero until SetUp has looked the layers up, so they must not be used in a test's member
  // initialisers.
  int A = 0, B = 0, S = 0, sideMask = 0;
  std::vector<Kill> kills;
  std::vector<std::unique_ptr<GameObject>> templates;
};

}  // namespace ships_test
