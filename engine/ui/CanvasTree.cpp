/*
 * Walks the tree under each active root canvas, laying it out and gathering its graphics and
 * widgets into one CanvasFrame. Walk carries group, clip, matrix and rectangle down from parent to
 * child, and puts graphics into layers. Collect sorts the layers once all the walks are done and
 * joins them bottom first. CanvasGraphic::Hit later uses the stored matrix and clip to test a
 * screen point.
 */
#include "engine/ui/CanvasTree.h"

#include <algorithm>
#include <cmath>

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

// Graphics that are sorted as one block: a root canvas opens one, and so does a nested canvas that
// overrides sorting. The sequence breaks ties between equal orders.
struct Layer {
  int order;
  int sequence;
  std::vector<CanvasGraphic> graphics;
};

// Passed by value down the walk, so what one child narrows does not reach its siblings.
struct GroupState {
  float alpha = 1;
  bool blocks = true;
  bool interactable = true;
  bool clipped = false;
  Rect clip;
};

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  // Rectangles that do not overlap give one of zero size, not a negative one.
  return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

struct Walker {
  std::vector<Layer> layers;
  std::vector<Selectable*> selectables;

  // One pass over the tree: groups and masks narrow the state going down, layout groups arrange
  // their children, and each rectangle is placed once, from its parent's, with its matrix built
  // from the parent's (no walk up the chain per widget).
  void Walk(GameObject* obj, size_t layer, Canvas* canvas, GroupState st, bool root, const Matrix4x4& parentWorld,
            const Rect& parentRect) {
    // Returning here leaves out the whole subtree, not just this object.
    if (!obj->activeSelf() || obj->isDestroyed()) return;
    RectTransform* rt = nullptr;
    LayoutGroup* lg = nullptr;
    bool mask = false;
    size_t firstGraphic = graphicsScratch.size();
    for (auto& comp : obj->components()) {
      Component* c = comp.get();
      if (c->destroyed()) continue;
      if (auto* r = dynamic_cast<RectTransform*>(c)) {
        rt = r;
        continue;
      }
      // The rectangle is picked up before this test, so it counts whether or not it is enabled.
      if (!c->enabled()) continue;
      if (auto* gr = dynamic_cast<Graphic*>(c)) graphicsScratch.push_back(gr);
      else if (auto* s = dynamic_cast<Selectable*>(c)) selectablesScratch.push_back(s);
      else if (auto* cv = dynamic_cast<Canvas*>(c)) {
        if (cv != canvas) {
          canvas = cv;
          if (!root && cv->overrideSorting) {
            layers.push_back({cv->sortingOrder, (int)layers.size(), {}});
            // The graphics are added after this loop, so those on the canvas's own object go to
            // the new layer too, as do its children.
            layer = layers.size() - 1;
          }
        }
      } else if (auto* g = dynamic_cast<CanvasGroup*>(c)) {
        // Inherited values are dropped before the group's own apply: under a parent at 0.5, an
        // ignoring group at 0.8 gives 0.8, not 0.4. The clip is kept.
        if (g->ignoreParentGroups) {
          st.alpha = 1;
          st.blocks = st.interactable = true;
        }
        st.alpha *= g->alpha;
        st.blocks = st.blocks && g->blocksRaycasts;
        st.interactable = st.interactable && g->interactable;
      } else if (auto* l = dynamic_cast<LayoutGroup*>(c)) {
        if (c->isActiveAndEnabled()) lg = l;
      } else if (dynamic_cast<RectMask2D*>(c)) {
        mask = true;
      }
    }

    // A graphic always has a rectangle (one is added, at its default size, when content left it out).
    if (!rt && graphicsScratch.size() > firstGraphic) rt = graphicsScratch[firstGraphic]->rectTransform();
    Transform* t = obj->transform();
    Matrix4x4 world;
    Rect rect;
    if (root) {
      if (rt) rt->UpdateLayout();
      // The parents above a root are not part of this walk, so its matrix must come from the full
      // chain.
      world = t->localToWorldMatrix();
      if (rt) rect = rt->rect();
    } else {
      if (rt) {
        rt->PlaceIn(parentRect);
        rect = rt->RectIn(parentRect);
      }
      world = parentWorld * Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
    }
    if (lg) World::SafeCall(lg, "Arrange", [lg] { lg->Arrange(); });
    // Done before the graphics are stored, so a mask also clips the graphics on its own object.
    if (mask && rt) {
      Rect r = ScreenBounds(world, rect);
      st.clip = st.clipped ? Intersect(st.clip, r) : r;
      st.clipped = true;
    }
    // Only the stored alpha is clamped. The running product goes down as it is, so 2 above 0.5
    // still gives 1.
    for (size_t i = firstGraphic; i < graphicsScratch.size(); ++i)
      layers[layer].graphics.push_back({graphicsScratch[i], canvas, std::clamp(st.alpha, 0.0f, 1.0f), st.blocks,
                                        st.clipped, st.clip, world, rect});
    // Both scratch lists are emptied before the recursion, or a child would pick up its parent's
    // entries.
    graphicsScratch.resize(firstGraphic);
    for (Selectable* s : selectablesScratch) {
      s->SetGroupsAllowInteraction(st.interactable);
      selectables.push_back(s);
    }
    selectablesScratch.clear();
    for (Transform* child : t->children()) Walk(child->gameObject(), layer, canvas, st, false, world, rect);
  }

