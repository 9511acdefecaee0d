// Trigger and collision calls: counts over steps, exits when a collider leaves the world, bodies
// moved by MovePosition, compound bodies, and the layer matrix dropping pairs.
#include <cmath>

#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "physics_fixture.h"

using namespace eng;
using namespace eng::test;

namespace {

class Events : public PhysicsTest {
 protected:
  // A kinematic ship with a probe, and a trigger zone with a probe.
  GameObject* Ship(const std::string& name, const Vector3& at, int layer = 0) {
    GameObject* g = Make(name, at, layer);
    g->AddComponent<Rigidbody>()->isKinematic = true;
    g->AddComponent<SphereCollider>()->radius = 1;
    g->AddComponent<PhysicsProbe>();
    return g;
  }
  GameObject* Zone(const std::string& name, const Vector3& at, float radius, int layer = 0) {
    GameObject* g = Sphere(name, at, radius, layer, true);
    g->AddComponent<PhysicsProbe>();
    return g;
  }
  static PhysicsProbe* ProbeOf(GameObject* g) { return g->GetComponent<PhysicsProbe>(); }
};

TEST_F(Events, TriggerEnterOnceStayEveryStepExitOnceWhenSeparated) {
  GameObject* zone = Zone("sun", {0, 0, 0}, 10);
  GameObject* ship = Ship("ship", {5, 0, 0});
  PhysicsProbe* z = ProbeOf(zone);
  PhysicsProbe* s = ProbeOf(ship);
  Steps(3);
  // Stay comes on the step of entry too, so a zone that acts on Stay acts from the first step.
  EXPECT_EQ(z->enter, 1);
  EXPECT_EQ(z->stay, 3);
  EXPECT_EQ(z->exit, 0);
  EXPECT_EQ(s->enter, 1);
  EXPECT_EQ(s->stay, 3);
  EXPECT_EQ(z->lastOther.get(), ship->GetComponent<Collider>());
  EXPECT_EQ(s->lastOther.get(), zone->GetComponent<Collider>());
  EXPECT_EQ(z->log[0], "enter:ship");
  EXPECT_EQ(z->log[1], "stay:ship");
  ship->GetComponent<Rigidbody>()->MovePosition({50, 0, 0});
  Steps(2);
  EXPECT_EQ(z->stay, 3);
  EXPECT_EQ(z->exit, 1);
  EXPECT_EQ(s->exit, 1);
}

TEST_F(Events, DeactivatingOrDestroyingAnOverlappingObjectReportsExitThen) {
  GameObject* zone = Zone("sun", {0, 0, 0}, 10);
  GameObject* a = Ship("a", {3, 0, 0});
  GameObject* b = Ship("b", {-3, 0, 0});
  PhysicsProbe* z = ProbeOf(zone);
  Steps(1);
  ASSERT_EQ(z->enter, 2);
  a->SetActive(false);
  EXPECT_EQ(z->exit, 1);  // at once, not at the next step
  EXPECT_EQ(z->log.back(), "exit:a");
  World::Destroy(b);
  Frames(1);
  EXPECT_EQ(z->exit, 2);
  EXPECT_EQ(z->log.back(), "exit:b");
  Steps(2);
  EXPECT_EQ(z->exit, 2);
  // Back in the zone: a fresh entry.
  a->SetActive(true);
  Steps(1);
  EXPECT_EQ(z->enter, 3);
}

TEST_F(Events, DeactivatingTheZoneTellsTheShipsInside) {
  GameObject* zone = Zone("sun", {0, 0, 0}, 10);
  GameObject* ship = Ship("ship", {3, 0, 0});
  Steps(1);
  zone->SetActive(false);
  EXPECT_EQ(ProbeOf(ship)->exit, 1);
  EXPECT_EQ(ProbeOf(zone)->exit, 0);  // an inactive object hears nothing
}

TEST_F(Events, AHandlerThatDeactivatesItsPartnerEndsThatPairCleanly) {
  GameObject* zone = Zone("pickup", {0, 0, 0}, 10);
  GameObject* ship = Ship("ship", {3, 0, 0});
  ProbeOf(zone)->deactivateOtherOnEnter = true;
  Steps(2);
  EXPECT_EQ(ProbeOf(zone)->enter, 1);
  EXPECT_EQ(ProbeOf(zone)->stay, 0);  // the pair ended inside the enter call
  EXPECT_EQ(ProbeOf(zone)->exit, 1);
  EXPECT_FALSE(ship->activeSelf());
}

TEST_F(Events, KinematicBodyMovedByMovePositionIsThereAfterOneStepAndItsTriggerReports) {
  GameObject* zone = Zone("sphere", {0, 0, 30}, 5);
  GameObject* ship = Ship("ship", {0, 0, 0});
  auto* rb = ship->GetComponent<Rigidbody>();
  rb->MovePosition({0, 0, 28});
  EXPECT_EQ(ship->transform()->position(), Vector3(0, 0, 0));  // not before the step
  Steps(1);
  EXPECT_EQ(ship->transform()->position(), Vector3(0, 0, 28));
  EXPECT_EQ(ProbeOf(zone)->enter, 1);
  EXPECT_EQ(ProbeOf(ship)->enter, 1);
  // The last move before a step wins.
  rb->MovePosition({0, 0, 100});
  rb->MovePosition({0, 0, 200});
  Steps(1);
  EXPECT_EQ(rb->position(), Vector3(0, 0, 200));
}

TEST_F(Events, KinematicBodiesMoveThroughTheFrameHook) {
  Installed hook;
  Physics::Install();  // a second time changes nothing
  GameObject* zone = Zone("sphere", {0, 0, 30}, 5);
  GameObject* ship = Ship("ship", {0, 0, 0});
  ship->GetComponent<Rigidbody>()->MovePosition({0, 0, 28});
  Frames(3);
  int steps = (int)std::lround(Time::fixedTime / Time::fixedDeltaTime);
  ASSERT_GE(steps, 2);
  EXPECT_EQ(ship->transform()->position(), Vector3(0, 0, 28));
  EXPECT_EQ(ProbeOf(zone)->enter, 1);
  EXPECT_EQ(ProbeOf(zone)->stay, steps);  // one physics step per fixed step
}

TEST_F(Events, ACompoundBodyReportsToThePartAndToTheBodyObject) {
  GameObject* zone = Zone("sun", {0, 0, 0}, 4);
  GameObject* ship = Make("ship", {10, 0, 0});
  ship->AddComponent<Rigidbody>()->isKinematic = true;
  auto* shipProbe = ship->AddComponent<PhysicsProbe>();
  GameObject* nose = Make("nose", {5, 0, 0}, 0, ship);
  nose->AddComponent<SphereCollider>()->radius = 1.5f;
  auto* noseProbe = nose->AddComponent<PhysicsProbe>();
  GameObject* tail = Make("tail", {15, 0, 0}, 0, ship);
  tail->AddComponent<SphereCollider>()->radius = 1;
  Steps(1);
  EXPECT_EQ(noseProbe->enter, 1);
  EXPECT_EQ(shipProbe->enter, 1);
  EXPECT_EQ(ProbeOf(zone)->log, (std::vector<std::string>{"enter:nose", "stay:nose"}));
  // Moving the body moves both parts: the tail comes in as the nose goes out.
  ship->GetComponent<Rigidbody>()->MovePosition({-2, 0, 0});
  Steps(1);
  EXPECT_EQ(ProbeOf(zone)->log, (std::vector<std::string>{"enter:nose", "stay:nose", "enter:tail", "stay:tail",
                                                          "exit:nose"}));
  EXPECT_EQ(shipProbe->enter, 2);
  EXPECT_EQ(shipProbe->exit, 1);
  EXPECT_EQ(noseProbe->exit, 1);
}

// Only pairs that somebody hears are tracked, so where the handler sits must not matter: on the
// trigger's object, on the part that enters, on the body that part belongs to, or switched off.
TEST_F(Events, ATriggerPairIsHeardWhereverItsHandlerSits) {
  enum class At { Zone, Part, Body, DisabledOnZone };
  for (At at : {At::Zone, At::Part, At::Body, At::DisabledOnZone}) {
    SCOPED_TRACE((int)at);
    GameObject* zone = Sphere("zone", {0, 0, 0}, 10, 0, true);
    GameObject* ship = Make("ship", {30, 0, 0});
    auto* rb = ship->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    GameObject* part = Make("part", {30, 0, 0}, 0, ship);
    part->AddComponent<SphereCollider>()->radius = 1;
    GameObject* holder = at == At::Part ? part : at == At::Body ? ship : zone;
    auto* probe = holder->AddComponent<PhysicsProbe>();
    if (at == At::DisabledOnZone) probe->set_enabled(false);
    Steps(1);
    rb->MovePosition({3, 0, 0});
    Steps(2);
    EXPECT_EQ(probe->enter, 1);
    EXPECT_EQ(probe->stay, 2);
    rb->MovePosition({30, 0, 0});
    Steps(1);
    EXPECT_EQ(probe->exit, 1);
    World::Destroy(zone);
    World::Destroy(ship);
    Frames(1);
  }
}

// A pair nobody heard was never entered, so a handler that arrives while it overlaps hears the entry.
TEST_F(Events, AHandlerAddedWhileOverlappingHearsTheEntryAtTheNextStep) {
  GameObject* zone = Sphere("zone", {0, 0, 0}, 10, 0, true);
  GameObject* ship = Make("ship", {3, 0, 0});
  ship->AddComponent<Rigidbody>()->isKinematic = true;
  ship->AddComponent<SphereCollider>()->radius = 1;
  Steps(2);
  auto* probe = zone->AddComponent<PhysicsProbe>();
  Steps(1);
  EXPECT_EQ(probe->log, (std::vector<std::string>{"enter:ship", "stay:ship"}));
  World::Destroy(ship);
  Frames(1);
  EXPECT_EQ(probe->exit, 1);
}

// While nobody listens, a moving leaf does not look for pairs: the first listener on either side,
// and every move after it, still finds the pair.
TEST_F(Events, APairMadeWhileNobodyListenedIsHeardOnceSomeoneDoes) {
  GameObject* zone = Sphere("zone", {0, 0, 0}, 5, 0, true);
  GameObject* ship = Make("ship", {60, 0, 0});
  ship->AddComponent<Rigidbody>()->isKinematic = true;
  ship->AddComponent<SphereCollider>()->radius = 1;
  auto fly = [&](float from, float to) {
    for (float x = from; from < to ? x <= to : x >= to; x += from < to ? 1.0f : -1.0f) {
      ship->transform()->set_position({x, 0, 0});
      Steps(1);
    }
  };
  fly(60, 0);
  auto* onShip = ship->AddComponent<PhysicsProbe>();
  Steps(1);
  EXPECT_EQ(onShip->enter, 1);
  World::Destroy(onShip);
  Frames(1);
  fly(0, 60);
  fly(60, 0);
  auto* onZone = zone->AddComponent<PhysicsProbe>();
  Steps(1);
  EXPECT_EQ(onZone->enter, 1);
  fly(0, 60);
  fly(60, 0);
  EXPECT_EQ(onZone->enter, 2);
  EXPECT_EQ(onZone->exit, 1);
}

TEST_F(Events, NoTriggerCallsBetweenTwoCollidersWithoutABody) {
  GameObject* zone = Zone("sun", {0, 0, 0}, 10);
  GameObject* rock = Sphere("rock", {2, 0, 0}, 1);
  rock->AddComponent<PhysicsProbe>();
  Steps(2);
  EXPECT_EQ(ProbeOf(zone)->enter, 0);
  EXPECT_EQ(ProbeOf(rock)->enter, 0);
}

TEST_F(Events, TheLayerMatrixDropsAPair) {
  constexpr int kShip = 9, kShield = 10;
  GameObject* shield = Zone("shield", {0, 0, 0}, 5, kShield);
  GameObject* own = Ship("own hull", {0, 0, 0}, kShip);
  Physics::IgnoreLayerCollision(kShip, kShield);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kShield, kShip));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(kShip, kShip));
  Steps(2);
  EXPECT_EQ(ProbeOf(shield)->enter, 0);
  EXPECT_EQ(ProbeOf(own)->enter, 0);
  // Queries are not filtered by the matrix.
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1).size(), 2u);
  // Allowed again: the pair appears at the next step.
  Physics::IgnoreLayerCollision(kShip, kShield, false);
  Steps(1);
  EXPECT_EQ(ProbeOf(shield)->enter, 1);
  // Ignored while overlapping: the pair ends with an exit.
  Physics::IgnoreLayerCollision(kShip, kShield, true);
  Steps(1);
  EXPECT_EQ(ProbeOf(shield)->exit, 1);
}

