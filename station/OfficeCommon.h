// What the intelligence office's parts share: the player's records, the speech line, numbers as
// the office writes them.
#pragma once
#include <cstdio>
#include <string>

#include "core/AudioManager.h"
#include "core/CaptainDateX.h"
#include "core/PlayerManager.h"
#include "core/Singleton.h"
#include "core/UIManager.h"
#include "interface/GameUI.h"
#include "interface/ShipStationUI.h"

namespace office {

// Hands out a plain pointer without taking ownership; it is null while no player manager is
// registered.
inline PlayerManager* Players() { return Singleton::playerManager.get(); }

// Takes entry 0 of the captain list as the player. Null covers three cases alike: no manager, an
// empty list, or an empty reference in entry 0.
inline CaptainDateX* PlayerCaptain() {
  PlayerManager* pm = Players();
  return pm && !pm->_PlayerCaptainList.empty() ? pm->_PlayerCaptainList[0].get() : nullptr;
}

inline eng::GameObject* Flagship() {
  PlayerManager* pm = Players();
  return pm && !pm->_PlayerShipList.empty() ? pm->_PlayerShipList[0].get() : nullptr;
}

inline GameUI* Game() {
  UIManager* ui = Singleton::uIManager.get();
  return ui ? ui->gameUI.get() : nullptr;
}

inline ShipStationUI* Screens() {
  GameUI* game = Game();
  return game ? game->shipStationUI.get() : nullptr;
}

inline void Speak(const std::string& line) {
  // The line is dropped silently when any link on the way to the station screens is absent.
  if (ShipStationUI* screens = Screens()) screens->BannerText(line);
}

inline void Click() {
  if (AudioManager* audio = Singleton::audioManager.get()) audio->AllUIaudioPlayA();
}

// A number as the office shows it: whole numbers without a fraction.
inline std::string Num(double v) {
  char buf[64];
  // The round trip through long long drops the fraction, so 3.0 matches and prints as 3, while 2.5
  // does not and prints as 2.5.
  if (v == (double)(long long)v) {
    std::snprintf(buf, sizeof buf, "%lld", (long long)v);
  } else {
    // Six significant digits survive here: 1234567.5 comes out as 1.23457e+06.
    std::snprintf(buf, sizeof buf, "%g", v);
  }
  return buf;
}

template <class T>
T* At(const std::vector<eng::Ref<T>>& list, size_t i) {
  // An index past the end and an empty entry both answer null, so callers need one test.
  return i < list.size() ? list[i].get() : nullptr;
}

inline void SetText(const eng::Ref<eng::Text>& t, const std::string& s) {
  if (eng::Text* text = t.get()) text->text = s;
}

inline void SetShown(eng::Component* c, bool on) {
  // Switches the whole game object, so the other components on it go with c.
  if (c) c->gameObject()->SetActive(on);
}

}  // namespace office
