#include "engine/platform/HeadlessPlatform.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Screen.h"

namespace eng {

int HeadlessPlatform::Start(const PlatformOptions& o) {
  if (!o.screenshot.empty()) {
    std::fprintf(stderr, "--screenshot needs a window; it cannot be combined with --headless.\n");
    return Platform::kBadOptions;
  }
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

void HeadlessPlatform::Shutdown() {
  // Only what Start brought up: the sound module may still hold its own share of SDL audio.
  if (sdlSystems_) SDL_QuitSubSystem(sdlSystems_);
  sdlSystems_ = 0;
}

}  // namespace eng
