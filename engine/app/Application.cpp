#include "engine/app/Application.h"

#include <algorithm>
#include <array>
#include <csignal>

#include "engine/scene/World.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"

namespace eng {

bool Application::runInBackground = false;
bool Application::neverSleep = false;

namespace {
struct Hook {
  int id;
  FramePhase phase;
  int order;
  std::function<void()> fn;
};
struct State {
  std::vector<Hook> hooks;  // by phase, then order, then when they were added
  int nextId = 1;
  bool quit = false;
  std::vector<std::function<void()>> resets;
};
volatile std::sig_atomic_t signalled = 0;
State& S() {
  static State s;
  return s;
}
void RunHooks(FramePhase phase) {
  // Copy: a hook may add or remove hooks. A phase has a few, so the copies stay on the stack.
  constexpr size_t kNear = 8;
  std::array<std::function<void()>, kNear> near;
  std::vector<std::function<void()>> far;
  size_t n = 0;
  for (auto& h : S().hooks) {
    if (h.phase != phase) continue;
    if (n < kNear) near[n] = h.fn;
    else far.push_back(h.fn);
    ++n;
  }
  for (size_t i = 0; i < n; ++i) (i < kNear ? near[i] : far[i - kNear])();
}
}  // namespace

int Application::AddHook(FramePhase phase, std::function<void()> fn, int order) {
  auto& hooks = S().hooks;
  int id = S().nextId++;
  auto at = std::find_if(hooks.begin(), hooks.end(), [&](const Hook& h) {
    return h.phase > phase || (h.phase == phase && h.order > order);
  });
  hooks.insert(at, {id, phase, order, std::move(fn)});
  return id;
}

void Application::RemoveHook(int id) {
  auto& h = S().hooks;
  h.erase(std::remove_if(h.begin(), h.end(), [id](const Hook& x) { return x.id == id; }), h.end());
}

void Application::AddResetHook(std::function<void()> fn) { S().resets.push_back(std::move(fn)); }

void Application::ResetForTests() {
  for (auto& f : S().resets) f();
  Time::clock_.accumulator = 0;
  ResetQuit();
}

void Application::SetClockForTests(double seconds) {
  TimeClock& c = Time::clock_;
  c.time = c.fixedTime = seconds;
  c.timeF = c.fixedTimeF = (float)seconds;
  c.accumulator = 0;
}

void Application::Quit() { S().quit = true; }
void Application::QuitFromSignal() { signalled = 1; }
bool Application::quitRequested() { return S().quit || signalled; }
void Application::ResetQuit() {
  S().quit = false;
  signalled = 0;
}
std::string Application::platformName() { return isMobilePlatform() ? "Android" : "Desktop"; }

// The frame. docs/engine.md lists the same steps in the same order.
void Application::RunFrame(float dt) {
  TimeClock& c = Time::clock_;
  // 1. input
  ++c.frameCount;
  RunHooks(FramePhase::Input);

  // 2. the clock
  c.unscaledTime += dt;
  c.unscaledDeltaTime = dt;
  c.unscaledTimeF = (float)c.unscaledTime;
  const double scaled = (double)std::min(dt, Time::maximumDeltaTime) * Time::timeScale;
  const double frameStart = c.time;

  // 3. fixed steps up to the end of this frame's game time
  c.accumulator += scaled;
  const double step = Time::fixedDeltaTime;
  while (step > 0 && c.accumulator + 1e-9 >= step) {
    c.accumulator -= step;
    c.fixedTime += step;
    c.fixedTimeF = (float)c.fixedTime;
    c.timeF = c.fixedTimeF;
    c.deltaTime = (float)step;
    c.inFixedTimeStep = true;
    World::RunStarts();
    World::RunFixedUpdate();
    RunHooks(FramePhase::PhysicsStep);
    Scheduler::RunFixedStep();
    c.inFixedTimeStep = false;
  }

  // 4. the frame's game time
  c.time = frameStart + scaled;
  c.timeF = (float)c.time;
  c.deltaTime = (float)scaled;
  // 5. the frame's calls
  World::RunStarts();
  World::RunUpdate();
  Scheduler::RunFrame();
  RunHooks(FramePhase::AfterUpdate);
  World::RunLateUpdate();
  RunHooks(FramePhase::Tweens);
  RunHooks(FramePhase::Render);
  RunHooks(FramePhase::Interface);
  RunHooks(FramePhase::Present);
  // 6. the end of the frame
  World::RunEndOfFrame();
  RunHooks(FramePhase::EndOfFrame);
}

int Application::RunHeadless(float seconds, float frameTime) {
  int frames = 0;
  const double end = Time::clock_.time + seconds - 1e-6;
  while (!quitRequested() && Time::clock_.time < end) {
    RunFrame(frameTime);
    ++frames;
    if (Time::timeScale == 0 && frames > 1000000) break;  // paused for good: do not spin forever
  }
  return frames;
}

}  // namespace eng
