#include "engine/platform/Platform.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/input/InputSdl.h"
#include "engine/log/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshot.h"
#include "engine/time/Time.h"

namespace eng {

namespace {
struct Handler {
  int id;
  std::function<void(const SDL_Event&)> fn;
};
struct State {
  bool started = false;
  bool windowed = false;
  PlatformOptions options;
  std::vector<Handler> handlers;
  int nextHandler = 1;
  std::vector<int> hooks;
  Uint32 sdlSystems = 0;  // what Start brought up, and Shutdown takes down (audio may be shared)
  float frameDt = 1.0f / 60.0f;  // the real time of the frame being run, for Input::Update
};
State& S() {
  static State s;
  return s;
}

void PumpEvents() {
  State& s = S();
  Input::BeginFrame();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    auto handlers = s.handlers;  // a handler may add or remove handlers
    for (auto& h : handlers) h.fn(e);
    if (InputSdl::Feed(e)) continue;
    if (e.type == SDL_QUIT) Application::Quit();
    else if (e.type == SDL_WINDOWEVENT) Window::HandleEvent(e);
  }
  Input::Update(s.frameDt);
  InputSdl::SyncCursor();
}

void Present() {
  Screenshot::SavePending();
  Window::Swap();
}

int NoWindow(const std::string& why) {
  std::fprintf(stderr,
               "Cannot open the game window: %s\n"
               "Run with --headless to play without a window (no picture, no sound).\n",
               why.c_str());
  Log::Error("window: " + why);
  return Platform::kNoWindow;
}
}  // namespace

int Platform::Start(const PlatformOptions& o) {
  State& s = S();
  if (s.started) Shutdown();
  s.options = o;
  Input::phoneMode = o.phone;
  Application::isMobilePlatform = o.phone;
  if (o.headless) {
    if (!o.screenshot.empty()) {
      std::fprintf(stderr, "--screenshot needs a window; it cannot be combined with --headless.\n");
      return kBadOptions;
    }
    // Headless never touches video, and never a real sound device.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_AUDIO | SDL_INIT_EVENTS | SDL_INIT_TIMER) == 0) {
      s.sdlSystems = SDL_INIT_AUDIO | SDL_INIT_EVENTS | SDL_INIT_TIMER;
    } else {
      Log::Warning(Format("SDL audio did not start headless (%s); running without it", SDL_GetError()));
      if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) == 0) s.sdlSystems = SDL_INIT_EVENTS | SDL_INIT_TIMER;
    }
    Application::headless = true;
    Screen::Reset();
    RenderSystem::EnsureInstalled();
    s.started = true;
    s.windowed = false;
    return kOk;
  }

  if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) return NoWindow(Format("SDL did not start: %s", SDL_GetError()));
  s.sdlSystems = SDL_INIT_EVENTS | SDL_INIT_TIMER;
  // A machine without sound devices must not keep the window from opening: fall back to silence.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(Format("no sound device (%s); sound is off", SDL_GetError()));
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) s.sdlSystems |= SDL_INIT_AUDIO;
  } else {
    s.sdlSystems |= SDL_INIT_AUDIO;
  }
  WindowSettings ws;
  ws.title = o.title;
  ws.width = o.width;
  ws.height = o.height;
  ws.fullScreen = o.fullScreen;
  ws.vsync = o.vsync && o.frames == 0;  // counted test runs should not wait for the display
  ws.hidden = o.hiddenWindow;
  std::string error;
  if (!Window::Open(ws, error)) {
    SDL_QuitSubSystem(s.sdlSystems);
    s.sdlSystems = 0;
    return NoWindow(error);
  }
  Application::headless = false;
  InputSdl::DetectTouchScreen();
  if (Time::targetFrameRate < 0) Time::targetFrameRate = 60;
  RenderSystem::EnsureInstalled();
  s.hooks.push_back(Application::AddHook(FramePhase::Input, PumpEvents));
  s.hooks.push_back(Application::AddHook(FramePhase::Present, Present));
  s.started = true;
  s.windowed = true;
  return kOk;
}

int Platform::RunWindowed() {
  State& s = S();
  if (!s.windowed) {
    std::fprintf(stderr, "RunWindowed: no window was opened\n");
    return kNoWindow;
  }
  const double freq = (double)SDL_GetPerformanceFrequency();
  Uint64 last = SDL_GetPerformanceCounter();
  int frames = 0;
  const int limit = s.options.frames;
  while (!Application::quitRequested()) {
    // The game may change its mind at any frame; the display follows.
    bool saverOn = SDL_IsScreenSaverEnabled() == SDL_TRUE;
    if (Application::neverSleep && saverOn) SDL_DisableScreenSaver();
    else if (!Application::neverSleep && !saverOn) SDL_EnableScreenSaver();
    Uint64 start = SDL_GetPerformanceCounter();
    float dt = frames == 0 ? 1.0f / 60.0f : (float)((start - last) / freq);
    last = start;
    // A stall (a debugger, a dragged window) must not become one giant step.
    s.frameDt = std::clamp(dt, 0.0f, 0.25f);
    if (limit > 0 && frames + 1 == limit && !s.options.screenshot.empty()) Screenshot::Capture(s.options.screenshot);
    Application::RunFrame(s.frameDt);
    ++frames;
    if (limit > 0 && frames >= limit) break;
    if (Time::targetFrameRate > 0 && limit == 0) {
      double budget = 1.0 / Time::targetFrameRate;
      double used = (SDL_GetPerformanceCounter() - start) / freq;
      if (used < budget) SDL_Delay((Uint32)((budget - used) * 1000.0));
    }
  }
  return kOk;
}

void Platform::Shutdown() {
  State& s = S();
  for (int id : s.hooks) Application::RemoveHook(id);
  s.hooks.clear();
  if (s.windowed) Window::Close();
  // Only what Start brought up: the sound module may still hold its own share of SDL audio.
  if (s.sdlSystems) SDL_QuitSubSystem(s.sdlSystems);
  s.sdlSystems = 0;
  s.started = false;
  s.windowed = false;
}

bool Platform::windowed() { return S().windowed; }
const PlatformOptions& Platform::options() { return S().options; }

int Platform::AddEventHandler(std::function<void(const SDL_Event&)> handler) {
  int id = S().nextHandler++;
  S().handlers.push_back({id, std::move(handler)});
  return id;
}

void Platform::RemoveEventHandler(int id) {
  auto& h = S().handlers;
  h.erase(std::remove_if(h.begin(), h.end(), [id](const Handler& x) { return x.id == id; }), h.end());
}

}  // namespace eng
