// Puts rendering into the frame. At FramePhase::Render it steps every particle system (always, so
// headless runs and tests see particles move), then, once the platform has turned the GL back end on,
// draws every camera (RenderList order) and forgets this frame's Graphics::DrawMesh calls. Headless
// nothing is drawn and no GL call is made.
//
// Installed by the first camera, renderer or DrawMesh call, so no set-up is needed in code that only
// builds scenes. Presenting (swapping buffers, screenshots) belongs to the platform's window.
#pragma once

namespace eng {

class RenderSystem {
 public:
  static void EnsureInstalled();
  // Platform: the GL context is up and GlRenderer initialised (or about to go away).
  static void SetGlEnabled(bool on);
  static bool glEnabled();
  // One full draw now, outside the frame (benchmarks).
  static void DrawNow();
};

}  // namespace eng
