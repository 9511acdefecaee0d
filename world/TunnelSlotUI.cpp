/*
 * Turns a click on a warp row into a paid, bound jump. Start hooks the button to OnclickTotunnel,
 * which uses the engine, destination and fare that TunnelUI::Fill last wrote into the row, so
 * nothing is priced again at the click. Every refusal comes before the fare is taken; after it the
 * ship is bound to the engine, the engine learns its destination and the screen closes.
 */
#include "world/TunnelSlotUI.h"

#include "core/AudioManager.h"
#include "core/CaptainDateX.h"
#include "core/PlayerManager.h"
#include "core/Singleton.h"
#include "core/UIManager.h"
#include "engine/log/Log.h"
#include "interface/GameUI.h"
#include "interface/PlayerUI.h"
#include "ships/ShipLinks.h"
#include "ships/WarInfoFeed.h"
#include "station/menu/ShipStationUI.h"
#include "world/TunnelEngineCtrl.h"

ENG_REGISTER(TunnelSlotUI, eng::MonoBehaviour) {
  t.field("tunnelSlotID", &TunnelSlotUI::tunnelSlotID)
      .field("toStartTunnelPlanetOb", &TunnelSlotUI::toStartTunnelPlanetOb)
      .field("toEndTunnelPlanetOb", &TunnelSlotUI::toEndTunnelPlanetOb)
      .field("planetTunnelImage", &TunnelSlotUI::planetTunnelImage)
      .field("planetTunnelPriceTxt", &TunnelSlotUI::planetTunnelPriceTxt)
      .field("planetTunnelBtn", &TunnelSlotUI::planetTunnelBtn)
      .field("tunnelEnginePrice", &TunnelSlotUI::tunnelEnginePrice)
      .field("TunnelTargetNameTxt", &TunnelSlotUI::TunnelTargetNameTxt);
}

void TunnelSlotUI::Start() {
  if (eng::Button* b = planetTunnelBtn.get()) b->onClick.AddListener([this] { OnclickTotunnel(); });
}

void TunnelSlotUI::OnclickTotunnel() {
  AudioManager* audio = Singleton::audioManager.get();
  if (audio) audio->AllUIaudioPlayA();
  TunnelEngineCtrl* engine = ship_links::Live(toStartTunnelPlanetOb);
  eng::Transform* destination = ship_links::Live(toEndTunnelPlanetOb);
  CaptainDateX* player = PlayerManager::PlayerCaptain();
  eng::GameObject* flagshipOb = PlayerManager::Flagship();
  if (!engine || !destination || !player || !flagshipOb) {
    eng::Log::Warning("迁跃：这一行的引擎、目的地或旗舰已不存在");
    return;
  }
  eng::Transform* flagship = flagshipOb->transform();
  // One engine at a time: a second would run its own jump on the same ship and take a second fare.
  if (TunnelEngineCtrl::BoundElsewhere(flagship, engine)) {
    WarInfoFeed::FloatingMessage("<color=#FF0000>旗舰已在迁跃中</color>");
    return;
  }
  // A fare equal to the balance is accepted: with 500 in funds a fare of 500 passes and leaves 0,
  // while 501 is refused.
  if (tunnelEnginePrice > player->captainDateX_money) {
    WarInfoFeed::FloatingMessage("迁跃所需资金不足");
    if (audio) audio->GetPlayingAudioClip("A舰长资金不足", audio->AudioNorSourceplay);
    return;
  }
  player->captainDateX_money -= tunnelEnginePrice;
  UIManager* ui = Singleton::uIManager.get();
  GameUI* game = ui ? ui->gameUI.get() : nullptr;
  // isBack was set when the screen was filled, and it picks the binding. In open space the toggle
  // goes off only after the binding call, because TunnelUI::OutsiderWarpToggle(false) destroys an
  // engine that has no ship in tunnelMoveOB.
  if (engine->isBack) {
    engine->SetTunnelBackOb(flagship);
    engine->moveTtargets = destination;
    PlayerUI* hud = game ? game->playerUI.get() : nullptr;
    if (eng::Toggle* toggle = hud ? hud->backNeartog.get() : nullptr) toggle->set_isOn(false);
  } else {
    engine->SetTunnelGoOb(flagship);
    engine->moveTtargets = destination;
  }
  engine->tunnelMoveOB = flagship;
  if (ShipStationUI* screens = game ? game->shipStationUI.get() : nullptr) {
    screens->DoDisInitStationTunnel();
    screens->DoDisInitBanner();
  }
  if (audio) {
    audio->GetPlayingAudioClip("A启用空间迁跃", audio->AudioNorSourceplay);
    audio->AllUIaudioPlayA();
  }
}
