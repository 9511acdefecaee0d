/*
 * Registers the four settings by name with the engine; there is no logic here.
 */
#include "core/SettingManager.h"

ENG_REGISTER(SettingManager, eng::MonoBehaviour) {
  t.field("shipShaderIndex", &SettingManager::shipShaderIndex)
      .field("musicVlome", &SettingManager::musicVlome)
      .field("aduioVlome", &SettingManager::aduioVlome)
      .field("withAndlong", &SettingManager::withAndlong);
}
