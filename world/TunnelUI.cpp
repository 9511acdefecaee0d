/*
 * Pairs the destinations of one tunnel engine with the rows of the warp screen and prices each
 * pair. The two Init methods set the engine's isBack and hand over to Fill, which asks Price about
 * each destination and either writes a complete offer into the row or clears it.
 * OutsiderWarpToggle makes the open-space engine, gathers its destinations and fills the screen
 * through the same path. The row keeps what Fill wrote until the next fill, and a click buys on
 * exactly those values.
 */
#include "world/TunnelUI.h"

#include "core/PlayerManager.h"
#include "core/Singleton.h"
#include "core/UIManager.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/World.h"
#include "interface/GameUI.h"
#include "ships/StationEnemyBasic.h"
#include "station/menu/ShipStationUI.h"
#include "world/PlanetTunel.h"
#include "world/Rubish.h"
#include "world/TunnelEngineCtrl.h"
#include "world/TunnelSlotUI.h"
#include "world/ZhanshiHome.h"

ENG_REGISTER(TunnelUI, eng::MonoBehaviour) {
  t.field("planetTunnelSlotList", &TunnelUI::planetTunnelSlotList).field("tunnelUIInterface", &TunnelUI::tunnelUIInterface);
}

namespace {

ShipStationUI* Screens() {
  UIManager* ui = Singleton::uIManager.get();
  GameUI* game = ui ? ui->gameUI.get() : nullptr;
  return game ? game->shipStationUI.get() : nullptr;
}

}  // namespace

// The offer is reset first, so a refusal leaves it empty. In open space only a PlanetTunel counts;
// for a station engine the first matching component in the order below decides. At a distance of
// 12000 a graveyard costs 1500, a hostile station 600, a proximity site 2400 and a planet 4000,
// while the open-space fare to a planet is 3000.
bool TunnelUI::Price(const eng::GameObject& destination, bool openSpace, float distance, Offer& offer) {
  offer = Offer{};
  const auto* planet = destination.GetComponent<PlanetTunel>();
  if (openSpace) {
    if (!planet) return false;
    offer.fare = distance * 0.25f;
  } else if (const auto* graveyard = destination.GetComponent<Rubish>()) {
    offer.fare = distance * 0.125f;
    offer.picture = graveyard->rubishSp;
    return true;
  } else if (const auto* hostile = destination.GetComponent<StationEnemyBasic>()) {
    offer.fare = distance / 20;
    offer.picture = hostile->enemyBasicSp;
    return true;
  } else if (const auto* site = destination.GetComponent<ZhanshiHome>()) {
    offer.fare = distance / 5;
    offer.picture = site->ZhanshiHomeSp;
    return true;
  } else if (planet) {
    offer.fare = distance / 3;
  } else {
    return false;
  }
  // Only the two planet cases get this far, so planet is not null here; the other kinds have
  // returned without a name.
  offer.picture = planet->planetTunelSprite;
  offer.named = true;
  offer.name = "空间站：" + planet->planetTunelENName;
  return true;
}

void TunnelUI::InitSetTunnelUI(eng::Ref<TunnelEngineCtrl> engine) {
  // Must be set before Fill, which passes isBack to Price as the choice of tariff; the row's
  // button reads it again to choose the binding.
  if (TunnelEngineCtrl* e = engine.get()) e->isBack = false;
  Fill(engine.get());
}

void TunnelUI::InitOutsiderSetTunnelUI(eng::Ref<TunnelEngineCtrl> engine) {
  if (TunnelEngineCtrl* e = engine.get()) e->isBack = true;
  Fill(engine.get());
}

