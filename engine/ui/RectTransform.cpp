/*
 * Turns anchors, pivot and sizeDelta into a rectangle, and writes the matching local x and y into
 * the Transform. Sizes are resolved by recursing up the parents, while world-space queries first
 * run UpdateLayout so that every interface ancestor is placed before a matrix is read. The last
 * written position is remembered, and a difference from it is how an outside move is noticed. That
 * memory is mutable because const queries also perform layout.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"

namespace eng {

ENG_REGISTER(RectTransform, Component) {
  t.field("anchorMin", &RectTransform::anchorMin)
      .field("anchorMax", &RectTransform::anchorMax)
      .field("pivot", &RectTransform::pivot)
      .field("sizeDelta", &RectTransform::sizeDelta)
      .field("anchoredPosition", &RectTransform::anchoredPosition);
}

namespace {
// Null for a disabled, nested or world-space canvas, whose rectangle is then laid out from its
// anchors like any other.
Canvas* RootCanvasHere(const RectTransform* rt) {
  Canvas* c = rt->GetComponent<Canvas>();
  return c && c->enabled() && c->isRootCanvas() && c->renderMode != RenderMode::WorldSpace ? c : nullptr;
}
}  // namespace

RectTransform* RectTransform::parentRect() const {
  GameObject* p = gameObject()->parentObject();
  return p ? p->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentRect() const {
  RectTransform* p = parentRect();
  // Without a parent rectangle the anchors span nothing, so the size is just sizeDelta.
  return p ? p->rect() : Rect{};
}

Rect RectTransform::rect() const {
  // The canvas drives the root's layout, so it must run before the size fields are read below.
  if (Canvas* c = RootCanvasHere(this)) c->DriveRootLayout(const_cast<RectTransform*>(this));
  return RectIn(ParentRect());
}

Rect RectTransform::RectIn(const Rect& pr) const {
  // With a parent 800 wide, anchors at 0.25 and 0.75 and sizeDelta.x of -20, the width is 400 - 20
  // = 380; a pivot of 0.5 then puts the left edge at -190.
  float w = sizeDelta.x + (anchorMax.x - anchorMin.x) * pr.width;
  float h = sizeDelta.y + (anchorMax.y - anchorMin.y) * pr.height;
  return {-pivot.x * w, -pivot.y * h, w, h};
}

void RectTransform::PlaceIn(const Rect& pr) const {
  // The reference point lies between the anchors at the pivot's fraction: for a parent from -400
  // to 400 with anchors 0.25 and 0.75 and pivot 0.5, x is -400 + 800 * 0.5 = 0.
  Vector2 anchorRef{pr.x + pr.width * (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x),
                    pr.y + pr.height * (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y)};
  Transform* t = transform();
  const Vector3 local = t->localPosition();
  Vector2 current{local.x, local.y};
  auto* self = const_cast<RectTransform*>(this);
  // Someone moved the Transform since the last layout (a tween, SetParent keeping the world
  // position, code): where it was put wins.
  if (hasWritten_ && (current.x != written_.x || current.y != written_.y)) self->anchoredPosition = current - anchorRef;
  Vector2 want = anchorRef + anchoredPosition;
  t->set_localPosition({want.x, want.y, local.z});
  written_ = want;
  hasWritten_ = true;
}

void RectTransform::UpdateLayout() const {
  if (Canvas* c = RootCanvasHere(this)) {
    c->DriveRootLayout(const_cast<RectTransform*>(this));
    const Vector3 local = transform()->localPosition();
    // Records where the canvas left the Transform, so that a later PlaceIn does not take that
    // position for an outside move.
    written_ = {local.x, local.y};
    hasWritten_ = true;
    return;
  }
  RectTransform* p = parentRect();
  if (p) p->UpdateLayout();
  PlaceIn(p ? p->rect() : Rect{});
}

void RectTransform::GetLocalCorners(Vector3 c[4]) const {
  Rect r = rect();
  c[0] = {r.xMin(), r.yMin(), 0};
  c[1] = {r.xMin(), r.yMax(), 0};
  c[2] = {r.xMax(), r.yMax(), 0};
  c[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 c[4]) const {
  UpdateLayout();
  GetLocalCorners(c);
  // Read only after UpdateLayout, since placing this object or an ancestor changes the matrix.
  Matrix4x4 m = transform()->localToWorldMatrix();
  for (int i = 0; i < 4; ++i) c[i] = m.MultiplyPoint3x4(c[i]);
}

Rect RectTransform::worldRect() const {
  Vector3 c[4];
  GetWorldCorners(c);
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, c[i].x);
    x1 = std::max(x1, c[i].x);
    y0 = std::min(y0, c[i].y);
    y1 = std::max(y1, c[i].y);
  }
  return Rect::MinMaxRect(x0, y0, x1, y1);
}

bool RectTransform::WorldToLocal(Vector2 world, Vector2& local) const {
  UpdateLayout();
  Matrix4x4 m = transform()->localToWorldMatrix();
  // The rectangle's plane is spanned by its x and y axes; a collapsed axis has no inside.
  Vector3 ax = m.MultiplyVector({1, 0, 0}), ay = m.MultiplyVector({0, 1, 0});
  float det = ax.x * ay.y - ax.y * ay.x;
  // The determinant is the area scale of the two axes; near zero the division below would blow up.
  // `local` is left unwritten in this case.
  if (std::fabs(det) < 1e-8f) return false;
  Vector3 o = m.MultiplyPoint3x4({0, 0, 0});
  float dx = world.x - o.x, dy = world.y - o.y;
  // Inverts the 2x2 axis matrix by Cramer's rule. At scale 2 without rotation the determinant is
  // 4, so a dx of 10 gives a local x of 10 * 2 / 4 = 5.
  local = {(dx * ay.y - dy * ay.x) / det, (ax.x * dy - ax.y * dx) / det};
  return true;
}

bool RectTransform::ContainsWorldPoint(Vector2 p) const {
  Vector2 local;
  return WorldToLocal(p, local) && rect().Contains(local);
}

Vector2 RectTransform::offsetMin() const {
  return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}

// Moves the lower-left corner while the upper-right stays put. With width 100, pivot 0.5 and
// position 0, changing the left offset from -50 to -30 gives width 80 and position 10, so the
// right edge is still at 50.
void RectTransform::set_offsetMin(Vector2 v) {
  Vector2 d = v - offsetMin();
  sizeDelta -= d;
  anchoredPosition += Vector2{d.x * (1 - pivot.x), d.y * (1 - pivot.y)};
}

Vector2 RectTransform::offsetMax() const {
  return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x), anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::set_offsetMax(Vector2 v) {
  Vector2 d = v - offsetMax();
  sizeDelta += d;
  anchoredPosition += Vector2{d.x * pivot.x, d.y * pivot.y};
}

// Solves the size formula of RectIn for sizeDelta: for 300 units inside a parent 800 wide with
// anchors 0 and 1, sizeDelta.x becomes -500. The result holds for the parent's present size only.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  Rect pr = ParentRect();
  if (axis == Axis::Horizontal)
    sizeDelta.x = size - pr.width * (anchorMax.x - anchorMin.x);
  else
    sizeDelta.y = size - pr.height * (anchorMax.y - anchorMin.y);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  bool horizontal = edge == Edge::Left || edge == Edge::Right;
  bool far = edge == Edge::Right || edge == Edge::Top;
  float a = far ? 1.0f : 0.0f;
  if (horizontal) {
    anchorMin.x = anchorMax.x = a;
    sizeDelta.x = size;
    // Insets from a far edge point inwards, hence the minus: inset 10, size 100 and pivot 0.5 from
    // the right give -60, which leaves the right edge at -10. The other axis is not touched.
    anchoredPosition.x = far ? -inset - size * (1 - pivot.x) : inset + size * pivot.x;
  } else {
    anchorMin.y = anchorMax.y = a;
    sizeDelta.y = size;
    anchoredPosition.y = far ? -inset - size * (1 - pivot.y) : inset + size * pivot.y;
  }
}

}  // namespace eng
