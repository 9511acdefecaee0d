// The cached world pose: after any change anywhere in the chain a read gives what a fresh walk from
// the root down gives, to the bit, and version() moves exactly when the pose may have.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/TypeInfo.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

// World = parent's world × own, from the root down, computed from the local poses alone.
Matrix4x4 WalkMatrix(const Transform* t) {
  const Matrix4x4 own = Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
  return t->parent() ? WalkMatrix(t->parent()) * own : own;
}

Quaternion WalkRotation(const Transform* t) {
  return t->parent() ? WalkRotation(t->parent()) * t->localRotation() : t->localRotation();
}

Vector3 WalkScale(const Transform* t) {
  return t->parent() ? Vector3::Scale(t->localScale(), WalkScale(t->parent())) : t->localScale();
}

template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

void ExpectFresh(const Transform* t) {
  SCOPED_TRACE(t->gameObject()->name);
  const Vector3 p = t->parent() ? WalkMatrix(t->parent()).MultiplyPoint3x4(t->localPosition()) : t->localPosition();
  EXPECT_TRUE(SameBits(t->position(), p));
  EXPECT_TRUE(SameBits(t->rotation(), WalkRotation(t)));
  EXPECT_TRUE(SameBits(t->lossyScale(), WalkScale(t)));
  EXPECT_TRUE(SameBits(t->localToWorldMatrix(), WalkMatrix(t)));
  EXPECT_TRUE(SameBits(t->worldToLocalMatrix(), WalkMatrix(t).inverse()));
}

