// A game scene's worth of managers and a five-ship fleet made in code, for the saved-game tests and
// bench: captains and ships come from the design data through InitCaptain and InitShipdateX, as
// start-up makes them, but every ship design used gets a ship template built here (hull record,
// anatomy, turret mounts with weapons) and the weapon catalogue is made here too, so nothing waits
// for authored scenes or models. The design table is restored when the scene goes.
//
// Needs an empty world (EngineFixture) and an open preference store.
#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/CaptainDateX.h"
#include "core/GameDateManager.h"
#include "core/ItemDateX.h"
#include "core/NewOrLoad.h"
#include "core/PlayerManager.h"
#include "core/PreFabManeger.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/SystemManager.h"
#include "core/TimeManager.h"
#include "engine/scene/World.h"
#include "ships/FighterAi.h"
#include "ships/FirePlasmaGun.h"
#include "ships/FireVulcan.h"
#include "ships/NormalTurretCtrl.h"
#include "ships/ShipEquip.h"
#include "ships/ShipFight.h"
#include "ships/ShipManager.h"
#include "station/ShopManager.h"
#include "world/SolarManager.h"
#include "world/SolarSolt.h"

namespace savefleet {

// The weapons of the catalogue: id, and whether the kind is a vulcan (else a plasma gun).
struct CatalogueEntry {
  int id;
  bool vulcan;
};
inline const CatalogueEntry kCatalogue[] = {{76, true}, {77, false}, {80, true}, {83, false}};

// The fleet: captain template id and ship design, flagship first. Design 10 has four bays.
struct Member {
  int captainId;
  int design;
};
inline const Member kFleet[] = {{0, 10}, {1, 11}, {5, 6}, {101, 3}, {102, 18}};
inline constexpr int kMounts = 3;          // turret mounts on every ship template
inline constexpr int kUnequippedMount = 1;  // on the flagship's template this mount's weapon is not kept

class Scene {
 public:
  Scene() {
    GameDateManager& data = GameDateManager::Instance();
    savedShips_ = data.shiptDataArray;
    savedCaptains_ = data.CaptainDataArray;
    eng::World::SetActiveSceneName("Solar01");

    prefabs = Manager<PreFabManeger>("PreFabManeger");
    player = Manager<PlayerManager>("PlayerManager");
    time = Manager<TimeManager>("TimeManager");
    ships = Manager<ShipManager>("ShipManager");
    shop = Manager<ShopManager>("ShopManager");
    solar = Manager<SolarManager>("SolarManager");
    // Its Awake would run the whole start-up; the saved-game members need none of it.
    auto* sysOb = eng::GameObject::Create("SystemManager");
    sysOb->SetActive(false);
    system = sysOb->AddComponent<SystemManager>();
    Singleton::preFabManeger = prefabs;
    Singleton::playerManager = player;
    Singleton::timeManager = time;
    Singleton::shipManager = ships;
    Singleton::shopManager = shop;
    Singleton::solarManager = solar;
    Singleton::systemManager = system;

    auto* root = eng::GameObject::Create("AllShips");
    root->tag = "AllShipsOB";
    prefabs->allShipOb = root->transform();
    for (int i = 0; i < 4; ++i) {
      auto* point = eng::GameObject::Create("SolarSolt" + std::to_string(i));
      point->transform()->set_position(eng::Vector3(1000.0f * i, 50.0f * i, -300.0f * i));
      auto* solt = point->AddComponent<SolarSolt>();
      solt->solarHell.solarMID = i;
      solt->solarHell.endPosOb = point;
      solar->endOblist.push_back(point);
    }
    MakeCatalogue();
    MakeDrones();
    for (const Member& m : kFleet) MakeShipTemplate(m.design, m.design == kFleet[0].design);
  }

  ~Scene() {
    GameDateManager& data = GameDateManager::Instance();
    data.shiptDataArray = savedShips_;
    data.CaptainDataArray = savedCaptains_;
  }

