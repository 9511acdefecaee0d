// A trade run of the campaign, played headless from a seed through the station screens: docked in
// the first system, the flagship armed at the arms centre and goods bought at the trade market, the
// second system chosen on the star map, the fleet flown there under autopilot, fighting out the
// pursuits on the way, and docked; the funds and the hold are what the purchases left.
#include <gtest/gtest.h>

#include "support/Solar01Docked.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "core/CaptainDateX.h"
#include "core/GameDateManager.h"
#include "core/ItemDateX.h"
#include "core/NewOrLoad.h"
#include "core/PlayerManager.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/TimeManager.h"
#include "core/UIManager.h"
#include "engine/app/Application.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Toggle.h"
#include "interface/GameUI.h"
#include "interface/PlayerUI.h"
#include "ships/AIShipCtrl.h"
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
#include "station/trade/BussinessSlotUI.h"
#include "station/trade/BussinessTipsUI.h"
#include "station/trade/StationBussinessUI.h"
#include "world/MapUI.h"
#include "world/Min3DmapOb.h"
#include "world/MiniMap.h"
#include "world/SolarManager.h"
#include "world/SolarSolt.h"
#include "world/StationContrl.h"

namespace {

using test_scene::Play;

class Solar01Trip : public Solar01Docked {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(LoadDocked());
    station = screens->stationPlayerChoosStationContrl->GetComponent<CaptainDateX>();
  }
  static constexpr int kLevels = 30;
  static float DamagePerSecond(const NormalTurretCtrl& w) { return w.shipArmo_damge / w.fireInterval; }

  // The arms centre's strongest gun in stock, bought and put on main mount `mount`; its weapon id.
  int ArmMount(int mount) {
    EquipmentUI* arms = screens->equipmentUI.get();
    EquipShopSlotUI* best = nullptr;
    for (const auto& slot : arms->equipShopSlotUIList) {
      const NormalTurretCtrl* w = slot ? slot->equipItem.get() : nullptr;
      if (!w || !(w->GetComponent<FirePlasmaGun>() || w->GetComponent<FireVulcan>())) continue;
      if (station->captainDateX_StoreweaponNum.at((size_t)slot->equipShopslotIndex) <= 0) continue;
      if (!best || DamagePerSecond(*w) > DamagePerSecond(*best->equipItem)) best = slot.get();
    }
    if (!best) return -1;
    const int id = best->equipItem->weapon_id;
    Choose(best);
    arms->buyEquipBtn->Press();
    while (arms->weaponEquipindex < mount) arms->weaponEquipRightBtn->Press();
    EquipPlayerSlotUI* stored = nullptr;
    for (const auto& slot : arms->equipPlayerSlotUIList)
      if (slot && slot->equipPlayerItem && slot->equipPlayerItem->weapon_id == id) stored = slot.get();
    if (!stored) return -1;
    Choose(stored);
    arms->equipEquipBtn->Press();
    return id;
  }
  static int MountedId(const ShipEquip& equip, int mount) {
    const eng::GameObject* w = equip.ship_weaponList.at((size_t)mount).get();
    const NormalTurretCtrl* record = w ? w->GetComponent<NormalTurretCtrl>() : nullptr;
    return record ? record->weapon_id : -1;
  }
  int CargoOf(int id) const {
    int n = 0;
    for (size_t i = 0; i < player->captainDateX_StoreId.size(); ++i)
      if (player->captainDateX_StoreId[i] == id) n += player->captainDateX_StoreItemNum[i];
    return n;
  }
  std::string State() const {
    const ShipMove* m = flagship->GetComponent<ShipMove>();
    const AIShipCtrl* ai = flagship->GetComponent<AIShipCtrl>();
    const eng::Vector3 p = flagship->transform()->position();
    std::string s = eng::Format(
        "at (%.0f, %.0f, %.0f), hull %.0f of %.0f, war %d docked %d leaving %d, move target %s, "
        "attack target %s, pursuit countdown %.0f, pursuits %d, attackers:",
        p.x, p.y, p.z, flagship->ShipDateX_NowHP, flagship->ShipDateX_MaxHP, m->isWar, m->isInStation,
        m->isLeaveStation, ai->aiMovetarget ? ai->aiMovetarget->gameObject()->name.c_str() : "none",
        ai->aiAtacktarget ? ai->aiAtacktarget->gameObject()->name.c_str() : "none",
        Singleton::timeManager->gameTypeWarTimer, Singleton::playerManager->gameTypewarNum);
    for (const auto& a : Singleton::shipManager->attackTOplayerlist)
      if (a)
        s += eng::Format(" [%s hull %.0f shield %.0f, %.0f away]", a->gameObject()->name.c_str(), a->ShipDateX_NowHP,
                         a->ShipDateX_shieldNowNum,
                         eng::Vector3::Distance(a->transform()->position(), flagship->transform()->position()));
    return s;
  }

