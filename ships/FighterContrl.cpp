/*
 * Launches, targets and releases a carrier's drones in answer to four events. A start order counts
 * the stock, then runs a coroutine that clones one drone at a time, places it at a hangar point
 * and appends it to _fightersList. That list is the shared state: the launch gate, the
 * retargeting, the recall and the clean-up all work from it. Its entries can outlive their drones,
 * so the code passes them through ship_links::Live before use. CheckContent stands apart and tests
 * the design data against the rules the launch depends on.
 */
#include "ships/FighterContrl.h"

#include <numeric>
#include <string>

#include "core/EventCenter.h"
#include "core/GameDateManager.h"
#include "core/PreFabManeger.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "engine/log/Log.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"
#include "ships/AIShipCtrl.h"
#include "ships/FighterAi.h"
#include "ships/ShipEquip.h"
#include "ships/ShipFight.h"
#include "ships/ShipLinks.h"

ENG_REGISTER(FighterContrl, eng::MonoBehaviour) {
  t.field("fCShipDateX", &FighterContrl::fCShipDateX)
      .field("fCShipEquip", &FighterContrl::fCShipEquip)
      .field("_fightersList", &FighterContrl::_fightersList)
      .field("_fighterAmount", &FighterContrl::_fighterAmount)
      .field("_startPosOffset", &FighterContrl::_startPosOffset)
      .field("_startPosFlag", &FighterContrl::_startPosFlag)
      .field("warFighterWeaponType", &FighterContrl::warFighterWeaponType)
      .field("motherShipfighterAtkTarget", &FighterContrl::motherShipfighterAtkTarget)
      .field("_posTarget", &FighterContrl::_posTarget);
}

namespace {
using Handler = void (FighterContrl::*)(const std::any&);
// Adding and removing each build their own callback, so a removal has to name the same object and
// handler as its add.
OneCallBack Bound(FighterContrl* c, Handler h) { return OneCallBack::Bind(eng::Ref<FighterContrl>(c), h); }
}  // namespace

// Looks both components up once on the carrier's own object. Without the ship record the stock
// count and the launch do nothing; without the equipment the recall does nothing and drones start
// from the carrier's own position.
void FighterContrl::Start() {
  fCShipDateX = GetComponent<ShipDateX>();
  fCShipEquip = GetComponent<ShipEquip>();
  _posTarget = transform()->position() + _startPosOffset;
}

void FighterContrl::OnEnable() {
  EventCenter::AddListener(OneEventType::Event_Fighter_StartCreate, Bound(this, &FighterContrl::ContrlSmallShipStart));
  EventCenter::AddListener(OneEventType::Event_Fighter_Endwar, Bound(this, &FighterContrl::ContrlSmallShipEnd));
  EventCenter::AddListener(OneEventType::Event_Fighter_ChangerAtcShip,
                           Bound(this, &FighterContrl::ContrlSmallShipChangeAtcTar));
  EventCenter::AddListener(OneEventType::Event_Fighter_mshipDie,
                           Bound(this, &FighterContrl::MotherShipDieContrlSmallShip));
}

// Hiding the carrier stops its launch routine; the next order may launch again.
void FighterContrl::OnDisable() {
  if (launch_) StopCoroutine(launch_);
  launch_ = {};
  // A stopped routine does not reach its own last line, which clears this flag. Left set, it would
  // make ContrlSmallShipStart refuse every later order.
  launching_ = false;
}

void FighterContrl::OnDestroy() {
  EventCenter::RemoveListener(OneEventType::Event_Fighter_StartCreate, Bound(this, &FighterContrl::ContrlSmallShipStart));
  EventCenter::RemoveListener(OneEventType::Event_Fighter_Endwar, Bound(this, &FighterContrl::ContrlSmallShipEnd));
  EventCenter::RemoveListener(OneEventType::Event_Fighter_ChangerAtcShip,
                              Bound(this, &FighterContrl::ContrlSmallShipChangeAtcTar));
  EventCenter::RemoveListener(OneEventType::Event_Fighter_mshipDie,
                              Bound(this, &FighterContrl::MotherShipDieContrlSmallShip));
}

// Counts only entries that still lead to a live drone. The size of the list would be too high
// after a loss and could block the next launch.
int FighterContrl::LiveFighters() const {
  int n = 0;
  for (const auto& f : _fightersList)
    if (ship_links::Live(f)) ++n;
  return n;
}