  // A captain with its ship, made as start-up makes the new game's fleet, appended to the fleet.
  CaptainDateX* AddCaptain(int captainId, int design) {
    const int index = static_cast<int>(player->_PlayerCaptainList.size());
    auto* capOb = eng::GameObject::Create("canptan" + std::to_string(index));
    capOb->transform()->SetParent(prefabs->allShipOb.get(), false);
    auto* cap = capOb->AddComponent<CaptainDateX>();
    cap->InitCaptain(*GameDateManager::Instance().IdCheckIndex(captainId));
    const ShipM& shipM = GameDateManager::Instance().shiptDataArray.at(design);
    eng::GameObject* shipOb = eng::Instantiate(shipM.ShipM_Model.get());
    auto* ship = shipOb->GetComponent<ShipDateX>()->InitShipdateX(shipM);
    ship->ShipDateX_captainer = cap;
    cap->captainDateX_shipDatx = ship;
    shipOb->transform()->SetParent(capOb->transform(), true);
    ship->ShipDateX_NowHP = ship->ShipDateX_MaxHP;
    ship->ShipDateX_NowEnergy = ship->ShipDateX_MaxEnergy;
    ship->ShipDateX_shieldNowNum = ship->ShipDateX_shieldMaxNum;
    player->_PlayerShipList.push_back(shipOb);
    player->_PlayerCaptainList.push_back(cap);
    return cap;
  }

  CaptainDateX& Captain(int i) const { return *player->_PlayerCaptainList.at(i); }
  ShipDateX& Ship(int i) const { return *Captain(i).captainDateX_shipDatx; }
  ShipEquip& Equip(int i) const { return *Ship(i).GetComponent<ShipEquip>(); }
  eng::GameObject* CatalogueWeapon(int k) const { return prefabs->gameobject_weaponList.at(k).get(); }

  // The fleet of the tests: damage, upgrades, goods, blueprints, stored and mounted weapons, drones.
  void MakeFleet() {
    for (const Member& m : kFleet) AddCaptain(m.captainId, m.design);
    time->timeYear = 2623;
    time->timemoth = 7;
    time->timeday = 19;
    ships->laststationID = 2;
    player->gameTypewarNum = 6;
    for (int i = 0; i < 5; ++i) {
      CaptainDateX& c = Captain(i);
      c.captainDateX_money = 1000.5f * (i + 1);
      c.captainDateX_Exp = 250.25f + i;
      c.captainDateX_shipLevel = 3 + i;
      c.captainDateX_shipPoint = 11 + i;
      c.captainDateX_MaxshipPoint = 21 + i;
      c.captainDateX_CampId = i == 0 ? 0 : 2;
      c.captainDateX_shipMaxNum = 4 + i;
      c.captainDateX_solarID = 1 + i;
      c.captainDateX_playerLike = -i;
      c.captainDateX_belonePlayer = i == 0 ? 0 : 1;
      ShipDateX& s = Ship(i);
      s.gameObject()->name = "fleet ship " + std::to_string(i);
      s.ShipDateX_name = "舰" + std::to_string(i);
      s.ShipDateX_enname = "ship " + std::to_string(i);
      s.ShipDateX_NowHP = s.ShipDateX_MaxHP / 2;  // damage
      s.ShipDateX_NowEnergy = 0;
      s.ShipDateX_shieldNowNum = 0;
      s.ShipDateX_MaxHP_LV = 1 + i;  // upgrades, paid as the shipyard pays them
      for (int l = 1; l < s.ShipDateX_MaxHP_LV; ++l) s.ShipDateX_MaxHP += 0.0025f * s.ShipDateX_MaxHP;
      s.ShipDateX_MaxEnergy_LV = 2;
      s.ShipDateX_MaxEnergy += 0.004f * s.ShipDateX_MaxEnergy;
      s.ShipDateX_energyReback_LV = 4;
      s.ShipDateX_energyReback += 0.03f;
      s.ShipDateX_shieldMaxNum_LV = 3;
      for (int l = 1; l < 3; ++l) s.ShipDateX_shieldMaxNum += 0.002f * s.ShipDateX_shieldMaxNum;
      s.ShipDateX_shieldBackNum_LV = 2 + i;
      s.ShipDateX_shieldBackNum += 0.01f * (1 + i);
    }
    // Goods in player slots 0, 2 and 5 (the templates' goods emptied), a blueprint in slot 7.
    for (int i = 0; i < 5; ++i) {
      CaptainDateX& c = Captain(i);
      std::fill(c.captainDateX_StoreId.begin(), c.captainDateX_StoreId.end(), 0);
      std::fill(c.captainDateX_StoreItemNum.begin(), c.captainDateX_StoreItemNum.end(), 0);
    }
    CaptainDateX& p = Captain(0);
    SetGoods(p, 0, 34, 12);
    SetGoods(p, 2, 19, 4);
    SetGoods(p, 5, 28, 150);
    SetGoods(p, 7, 55, 1);
    SetGoods(Captain(2), 3, 17, 9);
    AddBlueprint(55, 4, 50, 0.5f);
    AddBlueprint(61, 10, 80, 1234.5f);
    // Weapons in store slots 0 and 3, with their own star, level and values.
    StoreWeapon(0, 0, 2, 3);
    StoreWeapon(3, 2, 4, 1);
    // Mounted weapons with upgrades; the flagship's mount 1 weapon is not kept.
    for (int i = 0; i < 5; ++i)
      for (int m = 0; m < kMounts; ++m) {
        NormalTurretCtrl& w = *Equip(i).ship_weaponList.at(m)->GetComponent<NormalTurretCtrl>();
        w.weapon_star = 1 + m;
        w.weapon_Lvnum = 2 + i;
        w.shield_damge *= 1.5f;
        w.missileNum = 7 * m;
      }
    // Drones: the flagship's four bays, two of them empty, one built but empty.
    ShipDateX& f = Ship(0);
    f.ShipDateX_fighterMaxNumList = {10, 5, 10, 0};
    f.ShipDateX_fighterNumList = {7, 0, 3, 0};
    f.ShipDateX_fighterIDList = {4, 2, 6, 0};
  }

