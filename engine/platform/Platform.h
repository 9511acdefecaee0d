// Chooses the back ends at start-up and runs the windowed loop.
//
//   Start(options)   headless: SDL with audio (dummy driver), events and timer, never video; or
//                    windowed: the Window with its GL renderer, SDL input pumped into Input at
//                    FramePhase::Input, buffers swapped at FramePhase::Present (after the interface)
//   RunWindowed()    frames at Time::targetFrameRate (60 unless the game sets it; <= 0: no waiting),
//                    each with its measured real time, until Application::Quit or --frames is reached
//   Shutdown()       window and SDL down
//
// A window or GL context that cannot be made ends Start with a message that suggests --headless and
// a non-zero code; nothing is left half up.
//
// Every SDL event also goes to the handlers added with AddEventHandler (the interface's back end),
// before the engine's input sees it.
#pragma once
#include <functional>

#include "engine/platform/PlatformOptions.h"

union SDL_Event;

namespace eng {

class Platform {
 public:
  static int Start(const PlatformOptions& options);
  static int RunWindowed();
  static void Shutdown();
  static bool windowed();
  static const PlatformOptions& options();

  static int AddEventHandler(std::function<void(const SDL_Event&)> handler);
  static void RemoveEventHandler(int id);

  // Exit codes.
  static constexpr int kOk = 0;
  static constexpr int kNoWindow = 3;
  static constexpr int kBadOptions = 2;
};

}  // namespace eng