// Looked up afresh on each call, so a retargeting follows the autopilot's current choice. Null
// when the carrier has no autopilot or its target is gone.
eng::Transform* FighterContrl::AttackTarget() const {
  const AIShipCtrl* ai = GetComponent<AIShipCtrl>();
  return ai ? ship_links::Live(ai->aiAtacktarget) : nullptr;
}

void FighterContrl::ContrlSmallShipStart(const std::any&) {
  if (LiveFighters() > 0 || !gameObject()->activeInHierarchy() || launching_) return;
  // Has to come before the coroutine, whose first test compares the live drones with
  // _fighterAmount. With an amount of 0 and no drones, 0 >= 0 ends the launch at once.
  CountSmallshipNum();
  launch_ = StartCoroutine(AddWarFighter());
  SetFighterAtcTarget(AttackTarget());
}

void FighterContrl::CountSmallshipNum() {
  const ShipDateX* ship = fCShipDateX.get();
  if (!ship) return;
  // Adds to the old amount instead of replacing it: stocks of 3 and 2 give 5 after the first order
  // and 10 after the second.
  _fighterAmount += std::accumulate(ship->ShipDateX_fighterNumList.begin(), ship->ShipDateX_fighterNumList.end(), 0);
}

eng::Routine FighterContrl::AddWarFighter() {
  // Tested once, before the first drone. The number launched then follows from the bay capacities,
  // not from this amount.
  if (LiveFighters() >= _fighterAmount) co_return;
  const ShipDateX* ship = fCShipDateX.get();
  if (!ship) co_return;
  // Copies: the bays may be changed at a station while the launch runs.
  const std::vector<int> ids = ship->ShipDateX_fighterIDList;
  const std::vector<int> capacity = ship->ShipDateX_fighterMaxNumList;
  if (ids.size() != capacity.size()) {
    eng::Log::Warning(gameObject()->name + ": hangar bay lists of different lengths (" + std::to_string(ids.size()) +
                      " drone ids, " + std::to_string(capacity.size()) + " capacities); launching the bays both name");
  }
  launching_ = true;
  // Stops at the end of the shorter list, so neither is read past its end. Ids {1, 2} with
  // capacities {2, 1} launch drone 1 after 0.2 s and 0.4 s, then drone 2 after 0.6 s.
  for (size_t i = 0; i < ids.size() && i < capacity.size(); ++i) {
    for (int k = 0; k < capacity[i]; ++k) {
      // The wait comes before the id is looked at, so a bay with id 0 and capacity 3 still takes
      // 0.6 s and yields nothing.
      co_await eng::WaitSeconds{kLaunchInterval};
      CloneSmallShip(ids[i]);
    }
  }
  launching_ = false;
}

void FighterContrl::CloneSmallShip(int id) {
  if (id <= 0) return;  // a bay without drones
  PreFabManeger* pf = Singleton::preFabManeger.get();
  // Drone ids count from 1 and the list from 0: with three templates, id 3 takes entry 2 and id 4
  // gives null. The test above keeps the index from going below 0.
  const FighterAi* tpl = pf && id <= (int)pf->prefab_FighterList.size() ? pf->prefab_FighterList[id - 1].get() : nullptr;
  if (!tpl) {
    // insert reports true only for an id not yet in the set, so a bay of many drones logs its
    // missing template once.
    if (missingLogged_.insert(id).second) {
      eng::Log::Warning(gameObject()->name + ": no drone template for drone id " + std::to_string(id) +
                        " (PreFabManeger.prefab_FighterList); its drones are not launched");
    }
    return;
  }
  eng::GameObject* made = eng::World::Instantiate(tpl->gameObject(), pf->allFighterOb.get());
  FighterAi* drone = made ? made->GetComponent<FighterAi>() : nullptr;
  if (!drone) return;
  // Writes _startPosOffset, which is read two lines below, so it must run before the drone is
  // placed.
  SetFighterStartPos();
  drone->smshipfighterCtrl = this;
  made->transform()->set_position(_startPosOffset);
  _fightersList.emplace_back(drone);
}

// Works out where the next drone appears and stores it as a world position. Points whose object is
// gone are left out, so the turn passes over the remaining ones. All cases add the same half unit
// along world x.
void FighterContrl::SetFighterStartPos() {
  const ShipEquip* equip = fCShipEquip.get();
  std::vector<eng::Transform*> points;
  if (equip) {
    for (const auto& p : equip->shipCangKouList)
      if (eng::GameObject* g = p.get()) points.push_back(g->transform());
  }
  const eng::Vector3 shift(0.5f, 0, 0);
  if (points.empty()) {
    _startPosOffset = transform()->position() + shift;
  } else if (points.size() == 1) {
    _startPosOffset = points[0]->position() + shift;
  } else {
    const int n = (int)points.size();
    // Brings any stored value into 0..n-1 before it is used as an index, since points can vanish
    // between launches: a flag of 3 with 2 points left becomes 1, and -1 also becomes 1.
    _startPosFlag = ((_startPosFlag % n) + n) % n;
    _startPosOffset = points[_startPosFlag]->position() + shift;
    _startPosFlag = (_startPosFlag + 1) % n;
  }
}