void ExpectNear(const Vector3& a, const Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// root → mid → leaf, plus a sibling of mid's (`side`) and a second child of mid (`twin`), every
// level turned, moved and scaled so that no product is trivial.
class TransformCache : public test::EngineFixture {
 public:
  void SetUp() override {
    EngineFixture::SetUp();
    Build();
  }
  // A fresh scene for each case of a table.
  void Build() {
    World::Clear();
    root = Make("root", nullptr, {1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 2, 2});
    mid = Make("mid", root, {0, 0, 5}, Quaternion::Euler(0, 90, 0), {1, 3, 1});
    leaf = Make("leaf", mid, {1, 0, 0}, Quaternion::Euler(0, 45, 0), {1, 1, 1});
    twin = Make("twin", mid, {0, 1, 0}, Quaternion::Euler(5, 0, 0), {1, 1, 1});
    side = Make("side", root, {-4, 0, 0}, Quaternion::Euler(0, 0, 60), {0.5f, 0.5f, 0.5f});
    for (Transform* t : all()) ExpectFresh(t);  // the caches are full before each case
  }
  static Transform* Make(const char* name, Transform* parent, Vector3 p, Quaternion r, Vector3 s) {
    Transform* t = GameObject::Create(name)->transform();
    t->SetParent(parent, false);
    t->set_localPosition(p);
    t->set_localRotation(r);
    t->set_localScale(s);
    return t;
  }
  std::vector<Transform*> all() const {
    std::vector<Transform*> live;
    for (Transform* t : {root, mid, leaf, twin, side})
      if (t) live.push_back(t);
    return live;
  }
  Transform *root, *mid, *leaf, *twin, *side;
};

TEST_F(TransformCache, EveryReadAfterAChangeIsWhatAFreshWalkGives) {
  struct Case {
    const char* name;
    std::function<void(TransformCache&)> change;
    bool leafStays = false;  // the change keeps the leaf's world position
  };
  const std::vector<Case> cases = {
      {"leaf's own local pose",
       [](auto& f) {
         f.leaf->set_localPosition({3, 1, 0});
       }},
      {"root moved, grandchild read",
       [](auto& f) {
         f.root->set_localPosition({-2, 0, 7});
       }},
      {"root moved twice with a read of the grandchild between",
       [](auto& f) {
         f.root->set_localPosition({-2, 0, 7});
         (void)f.leaf->position();
         f.root->set_localRotation(Quaternion::Euler(0, -30, 0));
       }},
      {"root moved, one child read, root moved again",
       [](auto& f) {
         f.root->set_localScale({1, 1, 4});
         (void)f.twin->localToWorldMatrix();  // settles twin, mid, root but not leaf
         f.root->set_localPosition({0, 9, 0});
       }},
      {"middle moved after only its parent was read",
       [](auto& f) {
         f.root->Rotate({0, 15, 0});
         (void)f.mid->rotation();
         f.mid->set_localScale({2, 2, 2});
       }},
      {"middle turned, which keeps its place, then the root moved",
       [](auto& f) {
         f.mid->set_localRotation(Quaternion::Euler(0, 10, 0));
         f.root->set_localPosition({5, 0, 1});
       }},
      {"middle moved, which keeps its turn, then the root turned",
       [](auto& f) {
         f.mid->set_localPosition({2, 2, 0});
         f.root->set_localRotation(Quaternion::Euler(0, 0, 45));
       }},
      {"middle scaled and its place read, then the root scaled",
       [](auto& f) {
         f.mid->set_localScale({1, 1, 2});
         (void)f.mid->position();
         f.root->set_localScale({3, 3, 3});
       }},
      {"world-space writes at every level",
       [](auto& f) {
         f.mid->set_position({4, 4, 4});
         f.leaf->set_rotation(Quaternion::Euler(1, 2, 3));
         f.root->Translate({1, 0, 0}, Space::World);
       }},
      {"reparented keeping its world pose under a moved parent",
       [](auto& f) {
         f.side->set_localPosition({8, 8, 8});
         f.mid->SetParent(f.side, true);
       },
       true},
      {"reparented keeping its local pose", [](auto& f) { f.mid->SetParent(f.side, false); }},
      {"reparented keeping its local pose, then the new parent moved",
       [](auto& f) {
         f.mid->SetParent(f.side, false);
         f.side->Rotate({0, 0, 20});
       }},
      {"taken out of the chain", [](auto& f) { f.mid->SetParent(nullptr, true); }, true},
      {"written through its reflected field, as content and overrides write it",
       [](auto& f) {
         const FieldInfo* field = Transform::StaticType().FindField("localRotation");
         *static_cast<Quaternion*>(field->address(static_cast<Component*>(f.mid))) = Quaternion::Euler(0, 0, 90);
       }},
      {"a sibling's child destroyed and freed, then the parent moved",
       [](auto& f) {
         World::DestroyImmediate(f.twin->gameObject());
         f.twin = nullptr;
         test::EngineFixture::Frames(1);
         f.mid->set_localPosition({0, 2, 2});
       }},
      {"a child read, moved out and freed, then its old parent moved",
       [](auto& f) {
         f.mid->set_localPosition({0, 1, 5});
         (void)f.twin->position();
         f.twin->SetParent(f.side, true);
         World::DestroyImmediate(f.twin->gameObject());
         f.twin = nullptr;
         test::EngineFixture::Frames(1);
         f.mid->set_localPosition({1, 2, 2});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build();
    const Vector3 leafWas = leaf->position();
    c.change(*this);
    for (Transform* t : all()) ExpectFresh(t);
    if (c.leafStays) ExpectNear(leaf->position(), leafWas);
  }
}

// A world rotation is the parent's × its own, and a world turn written is the parent's inverse ×
// it, both worked out in SSE lanes: the same bits as Quaternion's product for every pair, signed
// zeros and turns that are not unit included.
TEST_F(TransformCache, AWorldRotationIsTheProductOfTheChainToTheBit) {
  std::vector<Quaternion> turns = {Quaternion::identity(),
                                   {-0.0f, -0.0f, -0.0f, 1},
                                   {0, 0, 0, -1},
                                   {-0.0f, 0, -0.0f, -1},
                                   {1, 0, 0, 0},
                                   {0, -1, 0, -0.0f},
                                   {0.5f, -0.5f, 0.5f, -0.5f},
                                   {3, -2, 1, 5},
                                   Quaternion::Euler(0, 180, 0),
                                   Quaternion::Euler(-90, 0, 0)};
  uint32_t seed = 777;
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return (float)(seed >> 8) / (float)(1u << 24) * 2 - 1;
  };
  for (int i = 0; i < 40; ++i) turns.push_back(Quaternion(next(), next(), next(), next()).normalized());
  Transform* top = Make("top", nullptr, {}, Quaternion::identity(), {1, 1, 1});
  Transform* below = Make("below", top, {}, Quaternion::identity(), {1, 1, 1});
  Transform* bottom = Make("bottom", below, {}, Quaternion::identity(), {1, 1, 1});
  for (const Quaternion& a : turns) {
    for (const Quaternion& b : turns) {
      top->set_localRotation(a);
      below->set_localRotation(b);
      bottom->set_localRotation(a);
      const Quaternion ab = a * b;
      ASSERT_TRUE(SameBits(below->rotation(), ab))
          << a.x << " " << a.y << " " << a.z << " " << a.w << " × " << b.x << " " << b.y << " " << b.z << " " << b.w;
      ASSERT_TRUE(SameBits(bottom->rotation(), ab * a));
      bottom->set_rotation(b);  // a world turn written goes back through the same product
      ASSERT_TRUE(SameBits(bottom->localRotation(), (Quaternion::Inverse(ab) * b).normalized()));
    }
  }
}

// A move marks again only the children read (or come) since the last one; whichever of a wide
// parent's children and grandchildren were read, by how many, every one is fresh after the next.
TEST_F(TransformCache, AMoveAfterSomeChildrenWereReadReachesEveryOne) {
  struct Case {
    const char* name;
    std::vector<int> readChildren, readGrandchildren;
  };
  const std::vector<Case> cases = {
      {"none read", {}, {}},
      {"one read", {2}, {}},
      {"three read", {0, 3, 5}, {}},
      {"four read", {0, 1, 3, 5}, {}},
      {"every one read", {0, 1, 2, 3, 4, 5}, {}},
      {"a grandchild only", {}, {4}},
      {"the same one read twice, and grandchildren", {1, 1}, {0, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build();
    std::vector<Transform*> kids, grandkids;
    for (int i = 0; i < 6; ++i) {
      kids.push_back(Make("kid", side, {(float)i, 1, 0}, Quaternion::Euler(0, 10.0f * (float)i, 0), {1, 1, 1}));
      grandkids.push_back(Make("grandkid", kids.back(), {0, 0, 1}, Quaternion::Euler(3, 0, 0), {1, 2, 1}));
    }
    (void)side->position();
    side->set_localPosition({2, 0, 0});
    for (int i : c.readChildren) (void)kids[(size_t)i]->position();
    for (int i : c.readGrandchildren) (void)grandkids[(size_t)i]->rotation();
    root->Rotate({0, 25, 0});  // through a moved side: marks what its last move left unmarked
    (void)side->rotation();
    side->set_localRotation(Quaternion::Euler(0, 0, 33));
    for (Transform* t : kids) ExpectFresh(t);
    for (Transform* t : grandkids) ExpectFresh(t);
    for (Transform* t : all()) ExpectFresh(t);
  }
}

// Changes one after another on the same chain, each read fresh before the next.
TEST_F(TransformCache, ChangesOneAfterAnotherStayFresh) {
  Transform* d = Make("d", nullptr, {}, Quaternion::identity(), {1, 1, 1});
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"root written", [&] { root->set_localPosition(root->localPosition() + Vector3(7, 0, 0)); }},
      {"middle rotation", [&] { mid->set_localRotation(Quaternion::Euler(5, 0, 0)); }},
      {"middle scale",
       [&] {
         mid->set_localScale({2, 3, 2});
       }},
      {"leaf through set_position",
       [&] {
         leaf->set_position({4, 4, 4});
       }},
      {"root through Rotate",
       [&] {
         root->Rotate({0, 30, 0});
       }},
      {"moved to another parent", [&] { leaf->SetParent(d, true); }},
      {"new parent moved",
       [&] {
         d->set_localPosition({-3, 0, 9});
       }},
      {"back under the old chain", [&] { leaf->SetParent(mid, false); }},
  };
  for (auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    change();
    ExpectFresh(leaf);
    ExpectFresh(mid);
  }
}

TEST_F(TransformCache, AParentDestroyedTakesItsChildrenAndLeavesAMovedOutChildWhereItWas) {
  leaf->SetParent(side, true);
  const Vector3 leafAt = leaf->position();
  Ref<Transform> twinRef(twin);
  World::DestroyImmediate(mid->gameObject());
  Frames(1);  // frees what was destroyed
  EXPECT_FALSE(twinRef);
  ExpectNear(leaf->position(), leafAt);
  side->set_localPosition({0, -5, 0});
  ExpectFresh(leaf);
  EXPECT_EQ(root->childCount(), 1);
}

TEST_F(TransformCache, TheVersionMovesWhenThePoseMayHaveAndOnlyThen) {
  struct Case {
    const char* name;
    std::function<void(TransformCache&)> act;
    bool moves;
  };
  const std::vector<Case> cases = {
      {"own local write",
       [](auto& f) {
         f.leaf->set_localPosition({0, 0, 1});
       },
       true},
      {"grandparent's local write",
       [](auto& f) {
         f.root->set_localScale({3, 3, 3});
       },
       true},
      {"new parent", [](auto& f) { f.leaf->SetParent(f.side, true); }, true},
      {"a parent moved twice between two asks",
       [](auto& f) {
         f.mid->set_localPosition({1, 1, 1});
         f.mid->set_localPosition({2, 2, 2});
       },
       true},
      {"the same bits written again", [](auto& f) { f.leaf->set_localRotation(f.leaf->localRotation()); }, false},
      {"a sibling moved",
       [](auto& f) {
         f.twin->set_localPosition({7, 7, 7});
       },
       false},
      {"reads only",
       [](auto& f) {
         (void)f.leaf->position();
         (void)f.root->worldToLocalMatrix();
       },
       false},
      {"the sibling order changed", [](auto& f) { f.leaf->SetAsLastSibling(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build();
    const uint64_t before = leaf->version();
    c.act(*this);
    EXPECT_EQ(leaf->version() != before, c.moves);
    EXPECT_EQ(leaf->version(), leaf->version());  // asking twice is the same answer
  }
  // Asked after each of two moves, as a physics sync asks without reading the pose: each shows.
  Build();
  const uint64_t v0 = leaf->version();
  mid->set_localPosition({1, 1, 1});
  const uint64_t v1 = leaf->version();
  mid->set_localPosition({2, 2, 2});
  EXPECT_NE(v1, v0);
  EXPECT_NE(leaf->version(), v1);
  EXPECT_NE(leaf->version(), twin->version());
  EXPECT_NE(twin->version(), GameObject::Create("new")->transform()->version());
}

// A dynamic body that falls carries a child that no code touches: its world pose follows the
// body's write-back, and its version moves with each step.
TEST_F(TransformCache, AChildOfABodyMovedByPhysicsFollowsIt) {
  Physics::ResetLayerCollisionMatrix();
  Physics::gravity = {0, -9.81f, 0};
  Transform* body = Make("body", root, {0, 10, 0}, Quaternion::identity(), {1, 1, 1});
  body->gameObject()->AddComponent<Rigidbody>()->useGravity = true;
  body->gameObject()->AddComponent<SphereCollider>()->radius = 0.5f;
  Transform* mark = Make("mark", body, {0, 0, 2}, Quaternion::Euler(0, 30, 0), {1, 1, 1});
  Physics::SyncTransforms();
  Vector3 was = mark->position();
  for (int i = 0; i < 3; ++i) {
    const uint64_t version = mark->version();
    Physics::Simulate(0.02f);
    EXPECT_NE(mark->version(), version);
    ExpectFresh(mark);
    EXPECT_LT(mark->position().y, was.y);
    was = mark->position();
  }
  World::Clear();
  EXPECT_EQ(Physics::BulletObjectCount(), 0);
}

}  // namespace
