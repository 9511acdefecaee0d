// SystemManager's saved games: SaveGame writes the player's game into a slot of the preference
// store, LoadGame rebuilds the fleet from one during start-up. The key format is core/SaveM.h. Each
// family is saved and restored side by side below, from one table where the values are plain
// fields, so that a value added to the save cannot be forgotten by the load.
//
// What keeps a save from losing or inventing anything:
// - a save is one transaction of the store: it removes the slot's previous keys and writes the new
//   ones all at once, or, when anything fails, leaves the slot exactly as it was and answers false;
// - removal finds the previous keys in the store itself (every key of the slot, of any game scene),
//   not by rebuilding their names from templates, which can change between builds;
// - store and hold slots that the slot does not fill are emptied, so a sold weapon or spent goods do
//   not come back from the captain's template, and no loaded store shares a template's weapons;
// - every loaded ship's cargo load is worked out again from the flagship's hold and the drones
//   aboard, and the two regeneration values, which the format does not store, from the upgrade
//   levels it does, so paid upgrades survive;
// - blueprint instances are saved and loaded with the game;
// - an absent value reads 0, 0.0 or "" without a word; a value of the wrong type, a number outside
//   the range the game can use (so that no later sum overflows), an unknown captain, ship or weapon
//   id skips that one thing with one log line; a mount without a saved weapon keeps its own; the
//   load always completes and the two fleet lists stay parallel, with the flagship at entry 0 or no
//   fleet at all;
// - while the preference store is the memory stand-in for a file that could not be opened, a save
//   answers false rather than report a slot that is gone when the game ends.
#include <algorithm>
#include <functional>
#include <variant>

#include "core/CaptainDateX.h"
#include "core/GameDateManager.h"
#include "core/ItemDateX.h"
#include "core/NewOrLoad.h"
#include "core/PlayerManager.h"
#include "core/PreFabManeger.h"
#include "core/SaveM.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/SystemManager.h"
#include "core/TimeManager.h"
#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/TypeInfo.h"
#include "engine/scene/World.h"
#include "ships/FighterAi.h"
#include "ships/NormalTurretCtrl.h"
#include "ships/ShipEquip.h"
#include "ships/ShipFightContrl.h"
#include "ships/ShipManager.h"
#include "station/ShopManager.h"
#include "world/SolarManager.h"
#include "world/SolarSolt.h"

using namespace savegame;

