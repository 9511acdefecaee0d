// Ray and sphere queries: masks, the origin-inside rule, what a hit reports, scale, triggers, and
// that (de)activation changes what queries see at once.
#include <cmath>
#include <random>

#include "engine/physics/PhysicsWorldParts.h"
#include "engine/physics/PointerPick.h"
#include "engine/scene/Layers.h"
#include "physics_fixture.h"

using namespace eng;
using namespace eng::test;

namespace {

constexpr int kShips = 9, kShields = 10;

class Queries : public PhysicsTest {};

// The ways a ray may go, set for a scope: long rays through the row where there is a tree, the row
// four boxes at a time where the CPU could take eight, every ray through Bullet's trees.
struct Way {
  Way(bool longInRow, bool fourLanes, bool throughTrees) {
    physics_parts::longRaysInRowForTests = longInRow;
    physics_parts::fourLanesForTests = fourLanes;
    physics_parts::raysThroughTreesForTests = throughTrees;
  }
  ~Way() {
    physics_parts::longRaysInRowForTests = physics_parts::fourLanesForTests = physics_parts::raysThroughTreesForTests =
        false;
  }
};

// A ray's nearest hit and full list.
struct Found {
  bool any;
  RaycastHit hit;
  std::vector<RaycastHit> all;
};
Found Cast(const Vector3& origin, const Vector3& dir, float length, int mask,
           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
  Found f;
  f.any = Physics::Raycast(origin, dir, f.hit, length, mask, triggers);
  f.all = Physics::RaycastAll(origin, dir, length, mask, triggers);
  return f;
}

// The same to the bit: the nearest hit (collider, distance, point, normal) and the full list.
void ExpectSame(const Found& one, const Found& other) {
  ASSERT_EQ(one.any, other.any);
  ASSERT_EQ(one.all.size(), other.all.size());
  for (size_t i = 0; i < one.all.size(); ++i) {
    EXPECT_EQ(one.all[i].collider.get(), other.all[i].collider.get());
    EXPECT_EQ(one.all[i].distance, other.all[i].distance);
  }
  if (!one.any) return;
  EXPECT_EQ(one.hit.collider.get(), other.hit.collider.get());
  EXPECT_EQ(one.hit.distance, other.hit.distance);
  for (int a = 0; a < 3; ++a) {
    EXPECT_EQ(one.hit.point[a], other.hit.point[a]);
    EXPECT_EQ(one.hit.normal[a], other.hit.normal[a]);
  }
}

TEST_F(Queries, RayThroughAMaskedOutLayerHitsTheNextCollider) {
  Sphere("shield", {0, 0, 10}, 2, kShields);
  Sphere("hull", {0, 0, 20}, 1, kShips);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, 1 << kShips));
  EXPECT_EQ(hit.gameObject()->name, "hull");
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, (1 << kShips) | (1 << kShields)));
  EXPECT_EQ(hit.gameObject()->name, "shield");
  // The default mask leaves out layer 2 only.
  Sphere("ignored", {0, 0, 5}, 1, 2);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject()->name, "shield");
}

// Bullet refits a broadphase leaf only when its shape leaves the leaf's padding: a bar that turns
// and creeps a little every step, then jumps far, is found exactly where it is each step by rays,
// sphere queries and a trigger it sweeps through.
TEST_F(Queries, AColliderIsFoundWhereItIsThroughSmallTurnsAndLargeJumps) {
  GameObject* bar = Make("bar", {0, 0, 0});
  bar->AddComponent<Rigidbody>()->isKinematic = true;
  bar->AddComponent<BoxCollider>()->size = {10, 1, 1};
  auto* probe = bar->AddComponent<PhysicsProbe>();
  Sphere("post", {3.632f, 0, 3.182f}, 0.2f, 0, true);  // on the bar's sweep at 45 degrees
  Physics::Simulate(0.02f);
  auto check = [&](const std::string& when) {
    Transform* t = bar->transform();
    const Vector3 tip = t->TransformPoint({5, 0, 0}), along = t->right(), up{0, 5, 0};
    EXPECT_TRUE(Physics::Raycast(tip - along * 0.05f + up, Vector3::down(), 10)) << when;
    EXPECT_FALSE(Physics::Raycast(tip + along * 0.05f + up, Vector3::down(), 10)) << when;
    EXPECT_EQ(Physics::OverlapSphere(tip - along * 0.05f, 0.01f).size(), 1u) << when;
    EXPECT_TRUE(Physics::OverlapSphere(tip + along * 0.05f, 0.01f).empty()) << when;
  };
  for (int deg = 1; deg <= 90; ++deg) {
    bar->transform()->set_eulerAngles({0, -(float)deg, 0});
    bar->transform()->set_position({0.01f * (float)deg, 0, 0});
    Physics::Simulate(0.02f);
    check(std::to_string(deg) + " degrees");
  }
  EXPECT_EQ(probe->enter, 1);
  EXPECT_EQ(probe->exit, 1);
  bar->transform()->set_position({500, 0, 0});
  Physics::Simulate(0.02f);
  check("after the jump");
  EXPECT_FALSE(Physics::Raycast({0.9f, 5, 4.9f}, Vector3::down(), 10));
}

