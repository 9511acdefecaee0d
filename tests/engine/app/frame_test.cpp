// The frame's order and its one clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/MonoBehaviour.h"
#include "engine/time/Time.h"
#include "support/EngineFixture.h"

namespace eng::test {

namespace {
// One list takes the entries of both the probe's callbacks and the hooks, so their order relative
// to each other can be compared. It outlives a test and is cleared in SetUp.
std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}
}  // namespace

class FrameProbe : public MonoBehaviour {
  ENG_COMPONENT(FrameProbe)
 public:
  void FixedUpdate() override { Journal().push_back("FixedUpdate"); }
  void Update() override { Journal().push_back("Update"); }
  void LateUpdate() override { Journal().push_back("LateUpdate"); }
};
ENG_REGISTER(FrameProbe, MonoBehaviour) {}

class FrameTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Journal().clear();
  }
  void TearDown() override {
    // Hooks are held by Application and not by the fixture, so each one has to be removed here or
    // it would run in later tests too.
    for (int id : hooks) Application::RemoveHook(id);
    EngineFixture::TearDown();
  }
  void Hook(FramePhase phase, const std::string& name, int order = HookOrder::kDefault) {
    // The name is captured by value because the hook runs after this call has returned. The id is
    // kept for TearDown.
    hooks.push_back(Application::AddHook(phase, [name] { Journal().push_back(name); }, order));
  }
  std::vector<int> hooks;
};

TEST_F(FrameTest, PhasesRunInFrameOrderAndHooksInTheirDeclaredPlace) {
  GameObject::Create("probe")->AddComponent<FrameProbe>();
  Frames(1);  // Start
  Journal().clear();
  // Added in reverse of the order they must run in.
  Hook(FramePhase::EndOfFrame, "end");
  Hook(FramePhase::Present, "present");
  Hook(FramePhase::Interface, "interface");
  Hook(FramePhase::Render, "render");
  Hook(FramePhase::Tweens, "tweens");
  Hook(FramePhase::AfterUpdate, "after update");
  Hook(FramePhase::PhysicsStep, "physics");
  // Within one phase the order value decides: the pump goes first, then the hook one below the
  // default, the default one and the interface one, although they are added the other way round.
  Hook(FramePhase::Input, "pointer events", HookOrder::kInterface);
  Hook(FramePhase::Input, "game input b");
  Hook(FramePhase::Input, "game input a", HookOrder::kDefault - 1);
  Hook(FramePhase::Input, "pump", HookOrder::kPlatform);
  Application::RunFrame(0.02f);  // exactly one fixed step
  EXPECT_EQ(Journal(), (std::vector<std::string>{"pump", "game input a", "game input b", "pointer events",
                                                 "FixedUpdate", "physics", "Update", "after update", "LateUpdate",
                                                 "tweens", "render", "interface", "present", "end"}));
}

TEST_F(FrameTest, HooksOfOnePlaceRunInTheOrderTheyWereAddedAndCanBeRemoved) {
  Hook(FramePhase::Render, "first");
  Hook(FramePhase::Render, "second");
  Hook(FramePhase::Render, "third");
  // The id stays in the list, so TearDown removes it a second time. RemoveHook has to accept an id
  // that is already gone.
  Application::RemoveHook(hooks[1]);
  Frames(1);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"first", "third"}));
}

TEST_F(FrameTest, TheClockKeepsWholeFramesOverLongRuns) {
  // Ten game minutes of 1/60 s frames: float sums would be whole frames off by now.
  const int frames = 36000;
  // 36000 frames at 60 per second make 600 seconds.
  Frames(frames);
  EXPECT_EQ(Time::frameCount, frames);
  EXPECT_FLOAT_EQ(Time::time, 600.0f);
  EXPECT_FLOAT_EQ(Time::unscaledTime, 600.0f);
  EXPECT_FLOAT_EQ(Time::realtimeSinceStartup, 600.0f);
  // Fixed time moves in whole steps of 0.02, so it may trail the frame by up to one step.
  EXPECT_NEAR(Time::fixedTime, 600.0f, 0.02f);  // fixed steps never run past the frame
  EXPECT_LE(Time::fixedTime, Time::time);
}

TEST_F(FrameTest, TheClockIsTheOneDelayedDestroysAndResetsFollow) {
  Frames(30);
  // The jump comes after 30 frames, so the clock must move to the given time and not add it to
  // what has already run.
  Application::SetClockForTests(1000);
  EXPECT_FLOAT_EQ(Time::time, 1000.0f);
  GameObject* g = GameObject::Create("late");
  Ref<GameObject> ref(g);
  World::Destroy(g, 0.5f);  // due at 1000.5 on the same clock
  Frames(20);               // to about 1000.33
  EXPECT_TRUE(ref.get());
  // Now 40 frames after the jump, at about 1000.67.
  Frames(20);  // past 1000.5
  EXPECT_FALSE(ref.get());

  Time::Reset();
  EXPECT_EQ(Time::time, 0.0f);
  EXPECT_EQ(Time::frameCount, 0);
  Application::RunFrame(0.05f);  // two fixed steps, a remainder of 0.01
  EXPECT_FLOAT_EQ(Time::time, 0.05f);
  EXPECT_FLOAT_EQ(Time::fixedTime, 0.04f);
  EXPECT_EQ(Time::frameCount, 1);
}

TEST_F(FrameTest, InsideAFixedStepTimeReadsTheStep) {
  struct Seen {
    float time, delta;
    bool fixed;
  };
  std::vector<Seen> seen;
  // The lambda captures a local by reference. That holds because TearDown removes the hook before
  // the base fixture shuts down, and no frame runs in between.
  hooks.push_back(Application::AddHook(FramePhase::PhysicsStep, [&] {
    seen.push_back({Time::time, Time::deltaTime, Time::inFixedTimeStep});
  }));
  Application::RunFrame(0.05f);
  // Fatal because both entries are indexed below. A frame of 0.05 holds two steps of 0.02.
  ASSERT_EQ(seen.size(), 2u);
  // A step reads the time at its end, so the first one sees 0.02 and not 0.
  EXPECT_FLOAT_EQ(seen[0].time, 0.02f);
  EXPECT_FLOAT_EQ(seen[1].time, 0.04f);
  for (const Seen& s : seen) {
    EXPECT_FLOAT_EQ(s.delta, 0.02f);
    EXPECT_TRUE(s.fixed);
  }
  // Once the frame is over, the clock is back to frame values and deltaTime is the whole 0.05
  // again.
  EXPECT_FALSE(Time::inFixedTimeStep);
  EXPECT_FLOAT_EQ(Time::deltaTime, 0.05f);
}

}  // namespace eng::test