  // The upright box around the four transformed corners. A 10×10 mask turned by 45 degrees
  // therefore clips to a box about 14.1 wide.
  static Rect ScreenBounds(const Matrix4x4& m, const Rect& r) {
    Vector3 c[4] = {m.MultiplyPoint3x4({r.xMin(), r.yMin(), 0}), m.MultiplyPoint3x4({r.xMin(), r.yMax(), 0}),
                    m.MultiplyPoint3x4({r.xMax(), r.yMax(), 0}), m.MultiplyPoint3x4({r.xMax(), r.yMin(), 0})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
      x0 = std::min(x0, c[i].x);
      x1 = std::max(x1, c[i].x);
      y0 = std::min(y0, c[i].y);
      y1 = std::max(y1, c[i].y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
  }

  std::vector<Graphic*> graphicsScratch;
  std::vector<Selectable*> selectablesScratch;
};

}  // namespace

bool CanvasGraphic::Hit(Vector2 p) const {
  // The clip is in screen pixels, so it is tested before the point is taken into local space.
  if (clipped && !clip.Contains(p)) return false;
  // The rectangle's plane is spanned by its x and y axes; a collapsed axis has no inside.
  Vector3 ax = world.MultiplyVector({1, 0, 0}), ay = world.MultiplyVector({0, 1, 0});
  float det = ax.x * ay.y - ax.y * ay.x;
  if (std::fabs(det) < 1e-8f) return false;
  Vector3 o = world.MultiplyPoint3x4({0, 0, 0});
  float dx = p.x - o.x, dy = p.y - o.y;
  // Solves the point as a mix of the two axes. With both axes scaled by 2, det is 4, and an offset
  // of 10, 6 becomes 5, 3.
  Vector2 local{(dx * ay.y - dy * ay.x) / det, (ax.x * dy - ax.y * dx) / det};
  return graphic->RaycastLocal(local, rect);
}

CanvasFrame CanvasTree::Collect() {
  Walker w;
  for (Canvas* c : Canvas::enabledCanvases()) {
    // Nested canvases are skipped because the walk from their root reaches them; starting here as
    // well would list them twice.
    if (c->destroyed() || !c->isActiveAndEnabled() || !c->isRootCanvas() || c->renderMode == RenderMode::WorldSpace)
      continue;
    // Groups above a root canvas still count (a canvas under a faded 3D object is rare but legal).
    GroupState st;
    GameObject* parent = c->gameObject()->parentObject();
    if (parent) {
      // Asked of the parent, not the canvas's own object, whose groups Walk applies itself;
      // otherwise they would count twice.
      st.alpha = CanvasGroup::AlphaFor(parent);
      st.blocks = CanvasGroup::BlocksRaycastsFor(parent);
      st.interactable = CanvasGroup::InteractableFor(parent);
    }
    w.layers.push_back({c->sortingOrder, (int)w.layers.size(), {}});
    w.Walk(c->gameObject(), w.layers.size() - 1, c, st, true, Matrix4x4::identity(), Rect{});
  }
  // Sorting has to wait until now, because Walk refers to layers by their index.
  std::stable_sort(w.layers.begin(), w.layers.end(), [](const Layer& a, const Layer& b) {
    return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
  });
  CanvasFrame f;
  for (auto& l : w.layers) f.graphics.insert(f.graphics.end(), l.graphics.begin(), l.graphics.end());
  f.selectables = std::move(w.selectables);
  return f;
}

}  // namespace eng
