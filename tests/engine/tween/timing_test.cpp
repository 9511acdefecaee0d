/*
 * Pins down when tweens start, advance, loop, pause, finish and fail, frame by frame. The tests
 * build tweens over local floats or a Transform, advance the shared clock with Frames in steps of
 * 1/60 s, and then compare values and callback counts; a duration of 0.5 s is therefore 30 frames.
 * Parameterised tables cover the easing curves and the loop types. Completion frames are compared
 * with Time::frameCount directly, so they depend on the count starting afresh for each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "tween_fixture.h"

using namespace eng;

namespace {

using TweenTiming = test::TweenFixture;

TEST_F(TweenTiming, InCubicLandsExactlyOnItsLastFrameAndCompletesOnce) {
  Transform* t = GameObject::Create("body")->transform();
  const Vector3 end{3.7f, -1.3f, 0.1f};
  int completes = 0;
  int completedOnFrame = -1;
  Tweens::Move(t, end, 1.0f).SetEase(Ease::InCubic).OnComplete([&] {
    ++completes;
    completedOnFrame = Time::frameCount;
  });

  Frames(30);
  // Half the duration under a cubic ease gives 0.5 * 0.5 * 0.5 = 0.125 of the way, so x is about
  // 0.4625.
  EXPECT_NEAR(t->position().x, end.x * 0.125f, 1e-3f);
  Frames(29);
  EXPECT_NE(t->position().x, end.x);
  EXPECT_EQ(completes, 0);
  Frames(1);
  // Compared exactly, not within a tolerance: the last frame has to deliver the end value itself
  // and not a rounded interpolation of it.
  EXPECT_EQ(t->position().x, end.x);
  EXPECT_EQ(t->position().y, end.y);
  EXPECT_EQ(t->position().z, end.z);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(completedOnFrame, 60);
  Frames(30);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

struct EaseCase {
  Ease ease;
  float atHalf;
};

class EaseTable : public test::TweenFixture, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(EaseTable, HalfwayValueAndExactEnds) {
  const EaseCase& c = GetParam();
  EXPECT_EQ(EaseValue(c.ease, 0.0f), 0.0f);
  EXPECT_EQ(EaseValue(c.ease, 1.0f), 1.0f);
  // The same fraction is checked twice, once on the bare curve and once through a running tween.
  // For InCubic the tween from 10 to 20 stands at 10 + 10 * 0.125 = 11.25 after 30 frames.
  EXPECT_FLOAT_EQ(EaseValue(c.ease, 0.5f), c.atHalf);

  float v = 10;
  Tweens::Float([&] { return v; }, [&](float x) { v = x; }, 20, 1.0f).SetEase(c.ease);
  Frames(30);
  EXPECT_NEAR(v, 10 + 10 * c.atHalf, 1e-3f);
  Frames(30);
  EXPECT_EQ(v, 20.0f);
}

INSTANTIATE_TEST_SUITE_P(Eases, EaseTable,
                         ::testing::Values(EaseCase{Ease::Linear, 0.5f}, EaseCase{Ease::InCubic, 0.125f},
                                           EaseCase{Ease::OutCubic, 0.875f}, EaseCase{Ease::InOutCubic, 0.5f},
                                           EaseCase{Ease::OutQuad, 0.75f}));

TEST_F(TweenTiming, DefaultEaseIsOutQuad) {
  float v = 0;
  Tweens::Float([&] { return v; }, [&](float x) { v = x; }, 1, 1.0f);
  Frames(30);
  // No ease is set here, and 1 - (1 - 0.5)^2 = 0.75 sets OutQuad apart from Linear, which would
  // give 0.5.
  EXPECT_NEAR(v, 0.75f, 1e-3f);
}

TEST_F(TweenTiming, DelayHoldsTheStartAndReadsTheStartValueLate) {
  float v = 0;
  int setterCalls = 0, starts = 0;
  Tweens::Float([&] { return v; }, [&](float x) { v = x; ++setterCalls; }, 1, 0.5f)
      .SetEase(Ease::Linear)
      .SetDelay(0.5f)
      .OnStart([&] { ++starts; });
  // One frame short of the 0.5 s delay. Neither the setter nor OnStart may have run yet, so
  // outside code can still change the value freely.
  Frames(29);
  EXPECT_EQ(setterCalls, 0);
  EXPECT_EQ(starts, 0);
  v = 0.5f;  // changed during the delay: the tween starts from here
  Frames(1);
  EXPECT_EQ(starts, 1);
  // Frame 30 ends the delay and starts the tween at progress zero, writing back the 0.5 it has
  // just read. Fifteen frames later it is halfway from 0.5 to 1, at 0.75.
  EXPECT_NEAR(v, 0.5f, 1e-6f);
  Frames(15);
  EXPECT_NEAR(v, 0.75f, 1e-3f);
  Frames(15);
  EXPECT_EQ(v, 1.0f);
  EXPECT_EQ(starts, 1);
}

struct LoopCase {
  const char* name;
  int loops;
  LoopType type;
  // Frames must be in ascending order, because the test walks the list with a single cursor.
  std::vector<std::pair<int, float>> samples;  // frame (of 1/60 s), value
  int completeFrame;                           // -1: never within 300 frames
};

class LoopTable : public test::TweenFixture, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopTable, ValuesAlongTheLoopsAndOneCompletion) {
  const LoopCase& c = GetParam();
  float v = 0;
  int completes = 0, completedOn = -1;
  Tween tw = Tweens::Float([&] { return v; }, [&](float x) { v = x; }, 1, 0.5f)
                 .SetEase(Ease::Linear)
                 .SetLoops(c.loops, c.type)
                 .OnComplete([&] {
                   ++completes;
                   completedOn = Time::frameCount;
                 });
  size_t next = 0;
  for (int f = 1; f <= 300; ++f) {
    Frames(1);
    if (next < c.samples.size() && c.samples[next].first == f) {
      EXPECT_NEAR(v, c.samples[next].second, 1e-3f) << "frame " << f;
      ++next;
    }
  }
  // Catches a sample that was never reached, such as one out of order or beyond frame 300, which
  // would otherwise be skipped silently.
  EXPECT_EQ(next, c.samples.size());
  if (c.completeFrame < 0) {
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(tw.IsActive());
  } else {
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(completedOn, c.completeFrame);
    EXPECT_FALSE(tw.IsActive());
  }
}

// One pass lasts 30 frames. RestartThrice at frame 36 is 6 frames into its second pass, 6 / 30 =
// 0.2. YoyoTwice at frame 40 is 10 frames into the way back, 1 - 10 / 30 = 2 / 3, and it completes
// at the start value 0. YoyoForever at frame 285 is 15 frames into its tenth pass, which runs
// backwards, so it reads 0.5.
INSTANTIATE_TEST_SUITE_P(
    Loops, LoopTable,
    ::testing::Values(
        LoopCase{"Once", 1, LoopType::Restart, {{15, 0.5f}, {30, 1.0f}, {60, 1.0f}}, 30},
        LoopCase{"RestartThrice", 3, LoopType::Restart, {{15, 0.5f}, {36, 0.2f}, {75, 0.5f}, {90, 1.0f}}, 90},
        LoopCase{"YoyoTwice", 2, LoopType::Yoyo, {{15, 0.5f}, {40, 2.0f / 3.0f}, {60, 0.0f}, {90, 0.0f}}, 60},
        LoopCase{"YoyoThrice", 3, LoopType::Yoyo, {{45, 0.5f}, {75, 0.5f}, {90, 1.0f}}, 90},
        LoopCase{"YoyoForever", -1, LoopType::Yoyo, {{15, 0.5f}, {45, 0.5f}, {285, 0.5f}}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTiming, UnscaledTweensRunWhileGameTimeIsStopped) {
  float scaled = 0, unscaled = 0;
  Tweens::Float([&] { return scaled; }, [&](float x) { scaled = x; }, 1, 1.0f);
  // SetUpdate(true) puts this tween on unscaled time, so with the time scale at zero it finishes
  // in 60 frames while the other one stays at its start.
  Tweens::Float([&] { return unscaled; }, [&](float x) { unscaled = x; }, 1, 1.0f).SetUpdate(true);
  Time::timeScale = 0;
  Frames(60);
  EXPECT_EQ(scaled, 0.0f);
  EXPECT_EQ(unscaled, 1.0f);
}

TEST_F(TweenTiming, PauseStopsTheClockAndPlayResumesIt) {
  float v = 0;
  Tween tw = Tweens::Float([&] { return v; }, [&](float x) { v = x; }, 1, 1.0f).SetEase(Ease::Linear);
  Frames(15);
  tw.Pause();
  EXPECT_TRUE(tw.IsActive());
  EXPECT_FALSE(tw.IsPlaying());
  float held = v;
  Frames(30);
  EXPECT_EQ(v, held);
  tw.Play();
  EXPECT_TRUE(tw.IsPlaying());
  // 15 frames before the pause and 44 after make 59, just short of the end; the 30 paused frames
  // do not count.
  Frames(44);
  EXPECT_LT(v, 1.0f);
  Frames(1);
  EXPECT_EQ(v, 1.0f);
}

TEST_F(TweenTiming, KillStopsWhereItIsAndKillCompleteJumpsToTheEnd) {
  float a = 0, b = 0;
  int completesA = 0, completesB = 0;
  Tween ta = Tweens::Float([&] { return a; }, [&](float x) { a = x; }, 1, 1.0f).OnComplete([&] { ++completesA; });
  Tween tb = Tweens::Float([&] { return b; }, [&](float x) { b = x; }, 1, 1.0f).OnComplete([&] { ++completesB; });
  Frames(10);
  float held = a;
  ta.Kill();
  // Kill(true) writes the end value and fires OnComplete, whereas the plain Kill above does
  // neither. The 60 frames that follow show that neither tween goes on afterwards.
  tb.Kill(true);
  Frames(60);
  EXPECT_EQ(a, held);
  EXPECT_EQ(completesA, 0);
  EXPECT_EQ(b, 1.0f);
  EXPECT_EQ(completesB, 1);
  EXPECT_FALSE(ta.IsActive());
  EXPECT_FALSE(tb.IsActive());
  // A dead handle is harmless.
  ta.Kill(true);
  ta.SetDelay(3).OnComplete([&] { ++completesA; });
  EXPECT_EQ(completesA, 0);
}

TEST_F(TweenTiming, ChainedTweenStartsWhereTheFirstEnded) {
  Transform* t = GameObject::Create("body")->transform();
  std::vector<int> journal;
  // The second move is created inside the first one's completion, at frame 30, and reads its start
  // from the position just reached. At frame 45 it is halfway, so z is 5 while x stays at 10, and
  // it completes at frame 60 with no frame lost between the two.
  Tweens::Move(t, {10, 0, 0}, 0.5f).OnComplete([&] {
    journal.push_back(Time::frameCount);
    Tweens::Move(t, {10, 0, 10}, 0.5f).SetEase(Ease::Linear).OnComplete([&] { journal.push_back(Time::frameCount); });
  });
  Frames(45);
  EXPECT_EQ(t->position().x, 10.0f);
  EXPECT_NEAR(t->position().z, 5.0f, 1e-3f);
  Frames(15);
  EXPECT_EQ(journal, (std::vector<int>{30, 60}));
  EXPECT_EQ(t->position(), Vector3(10, 0, 10));
}

TEST_F(TweenTiming, AThrowingCallbackIsLoggedAndTheTweenGoesOn) {
  float v = 0;
  int completes = 0;
  LogCapture log;
  // The exception from OnUpdate must not stop the value from advancing or OnComplete from firing
  // at frame 15.
  Tweens::Float([&] { return v; }, [&](float x) { v = x; }, 1, 0.25f)
      .OnUpdate([] { throw std::runtime_error("update broke"); })
      .OnComplete([&] { ++completes; });
  Frames(15);
  EXPECT_TRUE(log.contains("update broke", LogLevel::Error));
  EXPECT_EQ(v, 1.0f);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTiming, AThrowingSetterDropsTheTweenAfterOneLogLine) {
  int completes = 0;
  LogCapture log;
  // A throwing setter is treated more strictly than a throwing callback: the tween is removed at
  // the first failure. If it stayed, later frames would log the error again and the count would
  // exceed one.
  Tweens::Float([] { return 0.0f; }, [](float) { throw MissingReference("widget"); }, 1, 0.5f)
      .OnComplete([&] { ++completes; });
  Frames(60);
  EXPECT_EQ(log.count(LogLevel::Error), 1);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

}  // namespace
