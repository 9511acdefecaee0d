// Scales the interface canvas it sits on to the screen size chosen in the title scene. Only a
// screen narrower than the 1920 reference shrinks the canvas (to width / 1920); a wider one leaves
// NewOrLoad.adjustor as it was, so an earlier narrower setting still holds.
#pragma once
#include "engine/time/MonoBehaviour.h"

class ScreenResolution : public eng::MonoBehaviour {
  ENG_COMPONENT(ScreenResolution)
 public:
  float initstandard_width = 1920;
  float initstandard_height = 1080;
  float nowdevice_width = 0;
  float nowdevice_height = 0;
  float standard_aspect = 0;
  float device_aspect = 0;

  void Start() override;
  void SetWinResolustion();
  // The arguments are not used: the size always comes from NewOrLoad.
  void SetLargResolution(int reluwith, int reluhigh, bool isbool);
};
