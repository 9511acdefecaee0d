#include "engine/platform/HeadlessPlatform.h"

#include <SDL.h>
#include <signal.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Screen.h"

namespace eng {

namespace {
volatile std::sig_atomic_t caught = 0;
struct sigaction previousInt, previousTerm;
bool handling = false;

extern "C" void OnStopSignal(int sig) {
  caught = sig;
  Application::QuitFromSignal();  // seen at once, also by a long step inside the frame
}
}  // namespace

int HeadlessPlatform::Start(const PlatformOptions& o) {
  if (!o.screenshot.empty()) {
    std::fprintf(stderr, "--screenshot needs a window; it cannot be combined with --headless.\n");
    return Platform::kBadOptions;
  }
  if (o.frames > 0) {
    std::fprintf(stderr, "--frames counts a window's frames; a headless run is measured with --seconds.\n");
    return Platform::kBadOptions;
  }
  caught = 0;
  struct sigaction stop {};
  stop.sa_handler = OnStopSignal;
  sigemptyset(&stop.sa_mask);
  stop.sa_flags = SA_RESETHAND;  // the second one is not caught
  sigaction(SIGINT, &stop, &previousInt);
  sigaction(SIGTERM, &stop, &previousTerm);
  handling = true;
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Never video, and never a real sound device.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (SDL_Init(SDL_INIT_AUDIO | SDL_INIT_EVENTS | SDL_INIT_TIMER) == 0) {
    sdlSystems_ = SDL_INIT_AUDIO | SDL_INIT_EVENTS | SDL_INIT_TIMER;
  } else {
    Log::Warning(Format("SDL audio did not start headless (%s); running without it", SDL_GetError()));
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) == 0) sdlSystems_ = SDL_INIT_EVENTS | SDL_INIT_TIMER;
  }
  Screen::Reset();
  return Platform::kOk;
}

void HeadlessPlatform::Pump(float) {
  if (caught) Application::Quit();
}

void HeadlessPlatform::Shutdown() {
  // Only what Start brought up: the sound module may still hold its own share of SDL audio.
  if (sdlSystems_) SDL_QuitSubSystem(sdlSystems_);
  sdlSystems_ = 0;
  if (handling) {
    sigaction(SIGINT, &previousInt, nullptr);
    sigaction(SIGTERM, &previousTerm, nullptr);
    SDL_ResetHint(SDL_HINT_NO_SIGNAL_HANDLERS);  // a window started later quits on them through SDL
    handling = false;
  }
}

int HeadlessPlatform::stopSignal() { return caught; }

}  // namespace eng
