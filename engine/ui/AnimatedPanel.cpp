/*
 * Drives a panel's fade and scale from one number, progress_, which Update moves linearly up or
 * down according to state_. Apply turns it into the transform's scale and the CanvasGroup's alpha,
 * always from remembered base values. RememberBase must therefore run before the first Apply, and
 * each path that can come first calls it. State is set before the object is activated or
 * deactivated, because Awake and OnDisable read it.
 */
#include "engine/ui/AnimatedPanel.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace eng {

ENG_REGISTER(AnimatedPanel, MonoBehaviour) {
  t.field("appearTime", &AnimatedPanel::appearTime)
      .field("disappearTime", &AnimatedPanel::disappearTime)
      .field("startScale", &AnimatedPanel::startScale)
      .field("startShown", &AnimatedPanel::startShown);
  t.method("Appear", &AnimatedPanel::Appear).method("Disappear", &AnimatedPanel::Disappear);
}

AnimatedPanel::AnimatedPanel() : createdFrame_(Time::frameCount) {}

float AnimatedPanel::scale() const {
  // At progress 0.5, inv is 0.5 and eased is 0.875, so a startScale of 0.8 gives 0.975.
  float inv = 1 - progress_;
  float eased = 1 - inv * inv * inv;  // out-cubic: quick start, soft landing
  return startScale + (1.0f - startScale) * eased;
}

CanvasGroup* AnimatedPanel::group() {
  if (auto* g = GetComponent<CanvasGroup>()) return g;
  if (gameObject()->isDestroyed()) return nullptr;  // going away: nothing to fade
  auto* g = gameObject()->AddComponent<CanvasGroup>();
  g->blocksRaycasts = authoredBlocks_;
  return g;
}

void AnimatedPanel::RememberBase() {
  // Read once only: later the transform holds an animated scale, and taking that as the base would
  // shrink the panel for good.
  if (baseKnown_) return;
  baseScale_ = transform()->localScale();
  if (auto* g = GetComponent<CanvasGroup>()) authoredBlocks_ = g->blocksRaycasts;
  baseKnown_ = true;
}

void AnimatedPanel::Awake() {
  RememberBase();
  // Still Hidden means Appear has not been called; a panel woken by Appear is already Appearing or
  // Shown and skips this. A wake in a later frame than the constructor's counts as a plain
  // activation and shows the panel.
  if (state_ == PanelState::Hidden) {
    if (startShown || Time::frameCount != createdFrame_) {
      state_ = PanelState::Shown;
      progress_ = 1;
    } else {
      Apply();
      gameObject()->SetActive(false);
      return;
    }
  }
  Apply();
}

void AnimatedPanel::Appear() {
  RememberBase();
  // progress_ is left alone, so a panel turned around at 0.6 while disappearing grows again from
  // 0.6.
  if (state_ != PanelState::Shown && state_ != PanelState::Appearing) state_ = PanelState::Appearing;
  if (state_ == PanelState::Appearing && appearTime <= 0) {
    state_ = PanelState::Shown;
    progress_ = 1;
  }
  Apply();
  gameObject()->SetActive(true);
}

void AnimatedPanel::Disappear() {
  if (state_ == PanelState::Hidden || state_ == PanelState::Disappearing) return;
  // An inactive panel gets no Update to run the fade, so it goes straight to hidden.
  if (!gameObject()->activeInHierarchy() || disappearTime <= 0) {
    DisappearImmediate();
    return;
  }
  state_ = PanelState::Disappearing;
  Apply();
}

void AnimatedPanel::AppearImmediate() {
  RememberBase();
  state_ = PanelState::Shown;
  progress_ = 1;
  Apply();
  gameObject()->SetActive(true);
}

void AnimatedPanel::DisappearImmediate() {
  RememberBase();
  state_ = PanelState::Hidden;
  progress_ = 0;
  Apply();
  gameObject()->SetActive(false);
}

void AnimatedPanel::Update() {
  float dt = Time::unscaledDeltaTime;
  if (state_ == PanelState::Appearing) {
    // A frame of 0.05 s with an appearTime of 0.25 adds 0.2.
    progress_ = appearTime > 0 ? progress_ + dt / appearTime : 1.0f;
    if (progress_ >= 1) {
      progress_ = 1;
      state_ = PanelState::Shown;
    }
    Apply();
  } else if (state_ == PanelState::Disappearing) {
    progress_ = disappearTime > 0 ? progress_ - dt / disappearTime : 0.0f;
    if (progress_ <= 0) {
      DisappearImmediate();
      return;
    }
    Apply();
  }
}

// A panel stopped while Appearing keeps its state and progress, and goes on from there when it is
// active again.
void AnimatedPanel::OnDisable() {
  // Deactivated from outside mid-fade: it is hidden now, and nothing would finish the fade.
  if (state_ == PanelState::Disappearing) {
    state_ = PanelState::Hidden;
    progress_ = 0;
    Apply();
  }
}

void AnimatedPanel::Apply() {
  float s = scale();
  transform()->set_localScale({baseScale_.x * s, baseScale_.y * s, baseScale_.z * s});
  if (CanvasGroup* g = group()) {
    g->alpha = progress_;
    // A group authored not to block raycasts stays that way in each state.
    g->blocksRaycasts = authoredBlocks_ && state_ != PanelState::Disappearing;
  }
}

}  // namespace eng
