// The manager registry of a game scene. Its object's fifteen children each carry one manager; when
// the registry wakes it stores them in the static fields below, and from then on every component
// reaches a manager through them (Singleton::audioManager) instead of looking it up.
//
// Each childList slot is read for one exact manager type, in the fixed order of the fields: a slot
// whose object lacks that manager leaves its field empty, and so does a missing slot. It wakes
// before everything else (SystemManager's start-up relies on it), and a new game scene simply
// rebinds the fields. They are weak handles, so a manager of an unloaded scene reads as empty.
#pragma once
#include <vector>

#include "engine/scene/Transform.h"
#include "engine/time/MonoBehaviour.h"

class PreFabManeger;
class PlayerManager;
class MouseManager;
class CountryManager;
class AudioManager;
class SettingManager;
class KeyControl;
class TimeManager;
class ShipManager;
class UIManager;
class SystemManager;
class ShopManager;
class StringManager;
class MissionManager;
class SolarManager;

class Singleton : public eng::MonoBehaviour {
  ENG_COMPONENT(Singleton)
 public:
  static constexpr int kManagerCount = 15;

  std::vector<eng::Ref<eng::Transform>> childList;

  static eng::Ref<PreFabManeger> preFabManeger;
  static eng::Ref<PlayerManager> playerManager;
  static eng::Ref<MouseManager> mouseManager;
  static eng::Ref<CountryManager> countryManager;
  static eng::Ref<AudioManager> audioManager;
  static eng::Ref<SettingManager> settingManager;
  static eng::Ref<KeyControl> keyControl;
  static eng::Ref<TimeManager> timeManager;
  static eng::Ref<ShipManager> shipManager;
  static eng::Ref<UIManager> uIManager;
  static eng::Ref<SystemManager> systemManager;
  static eng::Ref<ShopManager> shopManager;
  static eng::Ref<StringManager> stringManager;
  static eng::Ref<MissionManager> missionManager;
  static eng::Ref<SolarManager> solarManager;

  void Awake() override;
};
