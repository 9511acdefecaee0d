/*
 * Runs a hostile station's fight as a slow check driven by the physics step. When timer runs out,
 * ShipEnterStation compares the flagship's distance with the fight's state and starts the fight,
 * ends it or hands over to KeepFighting. isfightPlayer, fleetOut_ and spent_ carry that state from
 * check to check, while the raiders themselves sit in ShipManager's shared list and their captains
 * in tcaptainerlist. DropLostRaiders has to run before raiders are engaged or destroyed, since
 * captured ships may still be in those lists.
 */
#include "ships/StationEnemyBasic.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/CaptainDateX.h"
#include "core/EventCenter.h"
#include "core/GameDateManager.h"
#include "core/PlayerManager.h"
#include "core/PreFabManeger.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/SystemManager.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "ships/EncounterLinks.h"
#include "ships/FighterContrl.h"
#include "ships/ShipEquip.h"
#include "ships/ShipFightContrl.h"
#include "ships/ShipLinks.h"
#include "ships/ShipManager.h"
#include "ships/WarInfoFeed.h"

ENG_REGISTER(StationEnemyBasic, eng::MonoBehaviour) {
  t.field("timer", &StationEnemyBasic::timer)
      .field("isfightPlayer", &StationEnemyBasic::isfightPlayer)
      .field("stationEnemyshipdx", &StationEnemyBasic::stationEnemyshipdx)
      .field("stationEnemyCaptainID", &StationEnemyBasic::stationEnemyCaptainID)
      .field("tcaptainerlist", &StationEnemyBasic::tcaptainerlist)
      .field("dengousString", &StationEnemyBasic::dengousString)
      .field("atckplayershipdx", &StationEnemyBasic::atckplayershipdx)
      .field("enemyBasicSp", &StationEnemyBasic::enemyBasicSp);
}

using namespace encounter_links;

namespace {

// A captain counts as captured through its ship. One that is gone, or whose ship is gone, gives
// false and so stays in the captains' list.
bool CapturedCaptain(const eng::GameObject* captainOb) {
  const CaptainDateX* c = captainOb ? captainOb->GetComponent<CaptainDateX>() : nullptr;
  const ShipDateX* ship = c ? c->captainDateX_shipDatx.get() : nullptr;
  return ship && InFleet(ship->gameObject());
}

// Adding and removing the listener both build the callback here, so the two name the same object
// and method.
OneCallBack LostHandler(StationEnemyBasic* station) {
  return OneCallBack::Bind(eng::Ref<StationEnemyBasic>(station), &StationEnemyBasic::FleetLost);
}

}  // namespace

void StationEnemyBasic::Start() {
  const CaptainDateX* captain = GetComponent<CaptainDateX>();
  stationEnemyshipdx = captain ? captain->captainDateX_shipDatx : nullptr;
  if (ShipDateX* body = stationEnemyshipdx.get()) {
    body->ShipDateX_NowEnergy = body->ShipDateX_MaxEnergy;
    body->ShipDateX_NowHP = body->ShipDateX_MaxHP;
  } else {
    Report("has no CaptainDateX with an armed body (captainDateX_shipDatx); it never fights");
  }
}

void StationEnemyBasic::OnEnable() {
  EventCenter::AddListener(OneEventType::Event_gameWarType_endWar, LostHandler(this));
}

void StationEnemyBasic::OnDestroy() {
  EventCenter::RemoveListener(OneEventType::Event_gameWarType_endWar, LostHandler(this));
}

// Any payload that is not a std::string gives a null pointer and is ignored. The wait is only ever
// lengthened: 1.2 s left becomes 5.
void StationEnemyBasic::FleetLost(const std::any& obs) {
  const auto* text = std::any_cast<std::string>(&obs);
  if (text && *text == "playerDie") timer = std::max(timer, kCheckInterval);
}

void StationEnemyBasic::FixedUpdate() { ShipEnterStation(); }

