// A value between minValue and maxValue, shown by a fill rectangle and a handle and dragged by the
// pointer. Every value is clamped to the range and, with wholeNumbers, rounded to the nearest
// integer; onValueChanged fires only when the stored value really changes (so does changing the
// range, when it moves the value). Non-interactable sliders are plain bars (hull, shield).
//
// The fill's anchors span from the start to the value along the slider's direction; the handle's
// anchors sit at the value. Dragging maps the pointer across the rectangle that holds the handle
// (or the fill, or the slider itself).
#pragma once
#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace eng {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
  ENG_COMPONENT(Slider)
 public:
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;
  UIEvent<float> onValueChanged;

  float value() const { return value_; }
  void set_value(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float minValue() const { return minValue_; }
  void set_minValue(float v);
  float maxValue() const { return maxValue_; }
  void set_maxValue(float v);
  bool wholeNumbers() const { return wholeNumbers_; }
  void set_wholeNumbers(bool w);
  // 0..1 across the range.
  float normalizedValue() const;
  void set_normalizedValue(float n);

  // Moves the fill and handle to the value.
  void UpdateVisuals();

  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnEnable() override;

 private:
  float ClampValue(float v) const;
  void Set(float v, bool notify);
  void DragTo(Vector2 screen);
  bool MayDrag(const PointerEventData& e) const;
  float minValue_ = 0, maxValue_ = 1, value_ = 0;
  bool wholeNumbers_ = false;
};

}  // namespace eng