TEST_F(Queries, RayStopsAtItsLength) {
  Sphere("far", {0, 0, 50}, 1);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 48.5f));
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 49.5f));
  EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 48.9f}));
  EXPECT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 49.1f}));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}));
}

// A ray that starts inside a collider never reports it, whatever its shape; the collider behind it
// is still found.
struct InsideCase {
  const char* shape;
  Vector3 origin;  // inside the shape at (0, 0, 0)
};
class OriginInside : public PhysicsTest, public ::testing::WithParamInterface<InsideCase> {};

TEST_P(OriginInside, TheContainingColliderIsSkipped) {
  GameObject* g = Make("container", {0, 0, 0});
  std::string shape = GetParam().shape;
  if (shape == "sphere") g->AddComponent<SphereCollider>()->radius = 2;
  if (shape == "box") g->AddComponent<BoxCollider>()->size = {4, 4, 4};
  if (shape == "capsule") {
    auto* c = g->AddComponent<CapsuleCollider>();
    c->radius = 1;
    c->height = 6;
    c->direction = 2;
  }
  Physics::SyncTransforms();
  Box("behind", {0, 0, 20}, {10, 10, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(GetParam().origin, {0, 0, 1}, hit, 100));
  EXPECT_EQ(hit.gameObject()->name, "behind");
  // From outside the same shape is hit.
  ASSERT_TRUE(Physics::Raycast({0, 0, -10}, {0, 0, 1}, hit, 100));
  EXPECT_EQ(hit.gameObject()->name, "container");
  // RaycastAll applies the same rule.
  auto all = Physics::RaycastAll(GetParam().origin, {0, 0, 1}, 100);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].gameObject()->name, "behind");
}

INSTANTIATE_TEST_SUITE_P(Shapes, OriginInside,
                         ::testing::Values(InsideCase{"sphere", {0.5f, 0, 1.2f}}, InsideCase{"box", {1.5f, -1.5f, 1.9f}},
                                           InsideCase{"capsule", {0.3f, 0, 2.5f}}),
                         [](const auto& info) { return std::string(info.param.shape); });

// What a hit reports, shape by shape: a ray along +x from x = -10 toward a collider centred at
// (0, 1, 0) on layer 9.
struct HitCase {
  const char* shape;
  Vector3 origin;
  Vector3 dir;
  Vector3 point;
  Vector3 normal;
};
class HitReport : public PhysicsTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitReport, ObjectLayerPointNormalAndDistance) {
  const HitCase& k = GetParam();
  GameObject* g = Make("target", {0, 1, 0}, kShips);
  std::string shape = k.shape;
  if (shape == "sphere") g->AddComponent<SphereCollider>()->radius = 2;
  if (shape == "box") g->AddComponent<BoxCollider>()->size = {4, 2, 2};
  if (shape == "turned box") {
    g->transform()->set_rotation(Quaternion::Euler(0, 45, 0));
    g->AddComponent<BoxCollider>()->size = {2, 2, 2};
  }
  if (shape == "capsule") {
    auto* c = g->AddComponent<CapsuleCollider>();
    c->radius = 1;
    c->height = 4;  // along y: caps centred at y = 0 and y = 2
  }
  if (shape == "hull") {
    g->AddComponent<MeshCollider>()->points = {{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1},
                                               {-1, -1, 1},  {1, -1, 1},  {-1, 1, 1},  {1, 1, 1}};
  }
  Physics::SyncTransforms();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(k.origin, k.dir, hit, 100, 1 << kShips));
  EXPECT_EQ(hit.gameObject(), g);
  EXPECT_EQ(hit.gameObject()->layer, kShips);
  EXPECT_EQ(hit.transform(), g->transform());
  EXPECT_EQ(hit.rigidbody(), nullptr);
  EXPECT_NEAR(hit.point.x, k.point.x, 1e-4f);
  EXPECT_NEAR(hit.point.y, k.point.y, 1e-4f);
  EXPECT_NEAR(hit.point.z, k.point.z, 1e-4f);
  EXPECT_NEAR(hit.normal.x, k.normal.x, 1e-4f);
  EXPECT_NEAR(hit.normal.y, k.normal.y, 1e-4f);
  EXPECT_NEAR(hit.normal.z, k.normal.z, 1e-4f);
  EXPECT_NEAR(hit.distance, Vector3::Distance(k.origin, k.point), 1e-4f);
}

