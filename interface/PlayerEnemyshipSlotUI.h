// One attacker's slot of the battle panel, made from PreFabManeger.playerEnemyShipinfoPrefab: the
// attacker's live thumbnail and bars. Switched on, it either gives the armed focus-fire order or
// makes the attacker the chosen enemy. Once its ship is gone it leaves the panel's list and
// destroys itself.
#pragma once
#include "engine/time/MonoBehaviour.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"

class FighterCotrlUI;
class ShipDateX;

class PlayerEnemyshipSlotUI : public eng::MonoBehaviour,
                              public eng::IPointerEnterHandler,
                              public eng::IPointerExitHandler {
  ENG_COMPONENT(PlayerEnemyshipSlotUI)
 public:
  eng::Ref<ShipDateX> shipEnemyToggleShipDateX;
  int shipEnemyToggleType = 1;
  eng::Ref<eng::RawImage> shipEnemyToggleSlotDieRawImage;
  eng::Ref<FighterCotrlUI> playerEnemyshipSlotUIFighterCotrlUI;
  eng::Ref<eng::Slider> warEnemyshipHPslider;
  eng::Ref<eng::Slider> warEnemyenegyHPslider;
  eng::Ref<eng::Slider> warShieldHPslider;

  void Start() override;
  void Update() override;
  void OnToggle(bool on);
  void OnPointerEnter(const eng::PointerEventData& e) override;
  void OnPointerExit(const eng::PointerEventData& e) override;

 private:
  bool bound_ = false;
  eng::Ref<ShipDateX> barsOf_;
};
