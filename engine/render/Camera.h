// A view of the scene: perspective (or orthographic) projection, what it clears to, which layers it
// draws (cullingMask: bit n set draws layer n), its order among cameras (lower depth draws first) and
// where it draws: the window, or targetTexture. `rect` is the normalised viewport within the target
// (x, y, width, height; origin bottom-left).
//
// The projection math is plain and works headless: screen points are pixels of the target (the window,
// whose size Screen gives, or the render texture) with the origin at the bottom-left; a screen or
// viewport point's z is the distance in front of the camera along its forward axis.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector.h"
#include "engine/render/Ray.h"
#include "engine/scene/Component.h"

namespace eng {

class RenderTexture;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
  ENG_COMPONENT(Camera)
 public:
  Camera();
  ~Camera() override;

  float fieldOfView = 60.0f;      // vertical, degrees
  float nearClipPlane = 0.3f;     // scene units
  float farClipPlane = 1000.0f;   // scene units
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view's height, scene units
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};
  int cullingMask = -1;
  float depth = 0.0f;
  Vector4 rect{0, 0, 1, 1};
  std::shared_ptr<RenderTexture> targetTexture;

  // The first enabled camera (in creation order) whose object is tagged "MainCamera"; null if none.
  static Camera* main();
  // Enabled cameras in the live scene, by depth (then creation order).
  static std::vector<Camera*> allCameras();
  static int allCamerasCount() { return (int)allCameras().size(); }
  // The camera being drawn, during rendering.
  static Camera* current();

  bool Sees(int layer) const { return layer >= 0 && layer < 32 && (cullingMask & (1 << layer)) != 0; }

  // Pixels of the target covered by `rect`.
  float pixelWidth() const;
  float pixelHeight() const;
  Vector4 pixelRect() const;  // x, y, width, height
  float aspect() const;
  Matrix4x4 projectionMatrix() const;
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 cameraToWorldMatrix() const;

  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  // From the near plane through the point, unit direction.
  Ray ScreenPointToRay(const Vector3& screen) const;
  Ray ViewportPointToRay(const Vector3& viewport) const;

  // Renderer internals: set while this camera draws.
  static void SetCurrent(Camera* c);

 private:
  // The matrices are built when first asked for and kept while what they come from stays the same
  // (the pose by its transform's version, the projection by its fields and the target's shape), so
  // every projection of a frame, each marker's among them, shares one set.
  struct ViewMatrices {
    uint64_t pose = 0;  // no transform's version is 0
    Matrix4x4 cameraToWorld, worldToCamera;
  };
  struct ProjectionMatrices {
    bool built = false, inverted = false;
    bool orthographic = false;
    float fieldOfView = 0, nearClipPlane = 0, farClipPlane = 0, orthographicSize = 0, aspect = 0;
    Matrix4x4 projection, inverse;
  };
  const ViewMatrices& View() const;
  const ProjectionMatrices& Projection() const;
  const Matrix4x4& ProjectionInverse() const;
  mutable ViewMatrices view_;
  mutable ProjectionMatrices projection_;
};

}  // namespace eng
