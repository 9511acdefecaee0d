// The project's layer matrix keeps apart only the pairs no trigger hears. In the campaign scene the
// pairs the game's triggers need still meet: the sun burns a ship on every layer a hull takes, the
// first guided sphere hears a ship flying in, and a weapon's ray still finds a shield (rays do not
// follow the matrix).
#include <gtest/gtest.h>

#include "core/NewOrLoad.h"
#include "core/ShipDateX.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Layers.h"
#include "ships/ShipFight.h"
#include "ships/SunDemage.h"
#include "support/GameSceneReset.h"

namespace {

using eng::GameObject;
using eng::Vector3;
using test_scene::Play;

constexpr Vector3 kQuiet{0, -5000, 0};  // far from every sun, sphere and station

class LayerMatrix : public ::testing::Test {
 protected:
  void SetUp() override {
    test_scene::ResetForGameScene();
    NewOrLoad::newOrloads = 1;  // a new game: the guided steps are there
    NewOrLoad::nowSence = "Solar01";
    ASSERT_TRUE(eng::Assets::LoadSceneNow("Solar01"));
    Play(0.5f);
  }
  void TearDown() override {
    test_scene::EndGameScene();
  }
  static int L(const char* name) { return eng::LayerMask::NameToLayer(name); }
  // A ship made from its template with its hull on `layer`, out of everyone's way.
  static ShipDateX* Ship(const char* layer) {
    GameObject* g = eng::Resources::Instantiate("ship/ship (3)");
    g->layer = L(layer);
    g->transform()->set_position(kQuiet);
    auto* ship = g->GetComponent<ShipDateX>();
    ship->ShipDateX_MaxHP = ship->ShipDateX_NowHP = 1e9f;
    return ship;
  }
};

TEST_F(LayerMatrix, OnlyPairsNoTriggerHearsAreKeptApart) {
  struct Pair {
    const char* a;
    const char* b;
    bool meet;
  };
  const Pair pairs[] = {
      // The suns and the guided spheres are triggers on Default; hulls are on Ship, AttacckA or
      // AttacckB; a guided sphere hears any collider, a shield still riding its hull too.
      {"Default", "Ship", true},
      {"Default", "AttacckA", true},
      {"Default", "AttacckB", true},
      {"Default", "shield", true},
      {"Default", "Default", true},
      // Shields hear no trigger (hits on them are rays) and two hulls never touch.
      {"shield", "Ship", false},
      {"shield", "AttacckA", false},
      {"shield", "AttacckB", false},
      {"shield", "shield", false},
      {"AttacckA", "AttacckB", false},
      {"AttacckA", "AttacckA", false},
      {"Ship", "AttacckB", false},
  };
  for (const Pair& p : pairs) {
    ASSERT_GE(L(p.a), 0) << p.a;
    ASSERT_GE(L(p.b), 0) << p.b;
    EXPECT_EQ(!eng::Physics::GetIgnoreLayerCollision(L(p.a), L(p.b)), p.meet) << p.a << " / " << p.b;
  }
}

TEST_F(LayerMatrix, TheSunBurnsAShipOnEveryHullLayer) {
  const std::vector<GameObject*> suns = GameObject::FindGameObjectsWithTag("sun");
  ASSERT_FALSE(suns.empty());
  SunDemage* burn = suns[0]->GetComponentInChildren<SunDemage>();
  ASSERT_NE(burn, nullptr);
  for (const char* layer : {"Ship", "AttacckA", "AttacckB"}) {
    ShipDateX* ship = Ship(layer);
    Play(0.1f);
    const float before = ship->ShipDateX_NowHP;
    ship->transform()->set_position(burn->transform()->position());
    Play(0.1f);
    EXPECT_LT(ship->ShipDateX_NowHP, before) << layer;
    eng::World::Destroy(ship->gameObject());
  }
}

TEST_F(LayerMatrix, TheFirstGuidedSphereHearsAShipFlyingIn) {
  GameObject* steps = GameObject::Find("Jiaocheng");
  ASSERT_NE(steps, nullptr);
  GameObject* first = steps->transform()->Find("Sphere")->gameObject();
  GameObject* second = steps->transform()->Find("Sphere (1)")->gameObject();
  ASSERT_TRUE(first->activeSelf());
  ASSERT_FALSE(second->activeSelf());
  ShipDateX* ship = Ship("Ship");
  Play(0.1f);
  ship->transform()->set_position(first->transform()->position());
  Play(0.1f);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_TRUE(second->activeSelf());
}

TEST_F(LayerMatrix, AWeaponsRayMeetsAShield) {
  ShipDateX* ship = Ship("AttacckB");
  ship->GetComponent<ShipFight>()->SetShield(ship, true);
  Play(0.1f);
  eng::RaycastHit hit;
  ASSERT_TRUE(eng::Physics::Raycast(kQuiet - Vector3(0, 0, 500), Vector3::forward(), hit, 1000,
                                    eng::LayerMask::GetMask({"AttacckB", "shield"})));
  EXPECT_EQ(hit.gameObject()->layer, L("shield"));
}

}  // namespace
