// One frame of a scene of 1,000 objects with three components each (transform plus two
// behaviours that move and count), headless.
#include <benchmark/benchmark.h>

#include "engine/app/Application.h"
#include "engine/scene/World.h"
#include "engine/time/MonoBehaviour.h"
#include "engine/time/Time.h"

namespace {

class Spinner : public eng::MonoBehaviour {
  ENG_COMPONENT(Spinner)
 public:
  float speed = 30;
  // Scaled by frame time: at 1/60 s a speed of 30 turns 0.5 per frame about y.
  void Update() override { transform()->Rotate(eng::Vector3(0, speed * eng::Time::deltaTime, 0)); }
};

// Does almost nothing, so its cost is mainly that of being called.
class Counter : public eng::MonoBehaviour {
  ENG_COMPONENT(Counter)
 public:
  int frames = 0;
  void Update() override { ++frames; }
};

}  // namespace

ENG_REGISTER(Spinner, eng::MonoBehaviour) { t.field("speed", &Spinner::speed); }
ENG_REGISTER(Counter, eng::MonoBehaviour) { t.field("frames", &Counter::frames); }

static void BM_FrameOf1000Objects(benchmark::State& state) {
  eng::World::Clear();
  // Two behaviours on each object make 2,000 Update calls per frame.
  for (int i = 0; i < 1000; ++i) {
    eng::GameObject* g = eng::GameObject::Create("o");
    g->AddComponent<Spinner>();
    g->AddComponent<Counter>();
  }
  // Kept out of the timed loop, so one-off start work does not distort the per-frame figure.
  eng::Application::RunFrame(1.0f / 60.0f);  // starts
  for (auto _ : state) eng::Application::RunFrame(1.0f / 60.0f);
  state.counters["objects"] = 1000;
  eng::World::Clear();
}
// The time is for the whole frame; divide by 1,000 for one object's share.
BENCHMARK(BM_FrameOf1000Objects)->Unit(benchmark::kMicrosecond);
