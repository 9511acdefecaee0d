// Shared set-up for the battle manager's tests: the managers the battles reach through the registry
// (made in code, no scene), one arrival point, an item catalogue of goods 1 to 50, a small live
// weapon catalogue, the death-explosion pools, and builders for fleet ships and pursuit attackers
// (captain object with its ship below it, as the game makes them). Every ship has the parts the
// battles act on but no weapons, so nothing fires unless a test makes it.
//
// The battle news (WarInfoFeed) and the two fight-end events are recorded in order.
#pragma once
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "core/CaptainDateX.h"
#include "core/EventCenter.h"
#include "core/GameDateManager.h"
#include "core/ItemDateX.h"
#include "core/PlayerManager.h"
#include "core/PoolManager.h"
#include "core/PoolObject.h"
#include "core/PreFabManeger.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/StringManager.h"
#include "core/SystemManager.h"
#include "core/TimeManager.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "ships/AIShipCtrl.h"
#include "ships/GameTypeWarManager.h"
#include "ships/NormalTurretCtrl.h"
#include "ships/ShipEquip.h"
#include "ships/ShipFight.h"
#include "ships/ShipManager.h"
#include "ships/ShipMove.h"
#include "ships/WarInfoFeed.h"
#include "station/ShopManager.h"
#include "support/EngineFixture.h"
#include "world/SolarManager.h"
#include "world/SolarSolt.h"

namespace battle_test {

using eng::GameObject;
using eng::Vector3;

struct TestShip {
  GameObject* captainOb = nullptr;
  CaptainDateX* captain = nullptr;
  GameObject* go = nullptr;
  ShipDateX* data = nullptr;
  ShipMove* move = nullptr;
  AIShipCtrl* ai = nullptr;
  ShipEquip* equip = nullptr;
  ShipFight* fight = nullptr;
};

struct News {
  WarInfoFeed::Kind kind;
  std::string text;
};

class BattleTest : public eng::test::EngineFixture {
 protected:
  static constexpr int kGoodsSlots = 30;
  static constexpr int kWeaponSlots = 12;
  inline static const Vector3 kPointAt{0, 0, 0};     // the one arrival point (system 0)
  inline static const Vector3 kFleetAt{0, 0, -1000};  // out of the arrival check's reach

  void SetUp() override {
    EngineFixture::SetUp();
    eng::Resources::SetContentRoot("");
    eng::Assets::LoadProjectSettings();
    eng::Tweens::Install();
    eng::Tweens::Clear();
    EventCenter::ResetForTests();
    WarInfoFeed::Clear();
    news.clear();
    endWar.clear();
    WarInfoFeed::Add([this](WarInfoFeed::Kind k, const std::string& t) { news.push_back({k, t}); });
    EventCenter::AddListener(OneEventType::Event_gameWarType_endWar, OneCallBack::Bind(this, "endWar", [this](const std::any& a) {
      endWar.push_back(std::any_cast<std::string>(a));
    }));
    EventCenter::AddListener(OneEventType::Event_Fighter_mshipDie, OneCallBack::Bind(this, "mshipDie", [this](const std::any&) {
      endWar.push_back("mshipDie");
    }));

    GameObject::Create("PoolManager")->AddComponent<PoolManager>();
    GameObject* managers = GameObject::Create("Managers");
    prefab = managers->AddComponent<PreFabManeger>();
    prefab->ShipDieEffect = Template("ShipDieEffect", true);
    prefab->fighterDieEffect = Template("FighterDieEffect", true);
    player = managers->AddComponent<PlayerManager>();
    clock = managers->AddComponent<TimeManager>();
    shipManager = managers->AddComponent<ShipManager>();
    shop = managers->AddComponent<ShopManager>();
    strings = managers->AddComponent<StringManager>();
    solar = managers->AddComponent<SolarManager>();
    // Its Awake would run a whole start-up: it stays asleep and lends its lists and spawn offset.
    GameObject* sleeping = GameObject::Create("SystemManager");
    sleeping->SetActive(false);
    systemManager = sleeping->AddComponent<SystemManager>();
    Singleton::preFabManeger = prefab;
    Singleton::playerManager = player;
    Singleton::timeManager = clock;
    Singleton::shipManager = shipManager;
    Singleton::shopManager = shop;
    Singleton::stringManager = strings;
    Singleton::solarManager = solar;
    Singleton::systemManager = systemManager;

    allShips = GameObject::Create("AllShips");
    allShips->tag = "AllShipsOB";
    prefab->allShipOb = allShips->transform();

    GameObject* point = GameObject::Create("SolarSolt (0)");
    point->transform()->set_position(kPointAt);
    arrival = point->AddComponent<SolarSolt>();
    arrival->solarHell.solarMID = 0;
    arrival->solarHell.solarCNname = "太阳系";
    arrival->solarHell.shipIdlist = {0};
    arrival->solarHell.solarEnemyNum = 1;
    arrival->solarHell.solarBossId = 1;
    arrival->solarHell.solarHpLv = 1;
    arrival->solarHell.solarShieldLv = 1;
    arrival->solarHell.solarCatchShipLv = 1;
    solar->endOblist = {point};
    solar->InitSolarM_s_();

    for (int id = 0; id <= 50; ++id) {
      GameObject* g = GameObject::Create("item");
      auto* item = g->AddComponent<ItemDateX>();
      item->itemDatex_id = id;
      item->itemDatex_type = "物资";
      item->itemDatex_cn_name = "货物" + std::to_string(id);
      item->itemDatex_weight = id == 0 ? 0 : 1;
      systemManager->_Basic_itemDateXArray.push_back(item);
    }
    for (int w = 0; w < 3; ++w) {
      GameObject* g = GameObject::Create("weapon (" + std::to_string(76 + w) + ")");
      g->transform()->SetParent(prefab->transform(), false);
      auto* record = g->AddComponent<NormalTurretCtrl>();
      record->weapon_id = 76 + w;
      record->weapon_cn_name = "武器" + std::to_string(76 + w);
      record->weapon_star = 1;
      prefab->gameobject_weaponList.push_back(g);
    }
  }

