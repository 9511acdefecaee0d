// The frame, in one place (docs/engine.md lists it and app/main.cpp installs the systems in its
// order). Modules that the frame drives (platform, physics, tweens, render, interface, audio) plug in
// through frame hooks, installed from the app, so the order stays readable here and each module
// stays testable alone.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/RunMode.h"

namespace eng {

enum class FramePhase {
  Input,          // before anything reads input (the platform pumps its events here)
  PhysicsStep,    // once per fixed step, after FixedUpdate
  AfterUpdate,    // after Update, delayed calls and routines, before LateUpdate
  Tweens,         // after LateUpdate
  Render,
  Interface,
  Present,
  EndOfFrame,     // after destroys and scene loads
};

// A hook's place within its phase: lower runs first; equal places run in the order they were added.
struct HookOrder {
  static constexpr int kPlatform = -100;  // the platform's event pump (Input) and its swap (Present)
  static constexpr int kDefault = 0;
  static constexpr int kInterface = 100;  // pointer events: after the pump and any other input hook
};

class Application {
 public:
  // Runs one frame of `dt` real seconds. The only writer of the clock (Time).
  static void RunFrame(float dt);
  // Steps frames of `frameTime` until `seconds` of game time have passed or Quit was asked for.
  static int RunHeadless(float seconds, float frameTime = 1.0f / 60.0f);

  static int AddHook(FramePhase phase, std::function<void()> fn, int order = HookOrder::kDefault);
  static void RemoveHook(int id);

  // Modules register how they drop their state between tests (tweens, voices...).
  static void AddResetHook(std::function<void()> fn);
  // Tests: runs the reset hooks and forgets the fixed-step remainder and a quit request.
  static void ResetForTests();
  // Tests: the clock reads `seconds` of game time, frame and fixed step alike.
  static void SetClockForTests(double seconds);

  static void Quit();
  // Quit asked for by a signal handler: only sets a flag, so it is safe there. quitRequested()
  // reads it at once, so a loop that can run long inside a frame can end early.
  static void QuitFromSignal();
  static bool quitRequested();
  static void ResetQuit();

  // The run mode, as the platform started it.
  static bool headless() { return RunMode::headless(); }
  static bool isMobilePlatform() { return RunMode::phone(); }  // the phone's input paths (--phone)
  static std::string platformName();

  // Settings game code sets and reads; the windowed runner applies them.
  static bool runInBackground;
  static bool neverSleep;
};

}  // namespace eng
