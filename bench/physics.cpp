// Physics: 1,000 closest-hit rays against 200 colliders through our facade, beside the same rays
// cast straight on a Bullet collision world holding the same shapes (the "ratio" counter is facade
// time over Bullet time), plus a sphere overlap and one physics step of a fleet-sized scene
// (1,000 kinematic ships, each in a trigger shield the layer matrix keeps away from its hull).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletHeaders.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Random.h"

namespace {

using namespace eng;

constexpr int kColliders = 200;
constexpr int kRays = 1000;
constexpr float kCube = 400;        // colliders sit in a cube of this edge, centred on the origin
constexpr float kRayLength = 1500;  // scene units, as the guns' gates cast them

struct Scene {
  // The same shapes twice: as components in our world and as objects in a bare Bullet world.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  std::vector<Vector3> from, dir;

  Scene() {
    World::Clear();
    Random::InitState(7);
    for (int i = 0; i < kColliders; ++i) {
      Vector3 at{Random::Range(-kCube / 2, kCube / 2), Random::Range(-kCube / 2, kCube / 2),
                 Random::Range(-kCube / 2, kCube / 2)};
      Quaternion rot = Quaternion::Euler(Random::Range(0.0f, 360.0f), Random::Range(0.0f, 360.0f), 0);
      float s = Random::Range(2.0f, 12.0f);
      GameObject* g = GameObject::Create("c");
      g->transform()->set_position(at);
      g->transform()->set_rotation(rot);
      std::unique_ptr<btCollisionShape> shape;
      switch (i % 3) {
        case 0:
          g->AddComponent<SphereCollider>()->radius = s;
          shape = std::make_unique<btSphereShape>(s);
          break;
        case 1:
          g->AddComponent<BoxCollider>()->size = {s, s * 0.5f, s * 2};
          shape = std::make_unique<btBoxShape>(btVector3(s * 0.5f, s * 0.25f, s));
          break;
        default: {
          auto* c = g->AddComponent<CapsuleCollider>();
          c->radius = s * 0.4f;
          c->height = s * 2;
          shape = std::make_unique<btCapsuleShape>(s * 0.4f, s * 2 - s * 0.8f);
          break;
        }
      }
      auto obj = std::make_unique<btCollisionObject>();
      obj->setCollisionShape(shape.get());
      obj->setWorldTransform(btTransform(ToBt(rot), ToBt(at)));
      world.addCollisionObject(obj.get());
      shapes.push_back(std::move(shape));
      objects.push_back(std::move(obj));
    }
    Physics::SyncTransforms();
    world.updateAabbs();
    for (int i = 0; i < kRays; ++i) {
      Vector3 o{Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)};
      o = o.normalized() * 600;
      Vector3 target{Random::Range(-kCube / 2, kCube / 2), Random::Range(-kCube / 2, kCube / 2),
                     Random::Range(-kCube / 2, kCube / 2)};
      from.push_back(o);
      dir.push_back((target - o).normalized());
    }
  }
  ~Scene() {
    for (auto& o : objects) world.removeCollisionObject(o.get());
    World::Clear();
  }

  int CastFacade() const {
    int hits = 0;
    RaycastHit hit;
    for (int i = 0; i < kRays; ++i) hits += Physics::Raycast(from[i], dir[i], hit, kRayLength, Physics::AllLayers);
    return hits;
  }
  int CastBullet() const {
    int hits = 0;
    for (int i = 0; i < kRays; ++i) {
      btVector3 a = ToBt(from[i]), b = ToBt(from[i] + dir[i] * kRayLength);
      btCollisionWorld::ClosestRayResultCallback cb(a, b);
      world.rayTest(a, b, cb);
      hits += cb.hasHit();
    }
    return hits;
  }
};

void BM_RaysFacade(benchmark::State& state) {
  Scene scene;
  int hits = 0;
  for (auto _ : state) benchmark::DoNotOptimize(hits = scene.CastFacade());
  state.SetItemsProcessed(state.iterations() * kRays);
  state.counters["hits"] = hits;
}
BENCHMARK(BM_RaysFacade)->Unit(benchmark::kMicrosecond);

