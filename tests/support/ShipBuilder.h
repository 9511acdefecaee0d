// Ships, their parts and a game scene's managers made in code, for tests and benchmarks: each test
// states the numbers it depends on, and nothing waits for authored scenes or models.
//
// - Managers: the managers a battle or a save reaches through the registry, bound in Singleton.
// - ShipBuilder: ship objects with the parts battles act on, captains, the fleet lists, shields,
//   turrets with guns, pooled projectile and effect templates; it owns the templates it makes.
// - savefleet::Scene: a game scene's managers and a five-ship fleet from the design data, for the
//   saved-game tests and bench.
//
// Needs an empty world (EngineFixture or World::Clear).
#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/CaptainDateX.h"
#include "core/GameDateManager.h"
#include "core/ItemDateX.h"
#include "core/NewOrLoad.h"
#include "core/PlayerManager.h"
#include "core/PoolManager.h"
#include "core/PoolObject.h"
#include "core/PreFabManeger.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/StringManager.h"
#include "core/SystemManager.h"
#include "core/TimeManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"
#include "ships/AIShipCtrl.h"
#include "ships/BulletPlasmaGun.h"
#include "ships/BulletVulcan.h"
#include "ships/BulletVulcanFkong.h"
#include "ships/FighterAi.h"
#include "ships/FireFangkongVulcan.h"
#include "ships/FirePlasmaGun.h"
#include "ships/FireVulcan.h"
#include "ships/Forcefield_Mobile.h"
#include "ships/NormalTurretCtrl.h"
#include "ships/ShipEquip.h"
#include "ships/ShipFight.h"
#include "ships/ShipManager.h"
#include "ships/ShipMove.h"
#include "station/ShopManager.h"
#include "world/SolarManager.h"
#include "world/SolarSolt.h"

namespace test_ships {

using eng::GameObject;
using eng::Vector3;

// What a builder made of one ship; the rest stays null.
struct TestShip {
  GameObject* captainOb = nullptr;
  CaptainDateX* captain = nullptr;
  GameObject* go = nullptr;
  ShipDateX* data = nullptr;
  ShipMove* move = nullptr;
  AIShipCtrl* ai = nullptr;
  ShipEquip* equip = nullptr;
  ShipFight* fight = nullptr;
  Forcefield_Mobile* shield = nullptr;
};

// The managers of a game scene, each on an object named after it, bound in the registry, and the
// ships' root. The SystemManager stays asleep (its Awake would run a whole start-up) and lends its
// lists and spawn offset. A fixture derives from it and calls MakeManagers on an empty world.
class Managers {
 public:
  PreFabManeger* prefab{};
  PlayerManager* player{};
  TimeManager* clock{};
  ShipManager* shipManager{};
  ShopManager* shop{};
  StringManager* strings{};
  SolarManager* solar{};
  SystemManager* systemManager{};
  GameObject* allShips{};

  void MakeManagers() {
    Singleton::preFabManeger = prefab = Manager<PreFabManeger>();
    Singleton::playerManager = player = Manager<PlayerManager>();
    Singleton::timeManager = clock = Manager<TimeManager>();
    Singleton::shipManager = shipManager = Manager<ShipManager>();
    Singleton::shopManager = shop = Manager<ShopManager>();
    Singleton::stringManager = strings = Manager<StringManager>();
    Singleton::solarManager = solar = Manager<SolarManager>();
    GameObject* sleeping = GameObject::Create("SystemManager");
    sleeping->SetActive(false);
    Singleton::systemManager = systemManager = sleeping->AddComponent<SystemManager>();
    allShips = GameObject::Create("AllShips");
    allShips->tag = "AllShipsOB";
    prefab->allShipOb = allShips->transform();
  }

 private:
  template <class T>
  static T* Manager() {
    GameObject* g = GameObject::Create(T::StaticType().name);
    return g->AddComponent<T>();
  }
};

// The numbers of a test weapon (a 1-star weapon at level 0).
struct Weapon {
  float shieldDamage = 10;
  float hullDamage = 10;
  float energy = 10;      // a shot's cost
  float interval = 0.1f;  // between shots
  float lifeTime = 1;
  float speed = 300;  // lifeTime × speed is the range
};

class ShipBuilder {
 public:
  // The layers a gun's shots and rays meet: set it before AddGun or Projectile.
  int sideMask = 0;