  CaptainDateX* station = nullptr;
};

TEST_F(Solar01Trip, GoodsBoughtInTheFirstSystemAreInTheHoldWhenTheFleetDocksInTheSecond) {
  // The second system admits captains of rank 2; this one has earned the rank, and the money to arm
  // the flagship for the pursuits of that system.
  player->captainDateX_shipLevel = 2;
  player->captainDateX_money = 5000000;
  // A flagship of that rank would be a bigger ship than the first design; its hull stands for that,
  // and engines four times as fast that turn it as much quicker (the same turning circle, so it
  // keeps its attackers in range). It crosses in a few pursuits instead of forty.
  flagship->ShipDateX_MaxHP = flagship->ShipDateX_NowHP = 1e9f;
  for (float ShipDateX::*engine : {&ShipDateX::ShipDateX_maxForwardSpeed, &ShipDateX::ShipDateX_forwoardAcc,
                                   &ShipDateX::ShipDateX_maxRotateSpeed, &ShipDateX::ShipDateX_rotateAcc})
    flagship->*engine *= 4;
  flagship->GetComponent<ShipMove>()->InitShipMove();

  screens->stationBannerUI->stationHeadBtnwuzhuang->set_isOn(true);
  Play(0.25f);  // the arms centre's slots bind their toggles when they first run
  ShipEquip* equip = flagship->GetComponent<ShipEquip>();
  ASSERT_FALSE(equip->ship_gunbasicList.empty());
  for (int mount = 0; mount < (int)equip->ship_gunbasicList.size(); ++mount) {
    const int id = ArmMount(mount);
    ASSERT_GE(id, 0) << "nothing to put on mount " << mount;
    EXPECT_EQ(MountedId(*equip, mount), id) << "mount " << mount;
  }
  // Then every mounted gun raised some levels, each level a tenth more damage.
  EquipmentUI* arms = screens->equipmentUI.get();
  ASSERT_GE(equip->ship_gunbasicList.size(), 2u) << "the browser shows the upgrade button after a move";
  while (arms->weaponEquipindex > 0) arms->weaponEquipLiftBtn->Press();
  for (int mount = 0; mount < (int)equip->ship_gunbasicList.size(); ++mount) {
    if (mount > 0) arms->weaponEquipRightBtn->Press();
    const auto* gun = equip->ship_weaponList.at((size_t)mount)->GetComponent<NormalTurretCtrl>();
    const int bought = gun->weapon_Lvnum;
    for (int level = 0; level < kLevels; ++level) arms->upLvEquipBtn->Press();
    EXPECT_EQ(gun->weapon_Lvnum, bought + kLevels) << "mount " << mount;
  }

  // The trade market: the first stocked goods of the station, five units or what there is.
  screens->stationBannerUI->stationHeadBtnbussiness->set_isOn(true);
  Play(0.25f);
  StationBussinessUI* market = screens->stationBussinessUI.get();
  BussinessShopSlotUI* goods = nullptr;
  for (const auto& slot : market->bussinessShopSlotUIList)
    if (slot && slot->shopItem && slot->shopItem->itemDatex_id != 0 && slot->shopItem->itemDatex_price > 0 &&
        station->captainDateX_StoreItemNum.at((size_t)slot->itemShopslotID) > 0) {
      goods = slot.get();
      break;
    }
  ASSERT_NE(goods, nullptr) << "the station sells no goods";
  const ItemDateX& item = *goods->shopItem;
  const int n = std::min(5, station->captainDateX_StoreItemNum.at((size_t)goods->itemShopslotID));
  Choose(goods);
  BussinessTipsUI* tips = market->bussinessTipsUI.get();
  tips->shopTipsItemSlider->set_value((float)n);
  Play(0.05f);
  const StationDateX* prices = screens->stationPlayerChoosStationdatex.get();
  const float cost = item.itemDatex_price * n * prices->wujiaPriceLevel * prices->wujiaBuyPriceLevel;
  const float playerFunds = player->captainDateX_money, stationFunds = station->captainDateX_money;
  const int cargo = CargoOf(item.itemDatex_id);
  const float load = flagship->ShipDateX_Nowvolme;
  tips->buyTipsBtn->Press();
  EXPECT_FLOAT_EQ(player->captainDateX_money, playerFunds - cost);
  EXPECT_FLOAT_EQ(station->captainDateX_money, stationFunds + cost);
  EXPECT_EQ(CargoOf(item.itemDatex_id), cargo + n);
  EXPECT_FLOAT_EQ(flagship->ShipDateX_Nowvolme, load + item.itemDatex_weight * n);
  const float funds = player->captainDateX_money;
  std::map<int, int> hold;  // goods id -> count, after the purchase
  for (size_t i = 0; i < player->captainDateX_StoreId.size(); ++i)
    if (player->captainDateX_StoreId[i] != 0)
      hold[player->captainDateX_StoreId[i]] = CargoOf(player->captainDateX_StoreId[i]);

  // The star map from the leave button; the second system's sun, its panel and its go button.
  SolarSolt* second = ChooseOnStarMap(1);
  ASSERT_NE(second, nullptr);
  eng::LogCapture log;
  hud->mapUIns->gotoSolarBtn->Press();
  auto* move = flagship->GetComponent<ShipMove>();
  EXPECT_TRUE(move->isLeaveStation);
  EXPECT_EQ(Singleton::solarManager->nowSolar.solarMID, 1);
  Play(0.5f);
  EXPECT_FALSE(screens->stationBannerUI->bannerInterface->isShownOrAppearing()) << "the station menu closed";

  // Under way: the pursuits come every few seconds of free flight; the fight has to be won each time.
  const float start = eng::Time::time;
  float lowestHull = flagship->ShipDateX_MaxHP;
  auto arrived = [&] {
    return move->isInStation &&
           eng::Vector3::Distance(flagship->transform()->position(), second->transform()->position()) < 400;
  };
  while (eng::Time::time - start < 1500 && !arrived()) {
    eng::Application::RunFrame(1.0f / 60);
    lowestHull = std::min(lowestHull, flagship->ShipDateX_NowHP);
  }
  ASSERT_TRUE(arrived()) << "after " << eng::Time::time - start << " s: " << State();
  std::printf("docked in the second system after %.0f s of game time and %d pursuits\n", eng::Time::time - start,
              Singleton::playerManager->gameTypewarNum);
  EXPECT_GT(lowestHull, 0) << "the flagship was lost on the way";
  EXPECT_GE(Singleton::playerManager->gameTypewarNum, 1) << "no pursuit on the way";
  EXPECT_EQ(Singleton::shipManager->laststationID, 1);
  EXPECT_EQ(screens->stationPlayerChoosStationContrl.get(),
            Singleton::solarManager->solarSatationDateX->GetComponent<StationContrl>());
  Play(0.5f);
  EXPECT_TRUE(screens->stationBannerUI->bannerInterface->isShownOrAppearing()) << "the station menu is up again";
  EXPECT_FLOAT_EQ(player->captainDateX_money, funds) << "the trip cost or earned money";
  // The wrecks of the pursuits were salvaged into the hold on the way: what was bought is still
  // there, nothing was lost, and the load grew by exactly the weight of the salvage.
  EXPECT_GE(CargoOf(item.itemDatex_id), cargo + n) << "the goods bought are gone from the hold";
  float salvaged = 0;
  for (const auto& [id, count] : hold) {
    EXPECT_GE(CargoOf(id), count) << "goods " << id << " were lost on the way";
    salvaged += (float)(CargoOf(id) - count) * Singleton::shopManager->FindItem(id)->itemDatex_weight;
  }
  for (size_t i = 0; i < player->captainDateX_StoreId.size(); ++i) {
    const int id = player->captainDateX_StoreId[i];
    if (id != 0 && !hold.count(id)) {
      salvaged += (float)CargoOf(id) * Singleton::shopManager->FindItem(id)->itemDatex_weight;
      hold[id] = 0;
    }
  }
  EXPECT_NEAR(flagship->ShipDateX_Nowvolme, load + item.itemDatex_weight * n + salvaged, 1e-3f * (1 + salvaged));
  EXPECT_EQ(log.count(eng::LogLevel::Error), 0);
}