namespace {

constexpr int kMaxBlueprints = 1000;  // far past any hold; guards a damaged count
constexpr int kMaxBay = 10;           // drones in a type-B bay, the largest the game builds

// The ranges a loaded number must lie in, wide enough for any game and narrow enough that the sums
// and products the game makes of them stay far from overflowing.
constexpr int kMaxLevel = 1000;            // ranks, upgrade levels, weapon stars and levels
constexpr int kMaxCount = 1'000'000;       // pursuits, goods in a slot, drones, missiles, fleet sizes
constexpr int kMaxPoints = 1'000'000'000;  // merit
constexpr int kMaxId = 1'000'000;          // camps, systems, arrival points, items, drone types, designs
constexpr float kMaxAmount = 1e12f;        // money, experience, hull, energy, shield, damage, weight, price

// ---- plain values, saved and restored from one table ----

template <class R>
using Field = std::variant<std::monostate, int R::*, float R::*, std::string R::*>;

template <class R>
struct Value {
  const char* key;
  Field<R> field;  // monostate: written and read by hand
  bool restored;   // false: the load takes it from elsewhere, or not at all
  double lo = 0, hi = 0;  // numbers: what a load accepts
  bool above = false;     // lo itself is not: a maximum of 0 makes a ship that is lost at once
};

template <class R>
void Write(const std::string& key, const R& rec, const Field<R>& field) {
  if (auto f = std::get_if<int R::*>(&field)) eng::Prefs::SetInt(key, rec.**f);
  else if (auto f = std::get_if<float R::*>(&field)) eng::Prefs::SetFloat(key, rec.**f);
  else if (auto f = std::get_if<std::string R::*>(&field)) eng::Prefs::SetString(key, rec.**f);
}

template <class R>
void Read(SlotReader& in, const std::string& key, R& rec, const Field<R>& field, double lo, double hi,
          bool above = false) {
  if (auto f = std::get_if<int R::*>(&field)) {
    if (auto v = in.GetInt(key, static_cast<int>(lo), static_cast<int>(hi))) rec.**f = *v;
  } else if (auto f = std::get_if<float R::*>(&field)) {
    const float l = static_cast<float>(lo), h = static_cast<float>(hi);
    const std::optional<float> v = above ? in.GetAbove(key, l, h) : in.GetFloat(key, l, h);
    if (v) rec.*(*f) = *v;
  } else if (auto f = std::get_if<std::string R::*>(&field)) {
    if (auto v = in.GetString(key)) rec.**f = *v;
  }
}

using C = CaptainDateX;
const Value<C> kCaptainValues[] = {
    {"_captainDateX_shipLevel", &C::captainDateX_shipLevel, true, 0, kMaxLevel},
    {"_captainDateX_shipPoint", &C::captainDateX_shipPoint, true, 0, kMaxPoints},
    {"_captainDateX_MaxshipPoint", &C::captainDateX_MaxshipPoint, true, 0, kMaxPoints},
    {"_captainDateX_money", &C::captainDateX_money, true, 0, kMaxAmount},
    {"_captainDateX_CampId", &C::captainDateX_CampId, true, 0, kMaxId},
    {"_captainDateX_shipMaxNum", &C::captainDateX_shipMaxNum, true, 0, kMaxCount},
    {"_captainDateX_solarID", &C::captainDateX_solarID, true, 0, kMaxId},
    {kCaptainId, &C::captainDateX_Id, false},  // picks the template, read first
    {"_captainDateX_playerLike", &C::captainDateX_playerLike, true, -kMaxCount, kMaxCount},
    {"_captainDateX_Exp", &C::captainDateX_Exp, true, 0, kMaxAmount},
    {"_captainDateX_belonePlayer", &C::captainDateX_belonePlayer, true, 0, 1},
};

using S = ShipDateX;
const Value<S> kShipValues[] = {
    {kShipId, &S::ShipDateX_ShipID, false},  // picks the template, read first
    {"ship_ShipDateX_MaxHP", &S::ShipDateX_MaxHP, true, 0, kMaxAmount, true},
    {"ship_ShipDateX_NowHP", &S::ShipDateX_NowHP, false},  // a loaded ship starts full
    {"ship_ShipDateX_MaxEnergy", &S::ShipDateX_MaxEnergy, true, 0, kMaxAmount, true},
    {"ship_ShipDateX_NowEnergy", &S::ShipDateX_NowEnergy, false},
    {"ship_ShipDateX_shieldNum", &S::ShipDateX_shieldMaxNum, true, 0, kMaxAmount, true},
    {"ship_ShipDateX_captainer", {}, false},  // the captain's id; the load links the captain it builds
    {"ship_ShipDateX_MaxHP_LV", &S::ShipDateX_MaxHP_LV, true, 0, kMaxLevel},
    {"ship_ShipDateX_MaxEnergy_LV", &S::ShipDateX_MaxEnergy_LV, true, 0, kMaxLevel},
    {"ship_ShipDateX_energyReback_LV", &S::ShipDateX_energyReback_LV, true, 0, kMaxLevel},
    {"ship_ShipDateX_shieldMaxNum_LV", &S::ShipDateX_shieldMaxNum_LV, true, 0, kMaxLevel},
    {"ship_ShipDateX_shieldBackNum_LV", &S::ShipDateX_shieldBackNum_LV, true, 0, kMaxLevel},
    {"ship_ShipDateX_name", &S::ShipDateX_name, true},
    {"ship_ShipDateX_enname", &S::ShipDateX_enname, true},
};

// The seven weapon values a store slot and a mount keep, under their two literals.
using W = NormalTurretCtrl;
struct WeaponValue {
  const char* store;
  const char* mount;
  Field<W> field;
  double lo, hi;
};
const WeaponValue kWeaponValues[] = {
    {"playerStore_weapon_weapon_star", "weapon_weapon_star", &W::weapon_star, 0, kMaxLevel},
    {"playerStore_weapon_weapon_lvNum", "weapon_weapon_lvNum", &W::weapon_Lvnum, 0, kMaxLevel},
    {"playerStore_weapon_weapon_weight", "weapon_weapon_weight", &W::weapon_weight, 0, kMaxAmount},
    {"playerStore_weapon_shield_damge", "weapon_shield_damge", &W::shield_damge, 0, kMaxAmount},
    {"playerStore_weapon_shipArmo_damge", "weapon_shipArmo_damge", &W::shipArmo_damge, 0, kMaxAmount},
    {"playerStore_weapon_enrgy_need", "weapon_enrgy_need", &W::enrgy_need, 0, kMaxAmount},
    {"playerStore_weapon_missileNum", "weapon_missileNum", &W::missileNum, 0, kMaxCount},
};

using I = ItemDateX;
const Value<I> kBlueprintValues[] = {
    {"itemDatex_id", &I::itemDatex_id, false},  // picks the item template, read first
    {"itemDatex_second_id", &I::itemDatex_Secnodid, true, 0, kMaxId},
    {"itemDatex_DesignShipIdRungs", &I::itemDatex_DesignShipIdRungs, true, 0, kMaxId},
    {"itemDatex_DesignShipId", &I::itemDatex_DesignShipId, true, 0, kMaxId},
    {"itemDatex_price", &I::itemDatex_price, true, 0, kMaxAmount},
};

// ---- look-ups ----

const ShipM* ShipTemplate(int shipId) {
  for (const ShipM& m : GameDateManager::Instance().shiptDataArray)
    if (m.ShipM_ShipID == shipId) return &m;
  return nullptr;
}

const ItemM* ItemTemplate(int itemId) {
  for (const ItemM& m : GameDateManager::Instance().itemDataArray)
    if (m.item_id == itemId) return &m;
  return nullptr;
}

// Drone type k has its template at entry k - 1 of the drone list (or, without one, of the design table).
bool DroneExists(int droneType) {
  if (droneType < 1) return false;
  if (PreFabManeger* prefabs = Singleton::preFabManeger.get()) {
    const auto& list = prefabs->prefab_FighterList;
    if (static_cast<size_t>(droneType) <= list.size() && list[droneType - 1]) return true;
  }
  return static_cast<size_t>(droneType) <= GameDateManager::Instance().fighterDataArray.size();
}

// Whether a system of the scene has this id; true when the scene has no arrival points to tell.
bool SystemExists(int systemId) {
  const SolarManager* solar = Singleton::solarManager.get();
  if (!solar) return true;
  bool any = false;
  for (const auto& ob : solar->endOblist) {
    const SolarSolt* point = ob ? ob->GetComponent<SolarSolt>() : nullptr;
    if (point && point->solarHell.solarMID == systemId) return true;
    any = any || point;
  }
  return !any;
}

// How many entries of a family the slot holds: its count, when a game can hold that many (0 to `max`);
// else, the count being of the wrong type, malformed, out of range or lost with a damaged store, it is
// named and the entries are counted instead, from 0 up to the first that `present` does not find. An
// absent count is 0, as the store reads it.
int ReadCount(SlotReader& in, const std::string& key, int max, const std::function<bool(int)>& present) {
  const int bad = in.bad;
  const size_t lost = in.lost.size();
  if (auto n = in.Int(key, 0, max)) return *n;
  if (in.bad == bad && in.lost.size() == lost) return 0;
  int n = 0;
  while (n < max && present(n)) ++n;
  eng::Log::Info(
      eng::Format("Saved game: in place of \"%s\", the %d entries the slot holds are loaded", key.c_str(), n));
  return n;
}

// The first weapon of the live catalogue with this id.
eng::GameObject* CatalogueWeapon(int weaponId) {
  PreFabManeger* prefabs = Singleton::preFabManeger.get();
  if (!prefabs) return nullptr;
  for (const auto& w : prefabs->gameobject_weaponList) {
    const NormalTurretCtrl* t = w ? w->GetComponent<NormalTurretCtrl>() : nullptr;
    if (t && t->weapon_id == weaponId) return w.get();
  }
  return nullptr;
}

// The weapon on a mount is the last object under it.
eng::GameObject* MountedWeapon(const eng::GameObject* mount) {
  eng::Transform* t = mount->transform();
  return t->childCount() > 0 ? t->GetChild(t->childCount() - 1)->gameObject() : nullptr;
}

// Each weapon kind that fires from a ship holds a reference to it; the kinds are found by their
// registered names, tested in this order, and the first present is linked.
void LinkWeaponToShip(eng::GameObject* weapon, ShipDateX* ship) {
  static const std::pair<const char*, const char*> kKinds[] = {
      {"FireLightningGun", "lightningShipdatex"},
      {"FireVulcan", "vulcanShipdatex"},
      {"FireMissle", "missleShipdatex"},
      {"FirePlasmaGun", "plasmaShipdatex"},
  };
  for (const auto& [typeName, fieldName] : kKinds) {
    const eng::TypeInfo* type = eng::TypeRegistry::Find(typeName);
    eng::Component* kind = type ? weapon->GetComponent(*type) : nullptr;
    if (!kind) continue;
    const eng::FieldInfo* f = type->FindField(fieldName);
    if (f && f->kind == eng::FieldKind::ComponentRef && !f->isList)
      static_cast<eng::RefBase*>(f->address(static_cast<void*>(kind)))->Set(ship);
    return;
  }
}

// Takes a weapon off its mount for good: hidden at once, detached so that the mount's last child is
// the new weapon, destroyed at the end of the frame.
void Unmount(eng::GameObject* weapon) {
  weapon->SetActive(false);
  weapon->transform()->SetParent(nullptr, true);
  eng::Destroy(weapon);
}

// ---- the fleet, one captain at a time ----

struct SlotPlace {
  int s;
  const std::string& scene;
};

void SaveHold(const CaptainDateX& cap, int c, SlotPlace at) {
  int k = 0;
  const auto& nums = cap.captainDateX_StoreItemNum;
  const auto& ids = cap.captainDateX_StoreId;
  for (size_t j = 0; j < nums.size(); ++j) {
    if (nums[j] < 1) continue;
    eng::Prefs::SetInt(EntryKey(kHoldNum, c, k, at.s, at.scene), nums[j]);
    eng::Prefs::SetInt(EntryKey(kHoldId, c, k, at.s, at.scene), j < ids.size() ? ids[j] : 0);
    ++k;
  }
  eng::Prefs::SetInt(CaptainKey(kHoldCount, c, at.s, at.scene), k);
}

// Entries 0 to K-1 fill the first K slots; every slot after them is empty.
void LoadHold(CaptainDateX& cap, int c, SlotPlace at, SlotReader& in) {
  auto& nums = cap.captainDateX_StoreItemNum;
  auto& ids = cap.captainDateX_StoreId;
  const size_t slots = std::min(nums.size(), ids.size());
  nums.resize(slots);
  ids.resize(slots);
  const int k = ReadCount(in, CaptainKey(kHoldCount, c, at.s, at.scene), static_cast<int>(slots),
                          [&](int e) { return eng::Prefs::HasKey(EntryKey(kHoldNum, c, e, at.s, at.scene)); });
  for (size_t j = 0; j < slots; ++j) {
    nums[j] = 0;
    ids[j] = 0;
  }
  // A save writes only goods: at least one unit of an item the game has.
  for (int e = 0; e < k; ++e) {
    auto n = in.Int(EntryKey(kHoldNum, c, e, at.s, at.scene), 1, kMaxCount);
    const std::string idKey = EntryKey(kHoldId, c, e, at.s, at.scene);
    auto id = in.Int(idKey, 1, kMaxId);
    if (id && !ItemTemplate(*id)) {
      eng::Log::Error(eng::Format("Saved game: \"%s\" holds item id %d, which no item has; the hold entry is skipped",
                                  idKey.c_str(), *id));
      ++in.bad;
      id.reset();
    }
    if (n && id) {
      nums[e] = *n;
      ids[e] = *id;
    }
  }
}

void SaveBays(const ShipDateX& ship, int c, SlotPlace at) {
  const auto& max = ship.ShipDateX_fighterMaxNumList;
  auto entry = [](const std::vector<int>& v, size_t b) { return b < v.size() ? v[b] : 0; };
  for (size_t b = 0; b < max.size(); ++b) {
    const int bay = static_cast<int>(b);
    eng::Prefs::SetInt(EntryKey(kBayMax, c, bay, at.s, at.scene), max[b]);
    eng::Prefs::SetInt(EntryKey(kBayNum, c, bay, at.s, at.scene), entry(ship.ShipDateX_fighterNumList, b));
    eng::Prefs::SetInt(EntryKey(kBayId, c, bay, at.s, at.scene), entry(ship.ShipDateX_fighterIDList, b));
  }
}

// The ship's template fixes how many bays it has; each keeps its template values where a key fails.
void LoadBays(ShipDateX& ship, int c, SlotPlace at, SlotReader& in) {
  const size_t bays = ship.ShipDateX_fighterMaxNumList.size();
  ship.ShipDateX_fighterNumList.resize(bays, 0);
  ship.ShipDateX_fighterIDList.resize(bays, 0);
  for (size_t b = 0; b < bays; ++b) {
    const int bay = static_cast<int>(b);
    int& room = ship.ShipDateX_fighterMaxNumList[b];
    int& aboard = ship.ShipDateX_fighterNumList[b];
    if (auto v = in.GetInt(EntryKey(kBayMax, c, bay, at.s, at.scene), 0, std::max(kMaxBay, room))) room = *v;
    if (auto v = in.GetInt(EntryKey(kBayNum, c, bay, at.s, at.scene), 0, room)) aboard = *v;
    else aboard = std::clamp(aboard, 0, room);  // the template's drones, as many as the bay holds
    const std::string idKey = EntryKey(kBayId, c, bay, at.s, at.scene);
    if (auto v = in.GetInt(idKey, 0, kMaxId)) {
      if (*v == 0 || DroneExists(*v)) {
        ship.ShipDateX_fighterIDList[b] = *v;
      } else {
        eng::Log::Error(
            eng::Format("Saved game: \"%s\" holds drone type %d, which no drone has; the bay keeps the "
                        "template's",
                        idKey.c_str(), *v));
        ++in.bad;
      }
    }
  }
}

void SaveWeapon(const NormalTurretCtrl& w, bool store, int c, int index, SlotPlace at) {
  for (const WeaponValue& v : kWeaponValues)
    Write(WeaponKey(store ? v.store : v.mount, c, at.s, at.scene, index), w, v.field);
}

void LoadWeapon(NormalTurretCtrl& w, bool store, int c, int index, SlotPlace at, SlotReader& in) {
  for (const WeaponValue& v : kWeaponValues)
    Read(in, WeaponKey(store ? v.store : v.mount, c, at.s, at.scene, index), w, v.field, v.lo, v.hi);
}

void SaveStore(const CaptainDateX& cap, int c, SlotPlace at) {
  const auto& store = cap.captainDateX_weaponOB;
  for (size_t w = 0; w < store.size(); ++w) {
    const NormalTurretCtrl* weapon = store[w].get();
    if (!weapon) continue;
    const int slot = static_cast<int>(w);
    eng::Prefs::SetString(WeaponKey(kStoreHave, c, at.s, at.scene, slot), kHaveMarker);
    eng::Prefs::SetInt(WeaponKey(kStoreIndex, c, at.s, at.scene, slot), slot);
    eng::Prefs::SetInt(WeaponKey(kStoreId, c, at.s, at.scene, slot), weapon->weapon_id);
    SaveWeapon(*weapon, true, c, slot, at);
  }
}

// Only the player's captain has a saved store; every other loaded store is empty. A filled slot holds
// a fresh copy of the catalogue weapon, never the template's record.
void LoadStore(CaptainDateX& cap, int c, SlotPlace at, SlotReader& in, bool saved) {
  auto& store = cap.captainDateX_weaponOB;
  auto& counts = cap.captainDateX_StoreweaponNum;
  counts.resize(store.size(), 0);
  PlayerManager* pm = Singleton::playerManager.get();
  for (size_t w = 0; w < store.size(); ++w) {
    store[w] = nullptr;
    counts[w] = 0;
    if (!saved) continue;
    const int slot = static_cast<int>(w);
    auto have = in.String(WeaponKey(kStoreHave, c, at.s, at.scene, slot));
    auto index = in.Int(WeaponKey(kStoreIndex, c, at.s, at.scene, slot));
    if (!have || *have != kHaveMarker || !index || *index != slot) continue;
    auto id = in.GetInt(WeaponKey(kStoreId, c, at.s, at.scene, slot));
    if (!id) continue;
    eng::GameObject* from = CatalogueWeapon(*id);
    if (!from) {
      eng::Log::Error(eng::Format("Saved game: stored weapon %d of slot %d is not in the weapon catalogue; store "
                                  "slot %d stays empty", *id, at.s, slot));
      ++in.bad;
      continue;
    }
    eng::GameObject* copy = eng::Instantiate(from, pm ? pm->transform() : nullptr);
    copy->transform()->set_position(eng::Vector3(0, 0, 0));
    NormalTurretCtrl* weapon = copy->GetComponent<NormalTurretCtrl>();
    LoadWeapon(*weapon, true, c, slot, at, in);
    store[w] = weapon;
    counts[w] = 1;
  }
}

void SaveMounts(const ShipDateX& ship, int c, SlotPlace at) {
  const ShipEquip* equip = ship.GetComponent<ShipEquip>();
  if (!equip) return;
  for (size_t m = 0; m < equip->ship_gunbasicList.size(); ++m) {
    const eng::GameObject* mount = equip->ship_gunbasicList[m].get();
    const eng::GameObject* weaponOb = mount ? MountedWeapon(mount) : nullptr;
    const NormalTurretCtrl* weapon = weaponOb ? weaponOb->GetComponent<NormalTurretCtrl>() : nullptr;
    if (!weapon || weapon->turretIsUnequi != 1) continue;
    const int index = static_cast<int>(m);
    eng::Prefs::SetInt(WeaponKey(kMountIndex, c, at.s, at.scene, index), index);
    eng::Prefs::SetInt(WeaponKey(kMountMother, c, at.s, at.scene, index), index);
    eng::Prefs::SetInt(WeaponKey(kMountId, c, at.s, at.scene, index), weapon->weapon_id);
    SaveWeapon(*weapon, false, c, index, at);
  }
}

// A mount with a saved weapon gets a fresh copy of the catalogue weapon in place of the template's;
// a mount without one (its weapon was not to be kept) keeps the template's weapon.
void LoadMounts(ShipDateX& ship, int c, SlotPlace at, SlotReader& in) {
  ShipEquip* equip = ship.GetComponent<ShipEquip>();
  if (!equip) return;
  for (size_t m = 0; m < equip->ship_gunbasicList.size(); ++m) {
    eng::GameObject* mount = equip->ship_gunbasicList[m].get();
    eng::GameObject* old = mount ? MountedWeapon(mount) : nullptr;
    if (!old) continue;
    const int index = static_cast<int>(m);
    auto saved = in.Int(WeaponKey(kMountIndex, c, at.s, at.scene, index));
    if (!saved || *saved != index) continue;
    auto id = in.GetInt(WeaponKey(kMountId, c, at.s, at.scene, index));
    if (!id) continue;
    eng::GameObject* from = CatalogueWeapon(*id);
    if (!from) {
      eng::Log::Error(eng::Format("Saved game: weapon %d on mount %d of %s is not in the weapon catalogue; the "
                                  "mount keeps its own", *id, index, ship.ShipDateX_name.c_str()));
      ++in.bad;
      continue;
    }
    auto& list = equip->ship_weaponList;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& r) { return r.get() == old; });
    size_t entry = it != list.end() ? static_cast<size_t>(it - list.begin()) : m;
    if (entry >= list.size()) list.resize(entry + 1);
    Unmount(old);
    eng::GameObject* weaponOb = eng::Instantiate(from, mount->transform());
    weaponOb->transform()->set_localPosition(eng::Vector3(0, 0, 0));
    weaponOb->SetActive(true);  // catalogue entries are kept inactive
    list[entry] = weaponOb;
    LinkWeaponToShip(weaponOb, &ship);
    LoadWeapon(*weaponOb->GetComponent<NormalTurretCtrl>(), false, c, index, at, in);
  }
}

