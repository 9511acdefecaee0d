/*
 * Docks ships that enter the station's orbit and opens the station's side of the interface for the
 * player. A timed scan in FixedUpdate finds ship parts by physics overlap, marks their ships as
 * docked and hands the flagship to DockFlagship, which brings in the fleet and switches panels and
 * sound. leavingShips carries knowledge from one scan to the next: without it a ship that has just
 * undocked, still inside the orbit, would be docked again at once.
 */
#include "world/StationContrl.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/CampDateX.h"
#include "core/CaptainDateX.h"
#include "core/ContentFault.h"
#include "core/GameDateManager.h"
#include "core/PlayerManager.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/TimeManager.h"
#include "core/UIManager.h"
#include "engine/log/Log.h"
#include "engine/math/Color.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "interface/GameUI.h"
#include "interface/PlayerUI.h"
#include "interface/ShipContactUI.h"
#include "ships/AIShipCtrl.h"
#include "ships/ShipBodyPart.h"
#include "ships/ShipManager.h"
#include "ships/ShipMove.h"
#include "station/StationDateX.h"
#include "station/arms/EquipmentUI.h"
#include "station/menu/ShipStationUI.h"
#include "station/menu/StationbannerUI.h"
#include "station/shipyard/ShipUI.h"
#include "station/trade/StationBussinessUI.h"
#include "world/MiniMap.h"
#include "world/TunnelEngineCtrl.h"

ENG_REGISTER(StationContrl, eng::MonoBehaviour) {
  t.field("targetLayers", &StationContrl::targetLayers)
      .field("stationBody", &StationContrl::stationBody)
      .field("colliders", &StationContrl::colliders)
      .field("timer", &StationContrl::timer)
      .field("inStationShips", &StationContrl::inStationShips)
      .field("shipdx", &StationContrl::shipdx)
      .field("stationshipdx", &StationContrl::stationshipdx)
      .field("station_TunnelEngineCtrl", &StationContrl::station_TunnelEngineCtrl)
      .field("isShowShipUI", &StationContrl::isShowShipUI)
      .field("isShowArmyInfoUI", &StationContrl::isShowArmyInfoUI)
      .field("isShowLiveUI", &StationContrl::isShowLiveUI)
      .field("isShowEquipmentUI", &StationContrl::isShowEquipmentUI)
      .field("isShowStationfighterUI", &StationContrl::isShowStationfighterUI)
      .field("isShowBussinessUI", &StationContrl::isShowBussinessUI)
      .field("isShowLeaveTunnelUI", &StationContrl::isShowLeaveTunnelUI)
      .field("isShowLeaveStation", &StationContrl::isShowLeaveStation);
}

// Taken once, so a ship given to the station's captain later is not picked up here; DockFlagship
// reads the station's name through this reference.
void StationContrl::Start() {
  if (auto* captain = GetComponent<CaptainDateX>()) stationshipdx = captain->captainDateX_shipDatx;
}

// A hidden station scans nothing, so a ship still counted as leaving would stay so for good and
// never dock here again: whoever comes back to a shown station is arriving.
void StationContrl::OnDisable() { leavingShips.clear(); }

void StationContrl::FixedUpdate() { ShipEnterStation(); }

namespace {

ShipDateX* FlagshipRecord() {
  PlayerManager* pm = Singleton::playerManager.get();
  if (!pm || pm->_PlayerCaptainList.empty() || !pm->_PlayerCaptainList[0]) return nullptr;
  return pm->_PlayerCaptainList[0]->captainDateX_shipDatx.get();
}

// A ship in any of these states is not docked by the scan. For one already docked this also
// prevents a second docking.
bool Busy(const ShipMove& m) { return m.isInStation || m.isToTunnel || m.isLeaveStation || m.isWar; }

// Whether the ship's autopilot is taking it to a point inside the orbit (this station's own arrival
// point, say): it is coming back here, not leaving.
bool BoundInside(const ShipDateX& ship, const eng::Vector3& station, float orbit) {
  // No autopilot or no goal counts as not bound inside, so a ship steered by hand out of the orbit
  // remains a leaving one. SolarSolt sets the station (120, -20, 0) from its arrival point, about
  // 121.7 units, so that point counts as inside when the orbit is at least that wide.
  const auto* ai = ship.GetComponent<AIShipCtrl>();
  const eng::Transform* goal = ai ? ai->aiMovetarget.get() : nullptr;
  return goal && eng::Vector3::Distance(goal->position(), station) <= orbit;
}

void Hide(UIManager* ui, eng::AnimatedPanel* panel) {
  if (ui && panel) ui->UIManagerDoDisappear(panel);
}

eng::AnimatedPanel* PanelOf(const eng::Component* c) { return c ? c->GetComponent<eng::AnimatedPanel>() : nullptr; }

}  // namespace

