/*
 * Turns two war events into orders for the player's fleet, reading the captains and ships from the
 * shared player manager and the countdown from the shared clock. Start runs once to set the
 * flagship going. After that the work happens in the two handlers registered in OnEnable: one
 * closes a fight, the other sends the fleet out of a station. CheckContent stands apart from the
 * running mode and only inspects the content tables given to it.
 */
#include "ships/GameTypeWarManager.h"

#include <string>

#include "core/CaptainDateX.h"
#include "core/EventCenter.h"
#include "core/GameDateManager.h"
#include "core/PlayerManager.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/SolarM.h"
#include "core/TimeManager.h"
#include "core/UIManager.h"
#include "engine/log/Log.h"
#include "engine/time/Random.h"
#include "interface/FighterCotrlUI.h"
#include "interface/GameUI.h"
#include "ships/AIShipCtrl.h"
#include "ships/ShipManager.h"
#include "ships/ShipMove.h"
#include "ships/WarInfoFeed.h"

ENG_REGISTER(GameTypeWarManager, eng::MonoBehaviour) {
  t.field("gametypeEndT", &GameTypeWarManager::gametypeEndT).field("startOffset", &GameTypeWarManager::startOffset);
}

namespace {

// Gives null for an index past the end, an empty captain slot or a captain without a ship, so
// callers need one null test instead of three.
ShipDateX* CaptainShip(const PlayerManager& pm, size_t i) {
  if (i >= pm._PlayerCaptainList.size() || !pm._PlayerCaptainList[i]) return nullptr;
  return pm._PlayerCaptainList[i]->captainDateX_shipDatx.get();
}

// Registration and removal both build their callback through this helper, so both name the same
// object and method.
OneCallBack EndwarHandler(GameTypeWarManager* m) {
  return OneCallBack::Bind(eng::Ref<GameTypeWarManager>(m), &GameTypeWarManager::GametypeEndwar);
}
OneCallBack LeaveHandler(GameTypeWarManager* m) {
  return OneCallBack::Bind(eng::Ref<GameTypeWarManager>(m), &GameTypeWarManager::GameTypeWarLeaveStation);
}

}  // namespace

void GameTypeWarManager::Start() {
  PlayerManager* pm = Singleton::playerManager.get();
  if (ShipDateX* flagship = pm ? CaptainShip(*pm, 0) : nullptr) {
    ShipManager::PlaceShip(flagship->gameObject(), flagship->transform()->position() + startOffset);
    if (auto* ai = flagship->GetComponent<AIShipCtrl>()) ai->aiMovetarget = gametypeEndT;
  }
  // Set even when no flagship was found, so the countdown starts either way.
  if (TimeManager* clock = Singleton::timeManager.get()) clock->gameTypeWarTimer = kFirstCountdown;
}

void GameTypeWarManager::OnEnable() {
  EventCenter::AddListener(OneEventType::Event_gameWarType_endWar, EndwarHandler(this));
  EventCenter::AddListener(OneEventType::Event_gameWarType_LeaveStation, LeaveHandler(this));
}

void GameTypeWarManager::OnDestroy() {
  EventCenter::RemoveListener(OneEventType::Event_gameWarType_endWar, EndwarHandler(this));
  EventCenter::RemoveListener(OneEventType::Event_gameWarType_LeaveStation, LeaveHandler(this));
}