void StationEnemyBasic::ShipEnterStation() {
  timer -= eng::Time::deltaTime;
  if (timer > 0) return;
  // Set before the flagship is looked up, so a check without a flagship also waits a full interval
  // for the next one.
  timer = kCheckInterval;
  eng::GameObject* flagship = Flagship();
  if (!flagship) return;
  const float d = eng::Vector3::Distance(transform()->position(), flagship->transform()->position());
  ShipManager* ships = ship_links::Live(Singleton::shipManager);
  ShipDateX* body = stationEnemyshipdx.get();
  ShipFightContrl* fight = body ? body->GetComponent<ShipFightContrl>() : nullptr;
  ShipEquip* equip = body ? body->GetComponent<ShipEquip>() : nullptr;

  if (isfightPlayer && d > kLeaveDistance) {
    // A withdrawal has already ended the fight and cleared the shared list, so unless another
    // station has filled it since, this is not done twice.
    if (ships && !ships->Basic_jieluezheShipDateXArray().empty()) DestroyEnemyFirePlayer();
    // Needed even when the call above was skipped: a captain whose ship was captured has to leave
    // tcaptainerlist before the loop below destroys everyone in it.
    DropLostRaiders();
    for (const auto& captainOb : tcaptainerlist)
      if (eng::GameObject* c = ship_links::Live(captainOb)) eng::Destroy(c);
    tcaptainerlist.clear();
    if (fight) fight->Ship_weaponAttack_ob(equip, nullptr);
    isfightPlayer = false;
    fleetOut_ = false;
    spent_ = {};
    if (AudioManager* audio = ship_links::Live(Singleton::audioManager))
      StartCoroutine(AudioManager::AudioSlowStop(audio->musicplay));
  } else if (!isfightPlayer && d < kEnterDistance) {
    Banner("进入禁地：" + (body ? body->ShipDateX_name : std::string()), eng::Color::red());
    // The flagship twice over, as the captain's ship and as the fleet's first ship: the same ship.
    const CaptainDateX* own = PlayerManager::PlayerCaptain();
    const ShipDateX* ownShip = own ? own->captainDateX_shipDatx.get() : nullptr;
    if (fight && ownShip) fight->Ship_weaponAttack_ob(equip, ownShip->gameObject());
    if (fight) fight->Ship_weaponAttack_ob(equip, flagship);
    // Set whether or not any raider can be made, so a station with faulty raider data does not try
    // again at every check. The spent watch starts afresh, so nothing carries over from an earlier
    // fight.
    isfightPlayer = true;
    fleetOut_ = false;
    spent_ = {};
    CreateEnemyFirePlayer();
  } else if (isfightPlayer && ships && !fleetOut_) {
    KeepFighting(*ships);
  }
}

// During a pursuit only the retargeting at the end runs; the spent test and the new engagement
// wait until it is over.
void StationEnemyBasic::KeepFighting(ShipManager& ships) {
  DropLostRaiders();
  const auto& raiders = ships.Basic_jieluezheShipDateXArray();
  if (!PursuitUnderWay()) {
    // The station's own batteries fight on its side.
    std::vector<eng::Ref<ShipDateX>> side = raiders;
    // side is a copy. Pushed into the shared list itself, the station's body would be destroyed
    // along with the raiders in DestroyEnemyFirePlayer.
    side.push_back(stationEnemyshipdx);
    // With no raiders left the watch is given false, so batteries that have run dry do not count
    // as a spent fight on their own.
    if (spent_.Over(!raiders.empty() && ships.FightSpent(side))) {
      // isfightPlayer stays true, which blocks the start branch of ShipEnterStation, while this
      // flag blocks further calls of this method. Both are reset at the far check.
      fleetOut_ = true;
      WarInfoFeed::FloatingMessage(ShipManager::kWithdrawMessage);
      DestroyEnemyFirePlayer();
      return;
    }
    // A kill outside a pursuit ends the fleet's fight at once, as does the end of a pursuit: the
    // raiders left are taken on again, with their screens.
    if (!raiders.empty() && Engage(raiders)) BattleScreens(raiders);
  }
  Retarget(raiders, Fleet());
}

