// The arms centre at the campaign's first station, on the interface template the game draws: the
// fills, buying (star 1, sold out, short funds, a full store), selling and discarding, mounting each
// kind of weapon, the upgrade's funds test and charge, the sheet's lines, the fleet tabs, the two
// mount browsers with the camera and the highlight, and the HUD's discard-only view.
#include <gtest/gtest.h>

#include "support/Solar01Docked.h"

#include <functional>
#include <string>

#include "core/AudioManager.h"
#include "core/CaptainDateX.h"
#include "core/EventCenter.h"
#include "core/GameDateManager.h"
#include "core/NewOrLoad.h"
#include "core/PlayerManager.h"
#include "core/PreFabManeger.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/UIManager.h"
#include "engine/app/Application.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Toggle.h"
#include "interface/GameUI.h"
#include "ships/FireLightningGun.h"
#include "ships/FireMissle.h"
#include "ships/FirePlasmaGun.h"
#include "ships/FireVulcan.h"
#include "ships/NormalTurretCtrl.h"
#include "ships/ShipEquip.h"
#include "station/arms/EquipSlotUI.h"
#include "station/arms/EquipmentUI.h"
#include "station/menu/ShipStationUI.h"
#include "station/menu/StationbannerUI.h"
#include "world/CamRig.h"
#include "world/StationContrl.h"

namespace {

using test_scene::Play;
using test_scene::SwitchOn;

using eng::GameObject;

// Each test starts docked with the arms centre open and works it through its own buttons and
// toggles, then compares the records of player and station with what the interface shows. Both
// sides begin with ample funds, so a refusal for lack of money happens only where a test lowers
// them.
class ArmsCentre : public Solar01Docked {
 protected:
  void SetUp() override {
    // A fatal failure inside a helper only ends that helper. This check also ends SetUp, which
    // would otherwise go on to use a scene that isn't there.
    ASSERT_NO_FATAL_FAILURE(LoadDocked());
    arms = screens->equipmentUI.get();
    station = screens->stationPlayerChoosStationContrl->GetComponent<CaptainDateX>();
    ASSERT_TRUE(arms && station);
    equip = flagship->GetComponent<ShipEquip>();
    // Later steps read mount 0 without asking whether it exists, so a ship with no mounts stops
    // here.
    ASSERT_TRUE(equip && !equip->ship_gunbasicList.empty());
    player->captainDateX_money = 1e7f;
    station->captainDateX_money = 1e7f;
    Open();
  }
  // Opening the service again repeats the fills. A test that changes the stock or the fleet
  // directly has to call this before it reads the grids or tabs.
  void Open() { OpenService(&StationbannerUI::stationHeadBtnwuzhuang); }
  static bool Active(const eng::Ref<eng::Button>& b) { return b->gameObject()->activeSelf(); }
  static void Press(const eng::Ref<eng::Button>& b) { b->Press(); }
  // An index of -1, which StockOf gives when nothing matches, becomes a huge unsigned value and
  // makes at() throw instead of reading outside the list.
  EquipShopSlotUI* Stock(int i) { return arms->equipShopSlotUIList.at((size_t)i).get(); }
  EquipPlayerSlotUI* Stored(int i) { return arms->equipPlayerSlotUIList.at((size_t)i).get(); }
  std::string Line(int i) const { return arms->equipTips.at((size_t)i)->text; }
  // The stock slot holding the first weapon whose firing component is F.
  template <class F>
  int StockOf() const {
    // Empty stock slots are skipped and the lowest matching index wins. Callers check for -1
    // before they use the result.
    for (size_t i = 0; i < station->captainDateX_weaponOB.size(); ++i)
      if (station->captainDateX_weaponOB[i] && station->captainDateX_weaponOB[i]->GetComponent<F>()) return (int)i;
    return -1;
  }
  // Buys stock slot `s` into the store and chooses the copy; answers its store slot.
  int BuyAndChoose(int s) {
    // The purchase goes to a slot the shop picks, so the store is searched afterwards. A slot
    // counts when its interface entry shows the stored record and the weapon id equals the
    // stock's. If the store already holds that kind in a lower slot, the older one is chosen.
    SwitchOn(Stock(s));
    Press(arms->buyEquipBtn);
    for (size_t i = 0; i < player->captainDateX_weaponOB.size(); ++i)
      if (player->captainDateX_weaponOB[i] && Stored((int)i)->equipPlayerItem == player->captainDateX_weaponOB[i] &&
          player->captainDateX_weaponOB[i]->weapon_id == station->captainDateX_weaponOB[(size_t)s]->weapon_id) {
        SwitchOn(Stored((int)i));
        return (int)i;
      }
    return -1;
  }
  // This is the weapon the mount browser points at, so it may only be called while the current
  // mount carries one.
  NormalTurretCtrl* Mounted() const { return arms->weaponEquipGameob->GetComponent<NormalTurretCtrl>(); }
  CamRig* Rig() const { return eng::Camera::main()->GetComponent<CamRig>(); }

