// Display settings of the game scene. Only withAndlong is read (the battle panel's enemy list
// height factor); the live volumes belong to NewOrLoad and the audio sources, not to these two.
#pragma once
#include "engine/time/MonoBehaviour.h"

class SettingManager : public eng::MonoBehaviour {
  ENG_COMPONENT(SettingManager)
 public:
  int shipShaderIndex = 0;
  float musicVlome = 0.5f;
  float aduioVlome = 0.5f;
  float withAndlong = 1.0f;
};
