// The campaign as the title's new game starts it: "Solar01" played until the first scan of the
// orbit docks the flagship at the first station, with the screens and records the station tests
// drive, and the ways a player works them.
#pragma once
#include <gtest/gtest.h>

#include "support/GameSceneReset.h"

#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/CaptainDateX.h"
#include "core/NewOrLoad.h"
#include "core/PlayerManager.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/UIManager.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Toggle.h"
#include "interface/GameUI.h"
#include "interface/PlayerUI.h"
#include "ships/WarInfoFeed.h"
#include "station/menu/ShipStationUI.h"
#include "station/menu/StationbannerUI.h"
#include "world/MapUI.h"
#include "world/Min3DmapOb.h"
#include "world/MiniMap.h"
#include "world/SolarSolt.h"
#include "world/StationContrl.h"

namespace test_scene {

// A toggle switched on as a click does even when it is on already: off first without a word, so
// its handlers hear it come on.
inline void SwitchOn(eng::Toggle* toggle) {
  toggle->SetIsOnWithoutNotify(false);
  toggle->set_isOn(true);
}
inline void SwitchOn(const eng::Component* holder) { SwitchOn(holder->GetComponent<eng::Toggle>()); }

}  // namespace test_scene

class Solar01Docked : public ::testing::Test {
 protected:
  void SetUp() override { LoadDocked(); }
  void TearDown() override {
    if (listener) WarInfoFeed::Remove(listener);
    test_scene::EndGameScene();
  }
  // A fixture that sets what the scene must see as it loads sets it, then calls this.
  void LoadDocked(uint64_t seed = 1) {
    test_scene::ResetForGameScene(seed);
    NewOrLoad::newOrloads = 1;
    NewOrLoad::nowSence = "Solar01";  // as the title's new game sets it
    ASSERT_TRUE(eng::Assets::LoadSceneNow("Solar01")) << eng::Assets::lastError();
    Play(1.2f);  // the first scan of the orbit docks the flagship
    game = Singleton::uIManager->gameUI.get();
    screens = game->shipStationUI.get();
    hud = game->playerUI.get();
    player = Singleton::playerManager->_PlayerCaptainList.at(0).get();
    flagship = player->captainDateX_shipDatx.get();
    ASSERT_TRUE(screens && hud && player && flagship);
    ASSERT_EQ(flagship->gameObject(), PlayerManager::Flagship());
    ASSERT_TRUE(screens->stationPlayerChoosStationContrl) << "docked in the first system";
  }
  static void Play(float seconds, float frame = 1.0f / 60) { test_scene::Play(seconds, frame); }

  // A slot's toggle switched on as a click does; off first, so the slot chosen last counts again.
  static void Choose(eng::Component* slot) {
    auto* toggle = slot->GetComponent<eng::Toggle>();
    toggle->set_isOn(false);
    toggle->set_isOn(true);
    Play(0.05f);
  }
  // A service opened by its entry on the station menu, and a few frames to fill it.
  void OpenService(eng::Ref<eng::Toggle> StationbannerUI::*entry) {
    test_scene::SwitchOn((screens->stationBannerUI.get()->*entry).get());
    Play(0.05f);
  }
  // The station menu's speech line once its reveal has run.
  std::string Speech() {
    Play(1.1f);
    return screens->stationBannerUI->stationbannerHeadTxt->text;
  }
  // Cuts the voice source short (a cue asked for while it plays is dropped) and answers how many
  // cues it then holds: none.
  int Cues(bool quiet = true) const {
    eng::AudioSource* voice = Singleton::audioManager->AudioNorSourceplay.get();
    if (quiet) voice->Stop();
    return voice->oneShotCount();
  }
  // Out by the leave button to the star map and the sun of system `id` clicked there, which opens
  // its panel; the system, or null (a failure) when the map did not open or does not show it.
  SolarSolt* ChooseOnStarMap(int id) {
    screens->stationBannerUI->leaveStationBtn->Press();
    Play(0.2f);
    MiniMap* map = hud->minimap.get();
    if (!map->min3dmpaF) {
      ADD_FAILURE() << "the star map did not open";
      return nullptr;
    }
    Min3DmapOb* sun = nullptr;
    for (Min3DmapOb* p : map->min3dmpaF->GetComponentsInChildren<Min3DmapOb>())
      if (p->map3Dsolarsolt && p->map3Dsolarsolt->solarHell.solarMID == id) sun = p;
    if (!sun) {
      ADD_FAILURE() << "the star map does not show system " << id;
      return nullptr;
    }
    sun->OnMouseDown();
    Play(0.2f);
    if (!hud->mapUIns) ADD_FAILURE() << "the sun's click opened no panel";
    return hud->mapUIns ? sun->map3Dsolarsolt.get() : nullptr;
  }
  // From now on the floating messages shown go to `messages`.
  void KeepMessages() {
    listener = WarInfoFeed::Add([this](WarInfoFeed::Kind kind, const std::string& text) {
      if (kind == WarInfoFeed::Kind::Message) messages.push_back(text);
    });
  }
  bool Said(const std::string& fragment) const {
    for (const auto& m : messages)
      if (m.find(fragment) != std::string::npos) return true;
    return false;
  }

  GameUI* game = nullptr;
  ShipStationUI* screens = nullptr;
  PlayerUI* hud = nullptr;
  CaptainDateX* player = nullptr;
  ShipDateX* flagship = nullptr;
  std::vector<std::string> messages;
  int listener = 0;
};