// The two regeneration values are not saved; each paid level added 0.01 to the design's.
void DeriveRegeneration(ShipDateX& ship, const ShipM& design) {
  auto paid = [](int level) { return static_cast<float>(std::max(level, 1) - 1); };
  ship.ShipDateX_energyReback = design.ShipM_energyReback + 0.01f * paid(ship.ShipDateX_energyReback_LV);
  ship.ShipDateX_shieldBackNum = design.ShipM_shieldBackNum + 0.01f * paid(ship.ShipDateX_shieldBackNum_LV);
}

float DroneWeight(int droneType) {
  if (droneType < 1) return 0;
  if (PreFabManeger* prefabs = Singleton::preFabManeger.get()) {
    const auto& list = prefabs->prefab_FighterList;
    if (static_cast<size_t>(droneType) <= list.size() && list[droneType - 1])
      if (const ShipDateX* d = list[droneType - 1]->GetComponent<ShipDateX>()) return d->ShipDateX_wight;
  }
  const auto& table = GameDateManager::Instance().fighterDataArray;
  return static_cast<size_t>(droneType) <= table.size() ? table[droneType - 1].ShipM_wight : 0;
}

// The load a ship would carry had its goods and drones been bought one by one: the design's own, the
// drones aboard and, on the flagship, every unit of the player's hold.
void RecomputeLoad(ShipDateX& ship, const ShipM& design, const CaptainDateX* hold) {
  float load = design.ShipM_Nowvolme;
  const auto& ids = ship.ShipDateX_fighterIDList;
  const auto& nums = ship.ShipDateX_fighterNumList;
  for (size_t b = 0; b < std::min(ids.size(), nums.size()); ++b)
    if (nums[b] > 0) load += static_cast<float>(nums[b]) * DroneWeight(ids[b]);
  if (hold) {
    const auto& sids = hold->captainDateX_StoreId;
    const auto& snums = hold->captainDateX_StoreItemNum;
    for (size_t j = 0; j < std::min(sids.size(), snums.size()); ++j) {
      if (snums[j] < 1 || sids[j] == 0) continue;
      if (const ItemM* item = ItemTemplate(sids[j])) load += static_cast<float>(snums[j]) * item->item_weight;
    }
  }
  ship.ShipDateX_Nowvolme = load;
}

