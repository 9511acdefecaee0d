// A collider's chain pose, worked out in one walk up its parents, is bit for bit the pose of the
// plain three-pass walk it stands in for, over chains of every depth and scale.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "engine/physics/ChainPose.h"
#include "engine/physics/PhysicsWorldParts.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

// The walk as it was: the chain gathered, its scales checked, then the key hashed in a pass of its own.
ChainPose PlainOf(const Transform* t) {
  const Transform* chain[64];
  int n = 0;
  bool isUniform = true;
  for (const Transform* x = t; x; x = x->parent()) {
    chain[n++] = x;
    const Vector3 ls = x->localScale();
    isUniform = isUniform && ls.x == ls.y && ls.y == ls.z && ls.x > 0;
  }
  ChainPose c;
  c.basis = btMatrix3x3::getIdentity();
  if (isUniform) {
    c.position = t->position();
    c.rotation = t->rotation();
    c.lossyScale = t->lossyScale();
    c.uniformScale = c.lossyScale.x;
  } else {
    float uniform = 1;
    bool stillUniform = true;
    for (int i = n - 1; i >= 0; --i) {
      const Transform* x = chain[i];
      const Vector3 ls = x->localScale();
      if (stillUniform) {
        c.position = c.position + c.rotation * (x->localPosition() * uniform);
        if (ls.x == ls.y && ls.y == ls.z && ls.x > 0) {
          uniform *= ls.x;
        } else {
          stillUniform = false;
          c.basis = btMatrix3x3(ToBt(c.rotation)).scaled(btVector3(uniform, uniform, uniform));
        }
      } else {
        c.position = c.position + FromBt(c.basis * ToBt(x->localPosition()));
      }
      if (!stillUniform) c.basis = c.basis * btMatrix3x3(ToBt(x->localRotation())).scaled(ToBt(ls));
      c.rotation = c.rotation * x->localRotation();
      c.lossyScale = Vector3::Scale(c.lossyScale, ls);
    }
    c.uniformScale = 0;
  }
  float len2 = Quaternion::Dot(c.rotation, c.rotation);
  if (std::fabs(len2 - 1) > 1e-5f) c.rotation = c.rotation.normalized();
  c.key = 1469598103934665603ull;
  for (int i = 0; i < n; ++i) {
    c.key = (c.key ^ chain[i]->GetInstanceID()) * 1099511628211ull;
    c.key = (c.key ^ chain[i]->generation()) * 1099511628211ull;
  }
  return c;
}

template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

struct Chain {
  const char* name;
  std::vector<Vector3> scales;  // from the root down
};

class ChainPoseTest : public eng::test::EngineFixture {};

TEST_F(ChainPoseTest, OneWalkGivesThePoseOfThePlainWalk) {
  const Vector3 one{1, 1, 1};
  const std::vector<Chain> chains = {
      {"a root", {one}},
      {"a ship's part", {one, one}},
      {"uniform scales", {{2, 2, 2}, {0.5f, 0.5f, 0.5f}, {3, 3, 3}, one}},
      {"a turret deep down", {one, one, one, one, one, one, one, one}},
      {"stretched at the root", {{1, 2, 1}, one, one}},
      {"stretched in the middle", {one, {3, 3, 3}, {0.5f, 1, 2}, {2, 2, 2}, one}},
      {"stretched at the leaf", {{4, 4, 4}, one, {1, 1, 7}}},
      {"mirrored", {one, {-1, -1, -1}, one}},
      {"flattened", {one, {0, 0, 0}}},
      {"too small to multiply", {{1e-30f, 1e-30f, 1e-30f}, {1e-30f, 1e-30f, 1e-30f}}},
      {"sixty-four deep", std::vector<Vector3>(64, one)},
  };
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> u(-1, 1);
  const std::vector<Vector3> points = {{0, 0, 0}, {1, -2, 0.5f}, {-30, 4, 12}};
  for (const Chain& chain : chains) {
    for (int round = 0; round < 20; ++round) {
      GameObject* parent = nullptr;
      for (const Vector3& s : chain.scales) {
        GameObject* g = GameObject::Create("part");
        if (parent) g->transform()->SetParent(parent->transform(), false);
        g->transform()->set_localPosition({u(rng) * 50, u(rng) * 50, u(rng) * 50});
        g->transform()->set_localRotation(Quaternion::Euler(u(rng) * 180, u(rng) * 180, u(rng) * 180));
        g->transform()->set_localScale(s);
        parent = g;
      }
      const Transform* t = parent->transform();
      const ChainPose fast = ChainPose::Of(t), plain = PlainOf(t);
      ASSERT_TRUE(SameBits(fast.position, plain.position)) << chain.name;
      ASSERT_TRUE(SameBits(fast.rotation, plain.rotation)) << chain.name;
      ASSERT_TRUE(SameBits(fast.lossyScale, plain.lossyScale)) << chain.name;
      ASSERT_TRUE(SameBits(fast.uniformScale, plain.uniformScale)) << chain.name;
      ASSERT_EQ(fast.key, plain.key) << chain.name;
      for (const Vector3& p : points) ASSERT_TRUE(SameBits(fast.Point(p), plain.Point(p))) << chain.name;
      World::DestroyImmediate(t->root()->gameObject());
    }
  }
}