  // A template object (never in the world), freed with the builder.
  GameObject* Template(const std::string& name) { return Own(std::make_unique<GameObject>(name)); }
  // A pooled template: a PoolObject that returns to its pool `desSpawnDelay` seconds after use.
  GameObject* Effect(const std::string& name, float desSpawnDelay) {
    GameObject* g = Template(name);
    g->AddComponent<PoolObject>()->desSpawnDelay = desSpawnDelay;
    return g;
  }
  // A template made elsewhere, marked and kept until the builder goes.
  GameObject* Own(std::unique_ptr<GameObject> root) {
    root->MarkTemplate();
    templates.push_back(std::move(root));
    return templates.back().get();
  }
  // An object of a template tree that is not its root, freed with the builder.
  void Adopt(GameObject* child) { owned_.emplace_back(child); }

  // A ship object `name` on `layer` at `at` (below `under`, if given), with the records and the
  // parts battles act on; with `hull`, first a kinematic body and a box hull of that size.
  static TestShip MakeShip(const std::string& name, const Vector3& at, int layer, const Vector3* hull = nullptr,
                           GameObject* under = nullptr) {
    TestShip s;
    s.go = GameObject::Create(name);
    s.go->layer = layer;
    if (under) s.go->transform()->SetParent(under->transform(), false);
    s.go->transform()->set_position(at);
    if (hull) {
      s.go->AddComponent<eng::Rigidbody>()->isKinematic = true;
      s.go->AddComponent<eng::BoxCollider>()->size = *hull;
    }
    s.data = s.go->AddComponent<ShipDateX>();
    s.equip = s.go->AddComponent<ShipEquip>();
    s.move = s.go->AddComponent<ShipMove>();
    s.ai = s.go->AddComponent<AIShipCtrl>();
    s.fight = s.go->AddComponent<ShipFight>();
    return s;
  }

  // A captain object `name` below `under`, as the game puts captains under the ships' root.
  static CaptainDateX* MakeCaptain(const std::string& name, GameObject* under) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetParent(under->transform(), false);
    return g->AddComponent<CaptainDateX>();
  }

  // The captain flies the ship.
  static void Crew(CaptainDateX* captain, ShipDateX* ship) {
    ship->ShipDateX_captainer = captain;
    captain->captainDateX_shipDatx = ship;
  }

  // Appends the captain and its ship to the player's two fleet lists, which stay parallel.
  static void JoinFleet(PlayerManager* player, CaptainDateX* captain) {
    player->_PlayerShipList.push_back(captain->captainDateX_shipDatx->gameObject());
    player->_PlayerCaptainList.push_back(captain);
  }

  // A shield of `radius` and `strength` around the ship, switched off as out of battle.
  static Forcefield_Mobile* AddShield(TestShip& s, float radius, float strength) {
    GameObject* g = GameObject::Create(s.go->name + " shield");
    g->layer = eng::LayerMask::NameToLayer("shield");
    g->transform()->SetParent(s.go->transform(), false);
    g->transform()->set_localScale({radius * 2, radius * 2, radius * 2});
    g->AddComponent<eng::SphereCollider>()->radius = 0.5f;
    auto* field = g->AddComponent<Forcefield_Mobile>();
    field->shield = g;
    field->shieldFather = s.go->transform();
    s.data->ShipDateX_shieldMaxNum = s.data->ShipDateX_shieldNowNum = strength;
    s.equip->shipfieldOB = field;
    s.shield = field;
    g->SetActive(false);
    return field;
  }

  // A turret `name` (swivel → barrel → muzzle) carrying `weapon`, on the ship at its local position
  // `at` and the ship's layer, free to turn every way and aiming at once.
  static NormalTurretCtrl* AddTurret(TestShip& s, const Vector3& at, const std::string& name = "gun",
                                     const Weapon& weapon = {}) {
    GameObject* w = GameObject::Create(name);
    w->layer = s.go->layer;
    w->transform()->SetParent(s.go->transform(), false);
    w->transform()->set_localPosition(at);
    auto* turret = w->AddComponent<NormalTurretCtrl>();
    GameObject* swivel = GameObject::Create("swivel");
    swivel->transform()->SetParent(w->transform(), false);
    GameObject* barrel = GameObject::Create("barrel");
    barrel->transform()->SetParent(swivel->transform(), false);
    GameObject* muzzle = GameObject::Create("muzzle");
    muzzle->transform()->SetParent(barrel->transform(), false);
    muzzle->transform()->set_localPosition({0, 0, 1});
    turret->swivel = swivel->transform();
    turret->barrel = barrel->transform();
    turret->muzzle = muzzle->transform();
    turret->HeadingLimit = {-180, 180};
    turret->ElevationLimit = {-90, 90};
    turret->swivelRotateSpeed = turret->barrelRotateSpeed = 100000;
    turret->weapon_star = 1;
    turret->weapon_Lvnum = 0;
    turret->shield_damge = weapon.shieldDamage;
    turret->shipArmo_damge = weapon.hullDamage;
    turret->enrgy_need = weapon.energy;
    turret->fireInterval = weapon.interval;
    turret->lifeTime = weapon.lifeTime;
    turret->flySpeed = weapon.speed;
    return turret;
  }

