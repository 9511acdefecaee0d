/*
 * Keeps no member list: toggles() searches the world on each call, so membership follows the
 * toggles' current group and active state. Switching off goes through Toggle::Set, which has its
 * own check of allowSwitchOff.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/scene/World.h"
#include "engine/ui/Toggle.h"

namespace eng {

ENG_REGISTER(ToggleGroup, MonoBehaviour) { t.field("allowSwitchOff", &ToggleGroup::allowSwitchOff); }

std::vector<Toggle*> ToggleGroup::toggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : World::FindObjectsOfType<Toggle>())
    if (t->group() == this && t->IsActive()) out.push_back(t);
  return out;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : toggles())
    if (t->isOn()) out.push_back(t);
  return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
  auto on = ActiveToggles();
  return on.empty() ? nullptr : on.front();
}

bool ToggleGroup::AnyTogglesOn() const { return GetFirstActiveToggle() != nullptr; }

void ToggleGroup::NotifyToggleOn(Toggle* on, bool sendCallback) {
  // Held as Refs because each Set may run listeners that change the scene; every toggle is looked
  // up again just before use.
  std::vector<Ref<Toggle>> others;
  for (Toggle* t : toggles())
    if (t != on) others.emplace_back(t);
  for (auto& r : others)
    if (Toggle* t = r.get()) t->Set(false, sendCallback);
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  bool saved = allowSwitchOff;
  // Lifted for the loop, since Toggle::Set would otherwise refuse to switch off the last one;
  // restored afterwards.
  allowSwitchOff = true;
  std::vector<Ref<Toggle>> all;
  for (Toggle* t : toggles()) all.emplace_back(t);
  for (auto& r : all)
    if (Toggle* t = r.get()) t->Set(false, sendCallback);
  allowSwitchOff = saved;
}

void ToggleGroup::EnsureValidState() {
  auto all = toggles();
  if (all.empty()) return;
  auto on = ActiveToggles();
  if (on.empty()) {
    // Goes through set_isOn, so this correction fires the toggle's event.
    if (!allowSwitchOff) all.front()->set_isOn(true);
  } else if (on.size() > 1) {
    NotifyToggleOn(on.front());
  }
}

void ToggleGroup::Start() { EnsureValidState(); }

}  // namespace eng