const float kR2 = std::sqrt(2.0f);
INSTANTIATE_TEST_SUITE_P(
    Shapes, HitReport,
    ::testing::Values(HitCase{"sphere", {-10, 1, 0}, {1, 0, 0}, {-2, 1, 0}, {-1, 0, 0}},
                      HitCase{"box", {-10, 1.5f, 0.5f}, {1, 0, 0}, {-2, 1.5f, 0.5f}, {-1, 0, 0}},
                      HitCase{"box", {0.5f, 10, 0}, {0, -1, 0}, {0.5f, 2, 0}, {0, 1, 0}},
                      HitCase{"turned box", {-10, 1, 0.5f}, {1, 0, 0}, {0.5f - kR2, 1, 0.5f}, {-1 / kR2, 0, 1 / kR2}},
                      HitCase{"capsule", {-10, 2, 0}, {1, 0, 0}, {-1, 2, 0}, {-1, 0, 0}},
                      HitCase{"capsule", {0, 10, 0}, {0, -1, 0}, {0, 3, 0}, {0, 1, 0}},
                      HitCase{"hull", {-10, 1.5f, 0}, {1, 0, 0}, {-1, 1.5f, 0}, {-1, 0, 0}}),
    [](const auto& info) {
      std::string s = info.param.shape;
      for (auto& ch : s)
        if (ch == ' ') ch = '_';
      return s + "_" + std::to_string(info.index);
    });

TEST_F(Queries, ScaleStretchesEveryShape) {
  GameObject* parent = Make("parent", {0, 0, 0});
  parent->transform()->set_localScale({2, 3, 4});
  GameObject* ball = Make("ball", {0, 0, 0}, 0, parent);
  ball->AddComponent<SphereCollider>()->radius = 1;  // the largest axis wins: radius 4
  GameObject* box = Make("box", {100, 0, 0}, 0, parent);
  box->AddComponent<BoxCollider>()->size = {1, 1, 1};  // 2 x 3 x 4
  Physics::SyncTransforms();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, -10, 0}, {0, 1, 0}, hit, 100));
  EXPECT_NEAR(hit.point.y, -4, 1e-4f);
  ASSERT_TRUE(Physics::Raycast({100, 0, -10}, {0, 0, 1}, hit, 100));
  EXPECT_NEAR(hit.point.z, -2, 1e-4f);
  ASSERT_TRUE(Physics::Raycast({100, -10, 0}, {0, 1, 0}, hit, 100));
  EXPECT_NEAR(hit.point.y, -1.5f, 1e-4f);
}

TEST_F(Queries, RaycastAllIsSortedByDistance) {
  Sphere("c", {0, 0, 30}, 1);
  Sphere("a", {0, 0, 10}, 1);
  Sphere("b", {0, 0, 20}, 1);
  auto all = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].gameObject()->name, "a");
  EXPECT_EQ(all[1].gameObject()->name, "b");
  EXPECT_EQ(all[2].gameObject()->name, "c");
  EXPECT_LT(all[0].distance, all[1].distance);
}

