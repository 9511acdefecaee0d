/*
 * Derives a visual state from pointer counts and interactability, and fades a graphic's tint
 * towards the colour of that state. Pointer handlers adjust the counts and call UpdateState, which
 * starts a transition when the state differs from the one last applied and then advances any
 * running fade. Clearing applied_ forces the next update to apply its state at once, which is how
 * enabling avoids a fade.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace eng {

ENG_REGISTER(Selectable, MonoBehaviour) {
  t.field("interactable", &Selectable::interactable)
      .field("transition", &Selectable::transition)
      .enumNames({"None", "ColorTint"})
      .field("colors", &Selectable::colors)
      .field("targetGraphic", &Selectable::targetGraphic);
}

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::InteractableFor(gameObject()); }

SelectionState Selectable::currentSelectionState() const {
  // The order sets priority: disabled beats everything, and a press shows only while a pointer is
  // also inside, so dragging off the widget drops the pressed look.
  if (!interactable || !groupsAllow_) return SelectionState::Disabled;
  if (isPointerDown() && isPointerInside()) return SelectionState::Pressed;
  if (isPointerInside()) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::Select() { EventSystem::SetSelectedGameObject(gameObject()); }

Graphic* Selectable::tintTarget() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return GetComponent<Graphic>();
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
  if (transition != SelectableTransition::ColorTint) return;
  Graphic* g = tintTarget();
  if (!g) return;
  Color c = state == SelectionState::Highlighted ? colors.highlightedColor
            : state == SelectionState::Pressed   ? colors.pressedColor
            : state == SelectionState::Disabled  ? colors.disabledColor
                                                 : colors.normalColor;
  c = c * colors.colorMultiplier;
  // Starting from the tint now showing lets a new state interrupt a fade without a jump.
  tintFrom_ = g->tintColor;
  tintTo_ = c;
  // A duration of zero or less completes at once, which also keeps UpdateState from dividing by
  // it.
  tintT_ = instant || colors.fadeDuration <= 0 ? 1.0f : 0.0f;
  g->tintColor = tintT_ >= 1 ? c : tintFrom_;
}

void Selectable::UpdateState() {
  SelectionState s = currentSelectionState();
  if (!applied_ || s != appliedState_) {
    bool instant = !applied_;
    // Recorded before the call, so a nested UpdateState for the same state does not start the
    // transition again.
    applied_ = true;
    appliedState_ = s;
    World::SafeCall(this, "DoStateTransition", [&] { DoStateTransition(s, instant); });
  }
  if (tintT_ < 1) {
    // Unscaled time keeps fades running while the game is paused. With a duration of 0.1 s and
    // steps of 0.025 s, tintT_ rises by 0.25 each time.
    tintT_ += Time::unscaledDeltaTime / colors.fadeDuration;
    if (tintT_ > 1) tintT_ = 1;
    if (Graphic* g = tintTarget()) g->tintColor = Color::Lerp(tintFrom_, tintTo_, tintT_);
  }
}

void Selectable::OnPointerEnter(const PointerEventData&) {
  // A count rather than a flag: with two pointers inside, one leaving takes it from 2 to 1.
  ++inside_;
  UpdateState();
}

void Selectable::OnPointerExit(const PointerEventData&) {
  if (inside_ > 0) --inside_;
  UpdateState();
}

void Selectable::OnPointerDown(const PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  if (IsInteractable()) Select();
  // Counted even when not interactable, so the matching release balances it.
  ++down_;
  UpdateState();
}

void Selectable::OnPointerUp(const PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  if (down_ > 0) --down_;
  UpdateState();
}

void Selectable::OnSelect() { selected_ = true; }
void Selectable::OnDeselect() { selected_ = false; }

void Selectable::OnEnable() {
  applied_ = false;
  UpdateState();
}

void Selectable::OnDisable() {
  // Drops presses and hovers still in progress; a late exit or release is harmless because those
  // handlers do not go below zero.
  inside_ = down_ = 0;
  applied_ = false;
  // Clears the selection only if it is this object, leaving another widget's focus alone.
  if (EventSystem::currentSelectedGameObject() == gameObject()) EventSystem::SetSelectedGameObject(nullptr);
}

}  // namespace eng
