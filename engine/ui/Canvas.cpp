/*
 * Tracks the enabled canvases, finds the root of a nested canvas by walking up its parents, and
 * fits a root canvas to the screen. Enabling and disabling keep the shared list that
 * enabledCanvases copies and sorts. DriveRootLayout takes its factor from scaleFactor, which asks
 * the CanvasScaler on the root.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace eng {

ENG_REGISTER(Canvas, Component) {
  t.field("renderMode", &Canvas::renderMode)
      .enumNames({"ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"})
      .field("sortingOrder", &Canvas::sortingOrder)
      .field("overrideSorting", &Canvas::overrideSorting)
      .field("worldCamera", &Canvas::worldCamera);
}

namespace {
std::vector<Canvas*>& Enabled() {
  static std::vector<Canvas*> list;
  return list;
}
}  // namespace

void Canvas::OnEnable() {
  auto& list = Enabled();
  // The search keeps a repeated enable from listing the canvas twice, which would put its graphics
  // in the frame twice.
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Canvas::OnDisable() {
  auto& list = Enabled();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

std::vector<Canvas*> Canvas::enabledCanvases() {
  // Sorting a copy lets a caller loop over the result while canvases are enabled or disabled.
  std::vector<Canvas*> out = Enabled();
  std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sequence() < b->sequence(); });
  return out;
}

bool Canvas::isRootCanvas() const {
  for (GameObject* g = gameObject()->parentObject(); g; g = g->parentObject())
    if (Canvas* c = g->GetComponent<Canvas>(); c && c->enabled()) return false;
  return true;
}

Canvas* Canvas::rootCanvas() const {
  const Canvas* root = this;
  // The walk goes all the way up and each higher enabled canvas replaces the last, so the topmost
  // one wins.
  for (GameObject* g = gameObject()->parentObject(); g; g = g->parentObject())
    if (Canvas* c = g->GetComponent<Canvas>(); c && c->enabled()) root = c;
  return const_cast<Canvas*>(root);
}

float Canvas::scaleFactor() const {
  Canvas* root = rootCanvas();
  if (auto* s = root->GetComponent<CanvasScaler>()) return s->Resolve(screenSize());
  return 1.0f;
}

int Canvas::renderOrder() const {
  if (isRootCanvas() || overrideSorting) return sortingOrder;
  return rootCanvas()->sortingOrder;
}

RectTransform* Canvas::rectTransform() const {
  if (auto* rt = GetComponent<RectTransform>()) return rt;
  return gameObject()->AddComponent<RectTransform>();
}

Vector2 Canvas::screenSize() { return {(float)Screen::width(), (float)Screen::height()}; }

void Canvas::DriveRootLayout(RectTransform* rt) const {
  if (renderMode == RenderMode::WorldSpace) return;
  Vector2 screen = screenSize();
  float s = scaleFactor();
  rt->anchorMin = {0, 0};
  rt->anchorMax = {0, 0};
  rt->pivot = {0.5f, 0.5f};
  // On a 1280×720 screen with s = 2/3 the size is 1920×1080 and the centre 640, 360; the scale set
  // below brings it back to 1280×720.
  rt->sizeDelta = screen / s;
  rt->anchoredPosition = screen * 0.5f;
  Transform* t = transform();
  t->set_localRotation(Quaternion::identity());
  t->set_localScale({s, s, s});
  // Under a parent the centre is set in world space, so the parent's own position does not shift
  // the canvas.
  if (t->parent())
    t->set_position({screen.x * 0.5f, screen.y * 0.5f, 0});
  else t->set_localPosition({screen.x * 0.5f, screen.y * 0.5f, 0});
}

}  // namespace eng
