/*
 * Turns a camera's fields and its transform's pose into matrices and uses them to carry points
 * between world, viewport and screen. A world point goes through view and clip space to the
 * viewport, then through pixelRect to pixels; the way back unprojects a near and a far point and
 * works on the line between them. Const methods refresh the cached matrices, so one camera must
 * not be queried from several threads at once. Cameras join the Instances list when constructed
 * and leave it when destroyed, and main and allCameras search that list.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "engine/render/Instances.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/scene/Transform.h"

namespace eng {

// Lists the camera's settings; the cached matrices are derived from them and stay out.
ENG_REGISTER(Camera, Component) {
  t.field("fieldOfView", &Camera::fieldOfView)
      .field("nearClipPlane", &Camera::nearClipPlane)
      .field("farClipPlane", &Camera::farClipPlane)
      .field("orthographic", &Camera::orthographic)
      .field("orthographicSize", &Camera::orthographicSize)
      .field("clearFlags", &Camera::clearFlags)
      .field("backgroundColor", &Camera::backgroundColor)
      .field("cullingMask", &Camera::cullingMask)
      .field("depth", &Camera::depth)
      .field("rect", &Camera::rect)
      .field("targetTexture", &Camera::targetTexture);
}

namespace {
// Returned by reference so that SetCurrent and the destructor can assign it. It does not own the
// camera.
Camera*& Current() {
  static Camera* c = nullptr;
  return c;
}
}  // namespace

Camera::Camera() {
  Instances<Camera>::Add(this);
}

Camera::~Camera() {
  Instances<Camera>::Remove(this);
  // Otherwise current() would keep pointing at a destroyed camera.
  if (Current() == this) Current() = nullptr;
}

Camera* Camera::main() {
  for (Camera* c : Instances<Camera>::all())
    if (Instances<Camera>::Live(c) && c->CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out = Instances<Camera>::live();
  // Stable, so cameras of equal depth keep the order of the Instances list.
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return out;
}

Camera* Camera::current() { return Current(); }
void Camera::SetCurrent(Camera* c) { Current() = c; }

// The edges are clamped, not the width, so a rect hanging over the side loses only what is
// outside: x -0.25 with width 0.5 on an 800 pixel target gives x 0 and width 200. A negative size
// becomes 0.
Vector4 Camera::pixelRect() const {
  float tw = targetTexture ? (float)targetTexture->width() : (float)Screen::width();
  float th = targetTexture ? (float)targetTexture->height() : (float)Screen::height();
  float x0 = Mathf::Clamp01(rect.x), y0 = Mathf::Clamp01(rect.y);
  float x1 = Mathf::Clamp01(rect.x + rect.z), y1 = Mathf::Clamp01(rect.y + rect.w);
  return {x0 * tw, y0 * th, std::max(x1 - x0, 0.0f) * tw, std::max(y1 - y0, 0.0f) * th};
}

float Camera::pixelWidth() const { return pixelRect().z; }
float Camera::pixelHeight() const { return pixelRect().w; }

float Camera::aspect() const {
  Vector4 r = pixelRect();
  // A viewport without height counts as square, which avoids a division by zero.
  return r.w > 0 ? r.z / r.w : 1.0f;
}

// The reference points into the cache, so a later call that rebuilds changes what it shows. Aspect
// is worked out on each call, which is how a resized window or another target is noticed.
const Camera::ProjectionMatrices& Camera::Projection() const {
  ProjectionMatrices& p = projection_;
  const float a = aspect();
  // Compared bit for bit: a field written again with the same value keeps the matrices.
  auto same = [](float x, float y) { return std::bit_cast<uint32_t>(x) == std::bit_cast<uint32_t>(y); };
  if (p.built && p.orthographic == orthographic && same(p.fieldOfView, fieldOfView) &&
      same(p.nearClipPlane, nearClipPlane) && same(p.farClipPlane, farClipPlane) &&
      same(p.orthographicSize, orthographicSize) && same(p.aspect, a))
    return p;
  // Keeps near above zero and far beyond near: near 5 with far 2 gives far 5.001. The cache stores
  // the raw fields, since those are what the next call compares.
  float n = std::max(nearClipPlane, 1e-4f), f = std::max(farClipPlane, n + 1e-3f);
  if (orthographic) {
    // Size 5 with aspect 2 spans -10 to 10 across and -5 to 5 up.
    float h = orthographicSize, w = h * a;
    p.projection = Matrix4x4::Ortho(-w, w, -h, h, n, f);
  } else {
    p.projection = Matrix4x4::Perspective(Mathf::Clamp(fieldOfView, 0.01f, 179.0f), a, n, f);
  }
  p.built = true;
  // The old inverse belongs to the previous projection; ProjectionInverse makes a new one on
  // demand.
  p.inverted = false;
  p.orthographic = orthographic;
  p.fieldOfView = fieldOfView;
  p.nearClipPlane = nearClipPlane;
  p.farClipPlane = farClipPlane;
  p.orthographicSize = orthographicSize;
  p.aspect = a;
  return p;
}

const Matrix4x4& Camera::ProjectionInverse() const {
  // Has to come first, as it may rebuild the projection and clear the inverted flag. p refers to
  // projection_, so the inverse stored below is the one returned.
  const ProjectionMatrices& p = Projection();
  if (!p.inverted) {
    projection_.inverse = p.projection.inverse();
    projection_.inverted = true;
  }
  return p.inverse;
}

const Camera::ViewMatrices& Camera::View() const {
  const Transform* t = transform();
  const uint64_t pose = t->version();
  if (view_.pose != pose) {
    // Scale is left at one, so a scaled object does not stretch the view.
    view_.cameraToWorld = Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one());
    view_.worldToCamera = view_.cameraToWorld.inverse();
    view_.pose = pose;
  }
  return view_;
}

Matrix4x4 Camera::projectionMatrix() const { return Projection().projection; }
Matrix4x4 Camera::cameraToWorldMatrix() const { return View().cameraToWorld; }
Matrix4x4 Camera::worldToCameraMatrix() const { return View().worldToCamera; }

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  Vector3 view = View().worldToCamera.MultiplyPoint3x4(world);
  Vector4 clip = Projection().projection * Vector4(view, 1.0f);
  // Behind the camera w is negative; dividing by |w| keeps x and y on the side they are on, and z
  // (negative) tells the caller.
  float w = std::fabs(clip.w) > 1e-8f ? std::fabs(clip.w) : 1e-8f;
  // z is taken from view space, so it is a plain distance and not a depth buffer value.
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
  Vector4 r = pixelRect();
  return {r.x + v.x * r.z, r.y + v.y * r.w, v.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
  Vector4 r = pixelRect();
  // A viewport of zero size gives 0 instead of dividing by it.
  return {r.z > 0 ? (s.x - r.x) / r.z : 0.0f, r.w > 0 ? (s.y - r.y) / r.w : 0.0f, s.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

// v.z is ignored. Taking the direction from two unprojected points serves both projections:
// perspective rays fan out, orthographic ones run parallel.
Ray Camera::ViewportPointToRay(const Vector3& v) const {
  const Matrix4x4& inv = ProjectionInverse();
  Vector3 ndc{v.x * 2 - 1, v.y * 2 - 1, -1};
  Vector3 nearView = inv.MultiplyPoint(ndc);
  Vector3 farView = inv.MultiplyPoint({ndc.x, ndc.y, 1});
  const Matrix4x4& toWorld = View().cameraToWorld;
  Vector3 a = toWorld.MultiplyPoint3x4(nearView), b = toWorld.MultiplyPoint3x4(farView);
  return Ray(a, b - a);
}

Ray Camera::ScreenPointToRay(const Vector3& s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
  const Matrix4x4& inv = ProjectionInverse();
  Vector3 ndc{v.x * 2 - 1, v.y * 2 - 1, -1};
  Vector3 nearView = inv.MultiplyPoint(ndc);
  Vector3 farView = inv.MultiplyPoint({ndc.x, ndc.y, 1});
  // The point on the line through near and far whose view z is the wanted distance.
  float dz = farView.z - nearView.z;
  // With near 0.3, far 1000 and a wanted 10, t is 9.7 / 999.7, about 0.0097. It is not clamped, so
  // distances outside the clip planes work too.
  float t = std::fabs(dz) > 1e-8f ? (v.z - nearView.z) / dz : 0.0f;
  Vector3 view = nearView + (farView - nearView) * t;
  return View().cameraToWorld.MultiplyPoint3x4(view);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

}  // namespace eng