void BM_RaysBullet(benchmark::State& state) {
  Scene scene;
  int hits = 0;
  for (auto _ : state) benchmark::DoNotOptimize(hits = scene.CastBullet());
  state.SetItemsProcessed(state.iterations() * kRays);
  state.counters["hits"] = hits;
}
BENCHMARK(BM_RaysBullet)->Unit(benchmark::kMicrosecond);

// Both in one loop, so the ratio compares like with like on the same machine state.
void BM_RaysRatio(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Scene scene;
  double facade = 0, bullet = 0;
  int facadeHits = 0, bulletHits = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    benchmark::DoNotOptimize(facadeHits = scene.CastFacade());
    auto t1 = Clock::now();
    benchmark::DoNotOptimize(bulletHits = scene.CastBullet());
    auto t2 = Clock::now();
    facade += std::chrono::duration<double, std::micro>(t1 - t0).count();
    bullet += std::chrono::duration<double, std::micro>(t2 - t1).count();
  }
  double n = (double)state.iterations();
  state.counters["facade_us_per_1000"] = facade / n;
  state.counters["bullet_us_per_1000"] = bullet / n;
  state.counters["ratio"] = bullet > 0 ? facade / bullet : 0;
  state.counters["facade_hits"] = facadeHits;
  state.counters["bullet_hits"] = bulletHits;
}
BENCHMARK(BM_RaysRatio)->Unit(benchmark::kMillisecond);

void BM_OverlapSphere(benchmark::State& state) {
  Scene scene;
  size_t found = 0;
  int i = 0;
  for (auto _ : state) {
    Vector3 c = scene.from[i++ % kRays] * 0.3f;
    benchmark::DoNotOptimize(found += Physics::OverlapSphere(c, 60).size());
  }
  state.counters["found_per_query"] = benchmark::Counter((double)found / (double)state.iterations());
}
BENCHMARK(BM_OverlapSphere)->Unit(benchmark::kMicrosecond);

// 1,000 kinematic ships moved every step, each inside a trigger shield on a layer the matrix keeps
// off the ships' layer, spread over a 4000-unit cube.
void BM_StepFleet(benchmark::State& state) {
  constexpr int kShips = 1000, kShipLayer = 9, kShieldLayer = 10;
  World::Clear();
  Physics::ResetLayerCollisionMatrix();
  Physics::IgnoreLayerCollision(kShipLayer, kShieldLayer);
  Random::InitState(3);
  std::vector<Rigidbody*> ships;
  for (int i = 0; i < kShips; ++i) {
    Vector3 at{Random::Range(-2000.0f, 2000.0f), Random::Range(-200.0f, 200.0f), Random::Range(-2000.0f, 2000.0f)};
    GameObject* ship = GameObject::Create("ship");
    ship->layer = kShipLayer;
    ship->transform()->set_position(at);
    auto* rb = ship->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    ship->AddComponent<BoxCollider>()->size = {6, 3, 12};
    ships.push_back(rb);
    if (i % 4 == 0) {
      GameObject* shield = GameObject::Create("shield");
      shield->layer = kShieldLayer;
      shield->transform()->SetParent(ship->transform(), false);
      auto* s = shield->AddComponent<SphereCollider>();
      s->radius = 10;
      s->isTrigger = true;
    }
  }
  Physics::Simulate(0.02f);
  float t = 0;
  for (auto _ : state) {
    t += 0.02f;
    for (Rigidbody* rb : ships) rb->MovePosition(rb->position() + Vector3{0.5f, 0, 0.5f});
    Physics::Simulate(0.02f);
  }
  World::Clear();
  Physics::ResetLayerCollisionMatrix();
}
BENCHMARK(BM_StepFleet)->Unit(benchmark::kMillisecond);

}  // namespace
