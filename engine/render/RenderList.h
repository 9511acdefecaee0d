// What a camera draws and in which order, as plain logic (no GL), so the rules are testable headless:
// live, enabled renderers on a layer in the camera's culling mask whose bounds touch its view; the
// opaque ones by queue, then shader and material (fewer state changes), then the transparent ones
// (queue 2500 and up) by queue, then sortingOrder, then farthest first. Cameras draw in depth order,
// those with a target texture before those that draw to the window, so a texture shown on screen
// holds this frame's picture. A particle whose material sets no "_MainTex" draws the soft round
// "Default-Particle", not a hard white square.
#pragma once
#include <vector>

#include "engine/math/Matrix4x4.h"

namespace eng {

class Camera;
class Material;
class Mesh;
class Renderer;
class Texture;

struct DrawItem {
  Renderer* renderer = nullptr;     // null for a Graphics::DrawMesh call
  const Mesh* mesh = nullptr;       // null for geometry the renderer builds per camera
  Matrix4x4 matrix;                 // local to world, for a mesh
  Material* material = nullptr;     // never null: missing materials are the magenta stand-in
  // Bound as "_MainTex" when the material sets none (a particle's soft dot); null binds white.
  const Texture* unsetMainTexture = nullptr;
  int queue = 2000;
  float distance = 0;               // from the camera to the bounds' centre
};

class RenderList {
 public:
  static std::vector<Renderer*> Visible(const Camera& camera);
  static std::vector<DrawItem> Build(const Camera& camera);
  static std::vector<Camera*> CameraOrder();
  // Whether the box lies at least partly inside the view of `viewProjection` (GL clip space).
  static bool InView(const Matrix4x4& viewProjection, const struct Bounds& worldBounds);
};

}  // namespace eng