  EquipmentUI* arms = nullptr;
  CaptainDateX* station = nullptr;
  ShipEquip* equip = nullptr;
};

TEST_F(ArmsCentre, OpeningFillsTheGridsTabsAndMountsAndLooksAtTheFirstMount) {
  for (size_t i = 0; i < station->captainDateX_weaponOB.size(); ++i) {
    EXPECT_EQ(Stock((int)i)->equipItem, station->captainDateX_weaponOB[i]) << i;
    EXPECT_EQ(Stock((int)i)->equipItemNumTxt->text, std::to_string(station->captainDateX_StoreweaponNum[i])) << i;
    EXPECT_EQ(Stock((int)i)->equipShopslotIndex, (int)i);
  }
  // The player's store starts empty, and an empty slot shows the placeholder picture instead of
  // none.
  EXPECT_EQ(Stored(0)->equipPlayerItem.get(), nullptr);
  EXPECT_EQ(Stored(0)->equipPlayerItemImage->sprite, Singleton::uIManager->gameUI->gameUIFighterSlotNull);

  const auto& tabs = arms->equipPlayerTeamShipIList;
  EXPECT_EQ(tabs.at(0)->EquipPlayerTeamNameTxt->text, flagship->ShipDateX_name);
  EXPECT_TRUE(tabs.at(0)->GetComponent<eng::Toggle>()->interactable);
  // The fleet has only the flagship at this point, so every later tab is labelled as empty and
  // can't be chosen.
  for (size_t i = 1; i < tabs.size(); ++i) {
    EXPECT_EQ(tabs[i]->EquipPlayerTeamNameTxt->text, "空");
    EXPECT_FALSE(tabs[i]->GetComponent<eng::Toggle>()->interactable);
  }

  // The mount is a fixed point on the ship and the weapon is its first child. The browser, the
  // camera and the highlight all work with that child.
  GameObject* mounted = equip->ship_gunbasicList[0]->transform()->GetChild(0)->gameObject();
  EXPECT_EQ(arms->weaponEquipGameob.get(), mounted);
  // Mounts are numbered from zero in the label, just like the index.
  EXPECT_EQ(arms->weaponEquipTxt->text, "0号塔");
  EXPECT_EQ(Line(0), mounted->GetComponent<NormalTurretCtrl>()->weapon_cn_name);
  EXPECT_EQ(Rig()->camRigTarget.get(), mounted->transform());
  EXPECT_EQ(Rig()->carmeraDistance, 10);
  // The minimum distance equals the distance itself, so the camera can't move in closer than 10.
  EXPECT_EQ(Rig()->carmeraMinDistance, 10);
  ASSERT_TRUE(Singleton::preFabManeger->equipWeaponEffect);
  EXPECT_NEAR((Singleton::preFabManeger->equipWeaponEffect->transform()->position() - mounted->transform()->position())
                  .magnitude(), 0, 1e-3f);
  // The ship may have no point-defence guns, in which case there is nothing to compare.
  if (!equip->ship_fankong.empty()) {
    EXPECT_EQ(arms->fangkongEquipGameob, equip->ship_fankong[0]);
    EXPECT_EQ(arms->fangkongEquipTxt->text, "0号塔");
  }
  // Opening selects the mounted weapon, and the only thing offered for a mounted weapon is the
  // upgrade.
  EXPECT_TRUE(Active(arms->upLvEquipBtn));
  for (auto* b : {&arms->buyEquipBtn, &arms->sellEquipBtn, &arms->equipEquipBtn, &arms->destroyEquipBtn,
                  &arms->unequipEquipBtn})
    EXPECT_FALSE(Active(*b));
  EXPECT_TRUE(arms->equipShopInterface->isShownOrAppearing());
  EXPECT_TRUE(arms->equipWeaponUIInterface->isShownOrAppearing());
}

TEST_F(ArmsCentre, BuyingStoresAStarOneCopyChargesOnlyThePlayerAndSellsOut) {
  const int s = StockOf<FirePlasmaGun>();
  ASSERT_GE(s, 0);
  NormalTurretCtrl* stock = station->captainDateX_weaponOB[(size_t)s].get();
  // The stock weapon gets two stars so that a copy which kept them would be noticed; the purchase
  // must have one.
  stock->weapon_star = 2;
  // One unit is left, so a single purchase sells the slot out.
  station->captainDateX_StoreweaponNum[(size_t)s] = 1;
  // The count was changed behind the interface's back, so the grid is filled again.
  Open();
  SwitchOn(Stock(s));
  EXPECT_TRUE(Active(arms->buyEquipBtn));
  EXPECT_FALSE(Active(arms->sellEquipBtn));
  EXPECT_FALSE(Active(arms->upLvEquipBtn));
  EXPECT_EQ(Line(2), "2 星 加强型");

  const float funds = player->captainDateX_money, stationFunds = station->captainDateX_money;
  Press(arms->buyEquipBtn);
  NormalTurretCtrl* bought = player->captainDateX_weaponOB.at(0).get();
  ASSERT_NE(bought, nullptr);
  EXPECT_NE(bought, stock) << "a copy, not the stock record";
  EXPECT_EQ(bought->weapon_star, 1);
  EXPECT_EQ(bought->weapon_id, stock->weapon_id);
  EXPECT_EQ(bought->gameObject()->transform()->parent(), Singleton::playerManager->transform());
  EXPECT_EQ(player->captainDateX_StoreweaponNum[0], 1);
  EXPECT_FLOAT_EQ(player->captainDateX_money, funds - stock->turretPrice);
  // The price leaves the player but is not credited to the station. Selling is different: there
  // the station does pay.
  EXPECT_EQ(station->captainDateX_money, stationFunds);
  EXPECT_EQ(station->captainDateX_StoreweaponNum[(size_t)s], 0);
  EXPECT_EQ(Stock(s)->equipItemNumTxt->text, "0");
  EXPECT_EQ(Stock(s)->equipItem.get(), stock) << "the slot still shows the weapon";
  EXPECT_EQ(Stored(0)->equipPlayerItem.get(), bought);

  // The slot stays chosen after a purchase, so pressing again asks for the same weapon and meets
  // the sold-out answer.
  Press(arms->buyEquipBtn);
  EXPECT_EQ(Speech(), "此类武器已经全部售空，生产该武器需要一点时间，请过段时间再来。");
  EXPECT_FLOAT_EQ(player->captainDateX_money, funds - stock->turretPrice);
  EXPECT_EQ(player->captainDateX_weaponOB.at(1).get(), nullptr);
  // The refused press must not take the count below zero.
  EXPECT_EQ(station->captainDateX_StoreweaponNum[(size_t)s], 0);
}

TEST_F(ArmsCentre, APurchaseIsRefusedBeforeAnyMoneyMovesWhenFundsOrTheStoreFallShort) {
  const int s = StockOf<FireVulcan>();
  ASSERT_GE(s, 0);
  const float price = station->captainDateX_weaponOB[(size_t)s]->turretPrice;
  struct Case {
    const char* name;
    float funds;
    bool storeFull;
    const char* speech;
    bool cue;
  };
  // The first case has an empty store and is one unit short of the price. The second has exactly
  // the price, so funds alone would pass and only the full store can refuse it. The audio cue
  // belongs to the funds refusal alone.
  for (const Case& c : {Case{"funds one short", price - 1, false, "你的资金不足", true},
                        Case{"store full", price, true, "您的武器仓库已满，请先出售或丢弃不需要的武器", false}}) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty store, so that the first case can't be refused for lack of
    // room.
    for (auto& w : player->captainDateX_weaponOB) w = nullptr;
    if (c.storeFull)
      for (auto& w : player->captainDateX_weaponOB) w = station->captainDateX_weaponOB[(size_t)s];
    player->captainDateX_money = c.funds;
    const int count = station->captainDateX_StoreweaponNum[(size_t)s];
    // This is a copy of the whole list, so a change in any slot shows up after the press.
    const auto before = player->captainDateX_weaponOB;
    SwitchOn(Stock(s));
    // The cue count is read before the press because only the difference matters.
    const int cues = Cues();
    Press(arms->buyEquipBtn);
    EXPECT_EQ(Cues(false), cues + (c.cue ? 1 : 0)) << "A舰长资金不足";
    EXPECT_EQ(Speech(), c.speech);
    EXPECT_EQ(player->captainDateX_money, c.funds);
    EXPECT_EQ(station->captainDateX_StoreweaponNum[(size_t)s], count);
    EXPECT_EQ(player->captainDateX_weaponOB, before);
  }
  for (auto& w : player->captainDateX_weaponOB) w = nullptr;
  player->captainDateX_money = price;  // equal funds pass
  // The stock slot is still chosen from the last case. Paying the exact price must leave 0, which
  // shows that the funds test refuses only smaller amounts.
  Press(arms->buyEquipBtn);
  EXPECT_NE(player->captainDateX_weaponOB[0].get(), nullptr);
  EXPECT_EQ(player->captainDateX_money, 0);
}