// The nearest-hit ray gives up on boxes beyond its best hit so far: through a crowd of spheres and
// boxes, some of them sitting flush and at equal distances, and with a masked-out layer in the way,
// it keeps agreeing with the first hit of the full list.
TEST_F(Queries, TheNearestHitIsTheFirstOfAllHitsThroughACrowd) {
  for (int i = 0; i < 200; ++i) {
    const Vector3 at{(float)(i % 7) * 3.0f - 9, (float)(i % 5) * 2.0f - 4, (float)(i / 5) * 2.5f};
    if (i % 3 == 0) Box("b" + std::to_string(i), at, {2, 2, 2}, i % 4 == 0 ? kShields : kShips);
    else Sphere("s" + std::to_string(i), at, 0.5f + (float)(i % 4) * 0.25f, kShips);
  }
  Box("twin a", {40, 0, 10}, {2, 2, 2}, kShips);  // same faces: the tie goes to the older one
  Box("twin b", {40, 0, 10}, {2, 2, 2}, kShips);
  Physics::Simulate(0.02f);
  int hits = 0;
  for (int r = 0; r < 300; ++r) {
    const float a = (float)r * 0.37f, b = (float)r * 0.11f;
    const Vector3 origin = r % 2 ? Vector3{std::sin(a) * 30, std::cos(b) * 8, -20} : Vector3{40, 0, -5};
    const Vector3 dir = r % 2 ? Vector3{-std::sin(a), -std::cos(b) * 0.2f, 1.5f} : Vector3{0, 0, 1};
    for (int mask : {1 << kShips, (1 << kShips) | (1 << kShields)}) {
      RaycastHit hit;
      const bool any = Physics::Raycast(origin, dir, hit, 200, mask);
      auto all = Physics::RaycastAll(origin, dir, 200, mask);
      ASSERT_EQ(any, !all.empty()) << "ray " << r;
      if (!any) continue;
      ++hits;
      EXPECT_EQ(hit.collider.get(), all[0].collider.get()) << "ray " << r;
      EXPECT_EQ(hit.distance, all[0].distance) << "ray " << r;
      if (r % 2 == 0) {
        EXPECT_EQ(hit.gameObject()->name, "twin a");
      }
    }
  }
  EXPECT_GT(hits, 300);
}

// A short ray (a shot's step) tests the row of boxes, or walks Bullet's trees by the box around it,
// a long one the row (its leaves arranged in groups that lie together) or the trees: through the
// same crowd, with a layer masked out and flush twins, a short ray finds exactly what the long ray
// along it finds within its length, nearest hit and full list alike, also after the crowd moved;
// and the row (four or eight boxes at a time) finds what the trees find, to the bit.
TEST_F(Queries, AShortRayFindsWhatTheLongRayAlongItFindsWithinItsLength) {
  std::vector<GameObject*> crowd;
  for (int i = 0; i < 150; ++i) {
    const Vector3 at{(float)(i % 6) * 3.0f - 8, (float)(i % 5) * 2.0f - 4, (float)(i / 5) * 2.5f};
    if (i % 3 == 0) crowd.push_back(Box("b" + std::to_string(i), at, {2, 2, 2}, i % 4 == 0 ? kShields : kShips));
    else crowd.push_back(Sphere("s" + std::to_string(i), at, 0.5f + (float)(i % 4) * 0.25f, kShips));
  }
  Box("twin a", {30, 0, 10}, {2, 2, 2}, kShips);  // same faces: the tie goes to the older one
  Box("twin b", {30, 0, 10}, {2, 2, 2}, kShips);
  Physics::Simulate(0.02f);
  int hits = 0;
  for (int pass = 0; pass < 2; ++pass) {
    for (int r = 0; r < 400; ++r) {
      const float a = (float)r * 0.53f, b = (float)r * 0.29f;
      const bool twins = r % 5 == 0;
      const Vector3 origin = twins ? Vector3{30.3f, 0.1f, 2.37f + (float)(r % 7) * 0.5f}
                                   : Vector3{std::sin(a) * 9, std::cos(b) * 5, (float)(r % 31) * 2.4f - 3.13f};
      const Vector3 dir = twins ? Vector3{0, 0, 1} : Vector3{std::cos(a), std::sin(b) * 0.5f, std::sin(a * 1.7f)};
      for (float length : {0.55f, 3.1f, 7.3f, 15.9f}) {
        for (int mask : {1 << kShips, (1 << kShips) | (1 << kShields)}) {
          SCOPED_TRACE(testing::Message() << "ray " << r << " of " << length << " on mask " << mask);
          RaycastHit shortHit, longHit;
          const bool near = Physics::Raycast(origin, dir, shortHit, length, mask);
          const bool far = Physics::Raycast(origin, dir, longHit, 500, mask) && longHit.distance <= length;
          ASSERT_EQ(near, far);
          std::vector<RaycastHit> all = Physics::RaycastAll(origin, dir, 500, mask);
          std::erase_if(all, [&](const RaycastHit& h) { return h.distance > length; });
          const std::vector<RaycastHit> few = Physics::RaycastAll(origin, dir, length, mask);
          ASSERT_EQ(few.size(), all.size());
          for (size_t i = 0; i < few.size(); ++i) EXPECT_EQ(few[i].collider.get(), all[i].collider.get());
          for (float along : {length, 500.0f}) {
            const Found row = Cast(origin, dir, along, mask);
            for (bool trees : {false, true}) {
              SCOPED_TRACE(testing::Message()
                           << (trees ? "through the trees" : "in the row of four lanes") << " for " << along);
              Way way(false, !trees, trees);
              ExpectSame(Cast(origin, dir, along, mask), row);
            }
          }
          if (!near) continue;
          ++hits;
          EXPECT_EQ(shortHit.collider.get(), longHit.collider.get());
          EXPECT_EQ(shortHit.distance, longHit.distance);
          if (twins) {
            EXPECT_EQ(shortHit.gameObject()->name, "twin a");
          }
        }
      }
    }
    for (size_t i = 0; i < crowd.size(); i += 2) crowd[i]->transform()->Translate({0.7f, -0.3f, 1.1f});
    Physics::Simulate(0.02f);
  }
  EXPECT_GT(hits, 1000);
}