  static void SetGoods(CaptainDateX& c, int slot, int id, int count) {
    c.captainDateX_StoreId.at(slot) = id;
    c.captainDateX_StoreItemNum.at(slot) = count;
  }

  // A blueprint instance as the store service makes one: a catalogue record named "...New".
  ItemDateX* AddBlueprint(int itemId, int design, int rungs, float price) {
    auto* ob = eng::GameObject::Create("itemSlot(Clone)New");
    ob->transform()->SetParent(shop->transform(), false);
    auto* item = ob->AddComponent<ItemDateX>();
    for (const ItemM& m : GameDateManager::Instance().itemDataArray)
      if (m.item_id == itemId) item->InitItemdateX(m);
    item->itemDatex_DesignShipId = design;
    item->itemDatex_DesignShipIdRungs = rungs;
    item->itemDatex_Secnodid = design + itemId * 10000;
    item->itemDatex_price = price;
    system->_Basic_itemDateXArray.push_back(item);
    return item;
  }

  // A private copy of catalogue weapon k in the player's store slot, as the arms centre stores it.
  NormalTurretCtrl* StoreWeapon(int slot, int k, int star, int level) {
    eng::GameObject* copy = eng::Instantiate(CatalogueWeapon(k), player->transform());
    auto* w = copy->GetComponent<NormalTurretCtrl>();
    w->weapon_star = star;
    w->weapon_Lvnum = level;
    w->enrgy_need = 3.25f * star;
    Captain(0).captainDateX_weaponOB.at(slot) = w;
    Captain(0).captainDateX_StoreweaponNum.at(slot) = 1;
    return w;
  }

  // Drops the fleet as leaving the scene would: captain objects with their ships, both lists.
  void ClearFleet() {
    for (auto& c : player->_PlayerCaptainList)
      if (c) eng::World::DestroyImmediate(c->gameObject());
    player->_PlayerCaptainList.clear();
    player->_PlayerShipList.clear();
    for (auto& w : Captain0StoreLeftovers()) eng::World::DestroyImmediate(w);
    auto& items = system->_Basic_itemDateXArray;
    for (auto& item : items)
      if (item) eng::World::DestroyImmediate(item->gameObject());
    items.clear();
  }

  PreFabManeger* prefabs = nullptr;
  PlayerManager* player = nullptr;
  TimeManager* time = nullptr;
  ShipManager* ships = nullptr;
  ShopManager* shop = nullptr;
  SolarManager* solar = nullptr;
  SystemManager* system = nullptr;
  std::vector<std::unique_ptr<eng::GameObject>> templates;