TEST_F(ArmsCentre, SellingPaysFromTheStationWithoutRestockingAndDiscardingPaysNothing) {
  const int s = StockOf<FireVulcan>();
  const int k = BuyAndChoose(s);
  ASSERT_GE(k, 0);
  NormalTurretCtrl* weapon = player->captainDateX_weaponOB[(size_t)k].get();
  // The price is kept now because the weapon's object is gone after the sale.
  const float price = weapon->turretPrice;
  EXPECT_TRUE(Active(arms->sellEquipBtn));
  EXPECT_TRUE(Active(arms->equipEquipBtn));
  // Discarding is not offered at a station; the button belongs to the HUD view.
  EXPECT_FALSE(Active(arms->destroyEquipBtn));
  EXPECT_FALSE(Active(arms->buyEquipBtn));
  // The count is read after the purchase, so it is already one lower. The sale must leave it there
  // and not put the unit back.
  const int stock = station->captainDateX_StoreweaponNum[(size_t)s];

  // The station is one unit short, so the sale has to be refused before anything moves on either
  // side.
  station->captainDateX_money = price - 1;
  const float funds = player->captainDateX_money;
  const int cues = Cues();
  Press(arms->sellEquipBtn);
  EXPECT_EQ(Cues(false), cues + 1) << "A空间站资金紧缺";
  EXPECT_EQ(Speech(), "空间暂时没有更多资金，我们后续资金就位后再进行交易");
  EXPECT_EQ(player->captainDateX_weaponOB[(size_t)k].get(), weapon);
  EXPECT_EQ(player->captainDateX_money, funds);

  station->captainDateX_money = price;
  // A Ref turns empty when its object is destroyed, which a raw pointer would not show.
  eng::Ref<NormalTurretCtrl> sold(weapon);
  // The refusal kept the weapon chosen, so a second press sells it without another selection. The
  // station holds exactly the price and ends at 0.
  Press(arms->sellEquipBtn);
  // The scene runs briefly so that the destruction has taken effect before the reference is read.
  Play(0.02f);
  EXPECT_FALSE(sold) << "the sold weapon's object is destroyed";
  EXPECT_EQ(player->captainDateX_weaponOB[(size_t)k].get(), nullptr);
  EXPECT_EQ(player->captainDateX_StoreweaponNum[(size_t)k], 0);
  EXPECT_FLOAT_EQ(player->captainDateX_money, funds + price);
  EXPECT_EQ(station->captainDateX_money, 0);
  EXPECT_EQ(station->captainDateX_StoreweaponNum[(size_t)s], stock) << "no restock";
  EXPECT_EQ(arms->sellWeaponDateX.get(), nullptr);
  // The sale cleared sellWeaponDateX. If it had not, this press could pay for the same weapon
  // twice.
  Press(arms->sellEquipBtn);  // nothing chosen any more
  EXPECT_FLOAT_EQ(player->captainDateX_money, funds + price);

  const int d = BuyAndChoose(s);
  ASSERT_GE(d, 0);
  // Both sums are read after the second purchase, so its price doesn't count as a change.
  const float before = player->captainDateX_money, stationBefore = station->captainDateX_money;
  // The discard button is hidden in this view, so the handler is called directly.
  arms->OnclickDestroyEquip();
  EXPECT_EQ(player->captainDateX_weaponOB[(size_t)d].get(), nullptr);
  EXPECT_EQ(player->captainDateX_money, before);
  EXPECT_EQ(station->captainDateX_money, stationBefore);
}

