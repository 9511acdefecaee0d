// The trade market at the campaign's first station: prices and tax, the funds refusals of the
// trades and of the panel, slots that run empty or fill, blueprints, the HUD's discard-only view
// and store ids the item table lacks. The grids are built here; the panel's slider drives the trades.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/Solar01Docked.h"

#include "core/AudioManager.h"
#include "core/CaptainDateX.h"
#include "core/EventCenter.h"
#include "core/GameDateManager.h"
#include "core/ItemDateX.h"
#include "core/NewOrLoad.h"
#include "core/PlayerManager.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/SystemManager.h"
#include "core/UIManager.h"
#include "engine/app/Application.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/scene/World.h"
#include "engine/time/Random.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Toggle.h"
#include "interface/GameUI.h"
#include "ships/WarInfoFeed.h"
#include "station/StationDateX.h"
#include "station/menu/ShipStationUI.h"
#include "station/menu/StationbannerUI.h"
#include "station/trade/BussinessSlotUI.h"
#include "station/trade/BussinessTipsUI.h"
#include "station/trade/StationBussinessUI.h"
#include "world/StationContrl.h"

namespace {

using test_scene::Play;

using eng::GameObject;

// Fixture with a small hand-built market and round numbers, so that expected sums can be worked
// out in the head. SetUp loads the docked scene, swaps the market's slot lists and trade panel for
// its own, flattens prices and fills both stores. A test then picks a slot and quantity with
// Choose, presses a panel button, and compares the two captains' money and store arrays, the
// flagship's load and the labels.
class TradeMarket : public Solar01Docked {
 protected:
  // Station slots and widgets per grid. The cargo store gets 30 entries in Stores, so its slots
  // from 4 on have no widget here.
  static constexpr int kGrid = 4;
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(LoadDocked());
    market = screens->stationBussinessUI.get();
    prices = screens->stationPlayerChoosStationdatex.get();
    station = screens->stationPlayerChoosStationContrl->GetComponent<CaptainDateX>();
    ASSERT_TRUE(market && prices && station);
    // Must come before Stores below, because opening the market fills the slot widgets that are in
    // the lists at that moment.
    BuildGrids();
    // Flat values for the whole item table: a trade of n pieces is worth 10n before factors and
    // weighs 2n. Id 0 is left alone because it stands for an empty slot.
    for (auto& r : Singleton::systemManager->_Basic_itemDateXArray) {
      if (r->itemDatex_id == 0) continue;
      r->itemDatex_price = 10;
      r->itemDatex_weight = 2;
    }
    // With the three levels at 1, only the tax of 0.1 changes a sum: two pieces sold bring 20 - 2
    // = 18.
    prices->wujiaPriceLevel = 1;
    prices->wujiaBuyPriceLevel = 1;
    prices->wujiaSellPriceLevel = 1;
    prices->wujiaPriceShuishou = 0.1f;
    // Leaves item 7 on both sides, 3 in station slot 1 and 2 in cargo slot 0, so trades of it can
    // join an existing stack. Item 5 is held by the station alone.
    Stores({5, 7}, {10, 3}, {7, 0, 0, 0}, {2, 0, 0, 0});
    // Set after the market has opened, so the tests count money from 1000 on each side and the
    // load from 0.
    player->captainDateX_money = station->captainDateX_money = 1000;
    flagship->ShipDateX_Nowvolme = 0;
  }
  static eng::Text* Label(GameObject* parent, const std::string& name) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetParent(parent->transform(), false);
    return g->AddComponent<eng::Text>();
  }
  static eng::Button* Btn(GameObject* parent, const std::string& name) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetParent(parent->transform(), false);
    return g->AddComponent<eng::Button>();
  }
  void BuildGrids() {
    GameObject* root = market->gameObject();
    // Only the lists are emptied, and the new widgets take their place. A widget's position in its
    // list has to match the store index it shows, hence the push in loop order.
    market->bussinessShopSlotUIList.clear();
    market->bussinessPlayerSlotUIList.clear();
    for (int i = 0; i < kGrid; ++i) {
      GameObject* s = GameObject::Create("shop" + std::to_string(i));
      s->transform()->SetParent(root->transform(), false);
      // The toggle starts off without telling its listeners, so building the grid chooses no slot.
      s->AddComponent<eng::Toggle>()->SetIsOnWithoutNotify(false);
      auto* slot = s->AddComponent<BussinessShopSlotUI>();
      // Only the count label is set, not the icon image; the tests on this fixture read item ids
      // and texts. Icons are checked by the AuthoredMarket test below.
      slot->shopItemNumTxt = Label(s, "n");
      market->bussinessShopSlotUIList.push_back(slot);
      GameObject* c = GameObject::Create("cargo" + std::to_string(i));
      c->transform()->SetParent(root->transform(), false);
      c->AddComponent<eng::Toggle>()->SetIsOnWithoutNotify(false);
      auto* cargo = c->AddComponent<BussinessPlayerSlotUI>();
      cargo->shopPlayerItemNumTxt = Label(c, "n");
      market->bussinessPlayerSlotUIList.push_back(cargo);
    }
    GameObject* t = GameObject::Create("Tips");
    t->transform()->SetParent(root->transform(), false);
    tips = t->AddComponent<BussinessTipsUI>();
    tips->buyTipsBtn = Btn(t, "buy");
    tips->sellTipsBtn = Btn(t, "sell");
    tips->destroyTipsBtn = Btn(t, "destroy");
    tips->shopTipsItemNameTxt = Label(t, "name");
    tips->shopTipsItemBuyPriceTxt = Label(t, "buyPrice");
    tips->shopTipsItemSellPriceTxt = Label(t, "sellPrice");
    tips->shopTipsItemSellAllPriceTxt = Label(t, "total");
    tips->shopTipsItemSliderNumTxt = Label(t, "num");
    GameObject* sl = GameObject::Create("slider");
    sl->transform()->SetParent(t->transform(), false);
    tips->shopTipsItemSlider = sl->AddComponent<eng::Slider>();
    // Goods are counted in whole pieces, so the slider must not stop between two integers.
    tips->shopTipsItemSlider->set_wholeNumbers(true);
    market->bussinessTipsUI = tips;
    // Runs some frames with the new widgets in place before SetUp goes on to fill them.
    Play(0.05f);
  }
  // Takes the lists by value in order to pad them with zeros up to the slot count; {5} with 4
  // slots becomes {5, 0, 0, 0}. Longer lists would be cut off. Ids and counts stay the same
  // length, as they are read by the same index.
  static void Fill(CaptainDateX& c, std::vector<int> ids, std::vector<int> counts, size_t slots) {
    ids.resize(slots, 0);
    counts.resize(slots, 0);
    c.captainDateX_StoreId = ids;
    c.captainDateX_StoreItemNum = counts;
  }
  // Replaces both stores whole and opens the market again so that the grids show them. Money and
  // the flagship's load are not reset, so a test that calls this midway must set them itself if it
  // depends on them.
  void Stores(std::vector<int> stationIds, std::vector<int> stationCounts, std::vector<int> cargoIds,
              std::vector<int> cargoCounts) {
    Fill(*station, stationIds, stationCounts, kGrid);
    Fill(*player, cargoIds, cargoCounts, 30);
    OpenMarket();
  }
  void OpenMarket() { OpenService(&StationbannerUI::stationHeadBtnbussiness); }
  // Chooses a slot and sets the slider, then lets the panel refresh.
  void Choose(eng::Component* slot, float quantity) {
    test_scene::SwitchOn(slot);
    Play(0.02f);
    tips->shopTipsItemSlider->set_value(quantity);
    Play(0.02f);
  }
  // The at() call throws for an index outside the kGrid widgets instead of reading past the list.
  BussinessShopSlotUI* Shop(int i) { return market->bussinessShopSlotUIList.at((size_t)i).get(); }
  BussinessPlayerSlotUI* Cargo(int i) { return market->bussinessPlayerSlotUIList.at((size_t)i).get(); }
  StationBussinessUI* market = nullptr;
  BussinessTipsUI* tips = nullptr;
  StationDateX* prices = nullptr;
  CaptainDateX* station = nullptr;
};

