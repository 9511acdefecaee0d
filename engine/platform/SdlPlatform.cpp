/*
 * Runs the game in an SDL window. Start raises SDL's events, timer and, if possible, audio, then
 * opens the window. Run repeats frames, measuring each and sleeping off what is left of its time
 * budget; Pump and Present are called from hooks inside those frames. Pump offers an event to the
 * added handlers, then to the input module, and last to the quit and window handling. The handler
 * list is static, so it does not depend on a back end being up.
 */
#include "engine/platform/SdlPlatform.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/input/InputSdl.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Window.h"
#include "engine/render/Screenshot.h"
#include "engine/time/Time.h"

namespace eng {

namespace {
struct Handler {
  int id;
  std::function<void(const SDL_Event&)> fn;
};
struct Handlers {
  std::vector<Handler> list;
  // Ids count upwards and are not reused, so a stale id cannot remove a newer handler.
  int next = 1;
};
Handlers& H() {
  static Handlers h;
  return h;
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

int SdlPlatform::Start(const PlatformOptions& o) {
  if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) return NoWindow(Format("SDL did not start: %s", SDL_GetError()));
  sdlSystems_ = SDL_INIT_EVENTS | SDL_INIT_TIMER;
  // A machine without sound devices must not keep the window from opening: fall back to silence.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(Format("no sound device (%s); sound is off", SDL_GetError()));
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) sdlSystems_ |= SDL_INIT_AUDIO;
  } else {
    sdlSystems_ |= SDL_INIT_AUDIO;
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
    // Undone here because Platform drops a back end whose Start failed without calling its
    // Shutdown.
    SDL_QuitSubSystem(sdlSystems_);
    sdlSystems_ = 0;
    return NoWindow(error);
  }
  InputSdl::DetectTouchScreen();
  // Only a negative rate is replaced; 0 stays, and makes Run go without waiting.
  if (Time::targetFrameRate < 0) Time::targetFrameRate = 60;
  return Platform::kOk;
}

void SdlPlatform::Pump(float dt) {
  Input::BeginFrame();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    auto handlers = H().list;  // a handler may add or remove handlers
    for (auto& h : handlers) h.fn(e);
    // When Feed returns true the event stops here, so the quit and window handling below does not
    // see it.
    if (InputSdl::Feed(e)) continue;
    if (e.type == SDL_QUIT) Application::Quit();
    else if (e.type == SDL_WINDOWEVENT) Window::HandleEvent(e);
  }
  Input::Update(dt);
  InputSdl::SyncCursor();
}

void SdlPlatform::Present() {
  // Comes before the swap, after which the back buffer's contents are undefined.
  Screenshot::SavePending();
  Window::Swap();
}

void SdlPlatform::Shutdown() {
  Window::Close();
  // Only what Start brought up: the sound module may still hold its own share of SDL audio.
  if (sdlSystems_) SDL_QuitSubSystem(sdlSystems_);
  sdlSystems_ = 0;
}

int SdlPlatform::Run(const PlatformOptions& o, const std::function<void(float)>& frame) {
  const double freq = (double)SDL_GetPerformanceFrequency();
  Uint64 last = SDL_GetPerformanceCounter();
  int frames = 0;
  const int limit = o.frames;
  while (!Application::quitRequested()) {
    // The game may change its mind at any frame; the display follows.
    bool saverOn = SDL_IsScreenSaverEnabled() == SDL_TRUE;
    if (Application::neverSleep && saverOn) SDL_DisableScreenSaver();
    else if (!Application::neverSleep && !saverOn) SDL_EnableScreenSaver();
    Uint64 start = SDL_GetPerformanceCounter();
    // The first frame has no earlier one to measure against, so it counts as 1/60 s. Later values
    // run from start to start and include the previous frame's delay.
    float dt = frames == 0 ? 1.0f / 60.0f : (float)((start - last) / freq);
    last = start;
    // Asked for before the last frame runs, so that Present can save it within that frame: with a
    // limit of 5, this happens when `frames` is 4.
    if (limit > 0 && frames + 1 == limit && !o.screenshot.empty()) Screenshot::Capture(o.screenshot);
    // A stall (a debugger, a dragged window) must not become one giant step.
    frame(std::clamp(dt, 0.0f, 0.25f));
    ++frames;
    if (limit > 0 && frames >= limit) break;
    if (Time::targetFrameRate > 0 && limit == 0) {
      double budget = 1.0 / Time::targetFrameRate;
      double used = (SDL_GetPerformanceCounter() - start) / freq;
      // The fraction of a millisecond is dropped: at 60 frames a second with 10 ms used, about
      // 6.67 ms remain and the delay is 6.
      if (used < budget) SDL_Delay((Uint32)((budget - used) * 1000.0));
    }
  }
  return Platform::kOk;
}

int SdlPlatform::AddEventHandler(std::function<void(const SDL_Event&)> handler) {
  int id = H().next++;
  H().list.push_back({id, std::move(handler)});
  return id;
}

void SdlPlatform::RemoveEventHandler(int id) {
  auto& h = H().list;
  h.erase(std::remove_if(h.begin(), h.end(), [id](const Handler& x) { return x.id == id; }), h.end());
}

}  // namespace eng