  // A turret with `muzzles` firing points carrying gun kind G, mounted on the ship `at` its local
  // position and put in the weapon list.
  template <class G>
  G* AddGun(TestShip& s, const Vector3& at, int muzzles = 1) {
    NormalTurretCtrl* turret = AddTurret(s, at);
    GameObject* w = turret->gameObject();
    GameObject* barrel = turret->barrel->gameObject();
    G* gun = w->AddComponent<G>();
    std::vector<eng::Ref<eng::Transform>> points;
    for (int i = 0; i < muzzles; ++i) {
      GameObject* p = GameObject::Create("muzzle" + std::to_string(i));
      p->transform()->SetParent(barrel->transform(), false);
      p->transform()->set_localPosition({0.2f * float(i), 0, 1});
      points.push_back(p->transform());
    }
    if constexpr (std::is_same_v<G, FireFangkongVulcan>) {
      gun->fkbullet = Projectile<BulletVulcanFkong>("pdshot");
      gun->Muzzles = points;
      s.equip->ship_fankong.push_back(w);
    } else {
      gun->bullet = Projectile<std::conditional_t<std::is_same_v<G, FireVulcan>, BulletVulcan, BulletPlasmaGun>>(
          std::is_same_v<G, FireVulcan> ? "shell" : "bolt");
      gun->muzzleFire = Effect("flash", 0.1f);
      gun->bulletBoom = Effect("boom", 0.5f);
      gun->Muzzles = points;
      s.equip->ship_weaponList.push_back(w);
      s.equip->ship_gunbasicList.push_back(w);
    }
    gun->targetLayer = sideMask;
    return gun;
  }

  // A pooled projectile template of kind P whose ray meets both sides and shields.
  template <class P>
  GameObject* Projectile(const std::string& name) {
    GameObject* root = Template(name);
    root->AddComponent<PoolObject>();
    P* p = root->AddComponent<P>();
    if constexpr (std::is_same_v<P, BulletVulcan>) p->layerMaskFireVulcan = sideMask;
    if constexpr (std::is_same_v<P, BulletPlasmaGun>) p->layerMask = sideMask;
    if constexpr (std::is_same_v<P, BulletVulcanFkong>) p->layerMaskBulletVulcanFkong = sideMask;
    return root;
  }

  // Frees every template, inner objects before their roots; the builder can be used again.
  void ClearTemplates() {
    owned_.clear();
    templates.clear();
  }

  std::vector<std::unique_ptr<GameObject>> templates;

 private:
  std::vector<std::unique_ptr<GameObject>> owned_;
};

}  // namespace test_ships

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
inline constexpr int kMounts = 3;           // turret mounts on every ship template
inline constexpr int kUnequippedMount = 1;  // on the flagship's template this mount's weapon is not kept

// A game scene's managers and a five-ship fleet. Captains and ships come from the design data
// through InitCaptain and InitShipdateX, as start-up makes them, but every ship design used gets a
// ship template built here (hull record, anatomy, turret mounts with weapons) and the weapon
// catalogue is made here too. The design table is restored when the scene goes. Needs an open
// preference store.
class Scene : public test_ships::ShipBuilder, public test_ships::Managers {
 public:
  Scene() {
    GameDateManager& data = GameDateManager::Instance();
    savedShips_ = data.shiptDataArray;
    savedCaptains_ = data.CaptainDataArray;
    eng::World::SetActiveSceneName("Solar01");

    MakeManagers();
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
    for (const Member& member : kFleet) MakeShipTemplate(member.design, member.design == kFleet[0].design);
  }

  ~Scene() {
    GameDateManager& data = GameDateManager::Instance();
    data.shiptDataArray = savedShips_;
    data.CaptainDataArray = savedCaptains_;
  }