TEST_F(TradeMarket, OpeningFillsBothGridsAndGreets) {
  // Two filled slots and one empty: an empty slot still points to an item, the one with id 0, and
  // its label is blank rather than "0".
  EXPECT_EQ(Shop(0)->shopItem->itemDatex_id, 5);
  EXPECT_EQ(Shop(0)->shopItemNumTxt->text, "10");
  EXPECT_EQ(Shop(2)->shopItem->itemDatex_id, 0);
  EXPECT_EQ(Shop(2)->shopItemNumTxt->text, "");
  EXPECT_EQ(Cargo(0)->shopPlayerItem->itemDatex_id, 7);
  EXPECT_EQ(Cargo(0)->shopPlayerItemNumTxt->text, "2");
  EXPECT_EQ(Cargo(3)->itemPlayerslotID, 3);
  EXPECT_EQ(Speech(), "欢迎来到贸易市，您可以出售多余的物资，或者购买我们的物资 ");
  EXPECT_TRUE(market->bussinessShopInterface->isShownOrAppearing());
  EXPECT_TRUE(market->bussinessPlayerInterface->isShownOrAppearing());
}

TEST_F(TradeMarket, BuyingChargesPriceLevelAndBuyFactorAndRefusesShortFunds) {
  // Four pieces cost 10 x 1.5 x 4 = 60, so 59 is one short and 60 is exactly enough, which leaves
  // the player with 0.
  prices->wujiaPriceLevel = 1.5f;
  for (float funds : {59.0f, 60.0f}) {
    SCOPED_TRACE(funds);
    // Each pass starts from full stock and empty cargo, since the previous pass may have changed
    // them.
    Stores({5}, {10}, {}, {});
    player->captainDateX_money = funds;
    station->captainDateX_money = 100;
    flagship->ShipDateX_Nowvolme = 0;
    Choose(Shop(0), 4);
    EXPECT_EQ(tips->shopTipsItemBuyPriceTxt->text, "购买单价：15.00");
    // The total shown is 4 x 10 = 40, without the 1.5 that is in the unit price and the charge.
    // Funds of 59 cover this figure but not the 60, so the refusal comes on the press.
    EXPECT_EQ(tips->shopTipsItemSellAllPriceTxt->text, "总价：40");
    const int cues = Cues();
    tips->buyTipsBtn->Press();
    if (funds < 60) {
      EXPECT_EQ(Cues(false), cues + 1) << "A舰长资金不足";
      EXPECT_EQ(Speech(), "你的资金不足");
      EXPECT_FLOAT_EQ(player->captainDateX_money, 59);
      EXPECT_EQ(station->captainDateX_StoreItemNum[0], 10);
    } else {
      EXPECT_FLOAT_EQ(player->captainDateX_money, 0);
      // The station receives the full 60 on top of its 100; the tax of 0.1 plays no part in a
      // purchase.
      EXPECT_FLOAT_EQ(station->captainDateX_money, 160);
      EXPECT_EQ(station->captainDateX_StoreItemNum[0], 6);
      EXPECT_EQ(Shop(0)->shopItemNumTxt->text, "6");
      EXPECT_EQ(player->captainDateX_StoreId[0], 5) << "a new kind takes the first empty cargo slot";
      EXPECT_EQ(player->captainDateX_StoreItemNum[0], 4);
      EXPECT_EQ(Cargo(0)->shopPlayerItemNumTxt->text, "4");
      // Four pieces of weight 2 are added to the flagship's load.
      EXPECT_FLOAT_EQ(flagship->ShipDateX_Nowvolme, 8);
    }
  }
}

