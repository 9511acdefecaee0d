// Chooses the platform back end at start-up, sets the run mode, and runs the windowed loop.
//
//   Start(options)   headless (HeadlessPlatform) or windowed (SdlPlatform: the Window with its GL
//                    renderer); the back end's pump goes into FramePhase::Input and its present into
//                    FramePhase::Present (after the interface), both first in their phase
//   RunWindowed()    frames at Time::targetFrameRate (60 unless the game sets it; <= 0: no waiting),
//                    each with its measured real time, until Application::Quit or --frames is reached
//   Shutdown()       the back end down
//
// Start alone writes the run mode (RunMode: headless, phone). A window or GL context that cannot be
// made ends Start with a message that suggests --headless and a non-zero code; nothing is left half
// up, and the run stays headless.
//
// Every SDL event also goes to the handlers added with AddEventHandler (the interface's back end),
// before the engine's input sees it.
#pragma once
#include <functional>

#include "engine/platform/PlatformOptions.h"
#include "engine/platform/RunMode.h"

union SDL_Event;

namespace eng {

class Platform {
 public:
  static int Start(const PlatformOptions& options);
  static int RunWindowed();
  static void Shutdown();
  static bool windowed();
  static bool headless() { return RunMode::headless(); }
  static bool phone() { return RunMode::phone(); }
  static const PlatformOptions& options();
  // The signal (SIGINT, SIGTERM) that ended a headless run, or 0; a window quits on either as on
  // closing it.
  static int stopSignal();

  static int AddEventHandler(std::function<void(const SDL_Event&)> handler);
  static void RemoveEventHandler(int id);

  // Exit codes.
  static constexpr int kOk = 0;
  static constexpr int kNoWindow = 3;
  static constexpr int kBadOptions = 2;
};

}  // namespace eng