// Through a crowd, long rays go down a tree over the leaves' boxes, kept from frame to frame while
// nothing comes or goes and built anew every so often; the row of every box is what it stands in for,
// and the row tested eight boxes at a time (where the CPU can) what four at a time stand in for.
// Through a moving crowd of every shape on three layers, with triggers, flush twins and colliders
// coming and going, rays from inside and outside the crowd give the same nearest hit and the same
// full list all three ways, to the bit.
TEST_F(Queries, ALongRayThroughTheTreeFindsWhatTheRowOfEveryBoxFinds) {
  std::mt19937 random(7);
  const auto within = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  std::vector<GameObject*> crowd;
  const auto add = [&](int i) {
    const Vector3 at{within(-40, 40), within(-6, 6), within(-40, 40)};
    const int layer = i % 5 == 0 ? kShields : (i % 7 == 0 ? 0 : kShips);
    const std::string name = "c" + std::to_string(i);
    switch (i % 5) {
      case 0:
        crowd.push_back(Sphere(name, at, within(1, 7), layer, i % 10 == 5));
        break;
      case 1: {
        GameObject* g = Box(name, at, {within(0.5f, 12), within(0.5f, 3), within(0.5f, 6)}, layer);
        g->transform()->set_rotation(Quaternion::Euler(within(0, 360), within(0, 360), 0));
        crowd.push_back(g);
        break;
      }
      case 2: {
        GameObject* g = Make(name, at, layer);
        auto* c = g->AddComponent<CapsuleCollider>();
        c->radius = within(0.3f, 2);
        c->height = within(1, 9);
        c->direction = i % 3;
        crowd.push_back(g);
        break;
      }
      case 3: {
        GameObject* g = Make(name, at, layer);
        g->AddComponent<MeshCollider>()->points = {{-2, -1, -3}, {2, -1, -3}, {0, 1, -3},
                                                   {-1, -1, 4},  {1, -1, 4},  {0, 1.5f, 2}};
        g->transform()->set_rotation(Quaternion::Euler(0, within(0, 360), within(-30, 30)));
        crowd.push_back(g);
        break;
      }
      default:
        crowd.push_back(Sphere(name, at, within(0.2f, 1), layer));
    }
  };
  // Enough leaves for the tree.
  for (int i = 0; i < 300; ++i) add(i);
  ASSERT_GE(crowd.size(), physics_parts::LeafBoxes::kTreeFrom);
  Box("twin a", {0, 30, 0}, {3, 3, 3}, kShips);  // same faces: the tie goes to the older one
  Box("twin b", {0, 30, 0}, {3, 3, 3}, kShips);
  Physics::Simulate(0.02f);
  int hits = 0, next = 300;
  for (int pass = 0; pass < 24; ++pass) {
    for (int r = 0; r < 60; ++r) {
      const bool inside = r % 3 != 0, twins = r % 10 == 0;
      const Vector3 origin = twins    ? Vector3{within(-1, 1), 30, -20}
                             : inside ? crowd[random() % crowd.size()]->transform()->position() +
                                            Vector3{within(-1, 1), within(-1, 1), within(-1, 1)}
                                      : Vector3{within(-90, 90), within(-20, 20), -90};
      const Vector3 dir = twins ? Vector3{0, 0, 1} : Vector3{within(-1, 1), within(-0.3f, 0.3f), within(-1, 1)};
      const float length = within(20, 300);
      for (int mask : {1 << kShips, (1 << kShips) | (1 << kShields), Physics::AllLayers}) {
        for (auto triggers : {QueryTriggerInteraction::Collide, QueryTriggerInteraction::Ignore}) {
          const auto cast = [&](bool inRow, bool fourLanes) {
            Way way(inRow, fourLanes, false);
            return Cast(origin, dir, length, mask, triggers);
          };
          const Found row = cast(true, false);
          hits += row.any ? 1 : 0;
          for (bool fourLanes : {false, true}) {
            SCOPED_TRACE(testing::Message() << "pass " << pass << " ray " << r << " on mask " << mask
                                            << (fourLanes ? " in the row of four lanes" : " through the tree"));
            ExpectSame(cast(fourLanes, fourLanes), row);
          }
          if (row.any && twins && row.hit.gameObject()->name.starts_with("twin")) {
            EXPECT_EQ(row.hit.gameObject()->name, "twin a");
          }
        }
      }
    }
    // The crowd drifts apart and turns, so the kept tree's boxes grow; now and then some go and
    // others come.
    for (size_t i = 0; i < crowd.size(); ++i) {
      Transform* t = crowd[i]->transform();
      t->Translate({within(-2, 2) * (float)(i % 4), within(-0.5f, 0.5f), within(-2, 2)});
      if (i % 3 == 0) t->Rotate({0, within(-20, 20), 0});
    }
    if (pass % 5 == 4) {
      for (int k = 0; k < 6; ++k) {
        const size_t at = random() % crowd.size();
        crowd[at]->SetActive(false);
        crowd.erase(crowd.begin() + (std::ptrdiff_t)at);
        add(next++);
      }
    }
    Physics::Simulate(0.02f);
  }
  EXPECT_GT(hits, 3000);
}