// The overlap returns colliders, not ships, so a ship with three parts in the orbit is met three
// times in one scan. inStationShips then holds it three times; docking still happens once, because
// the first part sets isInStation and Busy turns the others away.
void StationContrl::ShipEnterStation() {
  timer -= eng::Time::fixedDeltaTime;
  // Between scans colliders and inStationShips keep the results of the last one.
  if (timer > 0) return;
  inStationShips.clear();
  colliders.clear();
  for (eng::Collider* c : eng::Physics::OverlapSphere(transform()->position(), kOrbit, targetLayers))
    colliders.push_back(c);
  ShipDateX* flagship = FlagshipRecord();
  std::vector<eng::Ref<ShipDateX>> stillLeaving;
  for (const auto& ref : colliders) {
    eng::Collider* c = ref.get();
    // Colliders that are no ship part, or whose part has no mother ship, are passed over.
    auto* part = c ? c->GetComponent<ShipBodyPart>() : nullptr;
    eng::GameObject* mother = part ? part->shipMotherOb.get() : nullptr;
    ShipDateX* ship = mother ? mother->GetComponent<ShipDateX>() : nullptr;
    if (!ship) continue;
    shipdx = ship;
    inStationShips.push_back(ship);
    auto* move = ship->GetComponent<ShipMove>();
    if (!move) continue;
    const eng::Ref<ShipDateX> self(ship);
    // A ship on the list that has turned back towards a goal inside the orbit loses its leaving
    // status here and may dock in this same scan.
    const bool wasLeaving = std::find(leavingShips.begin(), leavingShips.end(), self) != leavingShips.end() &&
                            !BoundInside(*ship, transform()->position(), kOrbit);
    // Example: one scan sees isLeaveStation and lists the ship; the next finds the flag cleared
    // but the ship still inside, and keeps it listed; once a scan no longer meets it, it drops
    // off, so its next entry docks it.
    if (move->isLeaveStation || wasLeaving) {
      // The search keeps a ship with several parts from being listed more than once.
      if (std::find(stillLeaving.begin(), stillLeaving.end(), self) == stillLeaving.end()) stillLeaving.push_back(self);
      continue;
    }
    if (Busy(*move)) continue;
    move->isInStation = true;
    // Other ships are just marked as docked; the interface, fleet and music changes belong to the
    // player's flagship.
    if (ship == flagship) DockFlagship(ship);
  }
  // Replaced after the loop, since the loop has to compare against the list of the previous scan.
  leavingShips = std::move(stillLeaving);
  timer = kScanEvery;
}

// Lets a ship dock again without first going out of the orbit. While its isLeaveStation flag is
// still set, the next scan lists it as leaving once more.
void StationContrl::Arriving(const ShipDateX* ship) {
  std::erase_if(leavingShips, [ship](const eng::Ref<ShipDateX>& r) { return r.get() == ship; });
}

