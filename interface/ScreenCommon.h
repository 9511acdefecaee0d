// What the game's screens share: where the player's records and the screens are, the speech line,
// the interface click and voice cues, panels shown and hidden, and null-safe widget setters.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/CaptainDateX.h"
#include "core/PlayerManager.h"
#include "core/Singleton.h"
#include "core/UIManager.h"
#include "engine/log/Log.h"
#include "engine/ui/AnimatedPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "interface/GameUI.h"
#include "station/menu/ShipStationUI.h"

namespace screen {

inline PlayerManager* Players() { return Singleton::playerManager.get(); }

inline CaptainDateX* PlayerCaptain() { return PlayerManager::PlayerCaptain(); }

inline eng::GameObject* Flagship() { return PlayerManager::Flagship(); }

inline GameUI* Game() {
  UIManager* ui = Singleton::uIManager.get();
  return ui ? ui->gameUI.get() : nullptr;
}

// The docked-station screens.
inline ShipStationUI* Screens() {
  GameUI* game = Game();
  return game ? game->shipStationUI.get() : nullptr;
}

inline void Speak(const std::string& line) {
  if (ShipStationUI* screens = Screens()) screens->BannerText(line);
}

inline void Click() {
  if (AudioManager* audio = Singleton::audioManager.get()) audio->AllUIaudioPlayA();
}

inline void Voice(const char* clip) {
  if (AudioManager* audio = Singleton::audioManager.get()) audio->GetPlayingAudioClip(clip, audio->AudioNorSourceplay);
}

inline void Show(const eng::Ref<eng::AnimatedPanel>& panel) {
  if (UIManager* ui = Singleton::uIManager.get()) ui->UIManagerDoAppear(panel);
}

inline void Hide(const eng::Ref<eng::AnimatedPanel>& panel) {
  if (UIManager* ui = Singleton::uIManager.get()) ui->UIManagerDoDisappear(panel);
}

// Entry i of a list of handles, or null past its end (a negative index converts past it too).
template <class T>
T* At(const std::vector<eng::Ref<T>>& list, size_t i) {
  return i < list.size() ? list[i].get() : nullptr;
}

inline void SetText(const eng::Ref<eng::Text>& t, const std::string& s) {
  if (eng::Text* text = t.get()) text->text = s;
}

inline void SetShown(eng::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}

inline void SetActive(const eng::Ref<eng::Button>& b, bool on) {
  if (eng::Button* button = b.get()) button->gameObject()->SetActive(on);
}

inline void SetInteractable(const eng::Ref<eng::Button>& b, bool on) {
  if (eng::Button* button = b.get()) button->interactable = on;
}

inline void Bind(const eng::Ref<eng::Button>& b, std::function<void()> fn) {
  if (eng::Button* button = b.get()) button->onClick.AddListener(std::move(fn));
}

// A button that calls owner->fn, holding the owner weakly: a press after the owner has gone is
// logged and does nothing.
template <class T>
void BindClick(const eng::Ref<eng::Button>& button, T* owner, void (T::*fn)()) {
  eng::Button* b = button.get();
  if (!b) return;
  eng::Ref<T> self(owner);
  b->onClick.AddListener([self, fn, name = b->gameObject()->name] {
    if (T* alive = self.get()) {
      (alive->*fn)();
    } else {
      eng::Log::Warning("button \"" + name + "\" pressed after its screen was destroyed; ignored");
    }
  });
}

// A toggle that calls owner->fn with its new value, holding the owner weakly: a change after the
// owner has gone is logged and does nothing.
template <class T>
void BindToggle(const eng::Ref<eng::Toggle>& toggle, T* owner, void (T::*fn)(bool)) {
  eng::Toggle* t = toggle.get();
  if (!t) return;
  eng::Ref<T> self(owner);
  t->onValueChanged.AddListener([self, fn, name = t->gameObject()->name](bool on) {
    if (T* alive = self.get()) {
      (alive->*fn)(on);
    } else {
      eng::Log::Warning("toggle \"" + name + "\" changed after its screen was destroyed; ignored");
    }
  });
}

}  // namespace screen