  void TearDown() override {
    WarInfoFeed::Clear();
    eng::Tweens::Clear();
    EngineFixture::TearDown();
    EventCenter::ResetForTests();
    GameDateManager::Unload();
    templates.clear();
  }

  // A template object (never in the world); pooled ones carry a PoolObject.
  GameObject* Template(const std::string& name, bool pooled = false) {
    auto root = std::make_unique<GameObject>(name);
    root->MarkTemplate();
    if (pooled) root->AddComponent<PoolObject>()->desSpawnDelay = 1;
    templates.push_back(std::move(root));
    return templates.back().get();
  }

  // A captain object under the ships' root with its ship below it, every battle part on the ship.
  TestShip MakeShip(const std::string& captainName, int captainId, int camp, const Vector3& at) {
    TestShip s;
    s.captainOb = GameObject::Create(captainName);
    s.captainOb->transform()->SetParent(allShips->transform(), false);
    s.captain = s.captainOb->AddComponent<CaptainDateX>();
    s.captain->captainDateX_Id = captainId;
    s.captain->captainDateX_CampId = camp;
    s.captain->captainDateX_StoreId.assign(kGoodsSlots, 0);
    s.captain->captainDateX_StoreItemNum.assign(kGoodsSlots, 0);
    s.captain->captainDateX_weaponOB.assign(kWeaponSlots, nullptr);
    s.captain->captainDateX_StoreweaponNum.assign(kWeaponSlots, 0);
    s.go = GameObject::Create(captainName + " ship");
    s.go->layer = eng::LayerMask::NameToLayer("Ship");
    s.go->transform()->SetParent(s.captainOb->transform(), false);
    s.go->transform()->set_position(at);
    s.data = s.go->AddComponent<ShipDateX>();
    s.data->ShipDateX_name = captainName;
    s.data->ShipDateX_Type = 40;
    s.data->ShipDateX_MaxHP = s.data->ShipDateX_NowHP = 10000;
    s.data->ShipDateX_MaxEnergy = s.data->ShipDateX_NowEnergy = 5000;
    s.data->ShipDateX_shieldMaxNum = s.data->ShipDateX_shieldNowNum = 2000;
    s.data->ShipDateX_NeedLv = 3;
    s.data->ShipDateX_captainer = s.captain;
    s.captain->captainDateX_shipDatx = s.data;
    s.equip = s.go->AddComponent<ShipEquip>();
    s.move = s.go->AddComponent<ShipMove>();
    s.ai = s.go->AddComponent<AIShipCtrl>();
    s.fight = s.go->AddComponent<ShipFight>();
    return s;
  }

  // Fleet ship i (0 the flagship, the player's own captain) in both fleet lists.
  TestShip AddFleetShip(const Vector3& at = kFleetAt) {
    const int i = (int)player->_PlayerShipList.size();
    TestShip s = MakeShip("canptan" + std::to_string(i), i, 0, at);
    player->_PlayerShipList.push_back(s.go);
    player->_PlayerCaptainList.push_back(s.captain);
    return s;
  }

  // A pursuit attacker of `camp`, appended to the pursuit list.
  TestShip AddAttacker(int camp = ShipManager::kPursuitCamp, const Vector3& at = kFleetAt + Vector3(200, 0, 200)) {
    TestShip s = MakeShip("xxxcapter", 10, camp, at);
    s.data->ShipDateX_name = "叛军" + std::to_string(shipManager->attackTOplayerlist.size());
    shipManager->attackTOplayerlist.push_back(s.data);
    return s;
  }

  void Fight() { EventCenter::BroadWarcast(OneEventType::Event_ShipAI_AicampsmallFight, std::string("进入副本 ai宣战")); }

  // The first seed at or above `from` whose first draw of Random::Range(0, top) satisfies `ok`.
  template <class Pred>
  static uint64_t SeedWhere(int top, Pred ok, uint64_t from = 1) {
    for (uint64_t s = from; s < from + 100000; ++s) {
      eng::Random::InitState(s);
      if (ok(eng::Random::Range(0, top))) return s;
    }
    ADD_FAILURE() << "no seed found";
    return from;
  }

  int CountNews(WarInfoFeed::Kind kind, const std::string& fragment = "") const {
    int n = 0;
    for (const News& e : news)
      if (e.kind == kind && e.text.find(fragment) != std::string::npos) ++n;
    return n;
  }

  int GoodsOf(const CaptainDateX& c, int id) const {
    int n = 0;
    for (size_t i = 0; i < c.captainDateX_StoreId.size(); ++i)
      if (c.captainDateX_StoreId[i] == id) n += c.captainDateX_StoreItemNum[i];
    return n;
  }

  static bool Gone(GameObject* g) {
    for (GameObject* o : eng::World::objects())
      if (o == g) return false;
    return true;
  }

  PreFabManeger* prefab = nullptr;
  PlayerManager* player = nullptr;
  TimeManager* clock = nullptr;
  ShipManager* shipManager = nullptr;
  ShopManager* shop = nullptr;
  StringManager* strings = nullptr;
  SolarManager* solar = nullptr;
  SystemManager* systemManager = nullptr;
  SolarSolt* arrival = nullptr;
  GameObject* allShips = nullptr;
  std::vector<News> news;
  std::vector<std::string> endWar;  // the fight-end texts and "mshipDie", in order
  std::vector<std::unique_ptr<GameObject>> templates;
};

}  // namespace battle_test