 private:
  template <class T>
  T* Manager(const std::string& name) {
    return eng::GameObject::Create(name)->AddComponent<T>();
  }

  std::vector<eng::GameObject*> Captain0StoreLeftovers() const {
    std::vector<eng::GameObject*> out;
    for (eng::Transform* t : player->transform()->children()) out.push_back(t->gameObject());
    return out;
  }

  // A weapon object of catalogue entry e: record values that differ from one id to the next.
  static std::unique_ptr<eng::GameObject> MakeWeapon(const CatalogueEntry& e, const std::string& name) {
    auto ob = std::make_unique<eng::GameObject>(name);
    auto* w = ob->AddComponent<NormalTurretCtrl>();
    w->weapon_id = e.id;
    w->weapon_cn_name = "武器" + std::to_string(e.id);
    w->weapon_star = 1;
    w->weapon_weight = 0.5f * e.id;
    w->shield_damge = 10.0f + e.id;
    w->shipArmo_damge = 20.0f + e.id;
    w->enrgy_need = 1.0f + 0.1f * e.id;
    w->missileNum = e.vulcan ? 0 : 12;
    if (e.vulcan) ob->AddComponent<FireVulcan>();
    else ob->AddComponent<FirePlasmaGun>();
    return ob;
  }

  void MakeCatalogue() {
    for (const CatalogueEntry& e : kCatalogue) {
      auto tmpl = MakeWeapon(e, "weapon (" + std::to_string(e.id) + ")");
      tmpl->MarkTemplate();
      eng::GameObject* live = eng::Instantiate(tmpl.get(), prefabs->transform());
      live->SetActive(false);
      prefabs->prefab_weaponList.push_back(tmpl.get());
      prefabs->gameobject_weaponList.push_back(live);
      templates.push_back(std::move(tmpl));
    }
  }

  // Drone templates whose records carry their weight, as the authorisation centre reads it.
  void MakeDrones() {
    for (int k = 1; k <= 8; ++k) {
      auto ob = std::make_unique<eng::GameObject>("fighter (" + std::to_string(k) + ")");
      ob->AddComponent<ShipDateX>()->ShipDateX_wight = 2.5f * k;
      auto* ai = ob->AddComponent<FighterAi>();
      ob->MarkTemplate();
      prefabs->prefab_FighterList.push_back(ai);
      templates.push_back(std::move(ob));
    }
  }

  // The object template of a design: hull record, anatomy and toolkit, and kMounts mounts each
  // carrying a catalogue-like weapon (mount m carries catalogue entry m).
  void MakeShipTemplate(int design, bool flagship) {
    auto root = std::make_unique<eng::GameObject>("ship (" + std::to_string(design) + ")");
    root->AddComponent<ShipDateX>();
    root->AddComponent<ShipFight>();
    auto* equip = root->AddComponent<ShipEquip>();
    root->transform()->localPosition = eng::Vector3(5, 6, 7);
    for (int m = 0; m < kMounts; ++m) {
      auto* mount = new eng::GameObject("gun" + std::to_string(m));
      mount->transform()->SetParent(root->transform(), false);
      mount->transform()->localPosition = eng::Vector3(1.0f * m, 0, 2);
      auto weapon = MakeWeapon(kCatalogue[m], "template weapon " + std::to_string(m)).release();
      weapon->transform()->SetParent(mount->transform(), false);
      weapon->GetComponent<NormalTurretCtrl>()->turretIsUnequi = flagship && m == kUnequippedMount ? 0 : 1;
      equip->ship_gunbasicList.push_back(mount);
      equip->ship_weaponList.push_back(weapon);
      AdoptChild(root.get(), mount);
      AdoptChild(root.get(), weapon);
    }
    root->MarkTemplate();
    ShipM& shipM = GameDateManager::Instance().shiptDataArray.at(design);
    shipM.ShipM_Model = root.get();
    templates.push_back(std::move(root));
  }

  // Objects of a template tree that are not its root are owned here and freed with it.
  void AdoptChild(eng::GameObject*, eng::GameObject* child) { owned_.emplace_back(child); }

  std::vector<std::unique_ptr<eng::GameObject>> owned_;
  std::vector<ShipM> savedShips_;
  std::vector<CaptainM> savedCaptains_;
};

}  // namespace savefleet