struct Built {
  eng::GameObject* captainOb = nullptr;
  eng::GameObject* shipOb = nullptr;
};

bool BuildCaptain(int i, SlotPlace at, SlotReader& in);

// Captain i of the slot with its ship, or nothing (and the reason in the log) when the slot does not
// name a captain and a ship the game has templates for, or the ship cannot be built.
bool LoadCaptain(int i, SlotPlace at, SlotReader& in) {
  try {
    return BuildCaptain(i, at, in);
  } catch (const std::exception& e) {
    eng::Log::Error(eng::Format("Saved game: captain %d of slot %d could not be rebuilt (%s); skipped", i, at.s,
                                e.what()));
    return false;
  }
}

bool BuildCaptain(int i, SlotPlace at, SlotReader& in) {
  // The two ids are the captain's entry itself: without them the slot holds no captain i, and
  // reading 0 would build the player's captain out of nothing.
  const auto id = in.Int(CaptainKey(kCaptainId, i, at.s, at.scene));
  const auto shipId = in.Int(CaptainKey(kShipId, i, at.s, at.scene));
  if (!id || !shipId) {
    eng::Log::Error(eng::Format("Saved game: captain %d of slot %d has no usable identity; skipped", i, at.s));
    return false;
  }
  const CaptainM* captainT = GameDateManager::Instance().IdCheckIndex(*id);
  if (!captainT) {
    eng::Log::Error(eng::Format("Saved game: captain %d of slot %d has id %d, which no captain template has; "
                                "skipped", i, at.s, *id));
    return false;
  }
  const ShipM* shipT = ShipTemplate(*shipId);
  const eng::GameObject* model = shipT ? shipT->ShipM_Model.get() : nullptr;
  if (!model || !model->GetComponent<ShipDateX>()) {
    eng::Log::Error(eng::Format("Saved game: captain %d of slot %d flies ship %d, which no ship template has; "
                                "skipped", i, at.s, *shipId));
    return false;
  }

  PlayerManager& pm = *Singleton::playerManager;
  PreFabManeger* prefabs = Singleton::preFabManeger.get();
  Built built;
  try {
    built.captainOb = eng::GameObject::Create("canptan" + std::to_string(i));
    if (prefabs && prefabs->allShipOb) built.captainOb->transform()->SetParent(prefabs->allShipOb.get(), false);
    CaptainDateX& cap = *built.captainOb->AddComponent<CaptainDateX>();
    cap.captainDateX_Id = *id;
    cap.InitCaptain(*captainT);
    LoadHold(cap, i, at, in);
    for (const Value<C>& v : kCaptainValues)
      if (v.restored) Read(in, CaptainKey(v.key, i, at.s, at.scene), cap, v.field, v.lo, v.hi);

    built.shipOb = eng::Instantiate(model);
    ShipDateX& ship = *built.shipOb->GetComponent<ShipDateX>()->InitShipdateX(*shipT);
    if (auto name = in.GetString(CaptainKey(kShipObName, i, at.s, at.scene))) built.shipOb->name = *name;
    for (const Value<S>& v : kShipValues)
      if (v.restored) Read(in, CaptainKey(v.key, i, at.s, at.scene), ship, v.field, v.lo, v.hi, v.above);
    DeriveRegeneration(ship, *shipT);
    ship.ShipDateX_NowHP = ship.ShipDateX_MaxHP;
    ship.ShipDateX_NowEnergy = ship.ShipDateX_MaxEnergy;
    ship.ShipDateX_shieldNowNum = ship.ShipDateX_shieldMaxNum;
    LoadBays(ship, i, at, in);

    ship.ShipDateX_captainer = &cap;
    cap.captainDateX_shipDatx = &ship;
    built.shipOb->transform()->SetParent(built.captainOb->transform(), true);
    if (auto* fight = built.shipOb->GetComponent<ShipFightContrl>())
      fight->SetShipBodyLayer(built.shipOb->GetComponent<ShipEquip>(), "Ship");
    LoadMounts(ship, i, at, in);
    LoadStore(cap, i, at, in, cap.captainDateX_Id == 0);

    pm._PlayerCaptainList.push_back(&cap);
    pm._PlayerShipList.push_back(built.shipOb);
    eng::Log::Info("Saved game: loaded " + ship.ShipDateX_name);
    return true;
  } catch (...) {
    if (built.shipOb) eng::Destroy(built.shipOb);
    if (built.captainOb) eng::Destroy(built.captainOb);
    throw;
  }
}

