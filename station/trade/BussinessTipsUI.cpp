/*
 * Drives the trade panel for one chosen slot. Each frame it redraws the item's sheet and caps the
 * slider at what the owning store holds; outside the HUD's cargo view it also switches the trade
 * button by that count and by the funds of whoever pays. A click turns the slider into a whole
 * quantity and hands it, with the slot index, to the market component, which moves goods and
 * money; nothing here changes a store. Item, slot and direction are read from public fields, which
 * must be set to match before a trade.
 */
#include "station/trade/BussinessTipsUI.h"

#include <cmath>

#include "core/AudioManager.h"
#include "core/CaptainDateX.h"
#include "core/ItemDateX.h"
#include "core/PlayerManager.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/UIManager.h"
#include "engine/log/Log.h"
#include "interface/GameUI.h"
#include "station/StationDateX.h"
#include "station/menu/ShipStationUI.h"
#include "station/trade/StationBussinessUI.h"
#include "world/StationContrl.h"

ENG_REGISTER(BussinessTipsUI, eng::MonoBehaviour) {
  t.field("buyTipsBtn", &BussinessTipsUI::buyTipsBtn)
      .field("sellTipsBtn", &BussinessTipsUI::sellTipsBtn)
      .field("destroyTipsBtn", &BussinessTipsUI::destroyTipsBtn)
      .field("itemTipsImage", &BussinessTipsUI::itemTipsImage)
      .field("shopTipsItemNameTxt", &BussinessTipsUI::shopTipsItemNameTxt)
      .field("shopTipsItemTypeTxt", &BussinessTipsUI::shopTipsItemTypeTxt)
      .field("shopTipsItemBuyPriceTxt", &BussinessTipsUI::shopTipsItemBuyPriceTxt)
      .field("shopTipsItemSellPriceTxt", &BussinessTipsUI::shopTipsItemSellPriceTxt)
      .field("shopTipsItemSellAllPriceTxt", &BussinessTipsUI::shopTipsItemSellAllPriceTxt)
      .field("shopTipsItemSlider", &BussinessTipsUI::shopTipsItemSlider)
      .field("shopTipsItemSliderNumTxt", &BussinessTipsUI::shopTipsItemSliderNumTxt)
      .field("chooseItem", &BussinessTipsUI::chooseItem)
      .field("itemallprice", &BussinessTipsUI::itemallprice)
      .field("buyorSell", &BussinessTipsUI::buyorSell)
      .field("choosetSlotId", &BussinessTipsUI::choosetSlotId);
}

namespace {

ShipStationUI* Screens() {
  UIManager* ui = Singleton::uIManager.get();
  GameUI* game = ui ? ui->gameUI.get() : nullptr;
  return game ? game->shipStationUI.get() : nullptr;
}

// The docked station keeps its stock and funds in the same kind of record as a captain, so the
// same count and money fields serve both sides of a trade.
CaptainDateX* StationRecord() {
  ShipStationUI* s = Screens();
  StationContrl* station = s ? s->stationPlayerChoosStationContrl.get() : nullptr;
  return station ? station->GetComponent<CaptainDateX>() : nullptr;
}

// The player as the flagship's captain (entry 0 of the fleet's captains, the same record).
CaptainDateX* Player() {
  ShipDateX* ship = PlayerManager::FlagshipDate();
  return ship ? ship->ShipDateX_captainer.get() : nullptr;
}

// A null record, a negative slot or one past the list counts as 0. The slider then gets a maximum
// of 0, and a quantity capped by this count stops the trade.
int CountIn(const CaptainDateX* c, int slot) {
  if (!c || slot < 0 || (size_t)slot >= c->captainDateX_StoreItemNum.size()) return 0;
  return c->captainDateX_StoreItemNum[(size_t)slot];
}

void SetText(const eng::Ref<eng::Text>& t, const std::string& s) {
  if (eng::Text* text = t.get()) text->text = s;
}

// %g drops trailing zeros, so a slider at 3 shows as "3" and a total of 12.5 as "12.5".
std::string Number(float v) { return eng::Format("%g", (double)v); }

void Click() {
  if (AudioManager* audio = Singleton::audioManager.get()) audio->AllUIaudioPlayA();
}

}  // namespace

void BussinessTipsUI::Start() {
  if (eng::Button* b = buyTipsBtn.get()) b->onClick.AddListener([this] { OnclickBuy(); });
  if (eng::Button* b = sellTipsBtn.get()) b->onClick.AddListener([this] { OnclickSell(); });
  if (eng::Button* b = destroyTipsBtn.get()) b->onClick.AddListener([this] { OnclickDestroy(); });
}

