// A pursuit in the campaign scene that neither side can fight any more. Energy and missiles are
// not regained in a fight: a flagship whose launchers are all spent cannot hurt the attacker, and
// an attacker of the first system spends its energy long before it can sink the first design. The
// two used to face each other for good (the return button is refused in a fight); the attackers
// now withdraw and the fleet goes on.
#include <gtest/gtest.h>

#include "support/Solar01Docked.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/CaptainDateX.h"
#include "core/GameDateManager.h"
#include "core/NewOrLoad.h"
#include "core/PlayerManager.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/TimeManager.h"
#include "core/UIManager.h"
#include "engine/app/Application.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Toggle.h"
#include "interface/GameUI.h"
#include "interface/PlayerUI.h"
#include "ships/FireMissle.h"
#include "ships/NormalTurretCtrl.h"
#include "ships/ShipEquip.h"
#include "ships/ShipFightContrl.h"
#include "ships/ShipManager.h"
#include "ships/ShipMove.h"
#include "station/arms/EquipSlotUI.h"
#include "station/arms/EquipmentUI.h"
#include "station/menu/ShipStationUI.h"
#include "station/menu/StationbannerUI.h"
#include "world/MapUI.h"
#include "world/Min3DmapOb.h"
#include "world/MiniMap.h"
#include "world/SolarManager.h"
#include "world/SolarSolt.h"
#include "world/StationContrl.h"

namespace {

using test_scene::Play;

constexpr const char* kLauncher = "MK-I 导弹发射器";
constexpr int kScout = 25;  // the design index of the first system's scout

class Solar01SpentFight : public Solar01Docked {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(LoadDocked());
    KeepMessages();
  }
  // A launcher bought at the arms centre and put on main mount `mount`.
  bool MountLauncher(int mount) {
    EquipmentUI* arms = screens->equipmentUI.get();
    const CaptainDateX* station = screens->stationPlayerChoosStationContrl->GetComponent<CaptainDateX>();
    EquipShopSlotUI* offer = nullptr;
    for (const auto& slot : arms->equipShopSlotUIList)
      if (slot && slot->equipItem && slot->equipItem->weapon_cn_name == kLauncher &&
          station->captainDateX_StoreweaponNum.at((size_t)slot->equipShopslotIndex) > 0)
        offer = slot.get();
    if (!offer) return false;
    Choose(offer);
    arms->buyEquipBtn->Press();
    while (arms->weaponEquipindex < mount) arms->weaponEquipRightBtn->Press();
    while (arms->weaponEquipindex > mount) arms->weaponEquipLiftBtn->Press();
    const auto& store = Singleton::playerManager->_PlayerCaptainList.at(0)->captainDateX_weaponOB;
    EquipPlayerSlotUI* stored = nullptr;
    for (const auto& slot : arms->equipPlayerSlotUIList)
      if (slot && slot->equipPlayerItem && slot->equipPlayerItem->weapon_cn_name == kLauncher &&
          std::find(store.begin(), store.end(), slot->equipPlayerItem) != store.end())
        stored = slot.get();
    if (!stored) return false;
    Choose(stored);
    arms->equipEquipBtn->Press();
    return true;
  }
  // Out by the star map to the first system's own arrival point, the only trip a new captain has.
  void LeaveForTheFirstSystem() {
    ASSERT_NE(ChooseOnStarMap(0), nullptr);
    hud->mapUIns->gotoSolarBtn->Press();
  }
  std::string State() const {
    std::string s = eng::Format("flagship hull %.0f shield %.0f energy %.0f war %d;", flagship->ShipDateX_NowHP,
                                flagship->ShipDateX_shieldNowNum, flagship->ShipDateX_NowEnergy,
                                flagship->GetComponent<ShipMove>()->isWar);
    for (const auto& a : Singleton::shipManager->attackTOplayerlist)
      if (a)
        s += eng::Format(" [%s hull %.0f shield %.0f energy %.0f]", a->ShipDateX_name.c_str(), a->ShipDateX_NowHP,
                         a->ShipDateX_shieldNowNum, a->ShipDateX_NowEnergy);
    return s;
  }
};

