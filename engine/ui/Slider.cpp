/*
 * Keeps one stored number and mirrors it in the anchors of the fill and the handle. Assignments,
 * range changes and drags all end in Set, which clamps, compares, stores, moves the visuals and
 * then notifies. A press or drag reaches it through DragTo, which turns a screen point into a 0..1
 * fraction. OnEnable alone corrects the value without going through Set, so it fires no event.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace eng {

ENG_REGISTER(Slider, Selectable) {
  t.field("fillRect", &Slider::fillRect)
      .field("handleRect", &Slider::handleRect)
      .field("direction", &Slider::direction)
      .enumNames({"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"})
      .field("minValue", &Slider::minValue_)
      .field("maxValue", &Slider::maxValue_)
      .field("wholeNumbers", &Slider::wholeNumbers_)
      .field("value", &Slider::value_)
      .field("onValueChanged", &Slider::onValueChanged);
}

float Slider::ClampValue(float v) const {
  float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
  // NaN fails both comparisons below, so without this line it would be stored as it is.
  if (std::isnan(v)) v = lo;
  v = v < lo ? lo : (v > hi ? hi : v);
  if (wholeNumbers_) v = std::round(v);
  return v;
}

void Slider::Set(float v, bool notify) {
  float c = ClampValue(v);
  // Compares after clamping: on a 0..1 slider at 1, setting 5 gives 1 again and nothing fires. The
  // value is stored before the event, so a listener reads the new value.
  if (c == value_) return;
  value_ = c;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(this, value_);
}

void Slider::set_minValue(float v) {
  if (v == minValue_) return;
  minValue_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::set_maxValue(float v) {
  if (v == maxValue_) return;
  maxValue_ = v;
  Set(value_, true);
  // Needed even when Set returns early: a value of 5 in 0..10 sits at 0.5, but once the maximum is
  // 20 it sits at 0.25.
  UpdateVisuals();
}

void Slider::set_wholeNumbers(bool w) {
  if (w == wholeNumbers_) return;
  wholeNumbers_ = w;
  Set(value_, true);
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero, so it reads as the start.
  if (std::fabs(maxValue_ - minValue_) < 1e-12f) return 0;
  float n = (value_ - minValue_) / (maxValue_ - minValue_);
  return n < 0 ? 0 : (n > 1 ? 1 : n);
}

void Slider::set_normalizedValue(float n) {
  n = n < 0 ? 0 : (n > 1 ? 1 : n);
  set_value(minValue_ + (maxValue_ - minValue_) * n);
}

void Slider::UpdateVisuals() {
  bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  float n = normalizedValue();
  auto axis = [vertical](Vector2& v) -> float& { return vertical ? v.y : v.x; };
  if (RectTransform* f = fillRect.get()) {
    // At n = 0.3 the fill covers 0 to 0.3, or 0.7 to 1 when reversed.
    axis(f->anchorMin) = reverse ? 1 - n : 0;
    axis(f->anchorMax) = reverse ? 1 : n;
  }
  if (RectTransform* h = handleRect.get()) {
    float at = reverse ? 1 - n : n;
    axis(h->anchorMin) = at;
    axis(h->anchorMax) = at;
  }
}

bool Slider::MayDrag(const PointerEventData& e) const {
  return IsActive() && IsInteractable() && e.button == PointerEventData::InputButton::Left;
}

void Slider::DragTo(Vector2 screen) {
  RectTransform* area = nullptr;
  if (RectTransform* h = handleRect.get()) area = h->parentRect();
  if (!area)
    if (RectTransform* f = fillRect.get()) area = f->parentRect();
  if (!area) area = GetComponent<RectTransform>();
  if (!area) return;
  Vector2 local;
  if (!area->WorldToLocal(screen, local)) return;
  Rect r = area->rect();
  bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  float span = vertical ? r.height : r.width;
  if (span <= 0) return;
  // With xMin -100 and a width of 200, a local x of 50 gives 0.75, or 0.25 when reversed. Points
  // beyond the ends are clamped by set_normalizedValue.
  float t = vertical ? (local.y - r.yMin()) / span : (local.x - r.xMin()) / span;
  set_normalizedValue(reverse ? 1 - t : t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
  if (!MayDrag(e)) return;
  Selectable::OnPointerDown(e);
  DragTo(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
  // Checked on each drag event, so a slider that becomes non-interactable mid-drag stops following
  // the pointer.
  if (MayDrag(e)) DragTo(e.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::OnEnable() {
  Selectable::OnEnable();
  value_ = ClampValue(value_);  // content may hold a value out of range
  UpdateVisuals();
}

}  // namespace eng