void BussinessTipsUI::Update() {
  ItemDateX* item = chooseItem.get();
  eng::Slider* slider = shopTipsItemSlider.get();
  ShipStationUI* screens = Screens();
  StationBussinessUI* market = screens ? screens->stationBussinessUI.get() : nullptr;
  // Without an item, a slider or the market the labels keep their last contents. Passing this test
  // also proves that screens is set, which the price lookup further down relies on.
  if (!item || !slider || !market) return;
  const float p = item->itemDatex_price;
  itemallprice = slider->value() * p;
  const float a = itemallprice;
  if (eng::Image* icon = itemTipsImage.get()) icon->sprite = item->itemDatex_Icon;
  SetText(shopTipsItemNameTxt, item->itemDatex_cn_name);
  SetText(shopTipsItemTypeTxt, item->itemDatex_type);
  // The HUD's cargo view uses no station prices: the base price shows as the buying price, the
  // selling price is dashed out, and the buttons are left as they were.
  if (market->isplayerBussinessTipsUI) {
    slider->set_maxValue((float)CountIn(Player(), choosetSlotId));
    SetText(shopTipsItemBuyPriceTxt, "购买单价：" + eng::Format("%.2f", (double)p));
    SetText(shopTipsItemSellPriceTxt, "出售单价：-----");
    SetText(shopTipsItemSellAllPriceTxt, "总价：" + Number(p * slider->value()));
    SetText(shopTipsItemSliderNumTxt, "数量：" + Number(slider->value()));
    return;
  }
  CaptainDateX* station = StationRecord();
  CaptainDateX* player = Player();
  // choosetSlotId points into the player's store when selling and into the station's when buying,
  // so each branch takes the maximum from a different record. While buyorSell has neither value,
  // as at first, the maximum and both buttons stay untouched.
  if (buyorSell == kSell) {
    slider->set_maxValue((float)CountIn(player, choosetSlotId));
    eng::Button* sell = sellTipsBtn.get();
    if (station && a > station->captainDateX_money) {
      SetText(shopTipsItemSliderNumTxt, "空间站资金不足");
      if (sell) sell->interactable = false;
    } else {
      // Set again each frame, so the button comes back once the total is affordable; a maximum of
      // 0, an empty slot, keeps it off.
      if (sell) sell->interactable = slider->maxValue() != 0;
      SetText(shopTipsItemSliderNumTxt, Number(slider->value()));
    }
  } else if (buyorSell == kBuy) {
    slider->set_maxValue((float)CountIn(station, choosetSlotId));
    eng::Button* buy = buyTipsBtn.get();
    if (player && a > player->captainDateX_money) {
      SetText(shopTipsItemSliderNumTxt, "你的总资金不足");
      if (buy) buy->interactable = false;
    } else {
      if (buy) buy->interactable = slider->maxValue() != 0;
      SetText(shopTipsItemSliderNumTxt, Number(slider->value()));
    }
  }
  StationDateX* prices = screens->stationPlayerChoosStationdatex.get();
  // Levels fall back to 1 without a price record. With a base price of 10, L at 1.2 and Lb at 1.5,
  // the buying price reads 18.00; Ls at 0.5 makes the selling price 6.00.
  const float L = prices ? prices->wujiaPriceLevel : 1, Lb = prices ? prices->wujiaBuyPriceLevel : 1;
  const float Ls = prices ? prices->wujiaSellPriceLevel : 1;
  SetText(shopTipsItemBuyPriceTxt, "购买单价：" + eng::Format("%.2f", (double)(p * L * Lb)));
  SetText(shopTipsItemSellPriceTxt, "出售单价：" + eng::Format("%.2f", (double)(p * L * Ls)));
  SetText(shopTipsItemSellAllPriceTxt, "总价：" + Number(p * slider->value()));
}

namespace {

// The slider's value as a whole quantity, never more than the slot holds.
int Quantity(const BussinessTipsUI& tips, const CaptainDateX* owner) {
  const eng::Slider* slider = tips.shopTipsItemSlider.get();
  // The fraction is cut before the cap: 3.8 gives 3, and 7 on a slot that holds 5 gives 5.
  const int n = slider ? (int)std::trunc(slider->value()) : 0;
  return std::min(n, CountIn(owner, tips.choosetSlotId));
}

StationBussinessUI* Market() {
  ShipStationUI* s = Screens();
  return s ? s->stationBussinessUI.get() : nullptr;
}

}  // namespace

void BussinessTipsUI::OnclickBuy() {
  Click();
  CaptainDateX* station = StationRecord();
  const int n = Quantity(*this, station);
  // Stops on an empty slot, a missing station or a slider at 0. The market does not compare n with
  // the stock, so the cap in Quantity is what keeps a trade from moving more than the slot holds.
  if (n <= 0) return;
  // The market takes the goods from its own buyItemDateX, not from chooseItem, so both must stand
  // for what lies in this slot.
  if (StationBussinessUI* market = Market()) market->BuyItem(station, Player(), n, choosetSlotId);
}

void BussinessTipsUI::OnclickSell() {
  Click();
  CaptainDateX* player = Player();
  const int n = Quantity(*this, player);
  if (n <= 0) return;
  if (StationBussinessUI* market = Market()) market->SellItem(player, StationRecord(), n, choosetSlotId);
}

void BussinessTipsUI::OnclickDestroy() {
  Click();
  CaptainDateX* player = Player();
  const int n = Quantity(*this, player);
  if (n <= 0) return;
  // Discarding acts on the market's sellItemDateX, just as a sale does, so that field must be set
  // here too.
  if (StationBussinessUI* market = Market()) market->ClearItem(player, n, choosetSlotId);
}
