// A fleet ship's status widget: hull, energy and shield as bars and as "value/maximum" texts.
#pragma once
#include "engine/time/MonoBehaviour.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class ShipDateX;

class PlayerWarHpenergy : public eng::MonoBehaviour {
  ENG_COMPONENT(PlayerWarHpenergy)
 public:
  eng::Ref<ShipDateX> playershipdate;
  eng::Ref<eng::Slider> playerHpslider;
  eng::Ref<eng::Slider> playerEnergyslider;
  eng::Ref<eng::Slider> playerShieldyslider;
  eng::Ref<eng::Text> playerHptext;
  eng::Ref<eng::Text> playerEnergtext;
  eng::Ref<eng::Text> playerShieldtext;

  // Binds the widget to a ship and takes the bars' maxima from it.
  void Bind(eng::Ref<ShipDateX> ship);
  void Update() override;
};
