// On each thumbnail camera of the battle panel: follows one ship from the ship's own thumbnail
// offset (ShipDateX_cameraView) and keeps looking at it. A camera whose ship is gone stays where
// it last was.
#pragma once
#include "engine/math/Vector.h"
#include "engine/scene/Transform.h"
#include "engine/time/MonoBehaviour.h"

class MiniCamera : public eng::MonoBehaviour {
  ENG_COMPONENT(MiniCamera)
 public:
  eng::Ref<eng::Transform> miniCameraTarget;
  eng::Vector3 trantargetpos;  // offset from the target

  // Follows `trans`, offset by its ship's thumbnail view, from now on.
  void SetMinicameraPos(eng::Ref<eng::Transform> trans);
  void LateUpdate() override;

 private:
  void Follow();
};
