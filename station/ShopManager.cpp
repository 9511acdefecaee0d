/*
 * Moves goods, blueprints and weapons in and out of a captain's stores, which are parallel lists:
 * index i of the ids or weapon records belongs to index i of the counts. Goods and blueprints are
 * resolved through the catalogue that SystemManager holds, and each blueprint made here becomes a
 * further entry in it. Adding goods and creating or destroying a blueprint also shift the
 * flagship's load, whereas selling or spending touches the store alone. The weight sums at the end
 * add to the load already there instead of replacing it, so they need a known starting value.
 */
#include "station/ShopManager.h"

#include <algorithm>

#include "core/CaptainDateX.h"
#include "core/GameDateManager.h"
#include "core/ItemDateX.h"
#include "core/PlayerManager.h"
#include "core/PreFabManeger.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/SystemManager.h"
#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "engine/time/Random.h"
#include "ships/NormalTurretCtrl.h"

ENG_REGISTER(ShopManager, eng::MonoBehaviour) {
  t.field("designLisTemp", &ShopManager::designLisTemp);
}

namespace {

const char* const kGoods = "物资";
const char* const kBlueprint = "设计图";

// Points at the shared list itself, so pushing or erasing through it changes the catalogue for
// everyone who reads it.
std::vector<eng::Ref<ItemDateX>>* Catalogue() {
  SystemManager* sys = Singleton::systemManager.get();
  return sys ? &sys->_Basic_itemDateXArray : nullptr;
}

// Clears a slot whose count has run out, so that id and count never disagree.
void ClearIfEmpty(CaptainDateX& c, size_t i) {
  if (c.captainDateX_StoreItemNum[i] <= 0) {
    c.captainDateX_StoreId[i] = 0;
    c.captainDateX_StoreItemNum[i] = 0;
  }
}

// The shorter list decides, so no index runs past either one: 20 ids with 18 counts give 18 slots.
size_t GoodsSlots(const CaptainDateX& c) {
  return std::min(c.captainDateX_StoreId.size(), c.captainDateX_StoreItemNum.size());
}

// Takes the captain non-const because it may lengthen the count list with zeros to match the
// records. After the call, every index below the result is valid in both lists. Surplus counts are
// not cut off.
size_t WeaponSlots(CaptainDateX& c) {
  if (c.captainDateX_StoreweaponNum.size() < c.captainDateX_weaponOB.size())
    c.captainDateX_StoreweaponNum.resize(c.captainDateX_weaponOB.size(), 0);
  return c.captainDateX_weaponOB.size();
}

}  // namespace

// A negative amount lightens the ship. The load goes to entry 0 of the player's fleet, whichever
// captain's store is being changed.
void ShopManager::AddFlagshipLoad(float amount) {
  PlayerManager* pm = Singleton::playerManager.get();
  if (!pm || pm->_PlayerShipList.empty() || !pm->_PlayerShipList[0]) return;
  if (auto* ship = pm->_PlayerShipList[0]->GetComponent<ShipDateX>()) ship->ShipDateX_Nowvolme += amount;
}

// The first slot that is free or already holds the id wins, whichever comes first. With id 7 in
// slot 3 and slot 1 free, new goods of id 7 go to slot 1 and form a second stack.
bool ShopManager::GetAddItem(eng::Ref<CaptainDateX> captain, int itemId, int n) {
  CaptainDateX& c = *captain;
  for (size_t i = 0; i < GoodsSlots(c); ++i) {
    // Only the count decides whether a slot is free; an id left beside a count of 0 is
    // overwritten.
    const bool free = c.captainDateX_StoreItemNum[i] <= 0;
    if (!free && c.captainDateX_StoreId[i] != itemId) continue;
    if (free) {
      c.captainDateX_StoreId[i] = itemId;
      c.captainDateX_StoreItemNum[i] = n;
    } else {
      c.captainDateX_StoreItemNum[i] += n;
    }
    // For a blueprint id this lookup also marks an instance as handed out in designLisTemp. An id
    // without a catalogue record is stored all the same and weighs nothing.
    ItemDateX* item = FindItem(itemId);
    AddFlagshipLoad(item ? item->itemDatex_weight * (float)n : 0.0f);
    return true;
  }
  return false;
}

