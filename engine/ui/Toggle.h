// An on/off Selectable. onValueChanged fires on every real change of isOn, from a click or from
// code; setting the value it already has fires nothing (SetIsOnWithoutNotify never fires). The
// checkmark graphic shows while on. In a ToggleGroup, switching one on switches the others off
// first, each firing its own event; with allowSwitchOff false the one that is on cannot be switched
// off (the attempt changes nothing and fires nothing).
#pragma once
#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace eng {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
  ENG_COMPONENT(Toggle)
 public:
  Ref<Graphic> graphic;  // the checkmark
  UIEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void set_isOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }

  ToggleGroup* group() const;
  // Joins (or, with null, leaves) a group; an on toggle joining switches the group's others off.
  void set_group(ToggleGroup* g);

  void OnPointerClick(const PointerEventData& e) override;
  void OnEnable() override;
  void Awake() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowGraphic();
  bool isOn_ = true;
  Ref<ToggleGroup> group_;
};

}  // namespace eng
