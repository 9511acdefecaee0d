// The store service: every change to a goods, blueprint or weapon store of any captain (the player,
// an AI captain, a station) goes through here, and so does the flagship's cargo load that goods and
// blueprints weigh on. It keeps no stores of its own; callers are salvage, start-up, the station
// screens, the flight HUD and the developer panel.
//
// Store rules every operation keeps: a goods slot is empty exactly when its id and count are both
// 0, an operation that empties a slot clears both, and a slot with a count of 0 or below counts as
// free when filling. The number of slots never changes. A weapon slot is empty when it holds no
// record. Nothing here refuses with a message: a full store drops what does not fit.
//
// Surprising: FindItem hands each blueprint instance out once per grid fill (designLisTemp remembers
// which), so two store slots of one blueprint id map to two different instances.
#pragma once
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/time/MonoBehaviour.h"

class CaptainDateX;
class ItemDateX;
class NormalTurretCtrl;

class ShopManager : public eng::MonoBehaviour {
  ENG_COMPONENT(ShopManager)
 public:
  // Blueprint instances already handed out by FindItem in the current grid fill.
  std::vector<eng::Ref<ItemDateX>> designLisTemp;

  // Puts n of the id into the first free or matching slot and weighs it on the flagship; a full
  // store loses the goods. Answers whether they found a place (callers may ignore it).
  bool GetAddItem(eng::Ref<CaptainDateX> captain, int itemId, int n);
  // The catalogue record for a store id: goods by id, a blueprint as its next unhanded instance.
  ItemDateX* FindItem(int itemId);
  // Moves the zero entries to the end, keeping the order of the others and the length.
  void InitItemList(std::vector<int>& list);
  void AddDesginItem(eng::Ref<CaptainDateX> captain, int itemId, int count);
  void CreateNewDesignItem(eng::Ref<CaptainDateX> captain, int shipId, int rungs);
  void DestroyDesignItem(eng::Ref<ItemDateX> instance);
  std::vector<eng::Ref<ItemDateX>> GetAllDesignItem();
  bool SellItem(eng::Ref<CaptainDateX> captain, int itemId, int n);
  bool CheckHaveItemId(eng::Ref<CaptainDateX> captain, int itemId);
  void MoveDownItemNum(eng::Ref<CaptainDateX> captain, int itemId, int n);
  // Stores a private copy of the weapon (under PlayerManager) in the first empty weapon slot.
  // Answers whether there was one.
  bool GetAddWeapon(eng::Ref<CaptainDateX> captain, eng::Ref<NormalTurretCtrl> weapon, int n, int star);
  void GetSellWeapon(eng::Ref<CaptainDateX> captain, eng::Ref<NormalTurretCtrl> weapon, int index);
  // The home station's starting stock: five of live weapon 0, then five of live weapon 1.
  void InitWeapon(eng::Ref<CaptainDateX> captain);
  void InitGameCaptianItemNum(eng::Ref<CaptainDateX> captain, int min, int max);
  void InitGameCaptianItem(eng::Ref<CaptainDateX> captain, int minLength, int maxLength, int min, int max);
  void InitGameCaptianWeaponNum(eng::Ref<CaptainDateX> captain, int min, int max);
  void CtreateNewWeapon(eng::Ref<CaptainDateX> captain, int count, int max);
  bool CheckWeapon(eng::Ref<CaptainDateX> captain, eng::Ref<eng::GameObject> weaponOb);
  void CheckPlayerWeaponItemWight();
  void CheckPlayerAllItemWight();
  void CheckPlayerAllfighterWight();
  void ShipDieCreateItem() {}
  // The arms centre's highlight over a selected weapon.
  void SetequipWeaponEffect(eng::Ref<eng::GameObject> weapon);

 private:
  // Adds to the flagship's cargo load (entry 0 of the fleet); nothing without a flagship.
  void AddFlagshipLoad(float amount);
};