// Goods return the same record on every call, but blueprints advance: with two instances of one
// id, the first call gives the first, the second call the second and the third null. The round
// starts again only once designLisTemp has been emptied, which this lookup does not do.
ItemDateX* ShopManager::FindItem(int itemId) {
  auto* catalogue = Catalogue();
  if (!catalogue) return nullptr;
  for (auto& ref : *catalogue) {
    ItemDateX* item = ref.get();
    if (!item || item->itemDatex_id != itemId) continue;
    if (item->itemDatex_type == kGoods) return item;
    // Blueprint entries with a Secnodid of 0 are passed over, by the same test GetAllDesignItem
    // uses.
    if (item->itemDatex_type != kBlueprint || item->itemDatex_Secnodid == 0) continue;
    if (std::find(designLisTemp.begin(), designLisTemp.end(), ref) != designLisTemp.end()) continue;
    if (!designLisTemp.empty()) eng::Log::Info(eng::Format("%d", item->itemDatex_Secnodid));
    designLisTemp.push_back(ref);
    return item;
  }
  return nullptr;
}

void ShopManager::InitItemList(std::vector<int>& list) {
  // {0, 5, 0, 3} becomes {5, 3, 0, 0}. Only the list passed in is reordered; a list parallel to it
  // keeps its old order.
  std::stable_partition(list.begin(), list.end(), [](int v) { return v != 0; });
}

// Unlike GetAddItem, this does not stack on a slot with the same id: each call takes a fresh slot
// whose count is exactly 0. With no such slot it returns without a sign, which is why
// CreateNewDesignItem looks for room first.
void ShopManager::AddDesginItem(eng::Ref<CaptainDateX> captain, int itemId, int count) {
  CaptainDateX& c = *captain;
  for (size_t i = 0; i < GoodsSlots(c); ++i) {
    if (c.captainDateX_StoreItemNum[i] != 0) continue;
    c.captainDateX_StoreId[i] = itemId;
    c.captainDateX_StoreItemNum[i] = count;
    return;
  }
}

// Finds the first catalogue entry for the ship, builds a new item from the template at the same
// index, then stores it, weighs it and lists it in the catalogue.
void ShopManager::CreateNewDesignItem(eng::Ref<CaptainDateX> captain, int shipId, int rungs) {
  auto* catalogue = Catalogue();
  if (!catalogue) return;
  int t = -1;
  for (size_t i = 0; i < catalogue->size(); ++i) {
    if ((*catalogue)[i] && (*catalogue)[i]->itemDatex_DesignShipId == shipId) {
      t = (int)i;
      break;
    }
  }
  const auto& templates = GameDateManager::Instance().itemDataArray;
  // One index serves both lists, so the catalogue must begin with the templates in their own
  // order. A match beyond the template count has no template row, and nothing is made.
  if (t < 0 || t >= (int)templates.size()) return;
  // A blueprint with nowhere to go must not weigh on the hold or be saved in the catalogue.
  CaptainDateX& c = *captain;
  bool room = false;
  for (size_t i = 0; i < GoodsSlots(c) && !room; ++i) room = c.captainDateX_StoreItemNum[i] == 0;
  if (!room) return;
  eng::GameObject* ob = eng::Resources::Instantiate("Init/itemSlot", transform());
  if (!ob) return;
  ob->name += "New";
  auto* item = ob->GetComponent<ItemDateX>();
  if (!item) item = ob->AddComponent<ItemDateX>();
  const ItemM& m = templates[(size_t)t];
  item->InitItemdateX(m);
  item->itemDatex_DesignShipIdRungs = rungs;
  // Item id 305 and ship 12 give 3050012. The number names the design and not the instance: two
  // blueprints of the same ship share it.
  item->itemDatex_Secnodid = shipId + m.item_id * 10000;
  // The cast keeps the division in floating point: 150 rungs at a base price of 2000 give 1.5 *
  // 2000 = 3000, where integer division would give 2000.
  item->itemDatex_price = (float)rungs / 100.0f * m.item_price;
  eng::Log::Info(eng::Format("%s %d", ob->name.c_str(), item->itemDatex_id));
  AddDesginItem(captain, item->itemDatex_id, 1);
  AddFlagshipLoad(item->itemDatex_weight);
  // FindItem can resolve the stored id to this instance only from here on.
  catalogue->push_back(item);
}

void ShopManager::DestroyDesignItem(eng::Ref<ItemDateX> instance) {
  auto* catalogue = Catalogue();
  if (!catalogue || !instance) return;
  // Membership is judged by Secnodid, while the erase below compares references, so other
  // blueprints of the same design stay listed.
  const bool known = std::any_of(catalogue->begin(), catalogue->end(), [&](const eng::Ref<ItemDateX>& r) {
    return r && r->itemDatex_type == kBlueprint && r->itemDatex_Secnodid == instance->itemDatex_Secnodid;
  });
  if (!known) return;
  catalogue->erase(std::remove(catalogue->begin(), catalogue->end(), instance), catalogue->end());
  // The weight is read while the item still exists, before Destroy. The store slot holding its id
  // is not changed here.
  AddFlagshipLoad(-instance->itemDatex_weight);
  eng::Destroy(instance->gameObject());
}