TEST_F(ArmsCentre, MountingSwapsAnyKindOfWeaponAndLinksItsFiringToTheShip) {
  // Each kind of weapon keeps its ship in a field of its own firing component, so each entry
  // brings a function that reads the right one.
  struct Kind {
    const char* name;
    int stock;
    std::function<eng::Ref<ShipDateX>(GameObject*)> link;
  };
  const Kind kinds[] = {
      {"missile", StockOf<FireMissle>(), [](GameObject* g) { return g->GetComponent<FireMissle>()->missleShipdatex; }},
      {"lightning beam", StockOf<FireLightningGun>(),
       [](GameObject* g) { return g->GetComponent<FireLightningGun>()->lightningShipdatex; }},
      {"plasma", StockOf<FirePlasmaGun>(), [](GameObject* g) { return g->GetComponent<FirePlasmaGun>()->plasmaShipdatex; }},
      {"vulcan", StockOf<FireVulcan>(), [](GameObject* g) { return g->GetComponent<FireVulcan>()->vulcanShipdatex; }},
  };
  // All four kinds go onto this same mount, so from the second round on the weapon replaced is the
  // one mounted in the round before.
  GameObject* mount = equip->ship_gunbasicList[0].get();
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    ASSERT_GE(kind.stock, 0);
    GameObject* old = arms->weaponEquipGameob.get();
    // Place and size are read before the swap, because the old weapon then moves to the store. The
    // incoming one has to take over both.
    const eng::Vector3 at = old->transform()->position();
    const eng::Vector3 scale = old->transform()->localScale();
    const int k = BuyAndChoose(kind.stock);
    ASSERT_GE(k, 0);
    GameObject* incoming = player->captainDateX_weaponOB[(size_t)k]->gameObject();
    Press(arms->equipEquipBtn);

    EXPECT_EQ(incoming->transform()->parent(), mount->transform());
    // The new weapon must be the first child, since that is where the browser looks for the
    // mounted weapon.
    EXPECT_EQ(mount->transform()->GetChild(0)->gameObject(), incoming);
    EXPECT_NEAR((incoming->transform()->position() - at).magnitude(), 0, 1e-3f);
    EXPECT_NEAR((incoming->transform()->localScale() - scale).magnitude(), 0, 1e-4f);
    // The ship's own weapon list has to follow the swap; entry 0 belongs to mount 0.
    EXPECT_EQ(equip->ship_weaponList.at(0).get(), incoming);
    // Without this link the firing component would not know which ship it belongs to.
    EXPECT_EQ(kind.link(incoming).get(), flagship);
    EXPECT_EQ(arms->weaponEquipGameob.get(), incoming);
    EXPECT_EQ(arms->weaponEquipImage->sprite, incoming->GetComponent<NormalTurretCtrl>()->itemDatex_Icon);
    // The weapon it replaced is in the slot the new one came from.
    EXPECT_EQ(player->captainDateX_weaponOB[(size_t)k]->gameObject(), old);
    EXPECT_EQ(Stored(k)->equipPlayerItem->gameObject(), old);
    // The replaced weapon is not destroyed. It hangs under the player manager again, as a
    // purchased one does.
    EXPECT_EQ(old->transform()->parent(), Singleton::playerManager->transform());
    // The choice is cleared because slot k now holds the old weapon. A kept choice would still
    // name the one that is mounted.
    EXPECT_EQ(arms->sellWeaponDateX.get(), nullptr);
    // The camera follows the incoming weapon; the old target has just left the mount.
    EXPECT_EQ(Rig()->camRigTarget.get(), incoming->transform());
    EXPECT_FALSE(Active(arms->equipEquipBtn));
    Press(arms->equipEquipBtn);  // nothing chosen: nothing moves
    EXPECT_EQ(mount->transform()->GetChild(0)->gameObject(), incoming);
  }
}

