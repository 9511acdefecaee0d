// The arms centre of a docked station.
#pragma once
#include "engine/scene/GameObject.h"
#include "engine/time/MonoBehaviour.h"
#include "engine/ui/AnimatedPanel.h"

class CaptainDateX;
class ShipDateX;

class EquipmentUI : public eng::MonoBehaviour {
  ENG_COMPONENT(EquipmentUI)
 public:
  eng::Ref<eng::AnimatedPanel> equipShopInterface;      // the station's weapons
  eng::Ref<eng::AnimatedPanel> equipPlayerInterface;    // the player's stored weapons
  eng::Ref<eng::AnimatedPanel> equipPlayerUIInterface;  // the fleet's ships
  eng::Ref<eng::AnimatedPanel> equipWeaponUIInterface;  // the chosen ship's mounts
  eng::Ref<eng::AnimatedPanel> equipTipsUIInterface;    // the chosen weapon's sheet
  eng::Ref<eng::GameObject> upLvEquipBtn;

  void InitEquipMentStationUI(eng::Ref<CaptainDateX>) {}
  void InitEquipMentPlayerUI(eng::Ref<CaptainDateX>) {}
  void InitEquipMentUI(eng::Ref<ShipDateX>) {}
  void InitPlayerTeamDate() {}
};
