// Settings shared by an object and everything under it: an alpha that multiplies into every widget's
// colour, whether its widgets take input (interactable) and whether they are hit by the pointer at
// all (blocksRaycasts). Groups nest: alphas multiply and a false flag anywhere above wins, up to a
// group that ignores its parents. AnimatedPanel fades through the group on its object.
#pragma once
#include "engine/scene/Component.h"

namespace eng {

class CanvasGroup : public Component {
  ENG_COMPONENT(CanvasGroup)
 public:
  float alpha = 1.0f;  // 0..1
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // The combined effect of the enabled groups on `obj` and above it.
  static float AlphaFor(const GameObject* obj);
  static bool InteractableFor(const GameObject* obj);
  static bool BlocksRaycastsFor(const GameObject* obj);
};

}  // namespace eng