TEST_F(TradeMarket, BuyingAllTheStockEmptiesTheSlotAndClosesThePanel) {
  // Takes all 3 pieces of item 7. Id and count must both go to 0, because an id left behind would
  // still show as goods.
  Choose(Shop(1), 3);
  tips->buyTipsBtn->Press();
  EXPECT_EQ(station->captainDateX_StoreId[1], 0);
  EXPECT_EQ(station->captainDateX_StoreItemNum[1], 0);
  EXPECT_EQ(Shop(1)->shopItem->itemDatex_id, 0);
  EXPECT_EQ(Shop(1)->shopItemNumTxt->text, "");
  EXPECT_FALSE(market->buyItemDateX);
  EXPECT_FALSE(market->bussinessTipsUIInterface->isShownOrAppearing());
  // The 2 pieces already held plus the 3 bought; no second cargo slot is opened for the same item.
  EXPECT_EQ(player->captainDateX_StoreItemNum[0], 5) << "item 7 joins the cargo slot that shows it";
}

TEST_F(TradeMarket, SellingPaysAfterTaxAndThePanelWarnsOnTheUntaxedTotal) {
  Choose(Cargo(0), 2);
  tips->sellTipsBtn->Press();
  // The sale is worth 2 x 10 = 20 and pays 18 after tax. The station gives up exactly those 18, so
  // the two purses still add up to 2000.
  EXPECT_FLOAT_EQ(player->captainDateX_money, 1018);
  EXPECT_FLOAT_EQ(station->captainDateX_money, 982);
  EXPECT_EQ(station->captainDateX_StoreItemNum[1], 5) << "item 7 joins the station slot that shows it";
  EXPECT_EQ(player->captainDateX_StoreId[0], 0) << "the emptied cargo slot is cleared";
  EXPECT_FALSE(market->bussinessTipsUIInterface->isShownOrAppearing());

  Stores({5}, {10}, {7}, {2});
  // 19 lies between the taxed payment of 18 and the untaxed 20. The panel compares with 20, so it
  // warns and locks the button although 18 could be paid.
  station->captainDateX_money = 19;
  Choose(Cargo(0), 2);
  EXPECT_EQ(tips->shopTipsItemSliderNumTxt->text, "空间站资金不足");
  EXPECT_FALSE(tips->sellTipsBtn->interactable);
  station->captainDateX_money = 17;  // below the sale test of 18
  const int cues = Cues();
  // The panel's button is locked at this point, so the sale is called directly to reach its own
  // funds test. The refusal must leave goods and money as they were.
  market->SellItem(player, station, 2, 0);
  EXPECT_EQ(Cues(false), cues + 1) << "A空间站资金紧缺";
  EXPECT_EQ(Speech(), "空间暂时没有更多资金，我们后续资金就位后再进行交易");
  EXPECT_EQ(player->captainDateX_StoreItemNum[0], 2);
  EXPECT_FLOAT_EQ(station->captainDateX_money, 17);
}

