// Weapons that come to the player in the campaign scene, by purchase at the arms centre, by salvage
// or from the developers' panel, wait asleep in the weapon store; put on a mount through the arms
// centre they are awake, drawn and fire at the next attacker, and the weapon they replace sleeps in
// the store.
#include <gtest/gtest.h>

#include "support/CampaignFleet.h"
#include "support/Solar01Docked.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/CaptainDateX.h"
#include "core/GameDateManager.h"
#include "core/NewOrLoad.h"
#include "core/PlayerManager.h"
#include "core/PreFabManeger.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/SystemManager.h"
#include "core/UIManager.h"
#include "engine/app/Application.h"
#include "engine/assets/Assets.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Toggle.h"
#include "interface/EditerUI.h"
#include "interface/GameUI.h"
#include "ships/FireLightningGun.h"
#include "ships/FireMissle.h"
#include "ships/FirePlasmaGun.h"
#include "ships/FireVulcan.h"
#include "ships/NormalTurretCtrl.h"
#include "ships/ShipEquip.h"
#include "ships/ShipManager.h"
#include "ships/ShipMove.h"
#include "station/ShopManager.h"
#include "station/StationDateX.h"
#include "station/arms/EquipSlotUI.h"
#include "station/arms/EquipmentUI.h"
#include "station/menu/ShipStationUI.h"
#include "station/menu/StationbannerUI.h"
#include "station/shipyard/ShipSlotUI.h"
#include "station/shipyard/ShipUI.h"
#include "world/StationContrl.h"

namespace {

using test_scene::Play;

// The game time of a weapon's last shot; -1 for a kind that keeps none.
float LastShot(const eng::GameObject* weapon) {
  if (auto* f = weapon->GetComponent<FireVulcan>()) return f->lastFireTime;
  if (auto* f = weapon->GetComponent<FirePlasmaGun>()) return f->lastFireTime;
  if (auto* f = weapon->GetComponent<FireMissle>()) return f->lastFireTime;
  if (auto* f = weapon->GetComponent<FireLightningGun>()) return f->lastFireTime;
  return -1;
}

// A weapon that fires at ships from a main mount (point-defence guns only shoot at drones).
bool FiresAtShips(const eng::GameObject* weapon) { return weapon && LastShot(weapon) >= 0; }

class Solar01Arms : public Solar01Docked {
 protected:
  void SetUp() override {}  // each test loads, with the developers' panel or without
  void Load(bool dev = false) {
    EditerUI::allowed = dev;
    ASSERT_NO_FATAL_FAILURE(LoadDocked());
    station = screens->stationPlayerChoosStationContrl->GetComponent<CaptainDateX>();
    player->captainDateX_money = 1e7f;
  }
  void TearDown() override {
    EditerUI::allowed = false;
    Solar01Docked::TearDown();
  }
  EquipmentUI* Arms() const { return screens->equipmentUI.get(); }
  void OpenArmsCentre() {
    screens->stationBannerUI->stationHeadBtnwuzhuang->set_isOn(true);
    Play(0.25f);  // the slots bind their toggles when they first run
  }
  // The weapons of the player's store, in slot order.
  std::vector<NormalTurretCtrl*> Stored() const {
    std::vector<NormalTurretCtrl*> out;
    for (const auto& w : player->captainDateX_weaponOB)
      if (w) out.push_back(w.get());
    return out;
  }
  NormalTurretCtrl* Buy(int stockSlot) {
    OpenArmsCentre();
    EquipShopSlotUI* slot = Arms()->equipShopSlotUIList.at((size_t)stockSlot).get();
    if (!slot || !slot->equipItem) return nullptr;
    const auto before = Stored();
    Choose(slot);
    Arms()->buyEquipBtn->Press();
    for (NormalTurretCtrl* w : Stored())
      if (std::find(before.begin(), before.end(), w) == before.end()) return w;
    return nullptr;
  }
  // Puts a stored weapon on main mount `mount` of the flagship through the arms centre; the weapon
  // the mount held before.
  eng::GameObject* MountOnMain(NormalTurretCtrl* stored, int mount) {
    OpenArmsCentre();
    EquipmentUI* arms = Arms();
    while (arms->weaponEquipindex > mount) arms->weaponEquipLiftBtn->Press();
    while (arms->weaponEquipindex < mount) arms->weaponEquipRightBtn->Press();
    eng::GameObject* old = arms->weaponEquipGameob.get();
    for (const auto& slot : arms->equipPlayerSlotUIList)
      if (slot && slot->equipPlayerItem.get() == stored) {
        Choose(slot.get());
        arms->equipEquipBtn->Press();
        return old;
      }
    ADD_FAILURE() << "the stored grid does not show the weapon";
    return nullptr;
  }
  // The flagship undocked and set on by an attacker that outlives the test.
  ShipDateX* Fight() {
    flagship->GetComponent<ShipMove>()->isInStation = false;
    flagship->ShipDateX_MaxHP = flagship->ShipDateX_NowHP = 1e12f;
    ShipDateX* attacker = test_fleet::AddAttacker();
    attacker->ShipDateX_MaxHP = attacker->ShipDateX_NowHP = 1e12f;
    EventCenter::BroadWarcast(OneEventType::Event_ShipAI_AicampsmallFight, std::string("进入副本 ai宣战"));
    return attacker;
  }
  static bool Drawn(const eng::GameObject* weapon) {
    if (!weapon->activeInHierarchy()) return false;
    for (auto* r : weapon->GetComponentsInChildren<eng::MeshRenderer>(false))
      if (r->enabled()) return true;
    return false;
  }