std::vector<eng::Ref<ItemDateX>> ShopManager::GetAllDesignItem() {
  std::vector<eng::Ref<ItemDateX>> out;
  if (auto* catalogue = Catalogue())
    for (auto& r : *catalogue)
      if (r && r->itemDatex_type == kBlueprint && r->itemDatex_Secnodid != 0) out.push_back(r);
  return out;
}

// The first slot with the id decides alone; stacks are not added together. With 3 in one slot and
// 5 in a later one, selling 4 answers false and changes nothing. Neither money nor the ship's load
// is touched.
bool ShopManager::SellItem(eng::Ref<CaptainDateX> captain, int itemId, int n) {
  CaptainDateX& c = *captain;
  for (size_t i = 0; i < GoodsSlots(c); ++i) {
    if (c.captainDateX_StoreId[i] != itemId) continue;
    if (c.captainDateX_StoreItemNum[i] < n) return false;
    c.captainDateX_StoreItemNum[i] -= n;
    ClearIfEmpty(c, i);
    return true;
  }
  return false;
}

bool ShopManager::CheckHaveItemId(eng::Ref<CaptainDateX> captain, int itemId) {
  const CaptainDateX& c = *captain;
  // The count is tested as well as the id, because a slot can carry an id with nothing left in it.
  for (size_t i = 0; i < GoodsSlots(c); ++i)
    if (c.captainDateX_StoreId[i] == itemId && c.captainDateX_StoreItemNum[i] >= 1) return true;
  return false;
}

// Unlike SellItem, this does not refuse a shortage: taking 5 from a slot of 3 leaves -2, which
// ClearIfEmpty turns into an empty slot.
void ShopManager::MoveDownItemNum(eng::Ref<CaptainDateX> captain, int itemId, int n) {
  CaptainDateX& c = *captain;
  for (size_t i = 0; i < GoodsSlots(c); ++i) {
    if (c.captainDateX_StoreId[i] != itemId || c.captainDateX_StoreItemNum[i] < 1) continue;
    // One slot pays; the others of the same id were never spent.
    c.captainDateX_StoreItemNum[i] -= n;
    ClearIfEmpty(c, i);
    return;
  }
}

// Weapons do not stack: each successful call fills one empty slot, even when the same weapon is
// already stored.
bool ShopManager::GetAddWeapon(eng::Ref<CaptainDateX> captain, eng::Ref<NormalTurretCtrl> weapon, int n, int star) {
  CaptainDateX& c = *captain;
  if (!weapon) return false;
  for (size_t i = 0; i < WeaponSlots(c); ++i) {
    if (c.captainDateX_weaponOB[i]) continue;
    PlayerManager* pm = Singleton::playerManager.get();
    eng::GameObject* copy = eng::Instantiate(weapon->gameObject(), pm ? pm->transform() : nullptr);
    // A stored weapon sleeps whatever it was copied from: it is neither drawn nor updated until a
    // mount wakes it.
    copy->SetActive(false);
    auto* record = copy->GetComponent<NormalTurretCtrl>();
    // The star goes on the copy, so the weapon it was made from keeps its own.
    record->weapon_star = star;
    c.captainDateX_weaponOB[i] = record;
    c.captainDateX_StoreweaponNum[i] = n;
    return true;
  }
  return false;
}

// Empties the slot whatever its count was. A bad index or an already empty slot is ignored.
void ShopManager::GetSellWeapon(eng::Ref<CaptainDateX> captain, eng::Ref<NormalTurretCtrl>, int index) {
  CaptainDateX& c = *captain;
  if (index < 0 || (size_t)index >= WeaponSlots(c) || !c.captainDateX_weaponOB[(size_t)index]) return;
  c.captainDateX_weaponOB[(size_t)index] = nullptr;
  c.captainDateX_StoreweaponNum[(size_t)index] = 0;
}

