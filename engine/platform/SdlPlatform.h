// The windowed back end: SDL with the Window (and so the GL renderer), SDL events pumped into Input,
// the interface's event handlers and the window's own events; the windowed loop's pacing.
#pragma once
#include <functional>
#include <vector>

#include "engine/platform/PlatformBackEnd.h"

union SDL_Event;

namespace eng {

class SdlPlatform final : public PlatformBackEnd {
 public:
  const char* name() const override { return "sdl"; }
  int Start(const PlatformOptions& options) override;
  void Pump(float dt) override;
  void Present() override;
  void Shutdown() override;
  bool windowed() const override { return true; }

  // Frames until Application::Quit or options.frames; each frame's real time goes to `frame`.
  int Run(const PlatformOptions& options, const std::function<void(float dt)>& frame);

  // Every SDL event goes to these before the engine's input sees it (the interface's back end).
  static int AddEventHandler(std::function<void(const SDL_Event&)> handler);
  static void RemoveEventHandler(int id);

 private:
  unsigned sdlSystems_ = 0;
};

}  // namespace eng
