// Pointer state shared by the battle control panel, the hail dialogue and the first-flight guide;
// it also watches left-button releases to disarm the battle panel's focus fire.
#pragma once
#include "engine/scene/GameObject.h"
#include "engine/time/MonoBehaviour.h"

class MouseManager : public eng::MonoBehaviour {
  ENG_COMPONENT(MouseManager)
 public:
  eng::Ref<eng::GameObject> onclickStationOB;  // the station the player last chose
  eng::Ref<eng::GameObject> onclickShipOB;     // the ship the player last chose

  void Update() override;

 private:
  bool armedAtPress_ = false;  // focus fire was armed when the left button went down
};
