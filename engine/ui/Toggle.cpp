/*
 * Clicks and code both change the state through Set, which asks the group, stores the state,
 * switches the others off, updates the checkmark and fires the event last.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace eng {

ENG_REGISTER(Toggle, Selectable) {
  t.field("isOn", &Toggle::isOn_)
      .field("graphic", &Toggle::graphic)
      .field("group", &Toggle::group_)
      .field("onValueChanged", &Toggle::onValueChanged);
}

ToggleGroup* Toggle::group() const { return group_.get(); }

void Toggle::set_group(ToggleGroup* g) {
  group_ = Ref<ToggleGroup>(g);
  if (g && isOn_ && IsActive() && g->isActiveAndEnabled()) g->NotifyToggleOn(this);
}

void Toggle::Set(bool on, bool notify) {
  if (isOn_ == on) return;
  ToggleGroup* g = group_.get();
  // An inactive toggle changes without regard to its group; if it is on, OnEnable applies the
  // exclusion later.
  bool grouped = g && g->isActiveAndEnabled() && IsActive();
  if (grouped && !on && !g->allowSwitchOff) {
    bool another = false;
    for (Toggle* t : g->toggles()) another = another || (t != this && t->isOn_);
    if (!another) return;  // the last one on stays on
  }
  // Must precede NotifyToggleOn: without allowSwitchOff, the others agree to go off only if they
  // find another toggle on, which is this one.
  isOn_ = on;
  if (grouped && on) g->NotifyToggleOn(this, notify);
  ShowGraphic();
  if (notify) onValueChanged.Invoke(this, isOn_);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.get()) g->rendererAlpha = isOn_ ? 1.0f : 0.0f;
}

void Toggle::OnPointerClick(const PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  if (!IsActive() || !IsInteractable()) return;
  set_isOn(!isOn_);
}

void Toggle::Awake() { ShowGraphic(); }

void Toggle::OnEnable() {
  Selectable::OnEnable();
  ShowGraphic();
  ToggleGroup* g = group_.get();
  if (g && isOn_ && g->isActiveAndEnabled()) g->NotifyToggleOn(this);
}

}  // namespace eng
