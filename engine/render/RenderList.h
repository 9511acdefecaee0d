// What a camera draws and in which order, as plain logic (no GL), so the rules are testable headless:
// live, enabled renderers on a layer in the camera's culling mask whose bounds touch its view (a mesh
// also only when its bounds hold a pixel centre of the view); the opaque ones by queue, then shader
// and material (fewer state changes), then the transparent ones (queue 2500 and up) by queue, then
// sortingOrder, then farthest first. Cameras draw in depth order, those with a target texture before
// those that draw to the window, so a texture shown on screen holds this frame's picture.
//
// A frame gathers its renderers once (Gather: each live renderer with something to draw, its mesh,
// world matrix and world bounds) and every camera of the frame picks from that list (ItemsFor), so
// pooled inactive renderers and world poses cost one pass a frame, not one per camera. A particle
// whose material sets no "_MainTex" draws the soft round "Default-Particle", not a hard white square.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/render/Bounds.h"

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

// The pixels a camera draws into, in whole pixels, as the back end sets its viewport.
struct PixelViewport {
  int x = 0, y = 0, width = 1, height = 1;
};

// A live renderer as the frame's cameras see it.
struct FrameRenderer {
  Renderer* renderer = nullptr;
  const Mesh* mesh = nullptr;  // null for geometry the renderer builds per camera
  Matrix4x4 matrix;            // local to world (identity without a mesh)
  Bounds bounds;               // world space
  int layer = 0;
  // Bound as "_MainTex" when the material sets none (a particle's soft dot); null binds white.
  const Texture* unsetMainTexture = nullptr;
};

class RenderList {
 public:
  // Gathers the live renderers that have something to draw, in creation order.
  void Gather();
  const std::vector<FrameRenderer>& renderers() const { return renderers_; }
  // What `camera` draws of the gathered renderers and this frame's Graphics::DrawMesh calls, in draw
  // order (`out` is replaced; its storage is kept).
  void ItemsFor(const Camera& camera, std::vector<DrawItem>& out) const;
  std::vector<Renderer*> VisibleTo(const Camera& camera) const;

  // The same with the renderers gathered now.
  static std::vector<Renderer*> Visible(const Camera& camera);
  static std::vector<DrawItem> Build(const Camera& camera);
  static std::vector<Camera*> CameraOrder();
  // Whether the box lies at least partly inside the view of `viewProjection` (GL clip space).
  static bool InView(const Matrix4x4& viewProjection, const Bounds& worldBounds);
  static PixelViewport ViewportOf(const Camera& camera);
  // Whether ItemsFor leaves out meshes that hold no pixel centre (on; tests compare pictures off).
  static void SetPixelCentreCulling(bool on);
  // False only when the box's picture holds no pixel centre of the viewport: a mesh inside it makes
  // no fragment, so leaving it out changes no pixel (small far objects in a small picture).
  static bool CoversPixelCentre(const Matrix4x4& viewProjection, const Bounds& worldBounds,
                                const PixelViewport& viewport);

 private:
  // What a camera's culling reads, packed apart from the rest.
  struct Cull {
    Bounds bounds;
    int layer;
    bool mesh;
  };
  struct SortKey {
    int queue;
    const void* shader;
    Material* material;
    int sortingOrder;
    float distance;
    uint32_t source;  // a renderer's index, or past them a Graphics::DrawMesh call's
  };
  std::vector<FrameRenderer> renderers_;
  std::vector<Cull> cull_;
  mutable std::vector<SortKey> sortKeys_;  // ItemsFor's scratch
};

}  // namespace eng