// Hands the target and the carrier's layer to every live drone that has a ShipEquip; one without
// it gets neither. A null target leaves the drones' previous weapon and flight targets alone and
// still renews the layer.
void FighterContrl::SetFighterAtcTarget(eng::Transform* atcTagr) {
  if (LiveFighters() == 0) return;
  ShipFight* fight = GetComponent<ShipFight>();
  smsllFight = fight;
  if (!fight) return;
  const std::string layer = eng::LayerMask::LayerToName(gameObject()->layer);
  for (const auto& r : _fightersList) {
    FighterAi* drone = ship_links::Live(r);
    if (!drone) continue;
    ShipEquip* equip = drone->GetComponent<ShipEquip>();
    smsllsqp = equip;
    if (!equip) continue;
    if (atcTagr) {
      fight->Ship_weaponAttack_ob(equip, atcTagr->gameObject());
      drone->fighterFlyTarget = atcTagr;
    }
    fight->SetShipFight_layer(equip, layer);
  }
}

void FighterContrl::ContrlSmallShipChangeAtcTar(const std::any&) { SetFighterAtcTarget(AttackTarget()); }

// Only lets go of the references. LiveFighters is 0 afterwards, so these drones no longer hold
// back a new launch order.
void FighterContrl::MotherShipDieContrlSmallShip(const std::any&) { _fightersList.clear(); }

void FighterContrl::DestroyAllfigher() {
  for (const auto& r : _fightersList)
    if (FighterAi* drone = ship_links::Live(r)) eng::Destroy(drone->gameObject());
  _fightersList.clear();
}

void FighterContrl::ContrlSmallShipEnd(const std::any&) {
  if (!gameObject()->activeInHierarchy()) return;
  const ShipEquip* equip = fCShipEquip.get();
  // Only the first hangar point serves as the place of return; if its object is gone, no drone is
  // recalled.
  eng::GameObject* point = equip && !equip->shipCangKouList.empty() ? equip->shipCangKouList[0].get() : nullptr;
  if (!point) return;
  // Loops over a copy because a drone's death takes it off _fightersList, and erasing from the
  // vector being walked would invalidate the loop's iterators.
  const std::vector<eng::Ref<FighterAi>> drones = _fightersList;
  for (const auto& r : drones)
    if (FighterAi* drone = ship_links::Live(r)) drone->FighterEnd(point->transform());
}

std::vector<std::string> FighterContrl::CheckContent(const GameDateManager& data,
                                                     const std::vector<const FighterAi*>& templates) {
  std::vector<std::string> errors;
  const std::string file = GameDateManager::kAssetPath;
  for (const ShipM& m : data.shiptDataArray) {
    const std::string where = file + ", design " + std::to_string(m.ShipM_ShipID) + " (" + m.ShipM_name + ")";
    const size_t n = m.ShipM_fighterIDList.size();
    // A mismatch is reported but does not end the check of this design: the loop below reads the
    // id list alone, within its own length.
    if (m.ShipM_fighterNumList.size() != n || m.ShipM_fighterMaxNumList.size() != n) {
      errors.push_back(where + ": ShipM_fighterIDList, ShipM_fighterNumList and ShipM_fighterMaxNumList have " +
                       std::to_string(n) + ", " + std::to_string(m.ShipM_fighterNumList.size()) + " and " +
                       std::to_string(m.ShipM_fighterMaxNumList.size()) + " entries");
    }
    for (size_t i = 0; i < n; ++i) {
      const int id = m.ShipM_fighterIDList[i];
      if (id == 0) continue;
      // The range test must come first, as it guards the index. With three templates, id 4 is
      // reported for its range and id 2 only if entry 1 is null.
      if (id < 0 || id > (int)templates.size() || !templates[(size_t)id - 1]) {
        errors.push_back(where + ": ShipM_fighterIDList entry " + std::to_string(i) + " is drone id " +
                         std::to_string(id) + ", which has no drone template (" + std::to_string(templates.size()) +
                         " in PreFabManeger.prefab_FighterList)");
      }
    }
  }
  return errors;
}