// Every key of slot s, of any scene a save may have used, and of the scene its header names.
void RemoveSlot(int s) {
  std::vector<std::string> scenes = {"MainUI", "Solar01", "SolarWargame"};
  const std::string previous = eng::Prefs::GetString(HeaderKey(s));
  if (!previous.empty() && std::find(scenes.begin(), scenes.end(), previous) == scenes.end())
    scenes.push_back(previous);
  const SlotKeyMatcher ofSlot(s, scenes);
  for (const std::string& key : eng::Prefs::Keys())
    if (ofSlot(key)) eng::Prefs::DeleteKey(key);
}

bool CanLoad(int s, const std::string& scene) {
  if (!IsSlot(s)) {
    eng::Log::Error(eng::Format("Saved game: no slot %d to load", s));
    return false;
  }
  if (!IsGameScene(scene)) {
    eng::Log::Error(eng::Format("Saved game: \"%s\" is not a scene of the game; slot %d is not loaded",
                                scene.c_str(), s));
    return false;
  }
  SlotReader in;
  if (in.GetString(HeaderKey(s)).value_or("") != scene) {
    eng::Log::Error(eng::Format("Saved game: slot %d holds no game saved in \"%s\"; nothing is loaded", s,
                                scene.c_str()));
    return false;
  }
  return true;
}

}  // namespace