// A pose worked out from the memo of the last one, walking up only to the first part that has not
// moved, is bit for bit the plain walk's, whatever changed since: a move anywhere on the chain, a
// scale that stops or starts being uniform, a new parent, a part destroyed and another put in its
// place, a chain grown past what the memo keeps.
TEST_F(ChainPoseTest, APoseFromTheMemoIsThePoseOfThePlainWalk) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> u(-1, 1);
  auto part = [&](const char* name, GameObject* parent) {
    GameObject* g = GameObject::Create(name);
    if (parent) g->transform()->SetParent(parent->transform(), false);
    g->transform()->set_localPosition({u(rng) * 50, u(rng) * 50, u(rng) * 50});
    g->transform()->set_localRotation(Quaternion::Euler(u(rng) * 180, u(rng) * 180, u(rng) * 180));
    return g;
  };
  GameObject* fleet = part("fleet", nullptr);
  GameObject* other = part("other fleet", nullptr);
  GameObject* captain = part("captain", fleet);
  GameObject* ship = part("ship", captain);
  GameObject* shield = part("shield", ship);
  Transform* const leaf = shield->transform();
  auto turn = [&](GameObject* g) {
    g->transform()->set_localRotation(Quaternion::Euler(u(rng) * 180, u(rng) * 180, u(rng) * 180));
  };
  auto move = [&](GameObject* g) { g->transform()->set_localPosition({u(rng) * 50, u(rng) * 50, u(rng) * 50}); };
  auto scale = [](GameObject* g, Vector3 s) { g->transform()->set_localScale(s); };
  GameObject* deep = nullptr;
  struct Edit {
    const char* name;
    std::function<void()> apply;
  };
  const std::vector<Edit> edits = {
      {"nothing", [] {}},
      {"the leaf moves", [&] { move(shield); }},
      {"the ship moves and turns", [&] { move(ship), turn(ship); }},
      {"the ship is moved in world space",
       [&] {
         ship->transform()->set_position({3, -4, 5});
       }},
      {"the fleet moves", [&] { move(fleet); }},
      {"the captain turns", [&] { turn(captain); }},
      {"the same position again", [&] { ship->transform()->set_position(ship->transform()->position()); }},
      {"the ship grows",
       [&] {
         scale(ship, {2, 2, 2});
       }},
      {"the ship moves after growing", [&] { move(ship); }},
      {"the fleet shrinks",
       [&] {
         scale(fleet, {0.5f, 0.5f, 0.5f});
       }},
      {"the captain is stretched",
       [&] {
         scale(captain, {1, 3, 1});
       }},
      {"the ship moves under the stretch", [&] { move(ship); }},
      {"the captain is uniform again",
       [&] {
         scale(captain, {3, 3, 3});
       }},
      {"the leaf is flattened",
       [&] {
         scale(shield, {0, 0, 0});
       }},
      {"the leaf is whole again",
       [&] {
         scale(shield, {1, 1, 1});
       }},
      {"scales too small to multiply",
       [&] {
         scale(fleet, {1e-30f, 1e-30f, 1e-30f}), scale(ship, {1e-30f, 1e-30f, 1e-30f});
       }},
      {"scales back",
       [&] {
         scale(fleet, {1, 1, 1}), scale(ship, {1, 1, 1});
       }},
      {"the captain joins another fleet", [&] { captain->transform()->SetParent(other->transform(), true); }},
      {"the ship moves in the other fleet", [&] { move(ship); }},
      {"the other fleet moves", [&] { move(other); }},
      {"the captain comes back", [&] { captain->transform()->SetParent(fleet->transform(), false); }},
      {"the fleet joins the other", [&] { fleet->transform()->SetParent(other->transform(), false); }},
      {"the fleet is a root again", [&] { fleet->transform()->SetParent(nullptr, false); }},
      {"the ship leaves its captain", [&] { ship->transform()->SetParent(nullptr, true); }},
      {"the ship moves alone", [&] { move(ship); }},
      {"the ship finds its captain", [&] { ship->transform()->SetParent(captain->transform(), true); }},
      {"a new captain in the old one's place",
       [&] {
         // Just like the old one, and in its place in memory too once the old one is freed.
         const Vector3 position = captain->transform()->localPosition(), size = captain->transform()->localScale();
         const Quaternion rotation = captain->transform()->localRotation();
         ship->transform()->SetParent(nullptr, false);
         World::DestroyImmediate(captain);
         World::RunEndOfFrame();
         captain = part("captain", fleet);
         captain->transform()->set_localPosition(position);
         captain->transform()->set_localRotation(rotation);
         scale(captain, size);
         ship->transform()->SetParent(captain->transform(), false);
       }},
      {"the new captain moves", [&] { move(captain); }},
      {"a chain deeper than the memo keeps",
       [&] {
         deep = fleet;
         for (int i = 0; i < ChainMemo::kLevels; ++i) deep = part("link", deep);
         captain->transform()->SetParent(deep->transform(), false);
       }},
      {"the deep chain moves", [&] { move(fleet), move(ship); }},
      {"the chain is short again", [&] { captain->transform()->SetParent(fleet->transform(), false); }},
      {"the leaf turns", [&] { turn(shield); }},
  };
  ChainMemo memo;
  for (int round = 0; round < 3; ++round) {
    for (const Edit& e : edits) {
      e.apply();
      for (int look = 0; look < 2; ++look) {  // the second look finds everything as the first left it
        const ChainPose fast = ChainPose::Of(leaf, memo), plain = PlainOf(leaf);
        ASSERT_TRUE(SameBits(fast.position, plain.position)) << e.name;
        ASSERT_TRUE(SameBits(fast.rotation, plain.rotation)) << e.name;
        ASSERT_TRUE(SameBits(fast.lossyScale, plain.lossyScale)) << e.name;
        ASSERT_TRUE(SameBits(fast.uniformScale, plain.uniformScale)) << e.name;
        ASSERT_EQ(fast.key, plain.key) << e.name;
        ASSERT_TRUE(SameBits(fast.Point({1, -2, 0.5f}), plain.Point({1, -2, 0.5f}))) << e.name;
      }
    }
  }
  // A memo taken for another transform is not read for this one.
  const ChainPose forShip = ChainPose::Of(ship->transform(), memo);
  EXPECT_EQ(forShip.key, PlainOf(ship->transform()).key);
  EXPECT_EQ(ChainPose::Of(leaf, memo).key, PlainOf(leaf).key);
}