  // A weapon that has come to the store waits asleep there; mounted on the flagship's first main
  // mount it is drawn and fires at an attacker within 20 s, while the weapon it replaced sleeps in
  // the store and fires no more.
  void ExpectAsleepInStoreThenFiringOnTheMount(NormalTurretCtrl* stored) {
    ASSERT_NE(stored, nullptr);
    ASSERT_TRUE(FiresAtShips(stored->gameObject())) << stored->weapon_cn_name;
    EXPECT_FALSE(stored->gameObject()->activeInHierarchy()) << "a stored weapon is not updated";
    ShipEquip* equip = flagship->GetComponent<ShipEquip>();
    eng::GameObject* old = MountOnMain(stored, 0);
    ASSERT_NE(old, nullptr);
    eng::GameObject* mounted = stored->gameObject();
    ASSERT_EQ(equip->ship_weaponList.at(0).get(), mounted);
    EXPECT_TRUE(mounted->transform()->IsChildOf(equip->ship_gunbasicList.at(0)->transform()));
    EXPECT_TRUE(Drawn(mounted)) << stored->weapon_cn_name << " on the mount";
    EXPECT_FALSE(old->activeInHierarchy()) << "the weapon taken off sleeps in the store";

    const float oldShot = LastShot(old);
    const float from = eng::Time::time;
    Fight();
    for (int s = 0; s < 20 && LastShot(mounted) <= from; ++s) Play(1);
    EXPECT_GT(LastShot(mounted), from) << stored->weapon_cn_name << " never fired at the attacker";
    EXPECT_EQ(LastShot(old), oldShot) << "the stored weapon fired";
    EXPECT_FALSE(old->activeInHierarchy());
  }

  // Every weapon on a mount of a fleet ship is awake with its ship; every weapon in the player's
  // store sleeps.
  void ExpectMountsAwakeAndStoreAsleep(const std::string& when) {
    SCOPED_TRACE(when);
    for (const auto& ob : Singleton::playerManager->_PlayerShipList) {
      const ShipEquip* equip = ob->GetComponent<ShipEquip>();
      for (size_t m = 0; m < equip->ship_weaponList.size(); ++m) {
        const eng::GameObject* w = equip->ship_weaponList[m].get();
        ASSERT_NE(w, nullptr) << ob->name << " mount " << m;
        EXPECT_TRUE(w->activeSelf()) << ob->name << " mount " << m << ": " << w->name;
        EXPECT_EQ(w->activeInHierarchy(), ob->activeInHierarchy()) << ob->name << " mount " << m;
      }
    }
    for (NormalTurretCtrl* w : Stored()) EXPECT_FALSE(w->gameObject()->activeInHierarchy()) << w->weapon_cn_name;
  }
  static int IdOf(const eng::GameObject* weapon) {
    const auto* record = weapon ? weapon->GetComponent<NormalTurretCtrl>() : nullptr;
    return record ? record->weapon_id : -1;
  }