TEST_F(Queries, TriggersAreSeenUnlessTheQuerySaysOtherwise) {
  Sphere("trigger", {0, 0, 10}, 2, 0, true);
  Sphere("solid", {0, 0, 20}, 1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject()->name, "trigger");
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, Physics::AllLayers, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.gameObject()->name, "solid");
  Physics::queriesHitTriggers = false;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject()->name, "solid");
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 10}, 1).size(), 0u);
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 10}, 1, Physics::AllLayers, QueryTriggerInteraction::Collide).size(), 1u);
}

TEST_F(Queries, OverlapSphereHonoursTheMaskAndTouchesShapesNotCentres) {
  Sphere("enemy near", {20, 0, 0}, 1, kShips);
  Sphere("enemy far", {30, 0, 0}, 1, kShips);
  Sphere("friend", {5, 0, 0}, 1, kShields);
  Box("wide box", {0, 0, 24}, {2, 2, 2}, kShips);  // its face is 23 away, its centre 24
  auto found = Physics::OverlapSphere({0, 0, 0}, 23.5f, 1 << kShips);
  std::vector<std::string> names;
  for (Collider* c : found) names.push_back(c->gameObject()->name);
  EXPECT_EQ(names, (std::vector<std::string>{"enemy near", "wide box"}));
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 23.5f).size(), 3u);
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 18.9f, 1 << kShips).empty());
}

TEST_F(Queries, DeactivatingRemovesFromQueriesAtOnceAndReactivatingRestores) {
  GameObject* a = Sphere("a", {0, 0, 10}, 1);
  Sphere("b", {0, 0, 20}, 1);
  RaycastHit hit;
  a->SetActive(false);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject()->name, "b");
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 10}, 1.5f).size(), 0u);
  a->SetActive(true);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject()->name, "a");
  // Disabling only the collider has the same effect.
  a->GetComponent<SphereCollider>()->set_enabled(false);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject()->name, "b");
}

