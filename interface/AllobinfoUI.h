// An object marker: a clickable sign on the interface canvas that follows one ship or station,
// with its distance from the flagship and, in battle, its hull and shield bars.
#pragma once
#include "engine/scene/GameObject.h"
#include "engine/time/MonoBehaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class AllobinfoUI : public eng::MonoBehaviour {
  ENG_COMPONENT(AllobinfoUI)
 public:
  eng::Ref<eng::Transform> objTrans;  // the ship or station followed
  eng::Ref<eng::Button> allobinfoUIBtn;
  eng::Ref<eng::Image> buttonImag;
  eng::Ref<eng::Text> toPlayerShipDistanceTxt;
  eng::Ref<eng::RectTransform> rect;
  eng::Ref<eng::Slider> Hpslider;
  eng::Ref<eng::Slider> enegyslider;
  eng::Ref<eng::Text> shipHptext;
  eng::Ref<eng::GameObject> misTipsimg;  // kept for the template; nothing reads it
  eng::Ref<eng::Canvas> canvas;
  bool iswarAllobinfoUI = false;
  eng::Ref<eng::GameObject> playerAttackimgob;

  void OnclickobinfoUI() {}
};