// ---- a whole game ----

bool SystemManager::SaveGame(int index, const std::string& senname) {
  if (!IsSlot(index)) {
    eng::Log::Error(eng::Format("Saved game: there is no slot %d", index));
    return false;
  }
  if (!IsGameScene(senname) || senname != eng::World::activeSceneName()) {
    eng::Log::Error(eng::Format("Saved game: cannot save slot %d as scene \"%s\" while \"%s\" runs", index,
                                senname.c_str(), eng::World::activeSceneName().c_str()));
    return false;
  }
  if (eng::Prefs::IsFallback()) {
    // Nothing written now would outlive the game: a save that claimed success would lose the slot.
    eng::Log::Error(eng::Format("Saved game: slot %d was not saved: the preference store could not be opened, so "
                                "nothing saved now would be kept; saves already on disk are untouched",
                                index));
    return false;
  }
  try {
    eng::Prefs::RunTransaction([&] {
      RemoveSlot(index);
      Save_Solar(index);
      Save_Timer(index, senname);
      Save_Player(index, senname);
      Save_Basic_itemDateXArray(index, senname);
    });
    eng::Prefs::Store().MarkWhole(SlotKeyMatcher(index, {"MainUI", "Solar01", "SolarWargame"}));
  } catch (const std::exception& e) {
    eng::Log::Error(eng::Format("Saved game: slot %d was not saved (%s); it holds what it held before", index,
                                e.what()));
    return false;
  }
  try {
    eng::Prefs::Save();
  } catch (const std::exception& e) {
    // Committed already: a process that dies keeps it; only a power cut before the next flush may not.
    eng::Log::Error(eng::Format("Saved game: slot %d is saved but not yet flushed to disk (%s)", index, e.what()));
  }
  return true;
}