TEST_F(Solar01SpentFight, AttackersWithdrawWhenNeitherSideCanFireAnyMore) {
  // The flagship armed with launchers alone, their missiles fired off in earlier fights.
  screens->stationBannerUI->stationHeadBtnwuzhuang->set_isOn(true);
  Play(0.25f);
  ASSERT_TRUE(MountLauncher(0));
  ASSERT_TRUE(MountLauncher(1));
  ShipEquip* equip = flagship->GetComponent<ShipEquip>();
  for (const auto& w : equip->ship_weaponList) {
    ASSERT_TRUE(w && w->GetComponent<FireMissle>()) << "a mount without a launcher";
    w->GetComponent<NormalTurretCtrl>()->missileNum = 0;
  }
  LeaveForTheFirstSystem();
  ShipMove* move = flagship->GetComponent<ShipMove>();
  ASSERT_TRUE(move->isLeaveStation);
  // The system's scouts: a scout's energy is spent long before the first design's hull and shield.
  Singleton::solarManager->nowSolar.shipIdlist = {kScout};

  // The pursuit comes 7 s after the fleet turns out.
  for (float t = 0; t < 30 && Singleton::shipManager->attackTOplayerlist.empty(); t += 1.0f / 60)
    eng::Application::RunFrame(1.0f / 60);
  ASSERT_FALSE(Singleton::shipManager->attackTOplayerlist.empty()) << "no pursuit came";
  const ShipDateX* attacker = Singleton::shipManager->attackTOplayerlist.front().get();
  const float start = eng::Time::time;
  float attackerEnergy = attacker->ShipDateX_NowEnergy;
  bool spent = false;
  while (eng::Time::time - start < 300 && !Singleton::shipManager->attackTOplayerlist.empty()) {
    eng::Application::RunFrame(1.0f / 60);
    if (const ShipDateX* a = Singleton::shipManager->attackTOplayerlist.empty()
                                 ? nullptr
                                 : Singleton::shipManager->attackTOplayerlist.front().get()) {
      attackerEnergy = a->ShipDateX_NowEnergy;
      spent |= !ShipFightContrl::CanStillFire(*a);
    }
  }
  ASSERT_TRUE(Singleton::shipManager->attackTOplayerlist.empty())
      << "the fight went on for " << eng::Time::time - start << " s: " << State();
  EXPECT_TRUE(spent) << "the attacker left with energy " << attackerEnergy << " to fire";
  EXPECT_GT(flagship->ShipDateX_NowHP, 0) << "the flagship was lost";
  EXPECT_TRUE(Said("敌舰撤离")) << "the withdrawal was not told";
  Play(1);
  EXPECT_FALSE(move->isWar) << "the fleet is still at war";
  EXPECT_LT(Singleton::timeManager->gameTypeWarTimer, 10) << "the countdown did not run again";
}

// A fight that one side can still end is left to run: a flagship with a launcher that has missiles
// sinks the attacker, and no withdrawal is told.
TEST_F(Solar01SpentFight, AFightOneSideCanStillEndIsFoughtOut) {
  screens->stationBannerUI->stationHeadBtnwuzhuang->set_isOn(true);
  Play(0.25f);
  ASSERT_TRUE(MountLauncher(0));
  ASSERT_TRUE(MountLauncher(1));
  LeaveForTheFirstSystem();
  Singleton::solarManager->nowSolar.shipIdlist = {kScout};
  for (float t = 0; t < 30 && Singleton::shipManager->attackTOplayerlist.empty(); t += 1.0f / 60)
    eng::Application::RunFrame(1.0f / 60);
  ASSERT_FALSE(Singleton::shipManager->attackTOplayerlist.empty()) << "no pursuit came";
  const float start = eng::Time::time;
  while (eng::Time::time - start < 300 && !Singleton::shipManager->attackTOplayerlist.empty())
    eng::Application::RunFrame(1.0f / 60);
  ASSERT_TRUE(Singleton::shipManager->attackTOplayerlist.empty()) << State();
  EXPECT_TRUE(Said("击毁敌舰") || Said("俘虏敌舰")) << "the attacker was not sunk";
  EXPECT_FALSE(Said("敌舰撤离"));
}

}  // namespace