// Appends ten slots to whatever is there, so a second call would make it twenty. Both lists must
// be equally long beforehand, or the new records and counts would not pair up. The five slots of a
// weapon share one reference to the live object; no copies are made, unlike GetAddWeapon.
void ShopManager::InitWeapon(eng::Ref<CaptainDateX> captain) {
  CaptainDateX& c = *captain;
  const auto& live = Singleton::preFabManeger->gameobject_weaponList;
  for (size_t w = 0; w < 2; ++w) {
    eng::Ref<NormalTurretCtrl> record =
        w < live.size() && live[w] ? live[w]->GetComponent<NormalTurretCtrl>() : nullptr;
    for (int k = 0; k < 5; ++k) {
      c.captainDateX_weaponOB.push_back(record);
      c.captainDateX_StoreweaponNum.push_back(1);
    }
  }
}

// Draws a new count for each slot that has an id, discarding the old count; slots with id 0 stay
// as they are.
void ShopManager::InitGameCaptianItemNum(eng::Ref<CaptainDateX> captain, int min, int max) {
  CaptainDateX& c = *captain;
  for (size_t i = 0; i < GoodsSlots(c); ++i)
    if (c.captainDateX_StoreId[i] != 0) c.captainDateX_StoreItemNum[i] = eng::Random::Range(min, max);
}

void ShopManager::InitGameCaptianItem(eng::Ref<CaptainDateX> captain, int minLength, int maxLength, int min,
                                      int max) {
  CaptainDateX& c = *captain;
  // A negative draw is raised to 0 before the cast, since as a size_t it would become huge and
  // fill every slot.
  const size_t k = (size_t)std::max(0, eng::Random::Range(minLength, maxLength));
  for (size_t i = 0; i < k && i < GoodsSlots(c); ++i) {
    c.captainDateX_StoreItemNum[i] = eng::Random::Range(min, max);
    // The draw gives 1 to 49, so never the empty id 0. Draws are independent, so two slots may get
    // the same id. Slots from k onward keep what they had.
    c.captainDateX_StoreId[i] = eng::Random::Range(1, 50);
  }
}

void ShopManager::InitGameCaptianWeaponNum(eng::Ref<CaptainDateX> captain, int min, int max) {
  CaptainDateX& c = *captain;
  // A copy of the list, so that erasing each pick gives no weapon twice while the prefab list
  // stays whole. With 3 weapons and 5 slots, slots 0 to 2 are refilled and the last two keep their
  // records.
  std::vector<eng::Ref<eng::GameObject>> pool = Singleton::preFabManeger->gameobject_weaponList;
  for (size_t i = 0; i < WeaponSlots(c) && !pool.empty(); ++i) {
    // Relies on the integer Range leaving out its upper bound; otherwise pick could equal the size
    // and index past the end.
    const size_t pick = (size_t)eng::Random::Range(0, (int)pool.size());
    c.captainDateX_weaponOB[i] = pool[pick] ? pool[pick]->GetComponent<NormalTurretCtrl>() : nullptr;
    pool.erase(pool.begin() + (std::ptrdiff_t)pick);
  }
  // Runs over all slots, including those the pool did not reach. A weapon with id 0 keeps its
  // count.
  for (size_t i = 0; i < WeaponSlots(c); ++i)
    if (c.captainDateX_weaponOB[i] && c.captainDateX_weaponOB[i]->weapon_id != 0)
      c.captainDateX_StoreweaponNum[i] = eng::Random::Range(min, max);
}

// Replaces the previous batch. The old objects are destroyed before the list is cleared, because
// clearing only drops the references. Picks are drawn with repetition, so one weapon may appear
// several times, and an empty pick leaves the batch shorter than count.
void ShopManager::CtreateNewWeapon(eng::Ref<CaptainDateX>, int count, int) {
  PreFabManeger& pf = *Singleton::preFabManeger;
  for (auto& ob : pf.newWeapon_weaponList)
    if (ob) eng::Destroy(ob.get());
  pf.newWeapon_weaponList.clear();
  if (pf.gameobject_weaponList.empty()) return;
  for (int k = 0; k < count; ++k) {
    const auto& pick = pf.gameobject_weaponList[(size_t)eng::Random::Range(0, (int)pf.gameobject_weaponList.size())];
    if (pick) pf.newWeapon_weaponList.push_back(eng::Instantiate(pick.get(), pf.transform()));
  }
}

// Compares records by identity, so a weapon that GetAddWeapon copied into the store does not match
// the one it was copied from.
bool ShopManager::CheckWeapon(eng::Ref<CaptainDateX> captain, eng::Ref<eng::GameObject> weaponOb) {
  if (!weaponOb) return false;
  const NormalTurretCtrl* record = weaponOb->GetComponent<NormalTurretCtrl>();
  if (!record) return false;
  for (const auto& w : captain->captainDateX_weaponOB)
    if (w.get() == record) return true;
  return false;
}

