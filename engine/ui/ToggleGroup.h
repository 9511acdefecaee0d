// Makes its toggles exclusive: at most one is on (exactly one unless allowSwitchOff). Its members
// are the active, enabled toggles whose group is this one, found when needed, so a toggle joins by
// setting its group (in content or with set_group) and leaves when deactivated. When the scene
// starts, a group that allows no switch-off and has none on switches its first toggle on, and one
// with several on keeps only the first.
#pragma once
#include <vector>

#include "engine/time/MonoBehaviour.h"

namespace eng {

class Toggle;

class ToggleGroup : public MonoBehaviour {
  ENG_COMPONENT(ToggleGroup)
 public:
  bool allowSwitchOff = false;

  std::vector<Toggle*> toggles() const;
  std::vector<Toggle*> ActiveToggles() const;  // the ones that are on
  Toggle* GetFirstActiveToggle() const;
  bool AnyTogglesOn() const;
  // Switches every toggle off, allowed or not, firing their events unless told not to.
  void SetAllTogglesOff(bool sendCallback = true);
  // `on` has just been switched on: the others go off.
  void NotifyToggleOn(Toggle* on, bool sendCallback = true);
  void EnsureValidState();

  void Start() override;
};

}  // namespace eng
