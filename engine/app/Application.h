// The frame, in one place: time → fixed steps by accumulator (Start, FixedUpdate, physics with its
// trigger and collision calls, routines waiting for a step) → Start → Update → delayed calls and
// routines → LateUpdate → tweens → render → interface → present → end-of-frame destroys and scene
// loads. Modules that the frame drives (physics, tweens, render, interface, audio) plug in
// through frame hooks so the order stays readable here and each module stays testable alone.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace eng {

enum class FramePhase {
  Input,          // before anything reads input (the window pumps its events here)
  PhysicsStep,    // once per fixed step, after FixedUpdate
  AfterUpdate,    // after Update, delayed calls and routines, before LateUpdate
  Tweens,         // after LateUpdate
  Render,
  Interface,
  Present,
  EndOfFrame,     // after destroys and scene loads
};

class Application {
 public:
  // Runs one frame of `dt` real seconds.
  static void RunFrame(float dt);
  // Steps frames of `frameTime` until `seconds` of game time have passed or Quit was asked for.
  static int RunHeadless(float seconds, float frameTime = 1.0f / 60.0f);

  static int AddHook(FramePhase phase, std::function<void()> fn);
  static void RemoveHook(int id);

  // Modules register how they drop their state between tests (tweens, voices...).
  static void AddResetHook(std::function<void()> fn);
  // Tests: runs the reset hooks and forgets the fixed-step remainder and a quit request.
  static void ResetForTests();

  static void Quit();
  static bool quitRequested();
  static void ResetQuit();

  // Settings game code sets and reads; the windowed runner applies them.
  static bool runInBackground;
  static bool neverSleep;
  static bool isMobilePlatform;  // the phone's input paths (a --phone run counts)
  static bool headless;
  static std::string platformName();
};

}  // namespace eng
