#include <gtest/gtest.h>

#include <chrono>

#include "engine/time/MonoBehaviour.h"
#include "support/EngineFixture.h"

namespace {

class FrameCounter : public eng::MonoBehaviour {
  ENG_COMPONENT(FrameCounter)
 public:
  int updates = 0;
  int steps = 0;
  void Update() override { ++updates; }
  void FixedUpdate() override { ++steps; }
};

}  // namespace

ENG_REGISTER(FrameCounter, eng::MonoBehaviour) {}

using HeadlessRunner = eng::test::EngineFixture;

TEST_F(HeadlessRunner, PlaysTenMinutesAtSixtyFramesInAFractionOfRealTime) {
  auto* c = eng::GameObject::Create("counter")->AddComponent<FrameCounter>();
  auto start = std::chrono::steady_clock::now();
  int frames = eng::Application::RunHeadless(600.0f);
  double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(frames, 36000);
  EXPECT_EQ(c->updates, 36000);
  EXPECT_EQ(c->steps, 30000);  // 0.02 s steps
  EXPECT_NEAR(eng::Time::time, 600.0f, 0.05f);
  // Not a speed test: a run slower than real time would mean the runner waits for a clock.
  EXPECT_LT(real, 600.0 * 0.25);
}