// Runs once per docking, with isInStation already set on the flagship. Each manager and panel is
// optional: a missing one skips its own step and the rest still happens.
void StationContrl::DockFlagship(ShipDateX* flagship) {
  UIManager* ui = Singleton::uIManager.get();
  GameUI* gameUI = ui ? ui->gameUI.get() : nullptr;
  PlayerUI* hud = gameUI ? gameUI->playerUI.get() : nullptr;
  if (hud) hud->PlayerEnterStationTipsUI(flagship);

  PlayerManager* pm = Singleton::playerManager.get();
  ShipManager* sm = Singleton::shipManager.get();
  if (pm) {
    const auto fleet = pm->_PlayerShipList;  // taking ships out of battle may touch the list
    for (const auto& shipOb : fleet) {
      eng::GameObject* ob = shipOb.get();
      // There is no distance test: the whole fleet is taken out of battle and marked as docked
      // with the flagship, wherever its ships are. A later scan therefore finds them busy.
      if (!ob) continue;
      ob->SetActive(true);
      auto* record = ob->GetComponent<ShipDateX>();
      if (sm && record) sm->PlayerWarStop(record);
      // Without this the autopilot would keep its old attack and travel goals while the ship is
      // docked.
      if (auto* ai = ob->GetComponent<AIShipCtrl>()) {
        ai->aiAtacktarget = nullptr;
        ai->aiMovetarget = nullptr;
      }
      if (auto* move = ob->GetComponent<ShipMove>()) move->isInStation = true;
    }
  }
  if (TimeManager* clock = Singleton::timeManager.get()) clock->gameTypeWarTimer = TimeManager::kParked;

  // Shown only when no system banner stands (a banner request while one stands is dropped).
  const std::string name = stationshipdx ? stationshipdx->ShipDateX_name : std::string();
  // The name comes from the station's own ship record; without one the greeting ends at the colon.
  if (hud) hud->PlayerEnterSlorTipsUI("欢迎来到：" + name, eng::Color::white());

  AudioManager* audio = Singleton::audioManager.get();
  if (audio) audio->GetPlayingAudioClip("A正在进入空间站轨道", audio->AudioNorSourceplay);

  ShipStationUI* station = gameUI ? gameUI->shipStationUI.get() : nullptr;
  if (station) {
    // Both the station data and this controller are set before DoInitBanner, so whatever it reads
    // from them belongs to this station and not to one visited earlier.
    station->stationPlayerChoosStationdatex = stationBody ? stationBody->GetComponent<StationDateX>() : nullptr;
    station->stationPlayerChoosStationContrl = this;
    station->DoInitBanner();
    if (StationbannerUI* menu = station->stationBannerUI.get()) {
      // This is the captain on the station's own object, not the player's, so the menu shows the
      // portrait and faction picture of the station.
      const auto* captain = GetComponent<CaptainDateX>();
      if (eng::Image* head = menu->stationbannerHeadImg.get(); head && captain) head->sprite = captain->captainDateX_sprite;
      if (eng::Image* camp = menu->stationbannerCampImg.get(); camp && captain)
        camp->sprite = GameUI::At(gameUI->campImggList, captain->captainDateX_CampId);
    }
  }
  // Clears away what may still be open from flight or from an earlier visit: the flight menu
  // button, the ship and cargo panel, the map, and below them the contact, trade, equipment and
  // shipyard panels.
  if (hud) {
    if (eng::Button* menu = hud->menuBtn.get()) menu->gameObject()->SetActive(false);
    Hide(ui, hud->playerUIshipandcangkuinterface.get());
    if (MiniMap* map = hud->minimap.get()) map->CloseMin3dMap();
  }
  // Here the panel is looked up on the contact screen's object, while the other calls pass a panel
  // reference directly.
  if (gameUI) Hide(ui, PanelOf(gameUI->shipContactUI.get()));
  if (station) {
    if (auto* market = station->stationBussinessUI.get()) Hide(ui, market->bussinessPlayerInterface.get());
    if (auto* arms = station->equipmentUI.get()) Hide(ui, arms->equipPlayerInterface.get());
    if (auto* yard = station->shipUI.get()) {
      Hide(ui, yard->shipTipsInfointerface.get());
      Hide(ui, yard->shipCaptaininterface.get());
    }
  }
  // The loop plays on musicplay, a different source from the one given to the announcement above.
  if (audio) audio->PlayClawMusic("空间站_loop", audio->musicplay, true);
  if (TimeManager* clock = Singleton::timeManager.get()) clock->playerMusicTimer = 0;
}

// Reports at most one fault per station: a missing CampDateX ends that station's check, since
// there is no id left to look up.
std::vector<std::string> StationContrl::CheckScene(const std::string& file, const std::vector<eng::GameObject*>& roots,
                                                   const GameDateManager& data) {
  std::vector<std::string> errors;
  for (const eng::GameObject* ob : roots)
    for (const StationContrl* station : ob->GetComponentsInChildren<StationContrl>(true)) {
      const CampDateX* camp = station->GetComponent<CampDateX>();
      if (!camp) {
        errors.push_back(content_fault::Fault(file, station->gameObject(), "CampDateX", "campDateX_id",
                                              "a station without its CampDateX (the faction it belongs to)"));
        continue;
      }
      const auto& camps = data.campDataArray;
      // The id is searched for by value, not used as an index. With an empty faction table none_of
      // is true, so each station that has a CampDateX is reported.
      if (std::none_of(camps.begin(), camps.end(), [&](const CampM& c) { return c.camp_id == camp->campDateX_id; }))
        errors.push_back(content_fault::Fault(file, station->gameObject(), "CampDateX", "campDateX_id",
                                              eng::Format("camp %d is not in the faction table", camp->campDateX_id)));
    }
  return errors;
}