// A shape centred on its object is placed on the object's origin without turning its zero centre:
// the same bits as the full product, over poses with zeros of both signs, huge and tiny scales.
TEST_F(ChainPoseTest, AShapeOnItsObjectsOriginIsPlacedAsTheFullProductPlacesIt) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> u(-1, 1);
  const std::vector<float> coordinates = {0, -0.0f, 1, -3.5f, 1e30f, -1e-38f, nan};
  const std::vector<float> scales = {1, 2.5f, 1e-30f, 1e-44f, 3e38f, inf, nan, 0};
  const std::vector<Vector3> centers = {{0, 0, 0}, {-0.0f, 0, 0}, {0, 0, -0.0f}, {0.5f, 0, 0}};
  for (int round = 0; round < 400; ++round) {
    ChainPose c;
    c.position = {coordinates[round % 7], coordinates[(round / 7) % 7], u(rng) * 100};
    c.rotation = round % 50 == 0    ? Quaternion{nan, 0, 0, 1}
                 : round % 50 == 25 ? Quaternion{0, 0, -inf, 1}
                                    : Quaternion::Euler(u(rng) * 180, u(rng) * 180, u(rng) * 180);
    if (round % 3 == 0) c.rotation = {-c.rotation.x, -c.rotation.y, -c.rotation.z, -c.rotation.w};
    c.uniformScale = scales[round % scales.size()];
    c.basis = btMatrix3x3(ToBt(c.rotation));
    for (const Vector3& center : centers) {
      for (ColliderShape::Kind kind : {ColliderShape::Kind::Box, ColliderShape::Kind::Sphere}) {
        WorldShape ws;
        ws.kind = kind;
        physics_parts::PlaceShape(ws, c, center);
        const Vector3 want = c.Point(center);
        // Where two NaNs meet, which one comes out is the compiler's choice of operand order.
        for (int axis = 0; axis < 3; ++axis)
          ASSERT_TRUE(std::isnan(want[axis]) ? std::isnan(ws.origin[axis]) : SameBits(ws.origin[axis], want[axis]))
              << "round " << round << " axis " << axis;
      }
    }
  }
}

