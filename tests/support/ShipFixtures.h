// The two test fixtures of ships and battles, built on ShipBuilder:
// - ships_test::ShipsTest: physics stepping with the frame, the project's layers, a pool manager
//   and every kill report, for small ships with shields and guns whose numbers each test states;
// - battle_test::BattleTest: the managers the battle manager reaches through the registry, one
//   arrival point, goods 1 to 50, a small live weapon catalogue, the death-explosion pools, the
//   battle news and the fight-end events, and builders for fleet ships and pursuit attackers. Every
//   ship has the parts the battles act on but no weapons, so nothing fires unless a test makes it.
#pragma once
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "core/EventCenter.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Resources.h"
#include "engine/physics/Physics.h"
#include "engine/time/Random.h"
#include "engine/tween/Tweens.h"
#include "ships/GameTypeWarManager.h"
#include "ships/ShipLinks.h"
#include "ships/WarInfoFeed.h"
#include "support/EngineFixture.h"
#include "support/ShipBuilder.h"

namespace test_ships {

// An empty world that knows the project's layers and tags, with no tween left running.
class ProjectTest : public eng::test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    eng::Resources::SetContentRoot("");
    eng::Assets::LoadProjectSettings();
    eng::Tweens::Clear();
  }
  void TearDown() override {
    eng::Tweens::Clear();
    EngineFixture::TearDown();
  }
};

}  // namespace test_ships

namespace ships_test {

using eng::GameObject;
using eng::Vector3;
using test_ships::TestShip;

// Every kill report, in order.
struct Kill {
  ShipDateX* fireShip;
  GameObject* dieShipob;
};

class ShipsTest : public test_ships::ProjectTest, protected test_ships::ShipBuilder {
 protected:
  void SetUp() override {
    ProjectTest::SetUp();
    eng::Physics::ResetLayerCollisionMatrix();
    eng::Physics::Install();
    GameObject::Create("PoolManager")->AddComponent<PoolManager>();
    A = eng::LayerMask::NameToLayer("AttacckA");
    B = eng::LayerMask::NameToLayer("AttacckB");
    S = eng::LayerMask::NameToLayer("shield");
    sideMask = (1 << A) | (1 << B) | (1 << S);
    kills.clear();
    ship_links::onShipDie = [this](ShipDateX* f, GameObject* d) { kills.push_back({f, d}); };
  }
  void TearDown() override {
    ship_links::onShipDie = nullptr;
    ProjectTest::TearDown();
    eng::Physics::Uninstall();
    ClearTemplates();
  }

  // A kinematic ship with a box hull on its root, the records and the flight parts.
  static TestShip MakeShip(const std::string& name, const Vector3& at, int layer, const Vector3& hull = {4, 2, 10}) {
    TestShip s = ShipBuilder::MakeShip(name, at, layer, &hull);
    s.data->ShipDateX_MaxHP = s.data->ShipDateX_NowHP = 1000;
    s.data->ShipDateX_MaxEnergy = s.data->ShipDateX_NowEnergy = 1000;
    return s;
  }

  // Sets two ships on each other the way an engagement does, with every weapon group on.
  static void Engage(TestShip& s, const std::string& layer, TestShip& foe) {
    s.fight->SetShipFight_layer(s.equip, layer);
    s.fight->Ship_weaponAttack_ob(s.equip, foe.go);
    s.fight->Ship_attacktarget(s.data, foe.go->transform());
    s.fight->SetShield(s.data, true);
    s.fight->Ship_weaponIsopen(s.equip, true);
    s.fight->Ship_fangkongIsopen(s.equip, true);
    s.move->isWar = true;
  }

  // Live objects made from a pool template, by name.
  static int LiveCopies(const std::string& name) {
    int n = 0;
    for (GameObject* g : eng::World::objects())
      if (g->name == name && g->activeInHierarchy() && !g->isDestroyed()) ++n;
    return n;
  }

  int A = 0, B = 0, S = 0;
  std::vector<Kill> kills;
};

}  // namespace ships_test

