// The in-game settings panel of the menu: the volumes of the game's audio sources and the sky's
// brightness, live while the panel is open, and the mouse-view switch. The sliders never write back
// into NewOrLoad, so the next game starts again from what the title screen handed over.
//
// The colour, quality and blend switches and the two colour sliders are shown but drive nothing.
#pragma once
#include "engine/time/MonoBehaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

class MuenSettingUI : public eng::MonoBehaviour {
  ENG_COMPONENT(MuenSettingUI)
 public:
  eng::Ref<eng::Toggle> openColor, closeColor, openQuilty, closeQuilty, openBlend, closeBlend;
  eng::Ref<eng::Toggle> mouseViewOpen, mouseViewClose;
  eng::Ref<eng::Slider> colorSlider;
  eng::Ref<eng::Slider> lightColorSlider;
  eng::Ref<eng::Slider> glaxlightSlider;  // the sky's "_Exposure"
  eng::Ref<eng::Slider> muenmusiceVolume, muenaudioVolume, muenyuyinVolume;
  eng::Ref<eng::Button> closegamesetting;

  void Start() override;
  void Update() override;

  void OnclickCloseseting();
  void OnclickOpenMouseview(bool on);
  void OnclickCloseMouseview(bool on);
};