TEST_F(TradeMarket, GoodsTheStationLacksTakeItsFirstEmptySlotOrAreNotSold) {
  // Item 9 is not in the station's stock and slot 1 is its first empty one, so the single piece
  // sold starts a new stack there.
  Stores({5, 0}, {10, 0}, {9}, {4});
  Choose(Cargo(0), 1);
  tips->sellTipsBtn->Press();
  EXPECT_EQ(station->captainDateX_StoreId[1], 9);
  EXPECT_EQ(station->captainDateX_StoreItemNum[1], 1);
  // The load was set to 0 in SetUp without counting the cargo, so removing one piece of weight 2
  // gives -2.
  EXPECT_FLOAT_EQ(flagship->ShipDateX_Nowvolme, -2);

  // All four station slots now hold other items, which leaves neither a stack to join nor an empty
  // slot. The press must then change neither cargo nor money.
  Stores({5, 6, 8, 11}, {1, 1, 1, 1}, {9}, {4});
  const float money = player->captainDateX_money;
  Choose(Cargo(0), 1);
  tips->sellTipsBtn->Press();
  EXPECT_EQ(player->captainDateX_StoreItemNum[0], 4);
  EXPECT_FLOAT_EQ(player->captainDateX_money, money);
}

TEST_F(TradeMarket, TheSliderNeverTradesMoreThanTheSlotHolds) {
  Choose(Cargo(0), 50);
  EXPECT_FLOAT_EQ(tips->shopTipsItemSlider->maxValue(), 2);
  // No frames run between this and the press, so the panel cannot lower the limit again. The sale
  // itself has to cut 50 down to the 2 pieces held, which pays 18.
  tips->shopTipsItemSlider->set_maxValue(50);  // as if the panel had not caught up yet
  tips->shopTipsItemSlider->set_value(50);
  tips->sellTipsBtn->Press();
  EXPECT_EQ(player->captainDateX_StoreItemNum[0], 0);
  EXPECT_EQ(station->captainDateX_StoreItemNum[1], 5);
  EXPECT_FLOAT_EQ(player->captainDateX_money, 1018);
}

