// Rigid bodies: explosions, gravity, drag, write-back and teleports, compound parts, kinematic
// pushes, determinism, and that Bullet objects go with their components.
#include "physics_fixture.h"

using namespace eng;
using namespace eng::test;

namespace {

class Bodies : public PhysicsTest {
 protected:
  // Makes a body with one sphere collider at the given place. The sync at the end lets a test
  // query the body before any step has run, as the explosion test does with OverlapSphere.
  static Rigidbody* Wreck(const std::string& name, const Vector3& at, float radius = 0.5f) {
    GameObject* g = Make(name, at);
    auto* rb = g->AddComponent<Rigidbody>();
    g->AddComponent<SphereCollider>()->radius = radius;
    Physics::SyncTransforms();
    return rb;
  }
};

TEST_F(Bodies, AnExplosionPushesBodiesInsideItsRadiusAndNotOutside) {
  Rigidbody* near = Wreck("near", {2, 0, 0});    // surface 1.5 from the blast
  Rigidbody* mid = Wreck("mid", {0, 0, 4});      // surface 3.5 away
  Rigidbody* far = Wreck("far", {0, 0, -6});     // surface 5.5 away: outside
  // As a missile does it: every body of a collider within the radius gets the force.
  for (Collider* c : Physics::OverlapSphere({0, 0, 0}, 5))
    if (Rigidbody* rb = c->attachedRigidbody()) rb->AddExplosionForce(100, {0, 0, 0}, 5);
  far->AddExplosionForce(100, {0, 0, 0}, 5);  // asked directly, it still declines
  // The push shows in the velocity once a step has run, so the checks come after it.
  Steps(1);
  EXPECT_GT(near->velocity.x, 0);
  EXPECT_NEAR(near->velocity.y, 0, 1e-5f);
  EXPECT_GT(mid->velocity.z, 0);
  EXPECT_GT(near->velocity.magnitude(), mid->velocity.magnitude());  // falls off with distance
  // Compared exactly, because a body out of reach must get no push at all, not just a small one.
  EXPECT_EQ(far->velocity, Vector3::zero());
  EXPECT_EQ(far->transform()->position(), Vector3(0, 0, -6));
  EXPECT_GT(near->transform()->position().x, 2);
}

TEST_F(Bodies, TheUpwardsModifierLiftsWhatTheBlastHits) {
  Rigidbody* rb = Wreck("wreck", {3, 0, 0});
  // The blast is level with the body, so without the last argument the push would run along x
  // alone. The lift of 2 is what gives the velocity its y part.
  rb->AddExplosionForce(100, {0, 0, 0}, 10, 2);
  Steps(1);
  EXPECT_GT(rb->velocity.y, 0);
  EXPECT_GT(rb->velocity.x, 0);
}

TEST_F(Bodies, ForceModesScaleWithMassOrNot) {
  struct Case {
    ForceMode mode;
    float expected;  // velocity after one 0.02 s step for a push of 10 on a body of mass 2
  };
  // The four results are 0.1, 0.2, 5 and 10, far enough apart that a mode mistaken for another
  // fails the 1e-4 tolerance. Force and Impulse divide by the mass, and Force and Acceleration are
  // spread over the step's time.
  for (Case k : {Case{ForceMode::Force, 10 / 2.0f * 0.02f}, Case{ForceMode::Acceleration, 10 * 0.02f},
                 Case{ForceMode::Impulse, 10 / 2.0f}, Case{ForceMode::VelocityChange, 10}}) {
    Rigidbody* rb = Wreck("body", {0, 0, 0});
    rb->mass = 2;
    rb->AddForce({10, 0, 0}, k.mode);
    Steps(1);
    EXPECT_NEAR(rb->velocity.x, k.expected, 1e-4f) << int(k.mode);
    // Each round puts its body at the origin, so the last one has to go first or the two would
    // overlap and push each other.
    World::Clear();
  }
}

TEST_F(Bodies, GravityIsOffUntilAskedFor) {
  Rigidbody* floating = Wreck("floating", {0, 10, 0});
  Rigidbody* falling = Wreck("falling", {10, 10, 0});
  falling->useGravity = true;
  Steps(50);  // one second
  EXPECT_EQ(floating->transform()->position(), Vector3(0, 10, 0));
  EXPECT_NEAR(falling->velocity.y, -9.81f, 1e-3f);
  // The exact fall after one second is 4.905. Bullet updates the velocity before the position, so
  // fifty steps add up to about 5.003, and the tolerance has to cover that gap of 0.1.
  EXPECT_NEAR(falling->transform()->position().y, 10 - 0.5f * 9.81f, 0.15f);
}

TEST_F(Bodies, DragSlowsADriftingBody) {
  Rigidbody* rb = Wreck("wreck", {0, 0, 0});
  rb->velocity = {10, 0, 0};
  rb->drag = 1;
  Steps(50);
  // One second at a drag of 1 leaves about 10 × 0.98^50 = 3.64, or 3.68 by the smooth decay e^-1.
  // Both lie under the bound of 4.
  EXPECT_LT(rb->velocity.x, 10 * 0.4f);
  EXPECT_GT(rb->velocity.x, 0);
}

TEST_F(Bodies, ConstraintsFreezeAxes) {
  Rigidbody* rb = Wreck("wreck", {0, 0, 0});
  rb->constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
  rb->velocity = {1, 5, 1};
  // Without FreezeRotation this would set the body spinning, so the exact identity at the end
  // shows that the freeze holds.
  rb->AddTorque({0, 10, 0}, ForceMode::Impulse);
  Steps(10);
  EXPECT_NEAR(rb->transform()->position().y, 0, 1e-5f);
  EXPECT_GT(rb->transform()->position().x, 0.1f);
  EXPECT_EQ(rb->transform()->rotation(), Quaternion::identity());
}

TEST_F(Bodies, MovingTheTransformOfADynamicBodyTeleportsIt) {
  Rigidbody* rb = Wreck("wreck", {0, 0, 0});
  rb->velocity = {1, 0, 0};
  Steps(1);
  EXPECT_NEAR(rb->transform()->position().x, 0.02f, 1e-5f);
  // The next step starts from the new place and adds its own 0.02 of drift, which gives 100.02.
  rb->transform()->set_position({100, 0, 0});
  Steps(1);
  EXPECT_NEAR(rb->transform()->position().x, 100.02f, 1e-4f);
  EXPECT_NEAR(rb->velocity.x, 1, 1e-5f);  // a teleport keeps the velocity
  // On a dynamic body MovePosition also lands at once instead of sweeping there, and the velocity
  // still adds 0.02 in the same step: -50 becomes -49.98.
  rb->MovePosition({-50, 0, 0});
  Steps(1);
  EXPECT_NEAR(rb->transform()->position().x, -49.98f, 1e-4f);
  // Queries see the body where the step left it.
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({-49.98f, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.rigidbody(), rb);
}

TEST_F(Bodies, AKinematicBodyPushesADynamicOneOutOfItsWay) {
  GameObject* ship = Make("ship", {-3, 0, 0});
  auto* shipBody = ship->AddComponent<Rigidbody>();
  shipBody->isKinematic = true;
  ship->AddComponent<BoxCollider>()->size = {2, 2, 2};
  Rigidbody* wreck = Wreck("wreck", {0, 0, 0});
  for (int i = 1; i <= 50; ++i) {
    // The target is worked out from i and not summed up step by step, so rounding does not build
    // up and the ship ends at exactly x = 2, as checked below.
    shipBody->MovePosition({-3 + 0.1f * i, 0, 0});  // 5 units per second
    Steps(1);
  }
  EXPECT_EQ(ship->transform()->position(), Vector3(2, 0, 0));
  // The ship's centre ends at 2 and its face at 3, so a wreck of radius 0.5 should sit at 3.5 or
  // beyond. The bound leaves 0.1 for overlap.
  EXPECT_GT(wreck->transform()->position().x, 3.4f);  // ahead of the ship's face
  EXPECT_GT(wreck->velocity.x, 1);
}

TEST_F(Bodies, EachPartOfACompoundBodyReportsItsOwnContact) {
  GameObject* floor = Box("floor", {0, 0, 0}, {40, 1, 40});
  auto* floorProbe = floor->AddComponent<PhysicsProbe>();
  GameObject* wreck = Make("wreck", {0, 4, 0});
  auto* rb = wreck->AddComponent<Rigidbody>();
  rb->useGravity = true;
  // Keeps the two spheres at their different heights, so that the low one is sure to land first.
  rb->constraints = RigidbodyConstraints::FreezeRotation;
  GameObject* low = Make("low", {-3, 2, 0}, 0, wreck);  // reaches down to y = 1.5
  low->AddComponent<SphereCollider>()->radius = 0.5f;
  GameObject* high = Make("high", {3, 3, 0}, 0, wreck);  // a unit higher
  high->AddComponent<SphereCollider>()->radius = 0.5f;
  // The floor's top is at 0.5 and the low sphere starts one unit above it, a fall of about 0.45 s
  // or 23 steps. The limit of 100 keeps a missed contact from looping without end.
  for (int i = 0; i < 100 && floorProbe->collisions == 0; ++i) Steps(1);
  ASSERT_EQ(floorProbe->collisions, 1);
  // The contact names the part whose collider touched, while the rigidbody and transform are those
  // of the body that the part belongs to.
  EXPECT_EQ(floorProbe->lastCollision.gameObject, low);
  EXPECT_EQ(floorProbe->lastCollision.rigidbody, rb);
  EXPECT_EQ(floorProbe->lastCollision.transform, wreck->transform());
}

// Runs a small scene of falling, colliding and exploding bodies and returns where they end up.
std::vector<Vector3> RunScene() {
  GameObject* floor = GameObject::Create("floor");
  floor->AddComponent<BoxCollider>()->size = {50, 1, 50};
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < 6; ++i) {
    GameObject* g = GameObject::Create("box");
    // The boxes are shifted and tilted by different amounts so that they strike off centre and
    // tumble. The last one, i = 5, starts at (1.5, 7.0, 0.2), the point that the determinism test
    // measures from.
    g->transform()->set_position({0.3f * i, 1.5f + 1.1f * i, 0.2f * (i % 2)});
    g->transform()->set_rotation(Quaternion::Euler(10.0f * i, 20, 0));
    auto* rb = g->AddComponent<Rigidbody>();
    rb->useGravity = true;
    g->AddComponent<BoxCollider>();
    bodies.push_back(rb);
  }
  for (int step = 0; step < 120; ++step) {
    if (step == 60)
      for (Rigidbody* rb : bodies) rb->AddExplosionForce(300, {0, 0, 0}, 10, 1);
    Physics::Simulate(0.02f);
  }
  std::vector<Vector3> out;
  for (Rigidbody* rb : bodies) out.push_back(rb->transform()->position());
  return out;
}

TEST_F(Bodies, TheSameInputsGiveTheSameResults) {
  std::vector<Vector3> first = RunScene();
  World::Clear();
  // Anything left in the physics world from the first run could change the second, so it has to be
  // empty before the scene is built again.
  EXPECT_EQ(Physics::BulletObjectCount(), 0);
  std::vector<Vector3> second = RunScene();
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) {
    // Compared without a tolerance, since a small difference would already mean that the steps are
    // not repeatable.
    EXPECT_EQ(first[i].x, second[i].x) << i;
    EXPECT_EQ(first[i].y, second[i].y) << i;
    EXPECT_EQ(first[i].z, second[i].z) << i;
  }
  // Two runs in which nothing moved would also match, so the last box must have travelled more
  // than one unit from its start.
  EXPECT_GT(Vector3::Distance(first[5], {1.5f, 7.0f, 0.2f}), 1);  // something did happen
}