TEST_F(ArmsCentre, AnUpgradeIsPaidAtTheLevelReachedAndRefusedWhenFundsFallShort) {
  // Opening has already selected this weapon, so the upgrade button acts on it without another
  // choice.
  NormalTurretCtrl* w = Mounted();
  w->turretPrice = 1000;
  w->weapon_star = 2;
  w->weapon_Lvnum = 1;
  w->shield_damge = 10;
  w->shipArmo_damge = 20;
  eng::Ref<GameObject> highlight = Singleton::preFabManeger->equipWeaponEffect;
  ASSERT_TRUE(highlight);
  // The prefix test, rfind at position 0, also accepts names with something added at the end.
  // Objects already marked as destroyed are left out, as they may still be listed.
  auto bursts = [] {
    int n = 0;
    for (GameObject* g : eng::World::objects())
      if (g->name.rfind("UpWeaponEffect", 0) == 0 && !g->isDestroyed()) ++n;
    return n;
  };
  const int before = bursts();

  player->captainDateX_money = 399;  // covers the 200 the level before would test, not the 400 charged
  const int cues = Cues();
  Press(arms->upLvEquipBtn);
  EXPECT_EQ(Cues(false), cues + 1) << "A舰长资金不足";
  EXPECT_EQ(Speech(), "您缺少升级所需资金");
  // The level must not rise on a refusal, although the price is worked out for the level that
  // would be reached.
  EXPECT_EQ(w->weapon_Lvnum, 1);
  EXPECT_EQ(player->captainDateX_money, 399);
  EXPECT_EQ(bursts(), before);

  // The charge at level 2 is 400 for a weapon priced 1000, so the exact sum passes and leaves 0.
  player->captainDateX_money = 400;
  Press(arms->upLvEquipBtn);
  EXPECT_EQ(w->weapon_Lvnum, 2);
  EXPECT_FLOAT_EQ(player->captainDateX_money, 0);
  EXPECT_EQ(Line(9), "护盾伤害  24.0");  // 10 × 2 stars × 1.2
  // The same rule as for the shield: 20 × 2 stars × 1.2 = 48.
  EXPECT_EQ(Line(10), "装甲伤害  48.0");
  EXPECT_EQ(Line(20), "升级次数  2 次");
  EXPECT_EQ(bursts(), before + 1);
  // The wait is longer than the burst lasts, so the count is back where it began.
  Play(3.2f);
  EXPECT_EQ(bursts(), before) << "the burst removes itself";
}