TEST_F(Events, ChangingAnObjectsLayerReachesThePairsAtTheNextStep) {
  constexpr int kShip = 9, kShield = 10;
  Physics::IgnoreLayerCollision(kShip, kShield);
  GameObject* shield = Zone("shield", {0, 0, 0}, 5, kShield);
  GameObject* ship = Ship("ship", {0, 0, 0}, 0);
  Steps(1);
  EXPECT_EQ(ProbeOf(shield)->enter, 1);
  ship->layer = kShip;
  Steps(1);
  EXPECT_EQ(ProbeOf(shield)->exit, 1);
}

TEST_F(Events, DynamicBodyFallingOntoABoxReportsCollisionEnterWithContacts) {
  GameObject* floor = Box("floor", {0, 0, 0}, {20, 1, 20});
  auto* floorProbe = floor->AddComponent<PhysicsProbe>();
  GameObject* ball = Make("ball", {0, 3, 0});
  auto* rb = ball->AddComponent<Rigidbody>();
  rb->useGravity = true;
  ball->AddComponent<SphereCollider>()->radius = 0.5f;
  auto* ballProbe = ball->AddComponent<PhysicsProbe>();
  for (int i = 0; i < 100 && ballProbe->collisions == 0; ++i) Steps(1);
  ASSERT_EQ(ballProbe->collisions, 1);
  EXPECT_EQ(floorProbe->collisions, 1);
  const Collision& c = ballProbe->lastCollision;
  EXPECT_EQ(c.gameObject->name, "floor");
  EXPECT_EQ(c.rigidbody, nullptr);
  ASSERT_GE(c.contactCount(), 1);
  EXPECT_NEAR(c.GetContact(0).normal.y, 1, 1e-3f);  // from the floor toward the ball
  EXPECT_NEAR(c.GetContact(0).point.y, 0.5f, 0.05f);
  EXPECT_GT(c.relativeVelocity.y, 1);  // the floor rushes up at the ball
  EXPECT_EQ(floorProbe->lastCollision.rigidbody, rb);
  EXPECT_NEAR(floorProbe->lastCollision.GetContact(0).normal.y, -1, 1e-3f);
  // Resting on the floor is no new collision, and the ball stays on it.
  Steps(50);
  EXPECT_EQ(ballProbe->collisions, 1);
  EXPECT_NEAR(ball->transform()->position().y, 1.0f, 0.05f);
}

