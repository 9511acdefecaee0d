// ShipManager: the attackers of a pursuit, the fleet's formation points and its return to a station.
#include <algorithm>

#include "core/EventCenter.h"
#include "core/GameDateManager.h"
#include "core/PreFabManeger.h"
#include "core/StringManager.h"
#include "core/SystemManager.h"
#include "core/TimeManager.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "engine/time/Random.h"
#include "ships/GameTypeWarManager.h"
#include "ships/ShipLinks.h"
#include "ships/ShipManager.h"
#include "ships/ShipManagerDetail.h"
#include "ships/WarInfoFeed.h"
#include "world/SolarManager.h"
#include "world/SolarSolt.h"
#include "world/StationContrl.h"

using namespace ship_manager_detail;

// ---------------------------------------------------------------------------------------------
// attackers

void ShipManager::CreateAiNewCaptainAndShip(const int&, const int&, const CaptainM& cptainer, const eng::Vector3&) {
  ShipDateX* flagship = FlagshipData();
  SolarManager* solar = Singleton::solarManager.get();
  SystemManager* sys = Singleton::systemManager.get();
  if (!flagship || !solar || !sys) return;
  const eng::Vector3 f = flagship->transform()->position();
  auto make = [&](int design) {
    const float x = f.x + sys->Vect3xyz() + 200;
    const float y = (float)eng::Random::Range(-10, 10);
    const float z = f.z + sys->Vect3xyz() + 200;
    eng::Ref<ShipDateX> ship = CreateCapAndShip(design, cptainer, eng::Vector3(x, y, z));
    if (!ship) return;
    attackTOplayerlist.push_back(ship);
    SetCreateShipState(ship);
    WarInfoFeed::Send(WarInfoFeed::Kind::Attacker, ship->ShipDateX_name);
  };
  const int t = CreateShipTypeID();
  if (t == solar->nowSolar.solarBossId) {
    make(t);
  } else {
    const int n = CreateShipNum();
    // A large pursuit takes a while to make; a stop asked for meanwhile (a signal) must not wait
    // for it. The first attacker is always made, so the pursuit still has one.
    for (int i = 0; i < n && (i == 0 || !eng::Application::quitRequested()); ++i) make(CreateShipTypeID());
  }
  if (!attackTOplayerlist.empty()) return;
  // Not one attacker could be made: the fight is over before it began, or the countdown, parked
  // for the fight, would never run again.
  eng::Log::Error("ShipManager: the pursuit made no attacker; it ends at once");
  EventCenter::BroadWarcast(OneEventType::Event_gameWarType_endWar, std::string("AiDie"));
  MatherShipDieSmallShipdie();
}

int ShipManager::CreateShipTypeID() {
  CaptainDateX* player = PlayerCaptain();
  SolarManager* solar = Singleton::solarManager.get();
  if (!solar) return -1;
  const int r = eng::Random::Range(0, (player ? player->captainDateX_shipLevel : 0) + 100);
  const std::vector<int>& ids = solar->nowSolar.shipIdlist;
  if (r >= 3) return ids.empty() ? -1 : ids[(size_t)eng::Random::Range(0, (int)ids.size())];
  WarInfoFeed::FloatingMessage(ColourName("#FF0000", "遭遇敌方旗舰"));
  return solar->nowSolar.solarBossId;
}

int ShipManager::CreateShipNum() {
  SolarManager* solar = Singleton::solarManager.get();
  const int n = solar ? solar->nowSolar.solarEnemyNum : 0;
  return n == 0 ? 1 : n;
}