  // A captain with its ship, made as start-up makes the new game's fleet, appended to the fleet.
  CaptainDateX* AddCaptain(int captainId, int design) {
    const int index = static_cast<int>(player->_PlayerCaptainList.size());
    CaptainDateX* cap = MakeCaptain("canptan" + std::to_string(index), prefab->allShipOb->gameObject());
    cap->InitCaptain(*GameDateManager::Instance().IdCheckIndex(captainId));
    const ShipM& shipM = GameDateManager::Instance().shiptDataArray.at(design);
    eng::GameObject* shipOb = eng::Instantiate(shipM.ShipM_Model.get());
    auto* ship = shipOb->GetComponent<ShipDateX>()->InitShipdateX(shipM);
    Crew(cap, ship);
    shipOb->transform()->SetParent(cap->transform(), true);
    ship->ShipDateX_NowHP = ship->ShipDateX_MaxHP;
    ship->ShipDateX_NowEnergy = ship->ShipDateX_MaxEnergy;
    ship->ShipDateX_shieldNowNum = ship->ShipDateX_shieldMaxNum;
    JoinFleet(player, cap);
    return cap;
  }

  CaptainDateX& Captain(int i) const { return *player->_PlayerCaptainList.at(i); }
  ShipDateX& Ship(int i) const { return *Captain(i).captainDateX_shipDatx; }
  ShipEquip& Equip(int i) const { return *Ship(i).GetComponent<ShipEquip>(); }
  eng::GameObject* CatalogueWeapon(int k) const { return prefab->gameobject_weaponList.at(k).get(); }

  // The fleet of the tests: damage, upgrades, goods, blueprints, stored and mounted weapons, drones.
  void MakeFleet() {
    for (const Member& m : kFleet) AddCaptain(m.captainId, m.design);
    clock->timeYear = 2623;
    clock->timemoth = 7;
    clock->timeday = 19;
    shipManager->laststationID = 2;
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
    systemManager->_Basic_itemDateXArray.push_back(item);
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
    auto& items = systemManager->_Basic_itemDateXArray;
    for (auto& item : items)
      if (item) eng::World::DestroyImmediate(item->gameObject());
    items.clear();
  }

 private:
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
      eng::GameObject* tmpl = Own(MakeWeapon(e, "weapon (" + std::to_string(e.id) + ")"));
      eng::GameObject* live = eng::Instantiate(tmpl, prefab->transform());
      live->SetActive(false);
      prefab->prefab_weaponList.push_back(tmpl);
      prefab->gameobject_weaponList.push_back(live);
    }
  }

  // Drone templates whose records carry their weight, as the authorisation centre reads it.
  void MakeDrones() {
    for (int k = 1; k <= 8; ++k) {
      auto ob = std::make_unique<eng::GameObject>("fighter (" + std::to_string(k) + ")");
      ob->AddComponent<ShipDateX>()->ShipDateX_wight = 2.5f * k;
      auto* ai = ob->AddComponent<FighterAi>();
      Own(std::move(ob));
      prefab->prefab_FighterList.push_back(ai);
    }
  }

  // The object template of a design: hull record, anatomy and toolkit, and kMounts mounts each
  // carrying a catalogue-like weapon (mount m carries catalogue entry m).
  void MakeShipTemplate(int design, bool flagship) {
    auto root = std::make_unique<eng::GameObject>("ship (" + std::to_string(design) + ")");
    root->AddComponent<ShipDateX>();
    root->AddComponent<ShipFight>();
    auto* equip = root->AddComponent<ShipEquip>();
    root->transform()->set_localPosition(eng::Vector3(5, 6, 7));
    for (int m = 0; m < kMounts; ++m) {
      auto* mount = new eng::GameObject("gun" + std::to_string(m));
      mount->transform()->SetParent(root->transform(), false);
      mount->transform()->set_localPosition(eng::Vector3(1.0f * m, 0, 2));
      auto weapon = MakeWeapon(kCatalogue[m], "template weapon " + std::to_string(m)).release();
      weapon->transform()->SetParent(mount->transform(), false);
      weapon->GetComponent<NormalTurretCtrl>()->turretIsUnequi = flagship && m == kUnequippedMount ? 0 : 1;
      equip->ship_gunbasicList.push_back(mount);
      equip->ship_weaponList.push_back(weapon);
      Adopt(mount);
      Adopt(weapon);
    }
    ShipM& shipM = GameDateManager::Instance().shiptDataArray.at(design);
    shipM.ShipM_Model = Own(std::move(root));
  }

  std::vector<ShipM> savedShips_;
  std::vector<CaptainM> savedCaptains_;
};

}  // namespace savefleet