TEST_F(TradeMarket, TheHudCargoViewOnlyDiscards) {
  // Set before the slot is chosen, because the panel decides which buttons and prices to show when
  // it refreshes for that slot.
  market->isplayerBussinessTipsUI = true;
  Choose(Cargo(0), 1);
  EXPECT_FALSE(tips->buyTipsBtn->gameObject()->activeSelf());
  EXPECT_FALSE(tips->sellTipsBtn->gameObject()->activeSelf());
  EXPECT_TRUE(tips->destroyTipsBtn->gameObject()->activeSelf());
  EXPECT_EQ(tips->shopTipsItemSellPriceTxt->text, "出售单价：-----");
  EXPECT_EQ(tips->shopTipsItemSliderNumTxt->text, "数量：1");
  tips->destroyTipsBtn->Press();
  EXPECT_EQ(player->captainDateX_StoreItemNum[0], 1);
  EXPECT_FLOAT_EQ(flagship->ShipDateX_Nowvolme, -2);
  EXPECT_FLOAT_EQ(player->captainDateX_money, 1000) << "discarding pays nothing";
}

TEST_F(TradeMarket, AStoreIdTheItemTableLacksShowsEmptyAndIsReportedOnce) {
  // Has to exist before Stores, which already opens the market and so meets the unknown id for the
  // first time.
  eng::LogCapture log;
  // Id 999 stands in both grids and the market is opened twice, so one report in total shows that
  // repeats are held back.
  Stores({5, 999}, {1, 2}, {999}, {3});
  OpenMarket();
  EXPECT_EQ(Shop(1)->shopItem->itemDatex_id, 0);
  EXPECT_EQ(Cargo(0)->shopPlayerItem->itemDatex_id, 0);
  int reports = 0;
  for (const auto& line : log.lines()) reports += line.text.find("999") != std::string::npos;
  EXPECT_EQ(reports, 1);
}

// The market as the interface template builds it: forty stock rows, thirty cargo rows, the trade
// panel with its whole-number slider; trades go through the template's own buttons.
class AuthoredMarket : public Solar01Docked {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(LoadDocked());
    market = screens->stationBussinessUI.get();
    station = screens->stationPlayerChoosStationContrl->GetComponent<CaptainDateX>();
    ASSERT_TRUE(market && station);
  }
  StationBussinessUI* market = nullptr;
  CaptainDateX* station = nullptr;
};

