/*
 * Plays simulated finger events into Input and checks what a game would read back in that frame:
 * the touches with their phases and deltas, and the mouse that the first finger drives. A test
 * opens a frame with Input::BeginFrame, feeds events and then reads. The next BeginFrame ages the
 * result, so a landing turns Stationary and an ended touch drops out. State stays in Input from
 * frame to frame, so the checks of a later frame depend on the events of the earlier ones.
 */
#include <functional>
#include <vector>

#include "engine/log/Log.h"
#include "input_fixture.h"
#include "support/RunModeForTests.h"

using namespace eng;
using P = TouchPhase;

using Touches = InputTest;

namespace {
struct Expect {
  int count;
  P phase;         // of touch 0, when count > 0
  Vector2 position;
  Vector2 delta;
};
}  // namespace

TEST_F(Touches, PhasesAcrossFramesUntilTheFingerIsGone) {
  struct Frame {
    std::function<void()> feed;
    Expect expect;
  };
  // The rows run in order on the same finger, so each one starts from where the row before left
  // it. The delta is measured from the last frame's position and not from the last event: two
  // moves, (100, 100) to (110, 100) to (115, 95), give one delta of (15, -5).
  const std::vector<Frame> frames = {
      {[] { Input::SimulateTouchBegin(3, {100, 100}); }, {1, P::Began, {100, 100}, {0, 0}}},
      {[] {}, {1, P::Stationary, {100, 100}, {0, 0}}},
      {[] { Input::SimulateTouchMove(3, {110, 100}); Input::SimulateTouchMove(3, {115, 95}); },
       {1, P::Moved, {115, 95}, {15, -5}}},
      {[] { Input::SimulateTouchMove(3, {115, 95}); }, {1, P::Stationary, {115, 95}, {0, 0}}},  // no real move
      {[] { Input::SimulateTouchEnd(3, {115, 120}); }, {1, P::Ended, {115, 120}, {0, 25}}},
      {[] { Input::SimulateTouchMove(3, {0, 0}); }, {0, P::Ended, {}, {}}},  // late events of a gone finger
  };
  int i = 0;
  for (const Frame& f : frames) {
    Input::BeginFrame();
    f.feed();
    // A wrong count stops the test here, because GetTouch(0) without a touch would log an error
    // and return a finger of -1.
    ASSERT_EQ(Input::touchCount(), f.expect.count) << "frame " << i;
    if (f.expect.count > 0) {
      Touch t = Input::GetTouch(0);
      EXPECT_EQ(t.fingerId, 3);
      EXPECT_EQ(t.phase, f.expect.phase) << "frame " << i;
      EXPECT_EQ(t.position, f.expect.position) << "frame " << i;
      EXPECT_EQ(t.deltaPosition, f.expect.delta) << "frame " << i;
    }
    ++i;
  }
}

// Both events arrive before the game can look, so the landing is shown first and the end waits for
// the next BeginFrame. Otherwise a quick tap would go by without a Began.
TEST_F(Touches, AFingerUpInTheFrameItWentDownIsSeenBeganThenEnded) {
  struct Case {
    std::function<void()> finish;
    P endPhase;
  };
  const Case cases[] = {
      {[] { Input::SimulateTouchEnd(0, {50, 60}); }, P::Ended},
      {[] { Input::SimulateTouchCancel(0); }, P::Canceled},
  };
  for (const Case& c : cases) {
    Input::Reset();
    Input::BeginFrame();
    Input::SimulateTouchBegin(0, {50, 50});
    c.finish();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, P::Began);
    // IsFingerDown follows the events at once, while the phase is still one frame behind.
    EXPECT_FALSE(Input::IsFingerDown(0));
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, c.endPhase);
    // The first case lifts at (50, 60), ten units from the landing, yet the held-back end reports
    // no movement.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
  }
}

// The index follows the order of landing, not the finger id: 5 stays ahead of 2. An ended finger
// keeps its place for the frame that shows its end, and then 2 moves up to index 0.
TEST_F(Touches, FingersKeepTheOrderTheyWentDownIn) {
  Input::BeginFrame();
  Input::SimulateTouchBegin(5, {10, 10});
  Input::SimulateTouchBegin(2, {20, 20});
  Input::BeginFrame();
  Input::SimulateTouchMove(2, {30, 20});
  Input::SimulateTouchEnd(5, {10, 10});
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 5);
  EXPECT_EQ(Input::GetTouch(0).phase, P::Ended);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
  EXPECT_EQ(Input::GetTouch(1).phase, P::Moved);
  Input::BeginFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
  EXPECT_EQ(Input::GetTouch(0).phase, P::Stationary);
}

