/*
 * Checks how held keys and mouse movement become axis values. Each test begins with the default
 * bindings and may add, replace or remove rows before feeding input. FrameHolding runs a whole
 * frame for key axes: it begins the frame, sets the keys, then smooths by the given time step. The
 * smoothed value carries over from frame to frame, so expected numbers build on the steps before
 * them, while the raw value follows the keys at once.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "input_fixture.h"

using namespace eng;
using K = KeyCode;

using Axes = InputTest;

TEST_F(Axes, RawValuesFromKeyCombinations) {
  struct Case {
    std::vector<K> held;
    const char* axis;
    float raw;
  };
  const std::vector<Case> cases = {
      {{}, "Horizontal", 0},
      {{K::D}, "Horizontal", 1},
      {{K::RightArrow}, "Horizontal", 1},
      {{K::A}, "Horizontal", -1},
      {{K::LeftArrow}, "Horizontal", -1},
      {{K::A, K::D}, "Horizontal", 0},
      {{K::LeftArrow, K::D}, "Horizontal", 0},
      {{K::RightArrow, K::D}, "Horizontal", 1},  // two keys of one side do not add up
      {{K::W}, "Vertical", 1},
      {{K::UpArrow}, "Vertical", 1},
      {{K::S}, "Vertical", -1},
      {{K::S, K::UpArrow}, "Vertical", 0},
      {{K::D}, "Vertical", 0},
      {{K::Space}, "UpDown", 1},
      {{K::Q}, "UpDown", 1},
      {{K::Q, K::Space}, "UpDown", 1},
      {{K::C}, "UpDown", -1},
      {{K::Space, K::C}, "UpDown", 0},
      {{K::Q, K::C}, "UpDown", 0},
      {{K::W, K::D, K::Space}, "UpDown", 1},
  };
  for (const Case& c : cases) {
    // A zero time step leaves the smoothed value where it is, so this also shows that raw values
    // need no elapsed time.
    FrameHolding(c.held, 0.0f);
    EXPECT_EQ(Input::GetAxisRaw(c.axis), c.raw) << c.axis << " with " << c.held.size() << " keys";
  }
}

TEST_F(Axes, KeyAxesMoveThreeUnitsASecondAndSnapToZeroWhenReversed) {
  struct Step {
    std::vector<K> held;
    float dt, value;
  };
  // The steps form one sequence and cannot be reordered. At 3 units a second, 0.1 s moves the
  // value by 0.3; for the reversal, 1.0 snaps to 0 and then moves to -0.3.
  const std::vector<Step> steps = {
      {{K::D}, 0.1f, 0.3f},
      {{K::D}, 0.1f, 0.6f},
      {{K::D}, 0.2f, 1.0f},   // capped at 1
      {{K::D}, 0.1f, 1.0f},
      {{}, 0.1f, 0.7f},       // falls back
      {{K::D}, 0.1f, 1.0f},
      {{K::A}, 0.1f, -0.3f},  // reversing jumps to 0 first
      {{K::A, K::D}, 0.05f, -0.15f},  // both: target 0, falls back
      {{}, 1.0f, 0.0f},
      {{K::LeftArrow}, 0.0f, 0.0f},   // no time, no movement
      {{K::LeftArrow}, 1.0f / 3, -1.0f},
  };
  int i = 0;
  for (const Step& s : steps) {
    FrameHolding(s.held, s.dt);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), s.value, 1e-5f) << "step " << i;
    ++i;
  }
}

TEST_F(Axes, WithoutSnapAReversalSlidesThroughZero) {
  AxisBinding b = AxisBinding::KeyAxis("Horizontal", K::A, K::D);
  b.snap = false;
  Input::SetAxis(b);
  // Four frames of 0.3 would give 1.2, so the axis is capped at 1. The reversal then takes off 0.3
  // and leaves 0.7, where snapping would have given -0.3.
  for (int i = 0; i < 4; ++i) FrameHolding({K::D}, 0.1f);
  FrameHolding({K::A}, 0.1f);
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.7f, 1e-5f);
}

TEST_F(Axes, ValuesInsideTheDeadZoneReadZero) {
  AxisBinding b = AxisBinding::KeyAxis("Throttle", K::S, K::W);
  b.dead = 0.2f;
  Input::AddAxis(b);
  FrameHolding({K::W}, 0.05f);  // 0.15
  EXPECT_EQ(Input::GetAxis("Throttle"), 0.0f);
  // The value keeps growing inside the dead zone although it reads zero: 0.15 + 0.15 = 0.3. Past
  // the zone it reads in full, without the 0.2 being taken off.
  FrameHolding({K::W}, 0.05f);  // 0.3
  EXPECT_NEAR(Input::GetAxis("Throttle"), 0.3f, 1e-5f);
}

TEST_F(Axes, BadTimeStepsDoNotMoveTheAxis) {
  // The three steps share one axis, so a NaN that got into its value would also spoil the next
  // round.
  for (float dt : {-1.0f, std::numeric_limits<float>::quiet_NaN(), 0.0f}) {
    FrameHolding({K::D}, dt);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f) << dt;
  }
}

TEST_F(Axes, MouseAxesAreThisFramesMovementTimesATenth) {
  Input::BeginFrame();
  // This sets the starting point for the next frame, whose movement is (130, 80) - (100, 100) =
  // (30, -20), read as 3 and -2.
  Input::SimulateMouseMove({100, 100});
  Input::BeginFrame();
  Input::SimulateMouseMove({120, 90});
  Input::SimulateMouseMove({130, 80});  // movements within a frame add up
  Input::SimulateScroll({0, -2});
  Input::Update(0.016f);
  EXPECT_NEAR(Input::GetAxis("Mouse X"), 3.0f, 1e-5f);
  EXPECT_NEAR(Input::GetAxis("Mouse Y"), -2.0f, 1e-5f);
  EXPECT_NEAR(Input::GetAxisRaw("Mouse X"), 3.0f, 1e-5f);
  EXPECT_NEAR(Input::GetAxis("Mouse ScrollWheel"), -0.2f, 1e-5f);
  EXPECT_EQ(Input::mousePosition(), Vector3(130, 80, 0));

  Input::BeginFrame();
  Input::Update(0.016f);
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
  EXPECT_EQ(Input::GetAxis("Mouse Y"), 0.0f);
  EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
  EXPECT_EQ(Input::mousePosition(), Vector3(130, 80, 0));  // the position stays
}

TEST_F(Axes, AReportedDeltaWinsOverThePositionChange) {
  // Relative devices report movement even when the pointer is pinned at an edge.
  Input::BeginFrame();
  // The position is still the initial (0, 0), so the change alone would give 0; the reported -7
  // gives -0.7.
  Input::SimulateMouseMove({0, 0}, {-7, 0});
  EXPECT_NEAR(Input::GetAxis("Mouse X"), -0.7f, 1e-5f);
}

TEST_F(Axes, SetAxisReplacesTheRowsOfThatName) {
  Input::SetAxis(AxisBinding::KeyAxis("Horizontal", K::J, K::L));
  FrameHolding({K::D}, 1.0f);
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
  FrameHolding({K::L}, 1.0f);
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
  EXPECT_TRUE(Input::HasAxis("Vertical"));  // the others stay
}

TEST_F(Axes, RowsSharingANameReadTheLargestMagnitude) {
  AxisBinding fast = AxisBinding::KeyAxis("Horizontal", K::J, K::L);
  fast.sensitivity = 10;
  Input::AddAxis(fast);
  FrameHolding({K::A, K::L}, 0.05f);  // default row -0.15, fast row +0.5
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-5f);
  // The default row would go from -0.15 by another -0.9 to -1.05 and is capped at -1. Comparing
  // magnitudes lets it win over the 0 of the other row, where a plain maximum would pick 0.
  FrameHolding({K::A}, 0.3f);  // default row -1, fast row falls back to 0
  EXPECT_NEAR(Input::GetAxis("Horizontal"), -1.0f, 1e-5f);
}

TEST_F(Axes, InvertFlipsTheSign) {
  AxisBinding b = AxisBinding::MouseAxis("Mouse Y", AxisSource::MouseY);
  b.invert = true;
  Input::SetAxis(b);
  Input::BeginFrame();
  // Moving up by 10 from the initial position would read +1 without the inversion.
  Input::SimulateMouseMove({0, 10});
  EXPECT_NEAR(Input::GetAxis("Mouse Y"), -1.0f, 1e-5f);
}

TEST_F(Axes, AnUnknownAxisReadsZeroAndIsReportedOnce) {
  LogCapture log;
  for (int frame = 0; frame < 3; ++frame) {
    // The name lacks a "t", so no row matches it. Six reads through both getters must share a
    // single error.
    EXPECT_EQ(Input::GetAxis("Horizonal"), 0.0f);
    EXPECT_EQ(Input::GetAxisRaw("Horizonal"), 0.0f);
  }
  EXPECT_EQ(log.count(LogLevel::Error), 1);
  EXPECT_TRUE(log.contains("Horizonal", LogLevel::Error));
}

TEST_F(Axes, RemovingAndRestoringTheTable) {
  Input::RemoveAxis("UpDown");
  EXPECT_FALSE(Input::HasAxis("UpDown"));
  // Restores the removed row along with its default speed: 3 units a second for 0.1 s gives 0.3.
  Input::SetAxes(AxisBinding::Defaults());
  FrameHolding({K::Space}, 0.1f);
  EXPECT_NEAR(Input::GetAxis("UpDown"), 0.3f, 1e-5f);
}