TEST_F(AuthoredMarket, BothGridsShowTheStoresAndTheTemplatePanelTrades) {
  // Widgets and store entries are matched by index, so each grid needs exactly as many rows as its
  // store has slots.
  ASSERT_EQ(market->bussinessShopSlotUIList.size(), station->captainDateX_StoreId.size());
  ASSERT_EQ(market->bussinessPlayerSlotUIList.size(), player->captainDateX_StoreId.size());
  for (auto& slot : market->bussinessShopSlotUIList) ASSERT_TRUE(slot && slot->shopItemImage && slot->shopItemNumTxt);
  for (auto& slot : market->bussinessPlayerSlotUIList) ASSERT_TRUE(slot && slot->shopPlayerItemImage);
  BussinessTipsUI* tips = market->bussinessTipsUI.get();
  ASSERT_TRUE(tips && tips->shopTipsItemSlider && tips->buyTipsBtn && tips->sellTipsBtn && tips->destroyTipsBtn);
  EXPECT_TRUE(tips->shopTipsItemSlider->wholeNumbers());

  OpenService(&StationbannerUI::stationHeadBtnbussiness);
  BussinessShopSlotUI* stock = market->bussinessShopSlotUIList[2].get();
  // The count is copied before the trade, as the purchase changes it in place. Row 2 must hold
  // goods, or there is nothing to buy.
  const int id = station->captainDateX_StoreId[2], had = station->captainDateX_StoreItemNum[2];
  ASSERT_NE(id, 0);
  EXPECT_EQ(stock->shopItem->itemDatex_id, id);
  EXPECT_EQ(stock->shopItemNumTxt->text, std::to_string(had));
  EXPECT_TRUE(stock->shopItemImage->sprite) << "the row shows the item's icon";
  EXPECT_EQ(market->bussinessPlayerSlotUIList[0]->shopPlayerItem->itemDatex_id, player->captainDateX_StoreId[0]);
  // Expects the last cargo slot to be empty, so the purchase below has room for a new kind of
  // item.
  EXPECT_EQ(market->bussinessPlayerSlotUIList.back()->shopPlayerItemNumTxt->text, "");

  test_scene::SwitchOn(stock);
  Play(0.05f);
  EXPECT_TRUE(market->bussinessTipsUIInterface->isShownOrAppearing());
  EXPECT_FLOAT_EQ(tips->shopTipsItemSlider->maxValue(), (float)had);
  tips->shopTipsItemSlider->set_value(3);
  Play(0.05f);
  const StationDateX* prices = screens->stationPlayerChoosStationdatex.get();
  // Same rule as the sale price in TradeMarket: price times quantity times both levels, with no
  // tax. It is worked out before the press, while the row still shows the item.
  const float cost = stock->shopItem->itemDatex_price * 3 * prices->wujiaPriceLevel * prices->wujiaBuyPriceLevel;
  const float funds = player->captainDateX_money;
  // Index of the first empty cargo slot, searched before the purchase fills it. The checks below
  // hold only if the cargo does not already contain this item; otherwise the pieces would join
  // that stack.
  const int free = (int)(std::find(player->captainDateX_StoreId.begin(), player->captainDateX_StoreId.end(), 0) -
                         player->captainDateX_StoreId.begin());
  tips->buyTipsBtn->Press();
  EXPECT_EQ(station->captainDateX_StoreItemNum[2], had - 3);
  EXPECT_EQ(player->captainDateX_StoreId[(size_t)free], id);
  EXPECT_EQ(player->captainDateX_StoreItemNum[(size_t)free], 3);
  EXPECT_EQ(market->bussinessPlayerSlotUIList[(size_t)free]->shopPlayerItemNumTxt->text, "3");
  EXPECT_FLOAT_EQ(player->captainDateX_money, funds - cost);

  // Another service closes the market: the chosen row is switched off and every panel hides.
  OpenService(&StationbannerUI::stationHeadBtnanju);
  EXPECT_FALSE(stock->GetComponent<eng::Toggle>()->isOn());
  EXPECT_FALSE(market->bussinessShopInterface->isShownOrAppearing());
  EXPECT_FALSE(market->bussinessPlayerInterface->isShownOrAppearing());
  EXPECT_FALSE(market->bussinessTipsUIInterface->isShownOrAppearing());
  EXPECT_FALSE(market->buyItemDateX);
}

}  // namespace
