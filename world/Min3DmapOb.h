// One sun of the star map: a small copy of the sun's mesh that follows its sun at 1/10000 scale
// about the map's anchor, and opens the system panel when pressed.
#pragma once
#include "engine/math/Vector.h"
#include "engine/scene/Transform.h"
#include "engine/time/MonoBehaviour.h"
#include "engine/ui/RectTransform.h"

class SolarSolt;

class Min3DmapOb : public eng::MonoBehaviour {
  ENG_COMPONENT(Min3DmapOb)
 public:
  eng::Ref<eng::Transform> mini3DmapTransform;  // the real sun
  eng::Vector3 minimapView;                     // the anchor the proxies are placed from
  eng::Vector3 minimapView2;
  eng::Ref<eng::RectTransform> rect;
  eng::Ref<eng::Transform> tempTargetminmap;
  eng::Ref<SolarSolt> map3Dsolarsolt;  // the sun's system

  void LateUpdate() override;
  // A press on the proxy: the camera turns to it, the system panel shows its system and the
  // selection ring moves onto it.
  void OnMouseDown() override;
};
