// One own-fleet slot of the battle panel: the ship's live thumbnail and its hull, energy and
// shield bars. Switched on (its toggle), it opens the ship's hangar bays when the ship is the
// player's own (camp 0). A slot whose ship is gone keeps its last values.
#pragma once
#include "engine/time/MonoBehaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"

class FighterCotrlUI;
class ShipDateX;

class PlayershipSlotUI : public eng::MonoBehaviour {
  ENG_COMPONENT(PlayershipSlotUI)
 public:
  eng::Ref<ShipDateX> shipToggleShipDateX;
  int shipToggleType = 0;
  eng::Ref<eng::Image> shipToggleSlotDieImag;  // nothing uses it
  eng::Ref<eng::RawImage> shipToggleSlotDieRawImage;
  eng::Ref<FighterCotrlUI> playershipSlotUIFighterCotrlUI;
  eng::Ref<eng::Slider> warshipHPslider;
  eng::Ref<eng::Slider> warenegyHPslider;
  eng::Ref<eng::Slider> warshieldHPslider;

  void Start() override;
  void Update() override;
  void OnToggle(bool on);

 private:
  bool bound_ = false;
  eng::Ref<ShipDateX> barsOf_;  // the ship whose maxima the bars hold
};
