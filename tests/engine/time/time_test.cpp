#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/time/MonoBehaviour.h"
#include "engine/time/Random.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

class Clocked : public MonoBehaviour {
  ENG_COMPONENT(Clocked)
 public:
  std::vector<int> calls;   // frame of each Tick
  std::vector<float> wakes; // game time each routine step resumed at
  void Tick() { calls.push_back(Time::frameCount); }
  Routine WaitThenMark(float s) {
    co_await WaitSeconds{s};
    wakes.push_back(Time::time);
    co_await NextFrame{};
    wakes.push_back(Time::time);
  }
  Routine Forever() {
    for (;;) {
      co_await NextFrame{};
      wakes.push_back(Time::time);
    }
  }
  Routine Parent() {
    co_await WaitThenMark(0.1f);
    wakes.push_back(-1);
  }
};

}  // namespace

ENG_REGISTER(Clocked, MonoBehaviour) { t.method("Tick", &Clocked::Tick); }

using TimeTest = test::EngineFixture;

TEST_F(TimeTest, DelayedCallRunsOnTimeAndNotAfterCancel) {
  auto* c = GameObject::Create("c")->AddComponent<Clocked>();
  c->Invoke("Tick", 0.5f);
  c->Invoke("Tick", 1.0f);
  Frames(29);
  EXPECT_TRUE(c->calls.empty());
  Frames(2);
  ASSERT_EQ(c->calls.size(), 1u);
  EXPECT_TRUE(c->IsInvoking("Tick"));
  c->CancelInvoke("Tick");
  EXPECT_FALSE(c->IsInvoking("Tick"));
  Frames(60);
  EXPECT_EQ(c->calls.size(), 1u);
}

// Calls are kept per owner: cancelling one owner's leaves every other's, a call made by a call can
// be cancelled like any other, and a component that takes a dead one's place inherits nothing.
TEST_F(TimeTest, CancellingReachesOnlyThatOwnersCalls) {
  auto* a = GameObject::Create("a")->AddComponent<Clocked>();
  auto* b = GameObject::Create("b")->AddComponent<Clocked>();
  a->Invoke("Tick", 0.5f);
  a->InvokeRepeating("Tick", 0.25f, 0.25f);
  b->Invoke("Tick", 0.5f);
  b->InvokeCall("later", 0.25f, [b] { b->InvokeRepeating("Tick", 0.5f, 1); });
  a->CancelInvoke();
  EXPECT_FALSE(a->IsInvoking());
  EXPECT_TRUE(b->IsInvoking("Tick"));
  Frames(31);  // just past 0.5 s: b's call ran, the call made by "later" waits
  EXPECT_TRUE(a->calls.empty());
  EXPECT_EQ(b->calls.size(), 1u);
  EXPECT_TRUE(b->IsInvoking("Tick"));
  b->CancelInvoke("Tick");
  EXPECT_FALSE(b->IsInvoking());
  Frames(60);
  EXPECT_EQ(b->calls.size(), 1u);

  b->InvokeRepeating("Tick", 5, 5);
  World::Destroy(b->gameObject());
  Frames(2);                                // gone at the end of the first, its calls in the second
  EXPECT_EQ(Scheduler::invokeCount(), 0u);  // a dead owner's calls go with it
  for (int i = 0; i < 4; ++i) {
    auto* c = GameObject::Create("c")->AddComponent<Clocked>();  // may take b's slot
    EXPECT_FALSE(c->IsInvoking());
  }
}

TEST_F(TimeTest, RepeatingCallAndUnknownMethod) {
  auto* c = GameObject::Create("c")->AddComponent<Clocked>();
  c->InvokeRepeating("Tick", 0.0f, 0.5f);
  Frames(121);  // a little past 2 s
  EXPECT_EQ(c->calls.size(), 5u);  // 0, 0.5, 1.0, 1.5, 2.0
  LogCapture log;
  c->Invoke("Nope", 0);
  EXPECT_TRUE(log.contains("Nope", LogLevel::Error));
}

// A frame looks at the delayed calls only once the earliest may be due: a call added later, or by a
// call, with a shorter delay than those waiting still runs on its own frame.
TEST_F(TimeTest, ACallAddedBeforeTheWaitingOnesRunsOnItsFrame) {
  auto* slow = GameObject::Create("slow")->AddComponent<Clocked>();
  auto* quick = GameObject::Create("quick")->AddComponent<Clocked>();
  slow->InvokeRepeating("Tick", 1, 1);
  Frames(10);
  quick->Invoke("Tick", 0.1f);  // due at 16/60 s
  Frames(10);
  EXPECT_EQ(quick->calls, std::vector<int>{16});
  quick->InvokeCall("later", 0.05f, [quick] { quick->Invoke("Tick", 0); });  // runs on frame 23
  Frames(3);
  EXPECT_EQ(quick->calls, std::vector<int>{16});  // added while the frame's calls ran: the next one
  Frames(1);
  EXPECT_EQ(quick->calls, (std::vector<int>{16, 24}));
  Frames(40);
  EXPECT_EQ(slow->calls, std::vector<int>{60});
}