namespace battle_test {

using eng::GameObject;
using eng::Vector3;
using test_ships::TestShip;

struct News {
  WarInfoFeed::Kind kind;
  std::string text;
};

class BattleTest : public test_ships::ProjectTest, protected test_ships::ShipBuilder, protected test_ships::Managers {
 protected:
  static constexpr int kGoodsSlots = 30;
  static constexpr int kWeaponSlots = 12;
  inline static const Vector3 kPointAt{0, 0, 0};      // the one arrival point (system 0)
  inline static const Vector3 kFleetAt{0, 0, -1000};  // out of the arrival check's reach

  void SetUp() override {
    ProjectTest::SetUp();
    eng::Tweens::Install();
    EventCenter::ResetForTests();
    WarInfoFeed::Clear();
    news.clear();
    endWar.clear();
    WarInfoFeed::Add([this](WarInfoFeed::Kind k, const std::string& t) { news.push_back({k, t}); });
    EventCenter::AddListener(OneEventType::Event_gameWarType_endWar,
                             OneCallBack::Bind(this, "endWar", [this](const std::any& a) {
                               endWar.push_back(std::any_cast<std::string>(a));
                             }));
    EventCenter::AddListener(OneEventType::Event_Fighter_mshipDie,
                             OneCallBack::Bind(this, "mshipDie",
                                               [this](const std::any&) { endWar.push_back("mshipDie"); }));

    GameObject::Create("PoolManager")->AddComponent<PoolManager>();
    MakeManagers();
    prefab->ShipDieEffect = Effect("ShipDieEffect", 1);
    prefab->fighterDieEffect = Effect("FighterDieEffect", 1);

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
    ProjectTest::TearDown();
    EventCenter::ResetForTests();
    GameDateManager::Unload();
    ClearTemplates();
  }

  // A captain object under the ships' root with its ship below it, every battle part on the ship.
  TestShip MakeShip(const std::string& captainName, int captainId, int camp, const Vector3& at) {
    CaptainDateX* captain = MakeCaptain(captainName, allShips);
    captain->captainDateX_Id = captainId;
    captain->captainDateX_CampId = camp;
    captain->captainDateX_StoreId.assign(kGoodsSlots, 0);
    captain->captainDateX_StoreItemNum.assign(kGoodsSlots, 0);
    captain->captainDateX_weaponOB.assign(kWeaponSlots, nullptr);
    captain->captainDateX_StoreweaponNum.assign(kWeaponSlots, 0);
    TestShip s = ShipBuilder::MakeShip(captainName + " ship", at, eng::LayerMask::NameToLayer("Ship"), nullptr,
                                       captain->gameObject());
    s.captainOb = captain->gameObject();
    s.captain = captain;
    s.data->ShipDateX_name = captainName;
    s.data->ShipDateX_Type = 40;
    s.data->ShipDateX_MaxHP = s.data->ShipDateX_NowHP = 10000;
    s.data->ShipDateX_MaxEnergy = s.data->ShipDateX_NowEnergy = 5000;
    s.data->ShipDateX_shieldMaxNum = s.data->ShipDateX_shieldNowNum = 2000;
    s.data->ShipDateX_NeedLv = 3;
    Crew(captain, s.data);
    return s;
  }

  // Fleet ship i (0 the flagship, the player's own captain) in both fleet lists.
  TestShip AddFleetShip(const Vector3& at = kFleetAt) {
    const int i = (int)player->_PlayerShipList.size();
    TestShip s = MakeShip("canptan" + std::to_string(i), i, 0, at);
    JoinFleet(player, s.captain);
    return s;
  }

  // A pursuit attacker of `camp`, appended to the pursuit list.
  TestShip AddAttacker(int camp = ShipManager::kPursuitCamp, const Vector3& at = kFleetAt + Vector3(200, 0, 200)) {
    TestShip s = MakeShip("xxxcapter", 10, camp, at);
    s.data->ShipDateX_name = "叛军" + std::to_string(shipManager->attackTOplayerlist.size());
    shipManager->attackTOplayerlist.push_back(s.data);
    return s;
  }

  void Fight() {
    EventCenter::BroadWarcast(OneEventType::Event_ShipAI_AicampsmallFight, std::string("进入副本 ai宣战"));
  }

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

  SolarSolt* arrival = nullptr;
  std::vector<News> news;
  std::vector<std::string> endWar;  // the fight-end texts and "mshipDie", in order
};

}  // namespace battle_test