TEST_F(Bodies, BulletObjectsGoWithTheirComponents) {
  Rigidbody* rb = Wreck("wreck", {0, 0, 0});
  GameObject* rock = Sphere("rock", {10, 0, 0}, 1);
  Steps(1);
  EXPECT_EQ(Physics::BulletObjectCount(), 3);  // two colliders and one dynamic body
  rock->GetComponent<SphereCollider>()->set_enabled(false);
  // The count drops as soon as the collider is disabled, with no step in between.
  EXPECT_EQ(Physics::BulletObjectCount(), 2);
  rb->set_enabled(false);  // the wreck's collider becomes static
  EXPECT_EQ(Physics::BulletObjectCount(), 1);
  // The disabled Rigidbody has no Bullet body any more, so destroying it changes nothing: the
  // wreck's collider outlives it and still counts as one.
  World::Destroy(rb);
  Frames(1);
  Steps(1);
  EXPECT_EQ(Physics::BulletObjectCount(), 1);
  World::Clear();
  EXPECT_EQ(Physics::BulletObjectCount(), 0);
}

TEST_F(Bodies, ABodyWhoseRigidbodyIsDisabledStopsTriggering) {
  GameObject* zone = Sphere("zone", {0, 0, 0}, 5, 0, true);
  auto* probe = zone->AddComponent<PhysicsProbe>();
  Rigidbody* rb = Wreck("wreck", {1, 0, 0});
  Steps(1);
  EXPECT_EQ(probe->enter, 1);
  rb->set_enabled(false);  // two colliders without a body never trigger
  Steps(1);
  EXPECT_EQ(probe->exit, 1);
  // The wreck has not left the zone, but getting its body back counts as a fresh entry, so enter
  // goes from 1 to 2.
  rb->set_enabled(true);
  Steps(1);
  EXPECT_EQ(probe->enter, 2);
}

}  // namespace