void SystemManager::LoadGame(const std::string& senname) {
  const int s = NewOrLoad::loadindex;
  LostKeys lost;
  if (CanLoad(s, senname)) {
    Load_Timer(s, senname);
    Load_Basic_itemDateXArray(s, senname);
    Load_Player(s, senname);
  } else if (ShipManager* ships = Singleton::shipManager.get()) {
    ships->SetPlayerTeamPos();
  }
  if (lost.keys().empty()) return;
  // The slot loads all that still reads: a value lost keeps what the templates give its field.
  constexpr size_t kNamed = 6;
  std::string names;
  for (size_t i = 0; i < lost.keys().size() && i < kNamed; ++i) names += (i ? ", \"" : "\"") + lost.keys()[i] + "\"";
  if (lost.keys().size() > kNamed) names += eng::Format(" and %zu more", lost.keys().size() - kNamed);
  eng::Log::Error(
      eng::Format("Saved game: slot %d lost %zu of its saved values when the damaged preference store "
                  "was repaired (%s); it loads without them, their fields as the templates give them",
                  s, lost.keys().size(), names.c_str()));
}

// ---- the header ----

void SystemManager::Save_Solar(int index) {
  eng::Prefs::SetString(HeaderKey(index), eng::World::activeSceneName());
}

// ---- the date ----

void SystemManager::Save_Timer(int index, const std::string& _scenenname) {
  const TimeManager& time = *Singleton::timeManager;
  eng::Prefs::SetInt(SlotKey(kYear, index, _scenenname), time.timeYear);
  eng::Prefs::SetInt(SlotKey(kMonth, index, _scenenname), time.timemoth);
  eng::Prefs::SetInt(SlotKey(kDay, index, _scenenname), time.timeday);
}

