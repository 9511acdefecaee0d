// A flat map marker: puts its rectangle at a screen point worked out from an object's world
// position. Nothing creates one.
#pragma once
#include "engine/scene/Transform.h"
#include "engine/time/MonoBehaviour.h"
#include "engine/ui/RectTransform.h"

class MinimapOb : public eng::MonoBehaviour {
  ENG_COMPONENT(MinimapOb)
 public:
  eng::Ref<eng::Transform> minimapTransform;
  eng::Ref<eng::RectTransform> rect;

  void Update() override;
};