// A captain with the right id but an unknown ship does not end the search, so a later entry with
// the same id can still match. Either output may be null, and both are left untouched on false.
// The pointers lead into data's own tables and hold only as long as those do.
bool StationEnemyBasic::RaiderDesign(const GameDateManager& data, int captainId, const CaptainM** captain,
                                     const ShipM** design) {
  for (const CaptainM& c : data.tempCaptainDataArray) {
    if (c.captainM_Id != captainId) continue;
    for (const ShipM& m : data.shiptDataArray) {
      if (m.ShipM_ShipID != c.captianM_shipId) continue;
      if (captain) *captain = &c;
      if (design) *design = &m;
      return true;
    }
  }
  return false;
}

// Every raider flies the one design found through stationEnemyCaptainID, but raider i takes its
// captain from entry i of tempCaptainDataArray. If no raiders can be made, the steps after the
// branches still run on whatever the shared list holds from other stations.
void StationEnemyBasic::CreateEnemyFirePlayer() {
  const GameDateManager& data = GameDateManager::Instance();
  const ShipM* design = nullptr;
  PreFabManeger* pf = Singleton::preFabManeger.get();
  SystemManager* sys = Singleton::systemManager.get();
  ShipManager* ships = ship_links::Live(Singleton::shipManager);
  if (!ships) return;
  auto& raiders = ships->Basic_jieluezheShipDateXArray();
  if (!RaiderDesign(data, stationEnemyCaptainID, nullptr, &design)) {
    Report(eng::Format("has no raider design: no captain %d of tempCaptainDataArray flies a design of the ship "
                       "table; it sends no raiders",
                       stationEnemyCaptainID));
  } else if (!design->ShipM_Model || !design->ShipM_Model->GetComponent<ShipDateX>() || !pf || !pf->allShipOb) {
    Report(eng::Format("raider design %d has no ship template; it sends no raiders", design->ShipM_ShipID));
  } else {
    // With 3 entries in the table, 3 raiders are sent and the shortfall is reported.
    const int n = std::min<int>(kRaiders, (int)data.tempCaptainDataArray.size());
    if (n < kRaiders)
      Report(eng::Format("tempCaptainDataArray holds %d raider captains of %d; it sends %d", n, kRaiders, n));
    const eng::Vector3 at = transform()->position();
    for (int i = 0; i < n; ++i) {
      eng::GameObject* captainOb = eng::GameObject::Create("xxxcapter" + std::to_string(i));
      tcaptainerlist.push_back(captainOb);
      captainOb->transform()->SetParent(pf->allShipOb.get(), false);
      auto* captain = captainOb->AddComponent<CaptainDateX>();
      captain->InitCaptain(data.tempCaptainDataArray[(size_t)i]);

      eng::GameObject* shipOb = eng::Instantiate(design->ShipM_Model.get(), captainOb->transform());
      auto* ship = shipOb->GetComponent<ShipDateX>();
      ship->InitShipdateX(*design);
      ship->ShipDateX_captainer = captain;
      // CapturedCaptain reaches the ship through this link; without it the captain of a captured
      // raider would be destroyed at the end of the fight.
      captain->captainDateX_shipDatx = ship;
      ship->ShipDateX_NowHP = ship->ShipDateX_MaxHP;
      ship->ShipDateX_NowEnergy = ship->ShipDateX_MaxEnergy;

      // Without a SystemManager both x and z are 100 units from the station, and the raiders then
      // differ only in height.
      const float x = 10 * (sys ? sys->Vect3xyz() : 10.0f);
      const float y = (float)eng::Random::Range(-10, 10);
      const float z = 10 * (sys ? sys->Vect3xyz() : 10.0f);
      ShipManager::PlaceShip(shipOb, at + eng::Vector3(x, y, z));
      raiders.push_back(ship);
      FillBays(*ship);
    }
  }
  // The shared list can hold other stations' raiders that have died or been captured since their
  // last check.
  DropLostRaiders();
  Engage(raiders);
  for (const auto& r : raiders) HostileMarker(r.get());
  BattleScreens(raiders);
}