TEST_F(Queries, ALayerChangeIsSeenByTheNextQuery) {
  GameObject* a = Sphere("a", {0, 0, 10}, 1, 0);
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, 1 << 0));
  a->layer = kShips;
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, 1 << 0));
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, 1 << kShips));
}

TEST_F(Queries, MovedCollidersAreSeenWhereTheyAreAfterTheStep) {
  GameObject* a = Sphere("a", {0, 0, 10}, 1);
  a->transform()->set_position({0, 50, 10});
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));  // transforms reach physics at the step
  Steps(1);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  EXPECT_TRUE(Physics::Raycast({0, 50, 0}, {0, 0, 1}));
}

TEST_F(Queries, AHitStoredInAFieldReadsEmptyOnceItsColliderIsDestroyed) {
  GameObject* a = Sphere("a", {0, 0, 10}, 1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  World::Destroy(a);
  Frames(1);
  EXPECT_FALSE(hit.collider);
  EXPECT_EQ(hit.gameObject(), nullptr);
  EXPECT_EQ(hit.transform(), nullptr);
}

TEST_F(Queries, ColliderOnAChildReportsTheBodyOfItsParent) {
  GameObject* ship = Make("ship", {0, 0, 10});
  auto* rb = ship->AddComponent<Rigidbody>();
  rb->isKinematic = true;
  GameObject* part = Make("part", {0, 0, 10}, 0, ship);
  part->AddComponent<BoxCollider>();
  Physics::SyncTransforms();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject(), part);
  EXPECT_EQ(hit.rigidbody(), rb);
  EXPECT_EQ(hit.transform(), ship->transform());
}

TEST_F(Queries, MeshColliderTakesItsPointsFromTheProviderWhenItHasNone) {
  int asked = 0;
  MeshCollider::SetPointProvider([&](const MeshCollider&) {
    ++asked;
    return std::vector<Vector3>{{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, 0, 2}};
  });
  GameObject* g = Make("tetra", {0, 0, 10});
  auto* mesh = g->AddComponent<MeshCollider>();
  Physics::SyncTransforms();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0.2f, 0.2f, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 10, 1e-4f);
  EXPECT_FALSE(Physics::Raycast({1.5f, 1.5f, 0}, {0, 0, 1}));  // outside the slanted face
  Steps(3);
  EXPECT_EQ(asked, 1);  // not asked again every step
  mesh->Refresh();
  Steps(1);
  EXPECT_EQ(asked, 2);
  MeshCollider::SetPointProvider(nullptr);
}

TEST_F(Queries, ClosestPointLiesOnTheSurfaceOrIsThePointInside) {
  GameObject* g = Box("box", {0, 0, 0}, {2, 2, 2});
  auto* box = g->GetComponent<BoxCollider>();
  Vector3 p = box->ClosestPoint({5, 0.5f, 0});
  EXPECT_NEAR(p.x, 1, 1e-5f);
  EXPECT_NEAR(p.y, 0.5f, 1e-5f);
  EXPECT_EQ(box->ClosestPoint({0.5f, 0.5f, 0.5f}), Vector3(0.5f, 0.5f, 0.5f));
}

TEST_F(Queries, APointerPressCallsOnMouseDownOnTheObjectItLandsOn) {
  GameObject* sun = Sphere("sun", {0, 0, 10}, 1);
  auto* probe = sun->AddComponent<PhysicsProbe>();
  struct CameraRay {
    Vector3 origin, direction;
  };
  RaycastHit hit = PointerPick::Dispatch(CameraRay{{0, 0, 0}, {0, 0, 1}});
  EXPECT_EQ(hit.gameObject(), sun);
  EXPECT_EQ(probe->mouseDown, 1);
  PointerPick::DispatchRelease(CameraRay{{0, 0.5f, 0}, {0, 0, 1}});
  EXPECT_EQ(probe->mouseUp, 1);
  // A press that lands elsewhere and a release over the object is no click.
  PointerPick::Dispatch(CameraRay{{0, 5, 0}, {0, 0, 1}});
  PointerPick::DispatchRelease(CameraRay{{0, 0, 0}, {0, 0, 1}});
  EXPECT_EQ(probe->mouseDown, 1);
  EXPECT_EQ(probe->mouseUp, 1);
}

}  // namespace
