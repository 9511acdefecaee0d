// Shared set-up for the physics tests: an empty world and layer matrix, builders for objects with
// colliders, and a probe that records every physics call it receives.
#pragma once
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "support/EngineFixture.h"

namespace eng::test {

// Counts the calls its object receives and remembers the last partner and collision.
class PhysicsProbe : public Component {
  ENG_COMPONENT(PhysicsProbe)
 public:
  int enter = 0, stay = 0, exit = 0, collisions = 0, mouseDown = 0, mouseUp = 0;
  Ref<Collider> lastOther;
  Collision lastCollision;
  std::vector<std::string> log;  // "enter:<other object's name>" and so on, in call order
  bool deactivateOtherOnEnter = false;
  bool throwOnEnter = false;

  void OnTriggerEnter(Collider* other) override {
    ++enter;
    Note("enter", other);
    if (deactivateOtherOnEnter) other->gameObject()->SetActive(false);
    if (throwOnEnter) throw std::runtime_error("handler failed");
  }
  void OnTriggerStay(Collider* other) override { ++stay; Note("stay", other); }
  void OnTriggerExit(Collider* other) override { ++exit; Note("exit", other); }
  void OnCollisionEnter(const Collision& c) override {
    ++collisions;
    lastCollision = c;
    Note("collision", c.collider);
  }
  void OnMouseDown() override { ++mouseDown; }
  void OnMouseUpAsButton() override { ++mouseUp; }

 private:
  void Note(const char* what, Collider* other) {
    lastOther = other;
    log.push_back(std::string(what) + ":" + other->gameObject()->name);
  }
};

class PhysicsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Physics::ResetLayerCollisionMatrix();
    Physics::gravity = {0, -9.81f, 0};
    Physics::queriesHitTriggers = true;
  }
  void TearDown() override {
    EngineFixture::TearDown();
    // Nothing of Bullet's may outlive the scene that made it.
    EXPECT_EQ(Physics::BulletObjectCount(), 0);
  }

  static GameObject* Make(const std::string& name, const Vector3& at, int layer = 0, GameObject* parent = nullptr) {
    auto* g = GameObject::Create(name);
    g->layer = layer;
    if (parent) g->transform()->SetParent(parent->transform(), false);
    g->transform()->set_position(at);
    return g;
  }
  template <class T>
  static T* Add(GameObject* g) {
    T* c = g->AddComponent<T>();
    return c;
  }
  static GameObject* Sphere(const std::string& name, const Vector3& at, float radius, int layer = 0,
                            bool trigger = false) {
    GameObject* g = Make(name, at, layer);
    auto* s = g->AddComponent<SphereCollider>();
    s->radius = radius;
    s->isTrigger = trigger;
    Physics::SyncTransforms();
    return g;
  }
  static GameObject* Box(const std::string& name, const Vector3& at, const Vector3& size, int layer = 0) {
    GameObject* g = Make(name, at, layer);
    g->AddComponent<BoxCollider>()->size = size;
    Physics::SyncTransforms();
    return g;
  }
  // Keeps the frame hook in for one test only.
  struct Installed {
    Installed() { Physics::Install(); }
    ~Installed() { Physics::Uninstall(); }
  };
  static void Steps(int n) {
    for (int i = 0; i < n; ++i) Physics::Simulate(0.02f);
  }
};

}  // namespace eng::test