TEST_F(ArmsCentre, TheSheetShowsEveryLineByTheWeaponsKind) {
  // Level and star are set before the slot is chosen, because choosing it draws the sheet. The
  // record is handed back so that a test can change more fields, and then it has to draw the sheet
  // again.
  const auto sheetOf = [&](int s, int level) {
    NormalTurretCtrl* w = station->captainDateX_weaponOB.at((size_t)s).get();
    w->weapon_Lvnum = level;
    w->weapon_star = 1;
    SwitchOn(Stock(s));
    return w;
  };
  NormalTurretCtrl* m = sheetOf(StockOf<FireMissle>(), 2);
  m->rotateMissileSpeed = 10;
  m->missileNum = 3;
  m->turret_explonRio = 7;
  m->flySpeed = 300;
  m->enrgy_need = 5;
  // The fields above changed after the sheet was drawn, so it is filled once more from the record.
  arms->SetEquipTipsTxt(m);
  EXPECT_EQ(Line(0), m->weapon_cn_name);
  EXPECT_EQ(Line(1), "类型： " + m->weaponType);
  EXPECT_EQ(Line(2), "1 星 基础型");
  EXPECT_EQ(Line(3), eng::Format("价格  %.1f", (double)m->turretPrice));
  // Energy use is multiplied by the level: 5 × 2 = 10.
  EXPECT_EQ(Line(12), "能量消耗  10.0");
  // Speeds and missile count rise by a fixed amount instead of a factor. At one star and level 2
  // that is 1.2: 300 becomes 301.2, 10 becomes 11.2 and 3 becomes 4.2.
  EXPECT_EQ(Line(15), "子弹速度  301.2");
  EXPECT_EQ(Line(16), "导弹速度  11.2");
  // The blast radius is shown as it stands, whatever the level.
  EXPECT_EQ(Line(17), "导弹爆炸半径  7.0");
  EXPECT_EQ(Line(18), "导弹数量  4.2枚");
  // A line that doesn't apply to the weapon's kind shows dashes. A missile has no beam pause, and
  // the beam below has no missile values.
  EXPECT_EQ(Line(19), "激光沉寂时间   ------ ");
  EXPECT_EQ(Line(20), "升级次数  2 次");

  NormalTurretCtrl* beam = sheetOf(StockOf<FireLightningGun>(), 1);
  beam->endDelay = 0.5f;
  arms->SetEquipTipsTxt(beam);
  EXPECT_EQ(Line(16), "导弹速度   ------ ");
  EXPECT_EQ(Line(17), "导弹爆炸半径   ------ ");
  EXPECT_EQ(Line(18), "导弹数量   ------ ");
  // The pause comes straight from endDelay.
  EXPECT_EQ(Line(19), "激光沉寂时间  0.5");
  EXPECT_EQ(arms->equipTipicon->sprite, beam->itemDatex_Icon);
  // Every line must hold some text, so a kind that lacks a value shows dashes and never a blank.
  for (int i = 0; i < EquipmentUI::kSheetLines; ++i) EXPECT_FALSE(Line(i).empty()) << i;
}