TEST_F(Events, AStaticTriggerFollowsItsTransform) {
  GameObject* zone = Zone("sun", {0, 0, 0}, 5);
  GameObject* ship = Ship("ship", {50, 0, 0});
  Steps(1);
  EXPECT_EQ(ProbeOf(ship)->enter, 0);
  zone->transform()->set_position({48, 0, 0});
  Steps(1);
  EXPECT_EQ(ProbeOf(ship)->enter, 1);
}

// Trigger overlap for every pair of shapes: the ship is placed with a gap of +0.05 (apart) or
// -0.05 (overlapping) along x from the zone's surface, and turned so boxes meet corner-free faces.
enum class Shape { Sphere, Box, Capsule, Hull };
struct OverlapCase {
  Shape zone, ship;
  float gap;
  bool overlaps;
};
class TriggerShapes : public PhysicsTest, public ::testing::WithParamInterface<OverlapCase> {
 protected:
  // Every shape reaches exactly 1 unit along +x and -x from its centre.
  static Collider* AddShape(GameObject* g, Shape s) {
    switch (s) {
      case Shape::Sphere: {
        auto* c = g->AddComponent<SphereCollider>();
        c->radius = 1;
        return c;
      }
      case Shape::Box: {
        auto* c = g->AddComponent<BoxCollider>();
        c->size = {2, 1, 1};
        return c;
      }
      case Shape::Capsule: {
        auto* c = g->AddComponent<CapsuleCollider>();
        c->radius = 0.5f;
        c->height = 2;
        c->direction = 0;
        return c;
      }
      case Shape::Hull: {
        auto* c = g->AddComponent<MeshCollider>();
        c->points = {{-1, 0, 0}, {1, 0, 0}, {0, 0.5f, 0}, {0, -0.5f, 0}, {0, 0, 0.5f}, {0, 0, -0.5f}};
        return c;
      }
    }
    return nullptr;
  }
};

