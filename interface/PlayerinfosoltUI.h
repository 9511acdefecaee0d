// One row of the flight HUD's tips feed: an icon and a text that stand for 8 s and then vanish
// without a fade; the close button removes the row at once.
#pragma once
#include "engine/time/MonoBehaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class PlayerinfosoltUI : public eng::MonoBehaviour {
  ENG_COMPONENT(PlayerinfosoltUI)
 public:
  eng::Ref<eng::Text> playertipsInfotxt;
  eng::Ref<eng::Button> playertipsInfoDingweiBtn;
  eng::Ref<eng::Button> playertipsInfocloseBtn;
  eng::Ref<eng::Image> playertipsInfoImage;
  float timter = 8;  // seconds of life left

  void Start() override;
  void Update() override;
  void OnclickClose();
  void OnclickDingwei() {}
};
