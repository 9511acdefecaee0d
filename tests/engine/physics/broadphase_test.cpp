// The physics world hands the broadphase a collider's box itself: the box it works out must be the
// one Bullet's shapes give, and a leaf moved through MoveLeaf must leave the trees, stage lists and
// pairs exactly as btDbvtBroadphase::setAabb leaves them.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "engine/physics/PhysicsWorldParts.h"
#include "physics_fixture.h"

using namespace eng;
using namespace eng::physics_parts;

namespace {

bool SameBits(const btVector3& a, const btVector3& b) { return std::memcmp(&a, &b, 3 * sizeof(float)) == 0; }

btTransform Pose(std::mt19937& rng, float reach) {
  std::uniform_real_distribution<float> u(-1, 1);
  btQuaternion q(u(rng), u(rng), u(rng), u(rng));
  if (q.length2() < 1e-4f) q = btQuaternion::getIdentity();
  q.normalize();
  return btTransform(q, btVector3(u(rng), u(rng), u(rng)) * reach);
}

struct Shapes {
  std::vector<Vector3> hullPoints{{-1, 0, 0}, {1, 0, 0}, {0, 2, 0}, {0, 0, 1.5f}, {0.3f, -0.7f, -1}};
  std::vector<ColliderShape> list;
  Shapes() {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    for (Vector3 size : {Vector3{1, 1, 1}, Vector3{40, 3.5f, 0.25f}, Vector3{0.01f, 1e4f, 7}}) {
      s.size = size;
      list.push_back(s);
    }
    s = {};
    s.kind = ColliderShape::Kind::Sphere;
    for (float r : {0.5f, 3.3f, 250.f}) {
      s.radius = r;
      list.push_back(s);
    }
    s = {};
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = 0.7f;
    s.height = 5;
    s.direction = 2;
    list.push_back(s);
    s = {};
    s.kind = ColliderShape::Kind::Convex;
    s.points = &hullPoints;
    list.push_back(s);
  }
};

// A collider's proxy as the world builds one, outside the world.
std::unique_ptr<ColliderProxy> Proxy(const ColliderShape& d, const Vector3& scale, int index) {
  auto p = std::make_unique<ColliderProxy>();
  auto hull = std::make_unique<ConvexHull>();
  WorldShape ws;
  EXPECT_TRUE(ScaleShape(d, scale, ws, hull.get()));
  p->hull = std::move(hull);
  ws.hull = p->hull.get();
  p->kind = ws.kind;
  p->shape = MakeBulletShape(ws);
  p->object = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, p->shape.get()));
  p->object->setCollisionFlags(index % 2 ? btCollisionObject::CF_STATIC_OBJECT
                                         : btCollisionObject::CF_KINEMATIC_OBJECT);
  p->object->setUserIndex(index);
  KeepBoxExtent(*p);
  return p;
}

// A crowd of colliders of every shape at random poses, the same in two worlds.
template <class Worlds>
std::vector<btTransform> Crowd(Worlds& a, Worlds& b, const Shapes& shapes, std::mt19937& rng, int count, float reach) {
  std::vector<btTransform> poses;
  for (int i = 0; i < count; ++i) {
    const ColliderShape& d = shapes.list[i % shapes.list.size()];
    poses.push_back(Pose(rng, reach));
    for (Worlds* w : {&a, &b}) {
      w->proxies.push_back(Proxy(d, {1, 1, 1}, i));
      btRigidBody* o = w->proxies.back()->object.get();
      o->setWorldTransform(poses.back());
      w->world.addCollisionObject(o, -1, -1);
    }
  }
  return poses;
}

// A step of a collider's wander: a jump anywhere within `reach`, or a creep (a stride when `far`) and a small turn.
void Wander(btTransform& t, bool jump, bool far, float reach, float stride, std::mt19937& rng) {
  std::uniform_real_distribution<float> u(-1, 1);
  if (jump) {
    t = Pose(rng, reach);
    return;
  }
  t.setOrigin(t.getOrigin() + btVector3(u(rng), u(rng), u(rng)) * (far ? stride : 0.05f));
  t.setRotation(btQuaternion(btVector3(0, 1, 0), u(rng) * 0.05f) * t.getRotation());
}