// The salvage of a fight won just before docking reaches the hold over the next seconds, after
// the market has filled its grid: goods bought then go beside the salvage, never over it.
TEST_F(Solar01Trip, GoodsBoughtAfterSalvageReachedTheHoldLeaveTheSalvageThere) {
  screens->stationBannerUI->stationHeadBtnbussiness->set_isOn(true);
  Play(0.25f);
  StationBussinessUI* market = screens->stationBussinessUI.get();
  auto held = [&](int id) { return CargoOf(id); };
  // Goods the station sells and the hold lacks, and other goods, neither in the hold, as salvage.
  BussinessShopSlotUI* goods = nullptr;
  for (const auto& slot : market->bussinessShopSlotUIList)
    if (slot && slot->shopItem && slot->shopItem->itemDatex_id != 0 && slot->shopItem->itemDatex_price > 0 &&
        station->captainDateX_StoreItemNum.at((size_t)slot->itemShopslotID) > 0 &&
        held(slot->shopItem->itemDatex_id) == 0) {
      goods = slot.get();
      break;
    }
  ASSERT_NE(goods, nullptr) << "the station sells nothing new to this hold";
  const ItemDateX& item = *goods->shopItem;
  int salvage = 0;
  for (int id = 1; id <= 50 && !salvage; ++id)
    if (id != item.itemDatex_id && held(id) == 0 && Singleton::shopManager->FindItem(id)) salvage = id;
  ASSERT_NE(salvage, 0);
  ASSERT_TRUE(Singleton::shopManager->GetAddItem(player, salvage, 5)) << "the hold is full";

  Choose(goods);
  market->bussinessTipsUI->shopTipsItemSlider->set_value(2);
  Play(0.05f);
  market->bussinessTipsUI->buyTipsBtn->Press();
  EXPECT_EQ(held(salvage), 5) << "the purchase took the salvage's place in the hold";
  EXPECT_EQ(held(item.itemDatex_id), 2);
  bool shown = false;
  for (const auto& slot : market->bussinessPlayerSlotUIList)
    shown |= slot && slot->shopPlayerItem && slot->shopPlayerItem->itemDatex_id == salvage;
  EXPECT_TRUE(shown) << "the grid does not show the salvage";
}