TEST_F(ArmsCentre, TheMountBrowsersStayWithinTheShipAndAnEmptyMountOffersNothing) {
  const int mounts = (int)equip->ship_gunbasicList.size();
  // More presses are made than there are steps, and the index must stop at the last mount instead
  // of wrapping round. With three mounts, four presses give 1, 2, 2, 2.
  for (int i = 0; i < mounts + 1; ++i) Press(arms->weaponEquipRightBtn);
  EXPECT_EQ(arms->weaponEquipindex, mounts - 1);
  EXPECT_EQ(arms->weaponEquipTxt->text, std::to_string(mounts - 1) + "号塔");
  for (int i = 0; i < mounts + 1; ++i) Press(arms->weaponEquipLiftBtn);
  EXPECT_EQ(arms->weaponEquipindex, 0);

  // Two point-defence guns, so the browser has somewhere to go.
  ASSERT_FALSE(equip->ship_fankong.empty());
  if (equip->ship_fankong.size() < 2)
    equip->ship_fankong.push_back(eng::Instantiate(equip->ship_fankong[0].get(), flagship->transform()));
  const int guns = (int)equip->ship_fankong.size();
  {
    // The point-defence browser keeps its own index, but stops at both ends in the same way and
    // moves the same camera.
    for (int i = 0; i < guns + 1; ++i) Press(arms->fangkongEquipRightBtn);
    EXPECT_EQ(arms->fangkongindex, guns - 1);
    EXPECT_EQ(arms->fangkongEquipTxt->text, std::to_string(guns - 1) + "号塔");
    EXPECT_EQ(arms->fangkongEquipGameob, equip->ship_fankong[(size_t)guns - 1]);
    EXPECT_EQ(Rig()->camRigTarget.get(), equip->ship_fankong[(size_t)guns - 1]->transform());
    // Pressing the gun's picture makes it the selected weapon: the sheet changes to it and the
    // upgrade goes away.
    Press(arms->fangkongEquipBtn);
    EXPECT_FALSE(Active(arms->upLvEquipBtn)) << "point-defence guns are not upgraded";
    EXPECT_EQ(Line(0), equip->ship_fankong[(size_t)guns - 1]->GetComponent<NormalTurretCtrl>()->weapon_cn_name);
    for (int i = 0; i < guns + 1; ++i) Press(arms->fangkongEquipLeftBtn);
    EXPECT_EQ(arms->fangkongindex, 0);
  }

  // A mount with nothing on it: the browser shows the empty picture and nothing can be done to it.
  GameObject* mounted = equip->ship_gunbasicList[0]->transform()->GetChild(0)->gameObject();
  // Detaching the weapon leaves the mount without a child, and that is how an empty mount is
  // recognised.
  mounted->transform()->SetParent(nullptr);
  // The browsers are filled again for the same ship, so they notice the change.
  arms->InitEquipMentUI(flagship);
  EXPECT_EQ(arms->weaponEquipImage->sprite, Singleton::uIManager->gameUI->gameUIFighterSlotNull);
  EXPECT_EQ(arms->weaponEquipGameob.get(), nullptr);
  // The sum is large enough that a lack of funds can't be what stops the upgrade. With no weapon
  // selected, nothing may be charged.
  player->captainDateX_money = 1e6f;
  Press(arms->upLvEquipBtn);
  EXPECT_EQ(player->captainDateX_money, 1e6f);
}