  CaptainDateX* station = nullptr;
};

TEST_F(Solar01Arms, AGunBoughtFromTheStartingStockFiresOnceMounted) {
  Load();
  // Stock slots 6 to 15 hold the live catalogue's first two weapons.
  NormalTurretCtrl* bought = Buy(6);
  ASSERT_NE(bought, nullptr);
  EXPECT_EQ(bought->weapon_cn_name, "MK-I 速射炮");
  EXPECT_EQ(station->captainDateX_StoreweaponNum.at(6), 0);
  ExpectAsleepInStoreThenFiringOnTheMount(bought);
}

TEST_F(Solar01Arms, AWeaponGrantedByTheDevelopersPanelFiresOnceMounted) {
  Load(true);
  for (int i = 0; i < 6; ++i) {
    eng::Input::BeginFrame();
    eng::Input::SimulateKeyDown(eng::KeyCode::F10);
    eng::Application::RunFrame(1.0f / 60);
    eng::Input::BeginFrame();
    eng::Input::SimulateKeyUp(eng::KeyCode::F10);
    eng::Application::RunFrame(1.0f / 60);
  }
  eng::Input::BeginFrame();
  auto* panelOb = eng::GameObject::Find("EditerUI");
  ASSERT_NE(panelOb, nullptr);
  EditerUI* panel = panelOb->GetComponent<EditerUI>();
  // The panel draws the weapon from the live catalogue: a seed whose draw is a gun that shoots ships.
  const auto& live = Singleton::preFabManeger->gameobject_weaponList;
  uint64_t seed = 1;
  for (; seed < 1000; ++seed) {
    eng::Random::InitState(seed);
    if (FiresAtShips(live.at((size_t)eng::Random::Range(0, (int)live.size())).get())) break;
  }
  eng::Random::InitState(seed);
  const auto before = Stored();
  panel->addweaponBtn->Press();
  const auto after = Stored();
  ASSERT_EQ(after.size(), before.size() + 1);
  NormalTurretCtrl* granted = nullptr;
  for (NormalTurretCtrl* w : after)
    if (std::find(before.begin(), before.end(), w) == before.end()) granted = w;
  ExpectAsleepInStoreThenFiringOnTheMount(granted);
}

TEST_F(Solar01Arms, ASalvagedWeaponFiresOnceMounted) {
  Load();
  // A wreck whose salvage draws a weapon: the draw is taken from a seed set just before it, and
  // tried again on the next seed when the scene drew in between or the weapon shoots no ships.
  ShipDateX* wreck = test_fleet::AddAttacker();
  Singleton::shipManager->attackTOplayerlist.clear();
  wreck->ShipDateX_NeedLv = 3;
  NormalTurretCtrl* salvaged = nullptr;
  for (uint64_t seed = 1; seed < 2000 && !salvaged; ++seed) {
    eng::Random::InitState(seed);
    if (int r = eng::Random::Range(0, 150); r < 71 || r > 74) continue;
    const auto before = Stored();
    Singleton::shipManager->StartCoroutine(Singleton::shipManager->GetDieShipPrize(wreck));
    Play(1.4f);
    eng::Random::InitState(seed);
    Play(0.2f);
    for (NormalTurretCtrl* w : Stored())
      if (std::find(before.begin(), before.end(), w) == before.end()) salvaged = w;
    if (salvaged && !FiresAtShips(salvaged->gameObject())) salvaged = nullptr;
    Play(2.5f);  // the rest of the salvage
  }
  ExpectAsleepInStoreThenFiringOnTheMount(salvaged);
}

// A campaign's worth of weapon moves: bought and mounted, a built ship handed to an escort and made
// flagship, a stored launcher mounted on it, then a save and a load; after each, every mounted weapon
// of the fleet is awake and every stored one asleep, and the loaded flagship's launcher fires.
TEST_F(Solar01Arms, EveryWayOntoAMountWakesItsWeaponAndEveryWayIntoTheStoreSleepsIt) {
  Load();
  NormalTurretCtrl* gun = Buy(6);
  NormalTurretCtrl* launcher = Buy(11);
  ASSERT_TRUE(gun && launcher);
  const int launcherId = launcher->weapon_id;
  ExpectMountsAwakeAndStoreAsleep("bought");
  MountOnMain(gun, 0);
  ExpectMountsAwakeAndStoreAsleep("mounted at the arms centre");

  // A ship of design 4 built and handed to a second captain, then made flagship.
  test_fleet::AddEscort();
  Singleton::shopManager->CreateNewDesignItem(player, 4, 100);
  player->captainDateX_shipLevel = 30;
  ShipUI* yard = screens->shipUI.get();
  screens->stationBannerUI->stationHeadBtnjiangang->set_isOn(true);
  Play(0.3f);
  yard->showBuildBtn->Press();
  Play(0.3f);
  yard->OncliclBuildShip();
  StationDateX* market = screens->stationPlayerChoosStationdatex.get();
  ASSERT_TRUE(market->buildShipData);
  ShipDateX* built = market->buildShipData.get();
  market->buildshipTimer = 0.01f;
  Play(0.1f);
  yard->OnclickGetShip();
  yard->addShiptoCaptainBtnlist.at(1)->Press();
  Play(0.2f);
  ASSERT_EQ(Singleton::playerManager->_PlayerShipList.at(1).get(), built->gameObject());
  ExpectMountsAwakeAndStoreAsleep("handed over");
  yard->shipSlotUIList.at(1)->GetComponent<eng::Toggle>()->set_isOn(true);
  Play(0.1f);
  yard->changeMianShipBtn->Press();
  Play(0.1f);
  ASSERT_EQ(PlayerManager::Flagship(), built->gameObject());
  ExpectMountsAwakeAndStoreAsleep("made flagship");

  OpenArmsCentre();
  Arms()->equipPlayerTeamShipIList.at(0)->GetComponent<eng::Toggle>()->set_isOn(true);
  Play(0.1f);
  ASSERT_EQ(Arms()->equimentShipdatex.get(), built);
  flagship = built;
  MountOnMain(launcher, 0);
  ASSERT_EQ(IdOf(built->GetComponent<ShipEquip>()->ship_weaponList.at(0).get()), launcherId);
  ExpectMountsAwakeAndStoreAsleep("mounted on the new flagship");

  ASSERT_TRUE(Singleton::systemManager->SaveGame(0, "Solar01"));
  ASSERT_TRUE(test_scene::ReloadFromSlot(0, "Solar01"));
  Play(1.2f);
  player = Singleton::playerManager->_PlayerCaptainList.at(0).get();
  flagship = player->captainDateX_shipDatx.get();
  ASSERT_EQ(flagship->ShipDateX_ShipID, 4);
  ASSERT_FALSE(Stored().empty()) << "the weapons taken off are in the store";
  ExpectMountsAwakeAndStoreAsleep("loaded");
  eng::GameObject* mounted = flagship->GetComponent<ShipEquip>()->ship_weaponList.at(0).get();
  ASSERT_EQ(IdOf(mounted), launcherId);
  const float from = eng::Time::time;
  Fight();
  for (int s = 0; s < 20 && LastShot(mounted) <= from; ++s) Play(1);
  EXPECT_GT(LastShot(mounted), from) << "the loaded launcher never fired at the attacker";
  ExpectMountsAwakeAndStoreAsleep("fighting");
}

}  // namespace
