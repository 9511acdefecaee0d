// A panel that plays an appear and a disappear animation: the object is activated, then fades
// and scales in over `appearTime`; disappearing fades and scales out over `disappearTime`, then
// deactivates the object. Repeated calls are harmless: appearing while shown or appearing does
// nothing, and a call in the middle of the other animation turns it around from where it is.
#pragma once
#include "engine/time/MonoBehaviour.h"

namespace eng {

enum class PanelState { Hidden, Appearing, Shown, Disappearing };

class AnimatedPanel : public MonoBehaviour {
  ENG_COMPONENT(AnimatedPanel)
 public:
  float appearTime = 0.25f;     // seconds
  float disappearTime = 0.2f;   // seconds
  float startScale = 0.8f;      // scale the panel grows from and shrinks to
  bool startShown = false;      // state when the scene starts

  void Appear();
  void Disappear();
  void AppearImmediate();
  void DisappearImmediate();

  PanelState state() const { return state_; }
  float alpha() const { return progress_; }      // 0 hidden .. 1 shown; drawing multiplies by it
  float scale() const { return startScale + (1.0f - startScale) * progress_; }

  void Awake() override;
  void Update() override;

 private:
  void Apply();
  PanelState state_ = PanelState::Hidden;
  float progress_ = 0;  // 0..1
  Vector3 baseScale_{1, 1, 1};
  bool baseKnown_ = false;
};

}  // namespace eng