void SystemManager::Load_Timer(int index, const std::string& _scenenname) {
  TimeManager* time = Singleton::timeManager.get();
  if (!time) return;
  SlotReader in;
  // 0 is what a slot without a date reads.
  if (auto v = in.GetInt(SlotKey(kYear, index, _scenenname), 0, 999'999)) time->timeYear = *v;
  if (auto v = in.GetInt(SlotKey(kMonth, index, _scenenname), 0, 12)) time->timemoth = *v;
  if (auto v = in.GetInt(SlotKey(kDay, index, _scenenname), 0, 31)) time->timeday = *v;
}

// ---- the fleet ----

void SystemManager::Save_Player(int index, const std::string& _scenenname) {
  const SlotPlace at{index, _scenenname};
  const PlayerManager& pm = *Singleton::playerManager;
  const auto& captains = pm._PlayerCaptainList;
  eng::Prefs::SetInt(SlotKey(kCaptainCount, index, _scenenname), static_cast<int>(captains.size()));
  for (size_t i = 0; i < captains.size(); ++i) {
    const int c = static_cast<int>(i);
    const CaptainDateX& cap = *captains[i];
    SaveHold(cap, c, at);
    for (const Value<C>& v : kCaptainValues) Write(CaptainKey(v.key, c, index, _scenenname), cap, v.field);

    const ShipDateX& ship = *cap.captainDateX_shipDatx;
    eng::Prefs::SetString(CaptainKey(kShipObName, c, index, _scenenname), ship.gameObject()->name);
    for (const Value<S>& v : kShipValues) Write(CaptainKey(v.key, c, index, _scenenname), ship, v.field);
    const CaptainDateX* owner = ship.ShipDateX_captainer.get();
    eng::Prefs::SetInt(CaptainKey("ship_ShipDateX_captainer", c, index, _scenenname),
                       (owner ? owner : &cap)->captainDateX_Id);
    SaveBays(ship, c, at);
    if (cap.captainDateX_Id == 0) SaveStore(cap, c, at);
    SaveMounts(ship, c, at);
  }
  eng::Prefs::SetInt(SlotKey(kLastStation, index, _scenenname), Singleton::shipManager->laststationID);
  eng::Prefs::SetInt(SlotKey(kWarNum, index, _scenenname), pm.gameTypewarNum);
}

void SystemManager::Load_Player(int index, const std::string& _scenenname) {
  const SlotPlace at{index, _scenenname};
  SlotReader in;
  ShipManager* ships = Singleton::shipManager.get();
  PlayerManager* pm = Singleton::playerManager.get();
  const std::string stationKey = SlotKey(kLastStation, index, _scenenname);
  if (auto v = in.GetInt(stationKey, 0, kMaxId); v && ships) {
    if (SystemExists(*v)) {
      ships->laststationID = *v;
    } else {
      eng::Log::Error(
          eng::Format("Saved game: \"%s\" holds system %d, which the scene does not have; the fleet "
                      "starts at system %d",
                      stationKey.c_str(), *v, ships->laststationID));
      ++in.bad;
    }
  }
  if (pm)
    if (auto v = in.GetInt(SlotKey(kWarNum, index, _scenenname), 0, kMaxCount)) pm->gameTypewarNum = *v;

  const int count = ReadCount(in, SlotKey(kCaptainCount, index, _scenenname), ShipManager::kMaxCaptains,
                              [&](int c) { return eng::Prefs::HasKey(CaptainKey(kCaptainId, c, index, _scenenname)); });
  if (count < 1) eng::Log::Info(eng::Format("Saved game: slot %d holds no fleet", index));
  if (pm) {
    const size_t first = pm->_PlayerCaptainList.size();
    for (int i = 0; i < count; ++i) {
      if (LoadCaptain(i, at, in) || i > 0) continue;
      eng::Log::Error(eng::Format("Saved game: the flagship of slot %d cannot be rebuilt, so no fleet is loaded",
                                  index));
      break;
    }
    for (size_t i = first; i < pm->_PlayerCaptainList.size(); ++i) {
      CaptainDateX* cap = pm->_PlayerCaptainList[i].get();
      ShipDateX* ship = cap ? cap->captainDateX_shipDatx.get() : nullptr;
      const ShipM* design = ship ? ShipTemplate(ship->ShipDateX_ShipID) : nullptr;
      if (design) RecomputeLoad(*ship, *design, i == 0 ? pm->_PlayerCaptainList[0].get() : nullptr);
    }
  }
  if (ships) ships->SetPlayerTeamPos();
}

// ---- blueprint instances ----

void SystemManager::Save_Basic_itemDateXArray(int index, const std::string& _scenenname) {
  int d = 0;
  for (const auto& ref : _Basic_itemDateXArray) {
    const ItemDateX* item = ref.get();
    if (!item || item->gameObject()->name.find("New") == std::string::npos) continue;
    for (const Value<I>& v : kBlueprintValues) Write(BlueprintKey(v.key, d, index, _scenenname), *item, v.field);
    eng::Log::Info(eng::Format("Saved game: blueprint instance %d", item->itemDatex_id));
    ++d;
  }
  eng::Prefs::SetInt(SlotKey(kBlueprintCount, index, _scenenname), d);
}

void SystemManager::Load_Basic_itemDateXArray(int index, const std::string& _scenenname) {
  SlotReader in;
  const int count = ReadCount(in, SlotKey(kBlueprintCount, index, _scenenname), kMaxBlueprints, [&](int d) {
    return eng::Prefs::HasKey(BlueprintKey("itemDatex_id", d, index, _scenenname));
  });
  eng::Log::Info(eng::Format("Saved game: %d blueprint instances", count));
  if (count < 1) return;
  eng::GameObject* holder = eng::Resources::Load("Init/itemSlot");
  if (holder && !holder->GetComponent<ItemDateX>()) holder = nullptr;
  ShopManager* shop = Singleton::shopManager.get();
  eng::Transform* parent = shop ? shop->transform() : nullptr;
  for (int d = 0; d < count; ++d) {
    const auto id = in.GetInt(BlueprintKey("itemDatex_id", d, index, _scenenname));
    const ItemM* item = id ? ItemTemplate(*id) : nullptr;
    if (!item) {
      if (id)
        eng::Log::Error(eng::Format("Saved game: blueprint instance %d of slot %d has item id %d, which no item has; "
                                    "skipped", d, index, *id));
      continue;
    }
    eng::GameObject* ob = nullptr;
    if (holder) {
      ob = eng::Instantiate(holder, parent);
    } else {
      ob = eng::GameObject::Create("itemSlot");
      ob->AddComponent<ItemDateX>();
      if (parent) ob->transform()->SetParent(parent, false);
    }
    ob->name += "New";
    ItemDateX& rec = *ob->GetComponent<ItemDateX>();
    rec.InitItemdateX(*item);
    for (const Value<I>& v : kBlueprintValues)
      if (v.restored) Read(in, BlueprintKey(v.key, d, index, _scenenname), rec, v.field, v.lo, v.hi);
    _Basic_itemDateXArray.push_back(&rec);
  }
}
