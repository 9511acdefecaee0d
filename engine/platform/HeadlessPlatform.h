// No window, no GL, no events: SDL with audio (the dummy driver), events and timer, never video.
// Screen reads its headless defaults and the renderer stays absent.
#pragma once
#include "engine/platform/PlatformBackEnd.h"

namespace eng {

class HeadlessPlatform final : public PlatformBackEnd {
 public:
  const char* name() const override { return "headless"; }
  int Start(const PlatformOptions& options) override;
  void Pump(float) override {}
  void Present() override {}
  void Shutdown() override;
  bool windowed() const override { return false; }

 private:
  unsigned sdlSystems_ = 0;  // what Start brought up, and Shutdown takes down (audio may be shared)
};

}  // namespace eng