TEST(Broadphase, AColliderBoxIsTheBoxBulletWorksOutForEveryShapeAndPose) {
  Shapes shapes;
  std::mt19937 rng(7);
  std::vector<btTransform> poses = {btTransform::getIdentity(),
                                    btTransform(btQuaternion(btVector3(0, 1, 0), 0.5f), btVector3(-0.0f, 0, -0.0f)),
                                    btTransform(btQuaternion(btVector3(1, 1, 0).normalized(), 2.1f),
                                                btVector3(1e5f, -3e4f, 7)),
                                    btTransform(btQuaternion(0, 0, 0, 1), btVector3(1e-7f, -1e-7f, 0))};
  for (int i = 0; i < 200; ++i) poses.push_back(Pose(rng, i < 100 ? 50.f : 20000.f));
  int index = 0;
  for (const ColliderShape& d : shapes.list) {
    for (Vector3 scale : {Vector3{1, 1, 1}, Vector3{2.5f, 2.5f, 2.5f}, Vector3{0.3f, 4, 1.7f}}) {
      auto p = Proxy(d, scale, index++);
      for (const btTransform& t : poses) {
        p->object->setWorldTransform(t);
        btVector3 lo, hi, wantLo, wantHi;
        ColliderBox(*p, lo, hi);
        p->shape->getAabb(t, wantLo, wantHi);
        const btVector3 pad(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
        wantLo -= pad;
        wantHi += pad;
        ASSERT_TRUE(SameBits(lo, wantLo) && SameBits(hi, wantHi))
            << "shape kind " << (int)d.kind << " pose " << &t - &poses[0];
      }
    }
  }
}

// Two collision worlds with the same colliders: one told of each move by updateSingleAabb, the
// other handed the box through MoveLeaf.
struct Twin {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  Broadphase broadphase;
  std::vector<std::unique_ptr<ColliderProxy>> proxies;  // outlives the world, which lets them go
  btCollisionWorld world{&dispatcher, &broadphase, &config};
  Twin() { broadphase.world = &PhysicsWorld::Get(); }
};

void ExpectSameTree(const btDbvtNode* a, const btDbvtNode* b, const char* set) {
  ASSERT_EQ(a == nullptr, b == nullptr) << set;
  if (!a) return;
  ASSERT_TRUE(SameBits(a->volume.Mins(), b->volume.Mins()) && SameBits(a->volume.Maxs(), b->volume.Maxs())) << set;
  ASSERT_EQ(a->isleaf(), b->isleaf()) << set;
  if (a->isleaf()) {
    auto* pa = static_cast<const btBroadphaseProxy*>(a->data);
    auto* pb = static_cast<const btBroadphaseProxy*>(b->data);
    ASSERT_EQ(static_cast<const btCollisionObject*>(pa->m_clientObject)->getUserIndex(),
              static_cast<const btCollisionObject*>(pb->m_clientObject)->getUserIndex())
        << set;
    return;
  }
  ExpectSameTree(a->childs[0], b->childs[0], set);
  ExpectSameTree(a->childs[1], b->childs[1], set);
}

int IndexOf(const btBroadphaseProxy* p) {
  return static_cast<const btCollisionObject*>(p->m_clientObject)->getUserIndex();
}

template <class World>
void ExpectSameState(const World& plain, const World& fast) {
  const btDbvtBroadphase& a = plain.broadphase;
  const btDbvtBroadphase& b = fast.broadphase;
  ExpectSameTree(a.m_sets[0].m_root, b.m_sets[0].m_root, "moving set");
  ExpectSameTree(a.m_sets[1].m_root, b.m_sets[1].m_root, "fixed set");
  EXPECT_EQ(a.m_stageCurrent, b.m_stageCurrent);
  EXPECT_EQ(a.m_updates_call, b.m_updates_call);
  EXPECT_EQ(a.m_updates_done, b.m_updates_done);
  EXPECT_EQ(a.m_needcleanup, b.m_needcleanup);
  EXPECT_EQ(plain.broadphase.changes, fast.broadphase.changes);
  for (int s = 0; s <= btDbvtBroadphase::STAGECOUNT; ++s) {
    std::vector<int> la, lb;
    for (const btDbvtProxy* p = a.m_stageRoots[s]; p; p = p->links[1]) la.push_back(IndexOf(p));
    for (const btDbvtProxy* p = b.m_stageRoots[s]; p; p = p->links[1]) lb.push_back(IndexOf(p));
    EXPECT_EQ(la, lb) << "stage " << s;
  }
  for (size_t i = 0; i < plain.proxies.size(); ++i) {
    auto* pa = static_cast<const btDbvtProxy*>(plain.proxies[i]->object->getBroadphaseHandle());
    auto* pb = static_cast<const btDbvtProxy*>(fast.proxies[i]->object->getBroadphaseHandle());
    ASSERT_TRUE(SameBits(pa->m_aabbMin, pb->m_aabbMin) && SameBits(pa->m_aabbMax, pb->m_aabbMax)) << "leaf " << i;
    EXPECT_EQ(pa->stage, pb->stage) << "leaf " << i;
  }
  const auto& pairsA = const_cast<btDbvtBroadphase&>(a).getOverlappingPairCache()->getOverlappingPairArray();
  const auto& pairsB = const_cast<btDbvtBroadphase&>(b).getOverlappingPairCache()->getOverlappingPairArray();
  ASSERT_EQ(pairsA.size(), pairsB.size());
  for (int i = 0; i < pairsA.size(); ++i) {
    EXPECT_EQ(IndexOf(pairsA[i].m_pProxy0), IndexOf(pairsB[i].m_pProxy0));
    EXPECT_EQ(IndexOf(pairsA[i].m_pProxy1), IndexOf(pairsB[i].m_pProxy1));
  }
}

// Crowds that creep (their boxes stay in the padding), turn, jump far, rest for a step (their leaf
// goes to the fixed set) and start again, stepped as the world steps them.
TEST(Broadphase, ALeafMovedThroughMoveLeafEndsAsSetAabbLeavesIt) {
  Shapes shapes;
  Twin plain, fast;
  for (Twin* w : {&plain, &fast}) w->broadphase.setVelocityPrediction(1.0f);
  std::mt19937 rng(11);
  std::vector<btTransform> poses = Crowd(plain, fast, shapes, rng, 60, 80);
  std::uniform_int_distribution<int> roll(0, 99);
  int contained = 0, refitted = 0;
  for (int step = 0; step < 300; ++step) {
    for (size_t i = 0; i < poses.size(); ++i) {
      // The last hundred steps only creep and turn, so that every refit then goes through MoveLeaf.
      const int r = step < 200 ? roll(rng) : 8 + roll(rng) % 92;
      if (r < 5) continue;  // rests this step
      btTransform& t = poses[i];
      Wander(t, r < 8, r >= 60, 80, 0.6f, rng);
      btRigidBody* a = plain.proxies[i]->object.get();
      a->setWorldTransform(t);
      plain.world.updateSingleAabb(a);
      btRigidBody* b = fast.proxies[i]->object.get();
      b->setWorldTransform(t);
      btVector3 lo, hi;
      ColliderBox(*fast.proxies[i], lo, hi);
      auto* leaf = static_cast<btDbvtProxy*>(b->getBroadphaseHandle());
      const bool inPadding =
          leaf->stage != btDbvtBroadphase::STAGECOUNT && leaf->leaf->volume.Contain(btDbvtVolume::FromMM(lo, hi));
      (inPadding ? contained : refitted)++;
      fast.broadphase.MoveLeaf(leaf, lo, hi, &fast.dispatcher);
    }
    EXPECT_EQ(plain.broadphase.m_needcleanup, fast.broadphase.m_needcleanup);
    plain.world.computeOverlappingPairs();
    fast.world.computeOverlappingPairs();
    ExpectSameState(plain, fast);
    if (HasFatalFailure()) return;
  }
  // Both paths were taken often.
  EXPECT_GT(contained, 3000);
  EXPECT_GT(refitted, 1000);
}

void ExpectWorldBoundsAsBullets(const Broadphase& bp, int& seen) {
  btVector3 lo, hi, wantLo, wantHi;
  WorldBounds(bp, lo, hi);
  bp.getBroadphaseAabb(wantLo, wantHi);
  EXPECT_TRUE(SameBits(lo, wantLo) && SameBits(hi, wantHi));
  seen |= 1 << ((bp.m_sets[0].m_root ? 1 : 0) + (bp.m_sets[1].m_root ? 2 : 0));
}

// The rays' bounds of the world, read in place, are Bullet's: with no leaf, with leaves in either
// tree alone and in both, as a crowd moves, rests and moves again.
TEST(Broadphase, TheWorldBoundsAreTheBroadphasesOwnWhicheverTreesHoldLeaves) {
  Shapes shapes;
  Twin w, unused;
  int seen = 0;
  ExpectWorldBoundsAsBullets(w.broadphase, seen);
  std::mt19937 rng(5);
  std::vector<btTransform> poses = Crowd(w, unused, shapes, rng, 40, 300);
  ExpectWorldBoundsAsBullets(w.broadphase, seen);
  for (int step = 0; step < 60; ++step) {
    // Everyone rests through the middle steps, so that the moving tree empties.
    for (size_t i = 0; i < poses.size() && (step < 20 || step >= 40); ++i) {
      if (i % 3 != static_cast<size_t>(step % 3)) continue;
      Wander(poses[i], i % 2 == 0, true, 300, 20, rng);
      btRigidBody* o = w.proxies[i]->object.get();
      o->setWorldTransform(poses[i]);
      w.world.updateSingleAabb(o);
      ExpectWorldBoundsAsBullets(w.broadphase, seen);
    }
    w.world.computeOverlappingPairs();
    ExpectWorldBoundsAsBullets(w.broadphase, seen);
  }
  EXPECT_EQ(seen, 0b1111);
}

// Two dynamics worlds of sleeping static and kinematic colliders, as the physics world keeps them
// while it has no dynamic body: one runs Bullet's whole step, the other what the world runs in its
// place.
struct SteppedTwin {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  Broadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  std::vector<std::unique_ptr<ColliderProxy>> proxies;  // outlives the world, which lets them go
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  SteppedTwin() {
    broadphase.world = &PhysicsWorld::Get();
    broadphase.setVelocityPrediction(1.0f);
    world.setGravity(btVector3(0, 0, 0));
    world.setForceUpdateAllAabbs(false);
  }
};

bool SameBits(const btTransform& a, const btTransform& b) {
  return SameBits(a.getOrigin(), b.getOrigin()) && SameBits(a.getBasis()[0], b.getBasis()[0]) &&
         SameBits(a.getBasis()[1], b.getBasis()[1]) && SameBits(a.getBasis()[2], b.getBasis()[2]);
}

class BroadphaseRound : public eng::test::PhysicsTest, public ::testing::WithParamInterface<bool> {};

// With pairs to look for (a collider listens for triggers) and without, over crowds that creep, turn,
// jump and rest: the trees, stage lists and pairs, and every object's own state, end the same.
TEST_P(BroadphaseRound, AStepWithoutADynamicBodyEndsAsBulletsWholeStep) {
  if (GetParam()) {  // a listener in the physics world makes pairs worth looking for
    GameObject* zone = Make("zone", {1e6f, 0, 0});
    Add<eng::test::PhysicsProbe>(zone);
    Add<SphereCollider>(zone)->isTrigger = true;
    ASSERT_TRUE(PhysicsWorld::Get().PairsPossible());
  }
  Shapes shapes;
  SteppedTwin plain, fast;
  std::mt19937 rng(5);
  std::vector<btTransform> poses = Crowd(plain, fast, shapes, rng, 40, 60);
  for (SteppedTwin* w : {&plain, &fast}) {
    for (auto& p : w->proxies) {
      p->object->setInterpolationWorldTransform(p->object->getWorldTransform());
      p->object->forceActivationState(ISLAND_SLEEPING);
    }
  }
  std::uniform_int_distribution<int> roll(0, 99);
  for (int step = 0; step < 200; ++step) {
    for (size_t i = 0; i < poses.size(); ++i) {
      const int r = roll(rng);
      if (r < 10) continue;  // rests this step
      btTransform& t = poses[i];
      Wander(t, r < 14, r >= 60, 60, 0.8f, rng);
      for (SteppedTwin* w : {&plain, &fast}) {
        btRigidBody* o = w->proxies[i]->object.get();
        o->setWorldTransform(t);
        o->setInterpolationWorldTransform(t);
        btVector3 lo, hi;
        ColliderBox(*w->proxies[i], lo, hi);
        w->broadphase.MoveLeaf(o->getBroadphaseHandle(), lo, hi, &w->dispatcher);
      }
    }
    plain.world.stepSimulation(0.02f, 0, 0.02f);
    StepWithoutBodies(fast.world);
    ExpectSameState(plain, fast);
    if (HasFatalFailure()) return;
    for (size_t i = 0; i < poses.size(); ++i) {
      const btRigidBody& a = *plain.proxies[i]->object;
      const btRigidBody& b = *fast.proxies[i]->object;
      ASSERT_EQ(a.getActivationState(), b.getActivationState()) << "object " << i;
      ASSERT_EQ(a.getDeactivationTime(), b.getDeactivationTime()) << "object " << i;
      ASSERT_EQ(a.getHitFraction(), b.getHitFraction()) << "object " << i;
      ASSERT_TRUE(SameBits(a.getWorldTransform(), b.getWorldTransform())) << "object " << i;
      ASSERT_TRUE(SameBits(a.getInterpolationWorldTransform(), b.getInterpolationWorldTransform())) << "object " << i;
      ASSERT_TRUE(SameBits(a.getLinearVelocity(), b.getLinearVelocity())) << "object " << i;
      ASSERT_TRUE(SameBits(a.getAngularVelocity(), b.getAngularVelocity())) << "object " << i;
    }
  }
  if (GetParam()) {
    EXPECT_GT(plain.broadphase.getOverlappingPairCache()->getNumOverlappingPairs(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Broadphase, BroadphaseRound, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "WithPairs" : "WithoutPairs"; });

}  // namespace
