// The renderer as game code sees it: whether a GL back end is drawing, what it draws with, and meshes
// drawn for one frame without an object (DrawMesh: queued now, drawn by this frame's cameras, then
// forgotten).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Matrix4x4.h"

namespace eng {

class Camera;
class Material;
class Mesh;

struct QueuedMesh {
  std::shared_ptr<Mesh> mesh;
  Matrix4x4 matrix;
  std::shared_ptr<Material> material;
  int layer = 0;
  const Camera* camera = nullptr;  // null: every camera that sees the layer
};

class Graphics {
 public:
  static void DrawMesh(std::shared_ptr<Mesh> mesh, const Matrix4x4& matrix, std::shared_ptr<Material> material,
                       int layer = 0, const Camera* camera = nullptr);
  static const std::vector<QueuedMesh>& queued();
  static void ClearQueued();
  // False while headless.
  static bool available();
  // The GL renderer's description ("llvmpipe ...") or "headless".
  static std::string deviceName();
  // Draw calls of the last frame (all cameras).
  static int drawCalls();
};

}  // namespace eng