void TunnelUI::Fill(TunnelEngineCtrl* engine) {
  const eng::GameObject* flagship = PlayerManager::Flagship();
  for (size_t i = 0; i < planetTunnelSlotList.size(); ++i) {
    TunnelSlotUI* row = planetTunnelSlotList[i].get();
    if (!row) continue;
    // Rows and destinations are matched by index. With 5 rows and 3 destinations the last 2 rows
    // are cleared, and a null engine clears them all; destinations beyond the last row are not
    // shown.
    eng::GameObject* destination =
        engine && i < engine->canMoveObList.size() ? engine->canMoveObList[i].get() : nullptr;
    Offer offer;
    bool priced = false;
    if (destination) {
      const float d = flagship ? eng::Vector3::Distance(flagship->transform()->position(), destination->transform()->position()) : 0.0f;
      priced = Price(*destination, engine->isBack, d, offer);
      if (!priced) eng::Log::Warning("迁跃目的地 " + destination->name + " 不是可以迁跃的目标，不提供这一行");
    }
    if (priced) {
      row->tunnelEnginePrice = offer.fare;
      if (eng::Image* image = row->planetTunnelImage.get()) image->sprite = offer.picture;
      if (eng::Text* name = row->TunnelTargetNameTxt.get(); name && offer.named) name->text = offer.name;
      row->toEndTunnelPlanetOb = destination->transform();
      if (eng::Button* b = row->planetTunnelBtn.get()) b->interactable = true;
      row->toStartTunnelPlanetOb = engine;
      if (eng::Text* price = row->planetTunnelPriceTxt.get()) price->text = "迁跃费用:" + eng::Format("%.2f", (double)offer.fare);
    } else {
      // A row without a destination of its own can never buy a jump, not even an earlier one.
      row->toEndTunnelPlanetOb = nullptr;
      row->toStartTunnelPlanetOb = nullptr;
      row->tunnelEnginePrice = 0;
      if (eng::Button* b = row->planetTunnelBtn.get()) b->interactable = false;
      if (eng::Text* price = row->planetTunnelPriceTxt.get()) price->text.clear();
      if (eng::Text* name = row->TunnelTargetNameTxt.get()) name->text = "无目的地";
    }
  }
}

void TunnelUI::OutsiderWarpToggle(bool on) {
  ShipStationUI* screens = Screens();
  TunnelUI* self = screens ? screens->tunnelUI.get() : nullptr;
  if (!on) {
    if (screens) screens->DoDisInitStationTunnel();
    TunnelEngineCtrl* engine = self ? self->outsiderEngine.get() : nullptr;
    // A set tunnelMoveOB means the engine has a ship to carry, so switching the toggle off must
    // leave it alone; only an unused engine is removed.
    if (engine && !engine->tunnelMoveOB) eng::Destroy(engine->gameObject());
    return;
  }
  eng::GameObject* flagship = PlayerManager::Flagship();
  if (!flagship) {
    eng::Log::Warning("迁跃：没有旗舰");
    return;
  }
  eng::GameObject* ob = eng::GameObject::Create("tunnel");
  ob->transform()->set_position(flagship->transform()->position());
  // Its forward is the up of the tunnel that turns to follow the ship: world up suits every level jump.
  ob->transform()->set_rotation(eng::Quaternion::LookRotation(eng::Vector3::up(), eng::Vector3::forward()));
  auto* engine = ob->AddComponent<TunnelEngineCtrl>();
  engine->isBack = true;
  engine->canMoveObList.clear();
  // The tag alone does not make a destination: an object without a PlanetTunel still takes its
  // index in the list, but Price turns it down and its row is shown as empty.
  for (eng::GameObject* g : eng::GameObject::FindGameObjectsWithTag("Tunnel")) engine->canMoveObList.push_back(g);
  if (screens) screens->DoInitStationTunnel();
  if (self) {
    // An unused engine from an earlier toggle is removed before its reference is overwritten; one
    // with a ship bound is left to finish its jump.
    if (TunnelEngineCtrl* old = self->outsiderEngine.get(); old && !old->tunnelMoveOB) eng::Destroy(old->gameObject());
    self->outsiderEngine = engine;
    self->InitOutsiderSetTunnelUI(engine);
  }
}