eng::Ref<ShipDateX> ShipManager::CreateCapAndShip(int shipid, const CaptainM& cptainer, eng::Vector3 postrsns) {
  const auto& designs = GameDateManager::Instance().shiptDataArray;
  if (shipid < 0 || shipid >= (int)designs.size()) {
    eng::Log::Error(eng::Format("ShipManager: no ship design %d; the attacker is skipped", shipid));
    return nullptr;
  }
  const ShipM& m = designs[(size_t)shipid];
  PreFabManeger* pf = Singleton::preFabManeger.get();
  ShipDateX* probe = m.ShipM_Model ? m.ShipM_Model->GetComponent<ShipDateX>() : nullptr;
  if (!probe || !pf || !pf->allShipOb) {
    eng::Log::Error(eng::Format("ShipManager: ship design %d has no ship template; the attacker is skipped", shipid));
    return nullptr;
  }
  eng::GameObject* captainOb = eng::GameObject::Create("xxxcapter");
  captainOb->transform()->SetParent(pf->allShipOb.get(), false);
  auto* captain = captainOb->AddComponent<CaptainDateX>();
  captain->InitCaptain(cptainer);
  captain->captainDateX_shipId = shipid;

  eng::GameObject* shipOb = eng::Instantiate(m.ShipM_Model.get(), captainOb->transform());
  auto* ship = shipOb->GetComponent<ShipDateX>();
  ship->InitShipdateX(m);
  ship->ShipDateX_captainer = captain;
  captain->captainDateX_shipDatx = ship;
  SetShipName(ship);
  ship->ShipDateX_NowHP = ship->ShipDateX_MaxHP;
  ship->ShipDateX_NowEnergy = ship->ShipDateX_MaxEnergy;
  if (ShipFightContrl* fight = FightOf(ship)) fight->SetShipBodyLayer(EquipOf(ship), "Ship");
  PlaceShip(shipOb, postrsns);
  if (PlayerUI* hud = Hud()) {
    hud->CreateOneallobinfo(ship);
    hud->SetOneallobinfoColor(ship);
  }
  return ship;
}

void ShipManager::SetCreateShipState(eng::Ref<ShipDateX> shipdax) {
  ShipDateX* s = shipdax.get();
  SolarManager* solar = Singleton::solarManager.get();
  PlayerManager* pm = Player();
  if (!s || !solar) return;
  const int n = pm ? pm->gameTypewarNum : 0;
  s->ShipDateX_MaxHP *= solar->nowSolar.solarHpLv;
  s->ShipDateX_NowHP = s->ShipDateX_MaxHP;
  s->ShipDateX_shieldMaxNum *= solar->nowSolar.solarShieldLv;
  s->ShipDateX_shieldNowNum = s->ShipDateX_shieldMaxNum;
  s->ShipDateX_MaxEnergy = s->ShipDateX_MaxEnergy * ((float)n * 0.1f) + 1000;
  s->ShipDateX_NowEnergy = s->ShipDateX_MaxEnergy;
}

void ShipManager::SetShipName(eng::Ref<ShipDateX> sqdx) {
  StringManager* strings = Singleton::stringManager.get();
  if (!sqdx || !strings) return;
  const auto& a = strings->shipnameA;
  const auto& b = strings->shipnameB;
  if (!a.empty()) sqdx->ShipDateX_name += a[(size_t)eng::Random::Range(0, (int)a.size())];
  if (!b.empty()) sqdx->ShipDateX_name += b[(size_t)eng::Random::Range(0, (int)b.size())];
}

bool ShipManager::IsplayerTeamShip(const eng::GameObject* ship) const {
  PlayerManager* pm = Player();
  if (!pm || !ship) return false;
  return std::any_of(pm->_PlayerShipList.begin(), pm->_PlayerShipList.end(),
                     [ship](const eng::Ref<eng::GameObject>& r) { return r.get() == ship; });
}

// ---------------------------------------------------------------------------------------------
// formation

void ShipManager::CreateTeamShipFollowOB(eng::Ref<ShipDateX> shpdax) {
  for (auto& p : teamShipTargetTranslist)
    if (p) eng::Destroy(p->gameObject());
  teamShipTargetTranslist.clear();
  if (!shpdax) return;
  for (const eng::Vector3& offset : teamPos) {
    eng::GameObject* point = eng::GameObject::Create("teamPos");
    point->transform()->SetParent(shpdax->transform(), false);
    point->transform()->set_localPosition(offset);
    teamShipTargetTranslist.push_back(point->transform());
  }
  PlayerManager* pm = Player();
  if (!pm) return;
  for (size_t i = 1; i < pm->_PlayerCaptainList.size() && i < teamShipTargetTranslist.size(); ++i)
    if (AIShipCtrl* ai = AiOf(CaptainShip(i))) ai->aiMovetarget = teamShipTargetTranslist[i];
}

void ShipManager::ShipFollowPlayer() {
  PlayerManager* pm = Player();
  if (!pm) return;
  for (size_t i = 1; i < pm->_PlayerCaptainList.size() && i < teamShipTargetTranslist.size(); ++i) {
    if (!pm->_PlayerCaptainList[i]) continue;
    if (AIShipCtrl* ai = AiOf(CaptainShip(i))) {
      ai->aiMovetarget = teamShipTargetTranslist[i];
      ai->SetMoveDisct(20, 5);
    }
  }
}

