// No window, no GL, no events: SDL with audio (the dummy driver), events and timer, never video.
// Screen reads its headless defaults and the renderer stays absent.
//
// SIGINT and SIGTERM end the run after the frame they arrive in (Application::QuitFromSignal), so
// the caller can still print its report; a loop that can run long within the frame reads
// Application::quitRequested() and ends early. SDL's own handlers would only queue a quit event
// nothing here reads. A second signal ends the process at once.
#pragma once
#include "engine/platform/PlatformBackEnd.h"

namespace eng {

class HeadlessPlatform final : public PlatformBackEnd {
 public:
  const char* name() const override { return "headless"; }
  int Start(const PlatformOptions& options) override;
  void Pump(float) override;
  void Present() override {}
  void Shutdown() override;
  bool windowed() const override { return false; }
  // The signal that ended the run (SIGINT or SIGTERM), 0 while none came; kept after Shutdown.
  static int stopSignal();

 private:
  unsigned sdlSystems_ = 0;  // what Start brought up, and Shutdown takes down (audio may be shared)
};

}  // namespace eng
