/*
 * Starts, maintains and ends encounter fights by driving the battle manager, the fleet list and
 * the HUD. It keeps no state of its own: managers are looked up through Singleton on each call,
 * and a missing one turns the step that needs it into a no-op or an empty answer. Engage opens a
 * fight, BattleScreens and Retarget serve it while it runs, and EndFight closes it.
 * PursuitUnderWay decides in Engage, BattleScreens and EndFight whether the encounter or the
 * pursuit has the say.
 */
#include "ships/EncounterLinks.h"

#include <algorithm>

#include "core/PlayerManager.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/UIManager.h"
#include "engine/time/Random.h"
#include "interface/FighterCotrlUI.h"
#include "interface/GameUI.h"
#include "interface/PlayerUI.h"
#include "ships/AIShipCtrl.h"
#include "ships/ShipLinks.h"
#include "ships/ShipManager.h"
#include "ships/ShipMove.h"

namespace encounter_links {

namespace {

// The flagship's stop distance and angle between fights, as a won pursuit leaves them.
constexpr float kTravelStop = 5;

GameUI* Interface() {
  UIManager* ui = ship_links::Live(Singleton::uIManager);
  return ui ? ui->gameUI.get() : nullptr;
}

PlayerUI* Hud() {
  GameUI* g = Interface();
  return g ? g->playerUI.get() : nullptr;
}

// A null ship, or one without a ShipMove, counts as not at war.
bool AtWar(const eng::GameObject* ship) {
  const ShipMove* move = ship ? ship->GetComponent<ShipMove>() : nullptr;
  return move && move->isWar;
}

// Fleet ships fighting anything but one of the pursuit's attackers turn to its first one, as the
// pursuit's tick turns those whose foe is gone.
void BackToPursuit(ShipManager& manager, PlayerManager& player) {
  for (const auto& r : player._PlayerShipList) {
    eng::GameObject* ob = ship_links::Live(r);
    AIShipCtrl* ai = ob ? ob->GetComponent<AIShipCtrl>() : nullptr;
    if (!ai) continue;
    // The target is held as a transform, so attackers are compared by their transforms.
    const eng::Transform* foe = ship_links::Live(ai->aiAtacktarget);
    const bool onPursuit = foe && std::any_of(manager.attackTOplayerlist.begin(), manager.attackTOplayerlist.end(),
                                              [foe](const eng::Ref<ShipDateX>& a) {
                                                const ShipDateX* attacker = ship_links::Live(a);
                                                return attacker && attacker->transform() == foe;
                                              });
    // Targets are cleared before PlayerFightAiship gets the whole fleet, so strays count as ships
    // without a foe, while those already on an attacker keep theirs.
    if (!onPursuit) ai->aiAtacktarget = nullptr;
  }
  manager.PlayerFightAiship(player._PlayerShipList);
  manager.PlayerFightSetUI();
}

}  // namespace

bool Engage(const std::vector<eng::Ref<ShipDateX>>& ships) {
  ShipManager* manager = ship_links::Live(Singleton::shipManager);
  PlayerManager* player = Singleton::playerManager.get();
  if (!manager || !player) return false;
  // Read before anything can change it, since the result reports the change: a flagship already
  // fighting gives false even if other fleet ships join now.
  const bool wasAtWar = AtWar(Flagship());
  manager->JieuluezhecampAttack(ships);
  // Checked after the attack call, so the encounter's ships are sent in during a pursuit too; only
  // the fleet's side is left alone.
  if (PursuitUnderWay()) return false;
  // Dead entries are passed over: for a list of one dead ship followed by A and B, the fleet takes
  // on A. With no live entry the fleet stays out.
  ShipDateX* first = nullptr;
  for (const auto& r : ships)
    if ((first = ship_links::Live(r))) break;
  if (!first) return false;
  for (const auto& r : player->_PlayerShipList) {
    eng::GameObject* ob = ship_links::Live(r);
    ShipDateX* ship = ob ? ob->GetComponent<ShipDateX>() : nullptr;
    ShipMove* move = ob ? ob->GetComponent<ShipMove>() : nullptr;
    // Ships already at war keep their foe, so a further call in the same fight only brings in
    // those still idle.
    if (!ship || !move || move->isWar) continue;
    manager->InitWarSetShipstate("AttacckA", ship, first);
    // These fight distances stay on the flagship until EndFight sets its travel stop again.
    if (AIShipCtrl* ai = ob->GetComponent<AIShipCtrl>()) ai->SetMoveDisct(ShipManager::kEngageDistance, ShipManager::kEngageAngle);
  }
  return !wasAtWar && AtWar(Flagship());
}

void BattleScreens(const std::vector<eng::Ref<ShipDateX>>& ships) {
  ShipManager* manager = ship_links::Live(Singleton::shipManager);
  // The manager's own BattleScreens runs last in this test, so it is not called during a pursuit;
  // if it returns false the status widgets are left as they are.
  if (!manager || PursuitUnderWay() || !manager->BattleScreens(ships)) return;
  GameUI* g = Interface();
  if (FighterCotrlUI* panel = g ? g->fighterCotrlUI.get() : nullptr) panel->SetShipstatesUI();
}

void Retarget(const std::vector<eng::Ref<ShipDateX>>& ships, const std::vector<eng::Ref<eng::GameObject>>& fleet) {
  ShipManager* manager = ship_links::Live(Singleton::shipManager);
  if (!manager) return;
  for (const auto& r : ships) {
    ShipDateX* ship = ship_links::Live(r);
    AIShipCtrl* ai = ship ? ship->GetComponent<AIShipCtrl>() : nullptr;
    if (!ai) continue;
    const eng::Transform* foe = ship_links::Live(ai->aiAtacktarget);
    const eng::GameObject* ob = foe ? foe->gameObject() : nullptr;
    // Being alive is not enough: the foe must also be active and in the list given. With a list
    // from FleetWithin, a foe that has flown out of reach is therefore replaced as well.
    if (ob && ob->activeInHierarchy() &&
        std::any_of(fleet.begin(), fleet.end(), [ob](const eng::Ref<eng::GameObject>& f) { return f.get() == ob; }))
      continue;
    // Both targets go before the new choice, so the ship does not keep steering for its old foe if
    // no new one is picked.
    ai->aiAtacktarget = nullptr;
    ai->aiMovetarget = nullptr;
    manager->AIfightPlayerShip(ship, fleet);
  }
}

// Returns a copy, so a caller can walk it while the player's own list changes.
std::vector<eng::Ref<eng::GameObject>> Fleet() {
  PlayerManager* player = Singleton::playerManager.get();
  return player ? player->_PlayerShipList : std::vector<eng::Ref<eng::GameObject>>{};
}

// Dead ships are dropped here, whereas Fleet returns the list as it stands. A ship exactly at
// `reach` is included.
std::vector<eng::Ref<eng::GameObject>> FleetWithin(const eng::Vector3& at, float reach) {
  std::vector<eng::Ref<eng::GameObject>> near;
  for (const auto& r : Fleet())
    if (const eng::GameObject* ob = ship_links::Live(r);
        ob && eng::Vector3::Distance(ob->transform()->position(), at) <= reach)
      near.push_back(r);
  return near;
}

void FillBays(ShipDateX& ship) {
  // Only bays present in both the capacity and the type list are handled, and a short count list
  // is padded with zeros first. Capacities of 4, 0 and 6 give counts of 4, unchanged and 6, since
  // a bay without capacity is not built.
  const size_t bays = std::min(ship.ShipDateX_fighterMaxNumList.size(), ship.ShipDateX_fighterIDList.size());
  if (ship.ShipDateX_fighterNumList.size() < bays) ship.ShipDateX_fighterNumList.resize(bays, 0);
  for (size_t i = 0; i < bays; ++i) {
    const int capacity = ship.ShipDateX_fighterMaxNumList[i];
    if (capacity <= 0) continue;
    ship.ShipDateX_fighterNumList[i] = capacity;
    ship.ShipDateX_fighterIDList[i] = eng::Random::Range(1, 8);
  }
}

void HostileMarker(ShipDateX* ship) {
  PlayerUI* hud = Hud();
  if (!hud || !ship) return;
  hud->CreateOneallobinfo(ship);
  hud->SetOneallobinfoColor(ship);
}

void RemoveMarkers(ShipDateX* ship) {
  if (PlayerUI* hud = Hud(); hud && ship) hud->DestroyOneobinfo(ship);
}

void Banner(const std::string& text, const eng::Color& colour) {
  if (PlayerUI* hud = Hud()) hud->PlayerEnterSlorTipsUI(text, colour);
}

// During a pursuit the function returns before any teardown, because the steps below would stop
// the whole fleet and empty the pursuit's list.
void EndFight() {
  ShipManager* ships = ship_links::Live(Singleton::shipManager);
  PlayerManager* player = Singleton::playerManager.get();
  if (ships && player && PursuitUnderWay()) {
    BackToPursuit(*ships, *player);
    return;
  }
  GameUI* g = Interface();
  FighterCotrlUI* panel = g ? g->fighterCotrlUI.get() : nullptr;
  if (panel) panel->DestroycamreaenemyMinList();
  if (ships && player) ships->AllshipStopwar(player->playershipTolist());
  // With a player manager present, the check above has already ruled out live attackers, so this
  // drops only dead entries.
  if (ships) ships->attackTOplayerlist.clear();
  if (ships) ships->ShipFollowPlayer();
  // Done after ShipFollowPlayer so the travel stop is the last distance set here; the escorts keep
  // what that call gave them.
  if (eng::GameObject* f = Flagship())
    if (AIShipCtrl* ai = f->GetComponent<AIShipCtrl>()) ai->SetMoveDisct(kTravelStop, kTravelStop);
  UIManager* ui = ship_links::Live(Singleton::uIManager);
  if (ui && panel) {
    ui->UIManagerDoDisappear(panel->warBtnListInterface);
    ui->UIManagerDoDisappear(panel->warShipInfoInterface);
    ui->UIManagerDoDisappear(panel->playerWarfighterUIInterface);
    ui->UIManagerDoDisappear(panel->playerWarcangkuFitherLUIInterface);
  }
  if (panel) panel->HideShipstatesUI();
  ship_links::ShowShipAndHangarPanel();
}

// Dead entries may linger on the list, so it is searched for a live one rather than tested for
// being empty.
bool PursuitUnderWay() {
  const ShipManager* ships = ship_links::Live(Singleton::shipManager);
  return ships && std::any_of(ships->attackTOplayerlist.begin(), ships->attackTOplayerlist.end(),
                              [](const eng::Ref<ShipDateX>& r) { return ship_links::Live(r) != nullptr; });
}

// Only entry 0 is considered: if that ship is gone the answer is null, not the next ship in the
// list.
eng::GameObject* Flagship() {
  PlayerManager* player = Singleton::playerManager.get();
  if (!player || player->_PlayerShipList.empty()) return nullptr;
  return ship_links::Live(player->_PlayerShipList[0]);
}

bool InFleet(const eng::GameObject* ship) {
  PlayerManager* player = Singleton::playerManager.get();
  // Null is refused first, because an empty list entry also yields null and would match it.
  if (!player || !ship) return false;
  return std::any_of(player->_PlayerShipList.begin(), player->_PlayerShipList.end(),
                     [ship](const eng::Ref<eng::GameObject>& r) { return r.get() == ship; });
}

}  // namespace encounter_links
