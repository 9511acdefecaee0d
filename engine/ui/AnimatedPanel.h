// A panel that plays an appear and a disappear animation: appearing activates the object, then
// fades it in (through the CanvasGroup on its object, added when missing) and scales it up from
// startScale over appearTime; disappearing fades and shrinks it over disappearTime, then
// deactivates the object. While disappearing it lets the pointer through.
//
// Repeated calls are harmless: Appear while appearing or shown and Disappear while disappearing
// or hidden do nothing, and a call in the middle of the other animation turns it around from where
// it is. The animations run on unscaled time, so menus animate while the game is paused.
//
// A panel made with startShown false is hidden as it wakes (deactivated); one that code activates
// later without Appear shows at once, as its active flag says.
#pragma once
#include "engine/time/MonoBehaviour.h"

namespace eng {

class CanvasGroup;

enum class PanelState { Hidden, Appearing, Shown, Disappearing };

class AnimatedPanel : public MonoBehaviour {
  ENG_COMPONENT(AnimatedPanel)
 public:
  AnimatedPanel();
  float appearTime = 0.25f;     // seconds
  float disappearTime = 0.2f;   // seconds
  float startScale = 0.8f;      // scale the panel grows from and shrinks to
  bool startShown = false;      // state when the panel is made

  void Appear();
  void Disappear();
  void AppearImmediate();
  void DisappearImmediate();

  PanelState state() const { return state_; }
  bool isShownOrAppearing() const { return state_ == PanelState::Shown || state_ == PanelState::Appearing; }
  float progress() const { return progress_; }   // 0 hidden .. 1 shown, linear in time
  float alpha() const { return progress_; }      // the group's alpha
  float scale() const;                           // eased, startScale .. 1

  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Apply();
  void RememberBase();
  CanvasGroup* group();
  PanelState state_ = PanelState::Hidden;
  float progress_ = 0;  // 0..1
  Vector3 baseScale_{1, 1, 1};
  bool baseKnown_ = false;
  bool authoredBlocks_ = true;
  int createdFrame_ = 0;
};

}  // namespace eng
