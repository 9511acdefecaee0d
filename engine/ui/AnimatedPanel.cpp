#include "engine/ui/AnimatedPanel.h"

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace eng {

ENG_REGISTER(AnimatedPanel, MonoBehaviour) {
  t.field("appearTime", &AnimatedPanel::appearTime)
      .field("disappearTime", &AnimatedPanel::disappearTime)
      .field("startScale", &AnimatedPanel::startScale)
      .field("startShown", &AnimatedPanel::startShown);
}

void AnimatedPanel::Awake() {
  if (!baseKnown_) {
    baseScale_ = transform()->localScale;
    baseKnown_ = true;
  }
  if (startShown && state_ == PanelState::Hidden) {
    state_ = PanelState::Shown;
    progress_ = 1;
  }
  Apply();
}

void AnimatedPanel::Appear() {
  if (!baseKnown_) {
    baseScale_ = transform()->localScale;
    baseKnown_ = true;
  }
  if (state_ == PanelState::Shown || state_ == PanelState::Appearing) {
    gameObject()->SetActive(true);
    return;
  }
  state_ = PanelState::Appearing;
  gameObject()->SetActive(true);
  Apply();
}

void AnimatedPanel::Disappear() {
  if (state_ == PanelState::Hidden || state_ == PanelState::Disappearing) return;
  state_ = PanelState::Disappearing;
}

void AnimatedPanel::AppearImmediate() {
  state_ = PanelState::Shown;
  progress_ = 1;
  gameObject()->SetActive(true);
  Apply();
}

void AnimatedPanel::DisappearImmediate() {
  state_ = PanelState::Hidden;
  progress_ = 0;
  Apply();
  gameObject()->SetActive(false);
}

void AnimatedPanel::Update() {
  float dt = Time::unscaledDeltaTime;  // menus animate while the game is paused
  if (state_ == PanelState::Appearing) {
    progress_ = appearTime > 0 ? progress_ + dt / appearTime : 1.0f;
    if (progress_ >= 1) {
      progress_ = 1;
      state_ = PanelState::Shown;
    }
    Apply();
  } else if (state_ == PanelState::Disappearing) {
    progress_ = disappearTime > 0 ? progress_ - dt / disappearTime : 0.0f;
    if (progress_ <= 0) {
      progress_ = 0;
      state_ = PanelState::Hidden;
      Apply();
      gameObject()->SetActive(false);
      return;
    }
    Apply();
  }
}

void AnimatedPanel::Apply() {
  float s = scale();
  transform()->localScale = {baseScale_.x * s, baseScale_.y * s, baseScale_.z * s};
}

}  // namespace eng