TEST_P(TriggerShapes, OverlapIsExact) {
  const OverlapCase& k = GetParam();
  GameObject* zone = Make("zone", {0, 0, 0});
  AddShape(zone, k.zone)->isTrigger = true;
  auto* probe = zone->AddComponent<PhysicsProbe>();
  GameObject* ship = Make("ship", {2 + k.gap, 0, 0});
  ship->AddComponent<Rigidbody>()->isKinematic = true;
  AddShape(ship, k.ship);
  Steps(1);
  EXPECT_EQ(probe->enter, k.overlaps ? 1 : 0);
}

std::vector<OverlapCase> AllShapePairs() {
  std::vector<OverlapCase> out;
  for (Shape a : {Shape::Sphere, Shape::Box, Shape::Capsule, Shape::Hull})
    for (Shape b : {Shape::Sphere, Shape::Box, Shape::Capsule, Shape::Hull}) {
      out.push_back({a, b, 0.05f, false});
      out.push_back({a, b, -0.05f, true});
    }
  // Deep inside counts as overlapping too (no penetration depth is needed).
  out.push_back({Shape::Box, Shape::Box, -2, true});
  out.push_back({Shape::Hull, Shape::Capsule, -2, true});
  return out;
}

std::string PairName(const ::testing::TestParamInfo<OverlapCase>& info) {
  const char* names[] = {"sphere", "box", "capsule", "hull"};
  const OverlapCase& k = info.param;
  std::string gap = k.gap > 0 ? "apart" : (k.gap > -1 ? "touching" : "inside");
  return std::string(names[int(k.zone)]) + "_" + names[int(k.ship)] + "_" + gap;
}

INSTANTIATE_TEST_SUITE_P(Pairs, TriggerShapes, ::testing::ValuesIn(AllShapePairs()), PairName);

TEST_F(Events, AnExceptionInAHandlerIsLoggedAndTheOtherCallsStillHappen) {
  GameObject* zone = Zone("sun", {0, 0, 0}, 10);
  GameObject* ship = Ship("ship", {1, 0, 0});
  ProbeOf(zone)->throwOnEnter = true;
  LogCapture capture;
  Steps(1);
  EXPECT_TRUE(capture.contains("OnTriggerEnter", LogLevel::Error));
  EXPECT_EQ(ProbeOf(zone)->stay, 1);
  EXPECT_EQ(ProbeOf(ship)->enter, 1);
}

}  // namespace