TEST_F(ArmsCentre, AFleetTabOutfitsItsShip) {
  // The ship joins the fleet after the arms centre was opened, so the tabs must be filled again
  // before tab 1 can show it.
  GameObject* second = eng::Instantiate(eng::Resources::Load("ship/ship (6)"));
  auto& fleet = Singleton::playerManager->_PlayerShipList;
  fleet.push_back(second);
  Open();
  EquipPlayerTeamSlotUI* tab = arms->equipPlayerTeamShipIList.at(1).get();
  ShipDateX* ship = second->GetComponent<ShipDateX>();
  EXPECT_EQ(tab->EquipPlayerTeamNameTxt->text, ship->ShipDateX_name);
  ASSERT_TRUE(tab->GetComponent<eng::Toggle>()->interactable);
  // Two ships are in the fleet now, so the third tab is still empty.
  EXPECT_EQ(arms->equipPlayerTeamShipIList.at(2)->EquipPlayerTeamNameTxt->text, "空");

  // Choosing the tab makes this ship the one being outfitted, and the mount browser and the camera
  // move to its first mount.
  SwitchOn(tab);
  EXPECT_EQ(arms->equimentShipdatex.get(), ship);
  ShipEquip* other = second->GetComponent<ShipEquip>();
  ASSERT_FALSE(other->ship_gunbasicList.empty());
  // The comparison uses the second ship's own first weapon, so a browser still showing the
  // flagship would fail.
  GameObject* first = other->ship_gunbasicList[0]->transform()->GetChild(0)->gameObject();
  EXPECT_EQ(arms->weaponEquipGameob.get(), first);
  EXPECT_EQ(Rig()->camRigTarget.get(), first->transform());
  EXPECT_FALSE(arms->equipTipsUIInterface->isShownOrAppearing()) << "choosing a ship closes the sheet";
}

TEST_F(ArmsCentre, TheHudWeaponViewOnlyDiscards) {
  // The weapon is bought in the station view, because the HUD view has no buy button.
  const int k = BuyAndChoose(StockOf<FireVulcan>());
  ASSERT_GE(k, 0);
  // The flag is set before the slot is switched on, since choosing a slot decides which buttons
  // appear.
  arms->isPlyaerequipinfo = true;
  SwitchOn(Stored(k));
  EXPECT_TRUE(Active(arms->destroyEquipBtn));
  EXPECT_FALSE(Active(arms->sellEquipBtn));
  EXPECT_FALSE(Active(arms->equipEquipBtn));
  EXPECT_FALSE(Active(arms->buyEquipBtn));
  // Filling the station's stock resets the flag. If it stayed set, the next visit to a station
  // would offer only discarding for stored weapons.
  arms->InitEquipMentStationUI(station);
  EXPECT_FALSE(arms->isPlyaerequipinfo) << "the next stock fill ends the HUD view";
}

}  // namespace
