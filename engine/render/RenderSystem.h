// Puts rendering into the frame. At FramePhase::Render, while the frame is drawn, it steps every
// particle system and has the renderer draw every camera (RenderList order); then it forgets this
// frame's Graphics::DrawMesh calls. A test may have it draw only the frames it captures (the others
// run as drawn ones do, only the cameras and the interface are not drawn).
//
// The renderer is a back end the window attaches once its GL context is up (GlRenderer) and
// detaches before the context goes; headless there is none, and no GL call is made. Nothing is drawn
// then, so work that only feeds the picture (particles, the interface's markers) is left undone.
// Installed by the app (app/main.cpp) or a test's fixture; installing again does nothing.
// Presenting (swapping buffers, screenshots) belongs to the platform.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class Texture;
namespace test {
class ScopedDrawing;
}

class RenderBackEnd {
 public:
  virtual ~RenderBackEnd() = default;
  virtual void DrawFrame() = 0;
  // The window's picture, RGBA8, top row first.
  virtual bool ReadWindow(int& width, int& height, std::vector<uint8_t>& rgba) = 0;
  virtual std::string deviceName() const = 0;
  virtual int drawCalls() const = 0;  // of the last frame, all cameras
  // The back end's name for `t` (a GL texture), for the interface's draw lists.
  virtual unsigned TextureName(const Texture* t) = 0;
};

class RenderSystem {
 public:
  static void Install();
  static bool installed();
  // The window: its renderer is up (null: gone, as headless).
  static void Attach(RenderBackEnd* renderer);
  // The renderer drawing this run; null headless.
  static RenderBackEnd* renderer();
  // Whether the frames are drawn, so that what only shows in the picture is worth working out: a
  // renderer is attached (or a test plays one, tests/support/DrawingForTests.h).
  static bool drawing() { return drawingForTests_ || renderer() != nullptr; }
  // One full draw now, outside the frame (benchmarks).
  static void DrawNow();
  // For tests that look only at the frames they capture: while on, a frame's cameras and interface
  // are drawn only when a screenshot is pending (particles step all the same). Off again at the
  // reset between tests.
  static void SetDrawOnlyCaptured(bool on);
  // A renderer is attached and this frame is to be drawn.
  static bool drawsThisFrame();

 private:
  friend class test::ScopedDrawing;
  static inline bool drawingForTests_ = false;
};

}  // namespace eng
