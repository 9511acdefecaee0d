#include "engine/app/Application.h"

#include <algorithm>
#include <map>

#include "engine/scene/World.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"

namespace eng {

bool Application::runInBackground = false;
bool Application::neverSleep = false;
bool Application::isMobilePlatform = false;
bool Application::headless = true;

namespace {
struct Hook {
  int id;
  FramePhase phase;
  std::function<void()> fn;
};
struct State {
  std::vector<Hook> hooks;
  int nextId = 1;
  // Clocks kept in double: float sums of 1/60 drift by whole frames within minutes.
  double accumulator = 0;
  double gameTime = 0;
  double fixedTime = 0;
  double unscaledTime = 0;
  bool quit = false;
  std::vector<std::function<void()>> resets;
};
State& S() {
  static State s;
  return s;
}
void RunHooks(FramePhase phase) {
  // Copy: a hook may add or remove hooks.
  std::vector<std::function<void()>> fns;
  for (auto& h : S().hooks)
    if (h.phase == phase) fns.push_back(h.fn);
  for (auto& f : fns) f();
}
}  // namespace

int Application::AddHook(FramePhase phase, std::function<void()> fn) {
  int id = S().nextId++;
  S().hooks.push_back({id, phase, std::move(fn)});
  return id;
}

void Application::RemoveHook(int id) {
  auto& h = S().hooks;
  h.erase(std::remove_if(h.begin(), h.end(), [id](const Hook& x) { return x.id == id; }), h.end());
}

void Application::AddResetHook(std::function<void()> fn) { S().resets.push_back(std::move(fn)); }

void Application::ResetForTests() {
  for (auto& f : S().resets) f();
  S().accumulator = S().gameTime = S().fixedTime = S().unscaledTime = 0;
  S().quit = false;
}

void Application::Quit() { S().quit = true; }
bool Application::quitRequested() { return S().quit; }
void Application::ResetQuit() { S().quit = false; }
std::string Application::platformName() { return isMobilePlatform ? "Android" : "Desktop"; }

void Application::RunFrame(float dt) {
  State& s = S();
  // A test or tool may have set the public clock (Time::Reset): follow it.
  if (Time::time != (float)s.gameTime || Time::fixedTime != (float)s.fixedTime) {
    s.gameTime = Time::time;
    s.fixedTime = Time::fixedTime;
    s.unscaledTime = Time::unscaledTime;
    s.accumulator = 0;
  }
  ++Time::frameCount;
  RunHooks(FramePhase::Input);

  s.unscaledTime += dt;
  Time::unscaledDeltaTime = dt;
  Time::unscaledTime = (float)s.unscaledTime;
  Time::realtimeSinceStartup = (float)s.unscaledTime;
  double scaled = (double)std::min(dt, Time::maximumDeltaTime) * Time::timeScale;
  double frameStart = s.gameTime;

  // Fixed steps up to the end of this frame's game time.
  s.accumulator += scaled;
  const double step = Time::fixedDeltaTime;
  while (step > 0 && s.accumulator + 1e-9 >= step) {
    s.accumulator -= step;
    s.fixedTime += step;
    Time::fixedTime = (float)s.fixedTime;
    Time::time = Time::fixedTime;
    Time::deltaTime = (float)step;
    Time::inFixedTimeStep = true;
    World::SetClock(Time::time);
    World::RunStarts();
    World::RunFixedUpdate();
    RunHooks(FramePhase::PhysicsStep);
    Scheduler::RunFixedStep();
    Time::inFixedTimeStep = false;
  }

  s.gameTime = frameStart + scaled;
  Time::time = (float)s.gameTime;
  Time::deltaTime = (float)scaled;
  World::SetClock(Time::time);
  World::RunStarts();
  World::RunUpdate();
  Scheduler::RunFrame();
  RunHooks(FramePhase::AfterUpdate);
  World::RunLateUpdate();
  RunHooks(FramePhase::Tweens);
  RunHooks(FramePhase::Render);
  RunHooks(FramePhase::Interface);
  RunHooks(FramePhase::Present);
  World::RunEndOfFrame(Time::time);
  RunHooks(FramePhase::EndOfFrame);
}

int Application::RunHeadless(float seconds, float frameTime) {
  State& s = S();
  int frames = 0;
  double end = s.gameTime + seconds - 1e-6;
  while (!quitRequested() && s.gameTime < end) {
    RunFrame(frameTime);
    ++frames;
    if (Time::timeScale == 0 && frames > 1000000) break;  // paused for good: do not spin forever
  }
  return frames;
}

}  // namespace eng