TEST_F(Touches, ABeginForAFingerAlreadyDownIsAMove) {
  Input::BeginFrame();
  Input::SimulateTouchBegin(1, {10, 10});
  Input::BeginFrame();
  Input::SimulateTouchBegin(1, {14, 10});
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, P::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(4, 0));
}

TEST_F(Touches, WithMultiTouchOffASecondFingerIsIgnoredThroughout) {
  Input::multiTouchEnabled = false;
  Input::BeginFrame();
  Input::SimulateTouchBegin(0, {10, 10});
  Input::SimulateTouchBegin(1, {90, 90});
  Input::SimulateTouchMove(1, {95, 90});
  EXPECT_EQ(Input::touchCount(), 1);
  Input::BeginFrame();
  Input::SimulateTouchEnd(0, {10, 10});
  // The begin of finger 1 was dropped, so its end has to be dropped too. The one touch counted
  // here is finger 0, in its last frame.
  Input::SimulateTouchEnd(1, {95, 90});
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  // Once the first is up, a new finger counts again.
  Input::BeginFrame();
  Input::SimulateTouchBegin(1, {50, 50});
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
}

TEST_F(Touches, TheFirstFingerDrivesTheMouse) {
  Input::BeginFrame();
  Input::SimulateTouchBegin(0, {200, 100});
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Vector3(200, 100, 0));
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);  // landing is not a movement

  Input::BeginFrame();
  Input::SimulateTouchBegin(1, {400, 100});
  Input::SimulateTouchMove(1, {500, 100});  // a second finger leaves the mouse alone
  Input::SimulateTouchMove(0, {230, 80});
  // The axes give a tenth of the distance: x goes from 200 to 230 for 3, y from 100 to 80 for -2.
  EXPECT_NEAR(Input::GetAxis("Mouse X"), 3.0f, 1e-5f);
  EXPECT_NEAR(Input::GetAxis("Mouse Y"), -2.0f, 1e-5f);
  EXPECT_EQ(Input::mousePosition(), Vector3(230, 80, 0));

  Input::BeginFrame();
  Input::SimulateTouchEnd(0, {230, 80});
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  Input::BeginFrame();
  // Finger 1 is now the sole finger down, but it does not inherit the mouse from finger 0.
  Input::SimulateTouchMove(1, {600, 100});  // still not the mouse's finger
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(Touches, ATapWithinOneFrameReleasesTheMouseWhenTheTouchEnds) {
  Input::BeginFrame();
  Input::SimulateTouchBegin(0, {10, 10});
  Input::SimulateTouchEnd(0, {10, 10});
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // The button's release is held back together with the touch's end, so down and up are seen in
  // separate frames.
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::GetTouch(0).phase, P::Ended);
}

TEST_F(Touches, TouchesLeaveTheMouseAloneWhenNotSimulating) {
  Input::simulateMouseWithTouches = false;
  Input::BeginFrame();
  Input::SimulateTouchBegin(0, {10, 10});
  Input::SimulateTouchMove(0, {40, 10});
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
}

TEST_F(Touches, LosingFocusCancelsEveryFinger) {
  Input::BeginFrame();
  Input::SimulateTouchBegin(0, {10, 10});
  Input::BeginFrame();
  // The fingers are not dropped on the spot: the touch stays readable in this frame as Canceled,
  // and the mouse button it held goes up with it.
  Input::ReleaseAll();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, P::Canceled);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(Touches, AnIndexOutOfRangeLogsAndGivesNoFinger) {
  LogCapture log;
  Input::BeginFrame();
  Input::SimulateTouchBegin(0, {10, 10});
  // With one touch the valid index is 0, so these are the values just below, just past and well
  // past the range. Each logs one error, which makes three.
  for (int bad : {-1, 1, 7}) {
    Touch t = Input::GetTouch(bad);
    EXPECT_EQ(t.fingerId, -1);
    EXPECT_EQ(t.phase, P::Canceled);
  }
  EXPECT_EQ(log.count(LogLevel::Error), 3);
}

TEST_F(Touches, TouchSupportFollowsPhoneModeOrAScreen) {
  EXPECT_FALSE(Input::touchSupported());
  {
    eng::test::ScopedRunMode phone(true, true);
    EXPECT_TRUE(Input::touchSupported());
    EXPECT_TRUE(Input::isMobilePlatform());
  }
  EXPECT_FALSE(Input::touchSupported());
  Input::SetTouchScreenPresent(true);
  EXPECT_TRUE(Input::touchSupported());
}
