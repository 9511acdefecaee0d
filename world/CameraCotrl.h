// The camera holder (PreFabManeger.cameraCtrl): the object through which start-up and the fleet
// lists reach the main camera's rig.
#pragma once
#include "engine/scene/Transform.h"
#include "engine/time/MonoBehaviour.h"

class CamRig;

class CameraCotrl : public eng::MonoBehaviour {
  ENG_COMPONENT(CameraCotrl)
 public:
  eng::Ref<CamRig> cameraCotrl_CamRig;

  // Moves the main camera's local position to the target's over 2 s. Nothing calls it.
  void CmaeraMove(eng::Ref<eng::Transform> target);
};