// Only a std::string payload equal to "playerDie" counts as a defeat. The pointer form of any_cast
// yields null for another type instead of throwing, so an empty payload or a plain character
// pointer takes the other branch.
void GameTypeWarManager::GametypeEndwar(const std::any& obs) {
  PlayerManager* pm = Singleton::playerManager.get();
  ShipManager* sm = Singleton::shipManager.get();
  // Without either manager nothing is done, and the countdown is not restarted either.
  if (!pm || !sm) return;
  const auto* text = std::any_cast<std::string>(&obs);
  if (text && *text == "playerDie") {
    WarInfoFeed::FloatingMessage("<color=#FF0000>旗舰被击毁，重新回到起点</color>");
    // The loop below does not wait for this coroutine to finish.
    StartCoroutine(sm->ShipBackStation());
    pm->gameTypewarNum = 0;
  } else {
    sm->ShipFollowPlayer();
  }
  // One index walks both the captain list and the ship list. Their lengths may differ, so the ship
  // list has its own bounds check, and ships beyond the last captain are not visited.
  for (size_t i = 0; i < pm->_PlayerCaptainList.size(); ++i) {
    ShipDateX* ship = CaptainShip(*pm, i);
    if (ship) ship->gameObject()->SetActive(true);
    if (i < pm->_PlayerShipList.size() && pm->_PlayerShipList[i])
      sm->PlayerWarStop(pm->_PlayerShipList[i]->GetComponent<ShipDateX>());
    // Clears the foe of the finished fight, so the autopilot does not carry it into the next one.
    if (auto* ai = ship ? ship->GetComponent<AIShipCtrl>() : nullptr) ai->aiAtacktarget = nullptr;
  }
  if (TimeManager* clock = Singleton::timeManager.get()) clock->gameTypeWarTimer = kNextCountdown;
  if (!pm->_PlayerShipList.empty() && pm->_PlayerShipList[0])
    if (auto* ai = pm->_PlayerShipList[0]->GetComponent<AIShipCtrl>()) ai->SetMoveDisct(5, 5);
  UIManager* ui = Singleton::uIManager.get();
  if (FighterCotrlUI* panel = ui && ui->gameUI ? ui->gameUI->fighterCotrlUI.get() : nullptr) panel->HideShipstatesUI();
}

void GameTypeWarManager::GameTypeWarLeaveStation(const std::any& obs) {
  PlayerManager* pm = Singleton::playerManager.get();
  if (!pm) return;
  // any_cast matches exact types only, so the reference and the raw pointer are each tried.
  eng::Ref<eng::Transform> destination;
  if (const auto* r = std::any_cast<eng::Ref<eng::Transform>>(&obs)) destination = *r;
  else if (const auto* p = std::any_cast<eng::Transform*>(&obs)) destination = *p;
  for (size_t i = 0; i < pm->_PlayerCaptainList.size(); ++i) {
    ShipDateX* ship = CaptainShip(*pm, i);
    if (!ship) continue;
    // Drawn inside the loop, so each ship gets its own pair of values instead of the whole fleet
    // sharing one.
    const float k1 = eng::Random::Range(1.5f, 2.1f);
    const float k2 = eng::Random::Range(4.5f, 6.1f);
    if (auto* ai = ship->GetComponent<AIShipCtrl>()) ai->PlayerLeaveStation(destination, k1, k2);
    if (auto* move = ship->GetComponent<ShipMove>()) {
      move->isInStation = false;
      move->isLeaveStation = true;
    }
  }
}

// Gathers the faults of all systems instead of stopping at the first; an empty result means none
// was found.
std::vector<std::string> GameTypeWarManager::CheckContent(const std::vector<SolarM>& systems, const GameDateManager& data) {
  std::vector<std::string> errors;
  const auto& designs = data.shiptDataArray;
  auto checkDesign = [&](const SolarM& s, int id, const char* role) {
    // The range test must come first, because the next branch indexes the table with this id. With
    // 12 designs, 0 to 11 pass and 12 is reported.
    if (id < 0 || id >= (int)designs.size()) {
      errors.push_back(eng::Format("system %d (%s): %s %d is not a design of the ship table (0 to %zu)", s.solarMID,
                                   s.solarCNname.c_str(), role, id, designs.size() - 1));
    } else if (!designs[(size_t)id].ShipM_Model || !designs[(size_t)id].ShipM_Model->GetComponent<ShipDateX>()) {
      errors.push_back(eng::Format("system %d (%s): %s %d has no ship template with a ShipDateX", s.solarMID,
                                   s.solarCNname.c_str(), role, id));
    }
  };
  for (const SolarM& s : systems) {
    if (s.shipIdlist.empty())
      errors.push_back(eng::Format("system %d (%s): no attacker designs", s.solarMID, s.solarCNname.c_str()));
    for (int id : s.shipIdlist) checkDesign(s, id, "attacker design");
    // The boss is checked even when the attacker list is empty, so one system can give several
    // messages.
    checkDesign(s, s.solarBossId, "boss design");
  }
  for (int entry : {0, TimeManager::kPursuitCaptain})
    if (entry >= (int)data.CaptainDataArray.size())
      errors.push_back(eng::Format("the captain table has no entry %d (of %zu)", entry, data.CaptainDataArray.size()));
  return errors;
}