namespace {
// Reaches the ship through the captain's record, not through the fleet list AddFlagshipLoad uses.
// A non-null answer also proves that the player manager and captain 0 exist, which the weight sums
// below rely on without testing again.
ShipDateX* PlayerCaptainShip() {
  PlayerManager* pm = Singleton::playerManager.get();
  if (!pm || pm->_PlayerCaptainList.empty() || !pm->_PlayerCaptainList[0]) return nullptr;
  return pm->_PlayerCaptainList[0]->captainDateX_shipDatx.get();
}

// Weighs from the template table instead of FindItem, so no blueprint is marked as handed out.
// Four items of 2.5 and three of 1 give 13; an id without a template adds nothing.
float GoodsWeight() {
  const CaptainDateX& player = *Singleton::playerManager->_PlayerCaptainList.at(0);
  const auto& items = GameDateManager::Instance().itemDataArray;
  float sum = 0;
  for (size_t i = 0; i < GoodsSlots(player); ++i) {
    const int id = player.captainDateX_StoreId[i];
    for (const ItemM& m : items)
      if (m.item_id == id) {
        sum += (float)player.captainDateX_StoreItemNum[i] * m.item_weight;
        break;
      }
  }
  return sum;
}
}  // namespace

// Adds one weapon's weight per filled slot to the current load, so calling it again counts the
// same weapons again.
void ShopManager::CheckPlayerWeaponItemWight() {
  ShipDateX* ship = PlayerCaptainShip();
  if (!ship) return;
  for (const auto& w : Singleton::playerManager->_PlayerCaptainList[0]->captainDateX_weaponOB)
    if (w) ship->ShipDateX_Nowvolme += w->weapon_weight;
}

void ShopManager::CheckPlayerAllItemWight() {
  if (ShipDateX* ship = PlayerCaptainShip()) ship->ShipDateX_Nowvolme += GoodsWeight();
}

// Sums the goods, as the item sum does: drones have no store of their own to weigh here.
void ShopManager::CheckPlayerAllfighterWight() {
  if (ShipDateX* ship = PlayerCaptainShip()) ship->ShipDateX_Nowvolme += GoodsWeight();
}

void ShopManager::SetequipWeaponEffect(eng::Ref<eng::GameObject> weapon) {
  if (!weapon) return;
  PreFabManeger& pf = *Singleton::preFabManeger;
  // Only one highlight exists at a time; the previous one goes before its reference is
  // overwritten.
  if (pf.equipWeaponEffect) eng::Destroy(pf.equipWeaponEffect.get());
  eng::GameObject* copy = eng::Instantiate(weapon.get());
  pf.equipWeaponEffect = copy;

  // Meshes and their world matrices are gathered before the children are destroyed, as both are
  // read from those children. The true argument takes in inactive parts too.
  std::vector<eng::CombineInstance> parts;
  for (eng::MeshFilter* mf : copy->GetComponentsInChildren<eng::MeshFilter>(true))
    if (mf->sharedMesh) parts.push_back({mf->sharedMesh, mf->transform()->localToWorldMatrix()});
  // The parts go; the copy's root alone carries the combined mesh.
  for (int i = copy->transform()->childCount() - 1; i >= 0; --i)
    eng::Destroy(copy->transform()->GetChild(i)->gameObject());
  auto mesh = std::make_shared<eng::Mesh>("equipWeaponEffect");
  mesh->CombineMeshes(parts);
  auto* filter = copy->GetComponent<eng::MeshFilter>();
  if (!filter) filter = copy->AddComponent<eng::MeshFilter>();
  filter->set_mesh(mesh);
  auto* renderer = copy->GetComponent<eng::MeshRenderer>();
  if (!renderer) renderer = copy->AddComponent<eng::MeshRenderer>();
  renderer->sharedMaterials = {eng::Material::Load("MapOb")};

  const eng::Transform* w = weapon->transform();
  eng::Vector3 s = w->localScale();
  // The copy has no parent, so a mirrored mount would be lost: with a local y scale of 1 under a
  // parent of -1, the copy gets -1.1. The factor 1.1 makes it a tenth larger than the weapon's
  // local scale. Only the sign of the parent's scale is carried over, not its size.
  const float yFactor = (w->parent() && w->parent()->localScale().y < 0) ? -1.1f : 1.1f;
  copy->transform()->set_localScale(eng::Vector3(s.x * 1.1f, s.y * yFactor, s.z * 1.1f));
  copy->transform()->set_eulerAngles(w->eulerAngles());
  copy->transform()->set_position(w->position());
}