// The fight is ended first, so this happens even when there is no live ShipManager. The captains
// stay in tcaptainerlist: after a withdrawal they are destroyed only at the far check.
void StationEnemyBasic::DestroyEnemyFirePlayer() {
  EndFight();
  ShipManager* ships = ship_links::Live(Singleton::shipManager);
  if (!ships) return;
  // Must come before the loop, which destroys every ship still in the list, a captured one
  // included.
  DropLostRaiders();
  for (const auto& r : ships->Basic_jieluezheShipDateXArray()) {
    ShipDateX* raider = r.get();
    if (!raider) continue;
    // Markers and drones are cleared while the raider still exists, because both are reached
    // through it.
    RemoveMarkers(raider);
    // Its drones go with it rather than fly on at a fleet that has left.
    if (auto* carrier = raider->GetComponent<FighterContrl>()) carrier->DestroyAllfigher();
    eng::Destroy(raider->gameObject());
  }
  ships->Basic_jieluezheShipDateXArray().clear();
}

// The two lists follow different rules. A dead raider leaves the shared list, but its captain
// stays in tcaptainerlist so that the end of the fight can destroy the object; only capture takes
// a captain out. The captains are sorted out even without a ShipManager.
void StationEnemyBasic::DropLostRaiders() {
  if (ShipManager* ships = ship_links::Live(Singleton::shipManager)) {
    std::erase_if(ships->Basic_jieluezheShipDateXArray(), [](const eng::Ref<ShipDateX>& r) {
      ShipDateX* raider = ship_links::Live(r);
      return !raider || InFleet(raider->gameObject());
    });
  }
  std::erase_if(tcaptainerlist, [](const eng::Ref<eng::GameObject>& c) { return CapturedCaptain(c.get()); });
}

// One message per station: after the first fault, later ones are silent, whatever they concern.
void StationEnemyBasic::Report(const std::string& what) {
  if (reported_) return;
  reported_ = true;
  eng::Log::Error("hostile station " + PathOf(gameObject()) + " " + what);
}

// Gathers faults instead of stopping at the first: at most one about the captain and body, one
// about the design and one about the number of captains. The design is looked up with the same
// RaiderDesign as in the fight, so the two agree on which captain and ship match.
std::vector<std::string> StationEnemyBasic::CheckContent(const std::string& file, const StationEnemyBasic& station,
                                                         const GameDateManager& data) {
  std::vector<std::string> errors;
  const eng::GameObject* ob = station.gameObject();
  const CaptainDateX* captain = station.GetComponent<CaptainDateX>();
  const ShipDateX* body = captain ? captain->captainDateX_shipDatx.get() : nullptr;
  if (!captain) {
    errors.push_back(Fault(file, ob, "CaptainDateX", "", "missing: the station's captain holds its armed body"));
  } else if (!body) {
    errors.push_back(Fault(file, ob, "CaptainDateX", "captainDateX_shipDatx", "names no ship: the station's armed body"));
  } else if (!body->gameObject()->CompareTag("BossStation")) {
    errors.push_back(Fault(file, ob, "CaptainDateX", "captainDateX_shipDatx",
                           "the armed body \"" + PathOf(body->gameObject()) +
                               "\" is not tagged \"BossStation\", so it can never be destroyed"));
  }
  const ShipM* design = nullptr;
  if (!RaiderDesign(data, station.stationEnemyCaptainID, nullptr, &design)) {
    errors.push_back(Fault(file, ob, "StationEnemyBasic", "stationEnemyCaptainID",
                           eng::Format("%d names no captain of tempCaptainDataArray that flies a design of the ship "
                                       "table",
                                       station.stationEnemyCaptainID)));
  } else if (!design->ShipM_Model || !design->ShipM_Model->GetComponent<ShipDateX>()) {
    errors.push_back(Fault(file, ob, "StationEnemyBasic", "stationEnemyCaptainID",
                           eng::Format("the raiders' design %d has no ship template with a ShipDateX",
                                       design->ShipM_ShipID)));
  }
  // An error here, although a running fight makes do with fewer: with 3 entries it sends 3
  // raiders.
  if (data.tempCaptainDataArray.size() < (size_t)kRaiders)
    errors.push_back(Fault(file, ob, "StationEnemyBasic", "stationEnemyCaptainID",
                           eng::Format("tempCaptainDataArray holds %zu raider captains, %d needed",
                                       data.tempCaptainDataArray.size(), kRaiders)));
  return errors;
}