SolarSolt* ShipManager::ReturnPoint() const {
  SolarManager* solar = Singleton::solarManager.get();
  if (!solar) return nullptr;
  SolarSolt* systemZero = nullptr;
  SolarSolt* first = nullptr;
  for (const auto& ob : solar->endOblist) {
    SolarSolt* s = ob ? ob->GetComponent<SolarSolt>() : nullptr;
    if (!s) continue;
    if (s->solarHell.solarMID == laststationID) return s;
    if (!first) first = s;
    if (!systemZero && s->solarHell.solarMID == 0) systemZero = s;
  }
  return systemZero ? systemZero : first;
}

void ShipManager::SetPlayerTeamPos() {
  PlayerManager* pm = Player();
  if (!pm) return;
  SolarSolt* point = ReturnPoint();
  eng::GameObject* place = point ? (point->solarHell.endPosOb ? point->solarHell.endPosOb.get() : point->gameObject())
                                 : nullptr;
  SolarManager* solar = Singleton::solarManager.get();
  const CaptainDateX* master = solar ? solar->solarSatationDateX.get() : nullptr;
  StationContrl* station = master ? master->GetComponent<StationContrl>() : nullptr;
  eng::Vector3 flagshipAt;
  for (size_t i = 0; i < pm->_PlayerCaptainList.size(); ++i) {
    ShipDateX* ship = CaptainShip(i);
    if (!ship) continue;
    if (i == 0) {
      ship->gameObject()->SetActive(true);
      if (place) PlaceShip(ship->gameObject(), place->transform()->position());
      flagshipAt = ship->transform()->position();
    } else if (i < teamPos.size()) {
      PlaceShip(ship->gameObject(), flagshipAt + teamPos[i]);
    } else {
      continue;
    }
    if (AIShipCtrl* ai = AiOf(ship)) ai->aiMovetarget = nullptr;
    // A ship just out of the station counts as leaving while scans find it inside the orbit; set
    // down at the point with no target it would stay there so, and never dock.
    if (station) station->Arriving(ship);
  }
}

eng::Routine ShipManager::ShipBackStation() {
  // The HUD parks the countdown just after starting this: what it stood at before is what a fight
  // that overtakes the return gives back.
  const TimeManager* clock = Singleton::timeManager.get();
  const float countdown = clock ? clock->gameTypeWarTimer : TimeManager::kParked;
  const int serial = ++returnSerial_;
  ship_links::FadeScreen();
  co_await eng::WaitSeconds{2.0f};
  if (ReturnOvertaken(serial, countdown)) co_return;
  SetPlayerTeamPos();
  // The fleet docks at the next arrival check and orbit scan, unless a fight reaches it first.
  co_await eng::WaitUntil{[this, serial] { return ReturnSettled(serial); }};
  ReturnOvertaken(serial, countdown);
}

// A fight that has the flagship at war while the return still holds the countdown parked keeps the
// fleet where it is: brought to the arrival point at war it could neither be shown the station nor
// dock, and once the fight had carried it out of the point's reach no pursuit would ever come.
bool ShipManager::ReturnOvertaken(int serial, float countdown) const {
  TimeManager* clock = Singleton::timeManager.get();
  const ShipMove* move = MoveOf(FlagshipData());
  if (serial != returnSerial_ || !clock || !move || !move->isWar || clock->gameTypeWarTimer < TimeManager::kParked)
    return false;
  // One the return found parked already (after a station jump, say) starts as after a fight.
  clock->gameTypeWarTimer = countdown < TimeManager::kWarRunning ? countdown : GameTypeWarManager::kNextCountdown;
  return true;
}

bool ShipManager::ReturnSettled(int serial) const {
  const TimeManager* clock = Singleton::timeManager.get();
  const ShipMove* move = MoveOf(FlagshipData());
  return serial != returnSerial_ || !clock || !move || move->isInStation || move->isWar ||
         clock->gameTypeWarTimer < TimeManager::kParked;
}

void ShipManager::PlaceShip(eng::GameObject* ship, const eng::Vector3& at) {
  if (!ship) return;
  ship->transform()->set_position(at);
  if (auto* body = ship->GetComponent<eng::Rigidbody>()) body->MovePosition(at);
}
