#include "engine/ui/CanvasTree.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace eng {

namespace {

struct Layer {
  int order;
  int sequence;
  std::vector<CanvasGraphic> graphics;
};

struct GroupState {
  float alpha = 1;
  bool blocks = true;
  bool clipped = false;
  Rect clip;
};

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

struct Walker {
  std::vector<Layer> layers;
  std::vector<Selectable*> selectables;

  void Walk(GameObject* obj, size_t layer, Canvas* canvas, GroupState st) {
    if (!obj->activeSelf() || obj->isDestroyed()) return;
    if (Canvas* c = obj->GetComponent<Canvas>(); c && c->enabled() && c != canvas) {
      canvas = c;
      if (c->overrideSorting) {
        layers.push_back({c->sortingOrder, (int)layers.size(), {}});
        layer = layers.size() - 1;
      }
    }
    for (CanvasGroup* g : obj->GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      if (g->ignoreParentGroups) {
        st.alpha = 1;
        st.blocks = true;
      }
      st.alpha *= g->alpha;
      st.blocks = st.blocks && g->blocksRaycasts;
    }
    if (auto* lg = obj->GetComponent<LayoutGroup>(); lg && lg->isActiveAndEnabled())
      World::SafeCall(lg, "Arrange", [lg] { lg->Arrange(); });
    if (auto* m = obj->GetComponent<RectMask2D>(); m && m->enabled())
      if (auto* rt = obj->GetComponent<RectTransform>()) {
        Rect r = rt->worldRect();
        st.clip = st.clipped ? Intersect(st.clip, r) : r;
        st.clipped = true;
      }
    for (auto& comp : obj->components()) {
      Component* c = comp.get();
      if (c->destroyed() || !c->enabled()) continue;
      if (auto* gr = dynamic_cast<Graphic*>(c))
        layers[layer].graphics.push_back({gr, canvas, std::clamp(st.alpha, 0.0f, 1.0f), st.blocks, st.clipped, st.clip});
      else if (auto* s = dynamic_cast<Selectable*>(c))
        selectables.push_back(s);
    }
    for (Transform* child : obj->transform()->children()) Walk(child->gameObject(), layer, canvas, st);
  }
};

}  // namespace

CanvasFrame CanvasTree::Collect() {
  Walker w;
  for (Canvas* c : World::FindObjectsOfType<Canvas>()) {
    if (!c->enabled() || !c->isRootCanvas() || c->renderMode == RenderMode::WorldSpace) continue;
    // Groups above a root canvas still count (a canvas under a faded 3D object is rare but legal).
    GroupState st;
    GameObject* parent = c->gameObject()->parentObject();
    if (parent) {
      st.alpha = CanvasGroup::AlphaFor(parent);
      st.blocks = CanvasGroup::BlocksRaycastsFor(parent);
    }
    w.layers.push_back({c->sortingOrder, (int)w.layers.size(), {}});
    w.Walk(c->gameObject(), w.layers.size() - 1, c, st);
  }
  std::stable_sort(w.layers.begin(), w.layers.end(), [](const Layer& a, const Layer& b) {
    return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
  });
  CanvasFrame f;
  for (auto& l : w.layers) f.graphics.insert(f.graphics.end(), l.graphics.begin(), l.graphics.end());
  f.selectables = std::move(w.selectables);
  return f;
}

}  // namespace eng
