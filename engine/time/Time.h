// Frame and physics-step time, as game code reads it. Inside FixedUpdate, deltaTime reads the
// fixed step (0.02 s by default), so a step's code scales by deltaTime wherever it runs. In seconds.
#pragma once

namespace eng {

struct Time {
  static float time;                  // scaled game time at the start of this frame (or step)
  static float deltaTime;             // scaled; the fixed step while fixed steps run
  static float unscaledTime;
  static float unscaledDeltaTime;
  static float fixedDeltaTime;        // physics step, default 0.02
  static float fixedTime;
  static float timeScale;             // 0 pauses game time and fixed steps
  static float maximumDeltaTime;      // a long frame runs at most this much game time (0.333)
  static int frameCount;
  static bool inFixedTimeStep;
  static float realtimeSinceStartup;
  static int targetFrameRate;         // a setting for the windowed runner; -1 means as fast as it goes

  static void Reset();                // all back to their start values (tests, new run)
};

}  // namespace eng