// A new captain's rank admits only the first system, so its way out is the star map's trip to the
// station's own arrival point. Docked at the edge of the orbit beyond the point (where it came in
// after a fight), its run out across the point and its way back keep it inside the orbit, and when
// it is back before the pursuit the arrival check parks the countdown: no fight takes it out of the
// orbit. It docks again all the same.
TEST_F(Solar01Trip, ANewCaptainFlownOutAndBackToTheFirstSystemDocksAgain) {
  ASSERT_EQ(player->captainDateX_shipLevel, 0);
  const eng::Vector3 point = Singleton::solarManager->endOblist.at(0)->transform()->position();
  const eng::Vector3 at = station->transform()->position();
  flagship->transform()->set_position(point - (at - point).normalized() * 170);
  Play(0.1f);
  ASSERT_NE(ChooseOnStarMap(0), nullptr);
  hud->mapUIns->gotoSolarBtn->Press();
  auto* move = flagship->GetComponent<ShipMove>();
  ASSERT_TRUE(move->isLeaveStation);
  Play(1);
  ASSERT_FALSE(move->isInStation);
  for (float t = 0; t < 20 && move->isLeaveStation; t += 1.0f / 60) eng::Application::RunFrame(1.0f / 60);
  ASSERT_FALSE(move->isLeaveStation);
  Singleton::timeManager->gameTypeWarTimer = TimeManager::kParked;

  float farthest = 0;
  for (float t = 0; t < 60 && !move->isInStation; t += 1.0f / 60) {
    eng::Application::RunFrame(1.0f / 60);
    farthest = std::max(farthest, eng::Vector3::Distance(flagship->transform()->position(), at));
  }
  EXPECT_LT(farthest, StationContrl::kOrbit) << "the trip left the orbit";
  ASSERT_TRUE(move->isInStation) << State();
  Play(0.5f);
  EXPECT_TRUE(screens->stationBannerUI->bannerInterface->isShownOrAppearing()) << "the station menu is up again";
}

}  // namespace
