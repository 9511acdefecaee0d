// An aiming overlay for one turret, placed on the turret's object in a scene (nothing in the game
// makes one): the angle between the barrel and its aim point as text, an icon over the screen point
// of the turret's overlay aim point, and a line from that icon to the mouse pointer while the turret
// is more than 1 degree off.
#pragma once
#include "engine/time/MonoBehaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class NormalTurretCtrl;

class NormalTurretUI : public eng::MonoBehaviour {
  ENG_COMPONENT(NormalTurretUI)
 public:
  eng::Ref<eng::Image> realTargetIcon;
  eng::Ref<eng::Text> txtAngle;
  eng::Ref<eng::Image> pointLine;
  eng::Ref<NormalTurretCtrl> turret;
  float hypotenuse = 0;  // pixels
  float angle = 0;       // degrees about the screen normal

  void Start() override;
  void Update() override;
};
