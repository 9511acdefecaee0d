// Frame and physics-step time, as game code reads it. Inside FixedUpdate, deltaTime reads the
// fixed step (0.02 s by default), so a step's code scales by deltaTime wherever it runs. In seconds.
//
// The clock is kept once, here, in double (float sums of 1/60 drift by whole frames within minutes);
// the float fields are a read-only view of it. Only the app loop advances it (Application::RunFrame);
// Reset puts it back to zero. The settings at the end are the game's to change.
#pragma once

namespace eng {

class Application;

// Time's storage; only Application touches it.
struct TimeClock {
  double time = 0, fixedTime = 0, unscaledTime = 0;
  double accumulator = 0;  // scaled time not yet run as fixed steps
  // The view, as floats.
  float timeF = 0, deltaTime = 0, unscaledTimeF = 0, unscaledDeltaTime = 0, fixedTimeF = 0;
  int frameCount = 0;
  bool inFixedTimeStep = false;
};

class Time {
  static inline TimeClock clock_;
  friend class Application;

 public:
  static inline const float& time = clock_.timeF;                  // scaled game time at the start of this frame (or step)
  static inline const float& deltaTime = clock_.deltaTime;         // scaled; the fixed step while fixed steps run
  static inline const float& unscaledTime = clock_.unscaledTimeF;
  static inline const float& unscaledDeltaTime = clock_.unscaledDeltaTime;
  static inline const float& fixedTime = clock_.fixedTimeF;
  static inline const float& realtimeSinceStartup = clock_.unscaledTimeF;
  static inline const int& frameCount = clock_.frameCount;
  static inline const bool& inFixedTimeStep = clock_.inFixedTimeStep;

  // Settings.
  static inline float fixedDeltaTime = 0.02f;       // physics step
  static inline float timeScale = 1;                // 0 pauses game time and fixed steps
  static inline float maximumDeltaTime = 0.3333333f;  // a long frame runs at most this much game time
  static inline int targetFrameRate = -1;           // for the windowed runner; -1: as fast as it goes

  // The clock back to zero and the settings to their defaults (tests, a new run).
  static void Reset() {
    clock_ = TimeClock{};
    fixedDeltaTime = 0.02f;
    timeScale = 1;
    maximumDeltaTime = 0.3333333f;
    targetFrameRate = -1;
  }
};

}  // namespace eng