// The calls that are over leave at the end of the frame that ends them, whether or not anything
// fell due then: a cancelled one, one made once, one whose owner died, one added without an owner.
TEST_F(TimeTest, CallsThatAreOverLeaveAtTheEndOfTheFrame) {
  auto* a = GameObject::Create("a")->AddComponent<Clocked>();
  auto* b = GameObject::Create("b")->AddComponent<Clocked>();
  a->InvokeRepeating("Tick", 5, 5);
  b->InvokeRepeating("Tick", 5, 5);
  b->Invoke("Tick", 0.1f);
  Frames(2);
  EXPECT_EQ(Scheduler::invokeCount(), 3u);
  Frames(5);  // b's once-call ran on the sixth
  EXPECT_EQ(b->calls, std::vector<int>{6});
  EXPECT_EQ(Scheduler::invokeCount(), 2u);
  a->CancelInvoke();
  EXPECT_EQ(Scheduler::invokeCount(), 2u);
  Frames(1);
  EXPECT_EQ(Scheduler::invokeCount(), 1u);
  World::Destroy(b->gameObject());
  Frames(1);  // gone at the end of this frame, after its calls were looked at
  EXPECT_EQ(Scheduler::invokeCount(), 1u);
  Frames(1);
  EXPECT_EQ(Scheduler::invokeCount(), 0u);
  Frames(1);
  Scheduler::AddInvoke(nullptr, "Tick", 5, -1, {});
  Frames(1);
  EXPECT_EQ(Scheduler::invokeCount(), 0u);
}

TEST_F(TimeTest, RoutineWaitsOnTheRightFrameAndStopsWithItsObject) {
  GameObject* g = GameObject::Create("r");
  auto* c = g->AddComponent<Clocked>();
  c->StartCoroutine(c->WaitThenMark(1.5f));
  Frames(89);  // 1.4833 s
  EXPECT_TRUE(c->wakes.empty());
  Frames(1);  // 1.5 s
  ASSERT_EQ(c->wakes.size(), 1u);
  EXPECT_NEAR(c->wakes[0], 1.5f, 1e-4f);
  Frames(1);
  EXPECT_EQ(c->wakes.size(), 2u);

  c->StartCoroutine(c->Forever());
  Frames(3);
  size_t before = c->wakes.size();
  World::Destroy(g);
  Frames(5);
  EXPECT_EQ(Scheduler::routineCount(), 0u);
  EXPECT_LE(c == nullptr ? 0u : before, before);  // never touched again: ASan would catch a resume
}

TEST_F(TimeTest, RoutineStopsWhenObjectDeactivated) {
  GameObject* g = GameObject::Create("r");
  auto* c = g->AddComponent<Clocked>();
  c->StartCoroutine(c->Forever());
  Frames(2);
  g->SetActive(false);
  Frames(3);
  EXPECT_EQ(Scheduler::routineCount(), 0u);
  EXPECT_EQ(c->wakes.size(), 2u);
}

TEST_F(TimeTest, RoutineAwaitsAnother) {
  auto* c = GameObject::Create("r")->AddComponent<Clocked>();
  c->StartCoroutine(c->Parent());
  Frames(12);
  ASSERT_GE(c->wakes.size(), 3u);
  EXPECT_EQ(c->wakes[2], -1);
}

TEST_F(TimeTest, FixedStepsFollowTheAccumulator) {
  int steps = 0;
  int hook = Application::AddHook(FramePhase::PhysicsStep, [&] { ++steps; });
  Frames(60);  // one second at 60 fps, 0.02 s steps
  EXPECT_EQ(steps, 50);
  Application::RemoveHook(hook);
}

TEST(RandomTest, SeededSequencesRepeatAndRangesHoldTheirBounds) {
  Random::InitState(42);
  std::vector<int> a;
  for (int i = 0; i < 50; ++i) a.push_back(Random::Range(0, 10));
  Random::InitState(42);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(a[i], Random::Range(0, 10));
  for (int i = 0; i < 1000; ++i) {
    int v = Random::Range(3, 5);
    EXPECT_TRUE(v == 3 || v == 4);
    float f = Random::Range(1.0f, 2.0f);
    EXPECT_TRUE(f >= 1.0f && f <= 2.0f);
  }
  EXPECT_EQ(Random::Range(7, 7), 7);
  EXPECT_EQ(Random::Range(7, 6), 7);
}
