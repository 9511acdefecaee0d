// Draws the interface at FramePhase::Interface, after the cameras, with Dear ImGui draw lists only
// (rectangles, textured quads and polygons, text; no ImGui widgets and no ImGui input), rendered
// through ImGui's OpenGL 3 back end into the window. Every active canvas is walked in draw order;
// each graphic's rectangle comes from its RectTransform, so rotation and scale show.
//
// Runs only while the render module's GL back end is up; headless nothing here is called. The ImGui
// context and the atlas are made on the first frame that has a canvas, and the atlas is rebuilt when
// the canvas scale changes by more than 15%. A window closed and opened again (a new GL context)
// gets a fresh ImGui back end.
#pragma once

namespace eng {

class UIRenderer {
 public:
  static void DrawFrame();
  // ImGui and its GL objects down; call while the context is still current.
  static void Shutdown();
  static bool ready();
  // Vertices drawn by the last frame (tests, statistics).
  static int lastVertexCount();
};

}  // namespace eng
