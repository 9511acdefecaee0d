// The seam between the frame and the machine, as Mixer is for sound: HeadlessPlatform (no window,
// no GL, sound on SDL's dummy driver) and SdlPlatform (the SDL window with its GL renderer and SDL
// input). Platform chooses one at Start and puts its pump and present into the frame.
#pragma once
#include "engine/platform/PlatformOptions.h"

namespace eng {

class PlatformBackEnd {
 public:
  virtual ~PlatformBackEnd() = default;
  virtual const char* name() const = 0;
  // Brings the back end up; a Platform exit code, kOk when it is up. Nothing is left half up.
  virtual int Start(const PlatformOptions& options) = 0;
  // FramePhase::Input: the machine's events into Input; `dt` is the frame's real time.
  virtual void Pump(float dt) = 0;
  // FramePhase::Present: a pending screenshot, then the picture to the screen.
  virtual void Present() = 0;
  virtual void Shutdown() = 0;
  virtual bool windowed() const = 0;
};

}  // namespace eng