// A turn is told from the last one as a compare of each component tells it: a NaN differs even
// from itself, zeros of either sign are the same, and one differing component is enough.
TEST(PlaceShape, ATurnDiffersAsAnyComponentCompares) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const float values[] = {0, -0.0f, 1, -1, 1e-45f, 0.70710677f, inf, -inf, nan};
  int checked = 0;
  for (int lane = 0; lane < 4; ++lane)
    for (float u : values)
      for (float v : values) {
        float fa[4] = {0.5f, -0.5f, 0.25f, 0.75f}, fb[4] = {0.5f, -0.5f, 0.25f, 0.75f};
        fa[lane] = u;
        fb[lane] = v;
        const Quaternion a{fa[0], fa[1], fa[2], fa[3]}, b{fb[0], fb[1], fb[2], fb[3]};
        const bool plain = a.x != b.x || a.y != b.y || a.z != b.z || a.w != b.w;
        ASSERT_EQ(physics_parts::Turned(a, b), plain) << "lane " << lane << ": " << u << " against " << v;
        ++checked;
      }
  EXPECT_EQ(checked, 4 * 9 * 9);
}

// The key names the chain: the same objects give the same key, another parent another key.
TEST_F(ChainPoseTest, TheKeyChangesWithTheParentAndNotWithAMove) {
  GameObject* ship = GameObject::Create("ship");
  GameObject* other = GameObject::Create("other");
  GameObject* hull = GameObject::Create("hull");
  hull->transform()->SetParent(ship->transform(), false);
  const uint64_t key = ChainPose::Of(hull->transform()).key;
  ship->transform()->set_position({5, 0, 0});
  hull->transform()->set_localScale({1, 2, 1});
  EXPECT_EQ(ChainPose::Of(hull->transform()).key, key);
  hull->transform()->SetParent(other->transform(), false);
  EXPECT_NE(ChainPose::Of(hull->transform()).key, key);
  hull->transform()->SetParent(ship->transform(), false);
  EXPECT_EQ(ChainPose::Of(hull->transform()).key, key);
}

}  // namespace
