/*
 * Turns a click on a goods slot, the shop's or the player's, into an open trade panel. Each slot
 * listens to its own toggle, finds the market screen through the UI manager and passes its item,
 * slider minimum and slot id to OpenPanel. That fills the panel and records the item, mode and
 * slot on it. The slot then stores the item on the market as the one to buy or to sell, so panel
 * and market refer to the same record.
 */
#include "station/trade/BussinessSlotUI.h"

#include "core/AudioManager.h"
#include "core/ItemDateX.h"
#include "core/Singleton.h"
#include "core/UIManager.h"
#include "engine/log/Log.h"
#include "engine/ui/Toggle.h"
#include "interface/GameUI.h"
#include "station/menu/ShipStationUI.h"
#include "station/trade/BussinessTipsUI.h"
#include "station/trade/StationBussinessUI.h"

ENG_REGISTER(BussinessShopSlotUI, eng::MonoBehaviour) {
  t.field("shopItemImage", &BussinessShopSlotUI::shopItemImage)
      .field("shopItemNumTxt", &BussinessShopSlotUI::shopItemNumTxt)
      .field("shopItem", &BussinessShopSlotUI::shopItem)
      .field("chooseItemNum", &BussinessShopSlotUI::chooseItemNum)
      .field("shipallwight", &BussinessShopSlotUI::shipallwight)
      .field("itemallprice", &BussinessShopSlotUI::itemallprice)
      .field("itemShopslotID", &BussinessShopSlotUI::itemShopslotID);
}

ENG_REGISTER(BussinessPlayerSlotUI, eng::MonoBehaviour) {
  t.field("shopPlayerItemImage", &BussinessPlayerSlotUI::shopPlayerItemImage)
      .field("shopPlayerItemNumTxt", &BussinessPlayerSlotUI::shopPlayerItemNumTxt)
      .field("shopPlayerItem", &BussinessPlayerSlotUI::shopPlayerItem)
      .field("choosePlayerItemNum", &BussinessPlayerSlotUI::choosePlayerItemNum)
      .field("itemPlayerslotID", &BussinessPlayerSlotUI::itemPlayerslotID);
}

namespace {

// Walks from the UI manager down to the market screen on each call and gives null if any link is
// absent, which the click handlers treat as nothing to do.
StationBussinessUI* Market() {
  UIManager* ui = Singleton::uIManager.get();
  GameUI* game = ui ? ui->gameUI.get() : nullptr;
  ShipStationUI* screens = game ? game->shipStationUI.get() : nullptr;
  return screens ? screens->stationBussinessUI.get() : nullptr;
}

void Click() {
  if (AudioManager* audio = Singleton::audioManager.get()) audio->AllUIaudioPlayA();
}

void SetActive(const eng::Ref<eng::Button>& b, bool on) {
  if (eng::Button* button = b.get()) button->gameObject()->SetActive(on);
}

// Opens the trade panel on a record: its sheet, the slider's minimum and the buttons the mode offers.
void OpenPanel(StationBussinessUI& market, ItemDateX& item, int minimum, int mode, int slot) {
  BussinessTipsUI* tips = market.bussinessTipsUI.get();
  // Comes before the tips test, so the panel is asked to appear even when there is no tips
  // component to fill.
  if (UIManager* ui = Singleton::uIManager.get()) ui->UIManagerDoAppear(market.bussinessTipsUIInterface);
  if (!tips) return;
  if (eng::Image* icon = tips->itemTipsImage.get()) icon->sprite = item.itemDatex_Icon;
  if (eng::Text* t = tips->shopTipsItemNameTxt.get()) t->text = item.itemDatex_cn_name;
  if (eng::Text* t = tips->shopTipsItemTypeTxt.get()) t->text = item.itemDatex_type;
  // One price feeds both the buying and the selling line.
  const std::string price = eng::Format("%g", (double)item.itemDatex_price);
  if (eng::Text* t = tips->shopTipsItemBuyPriceTxt.get()) t->text = price;
  if (eng::Text* t = tips->shopTipsItemSellPriceTxt.get()) t->text = price;
  if (eng::Slider* s = tips->shopTipsItemSlider.get()) s->set_minValue((float)minimum);
  // This flag swaps the button set: destroy alone when it is on, buy and sell when it is off.
  const bool hud = market.isplayerBussinessTipsUI;
  SetActive(tips->buyTipsBtn, !hud);
  SetActive(tips->sellTipsBtn, !hud);
  SetActive(tips->destroyTipsBtn, hud);
  // Buy and sell are shown together, but the mode lets just one be pressed: buy for a shop slot,
  // sell for a player slot.
  if (eng::Button* b = tips->buyTipsBtn.get()) b->interactable = mode == BussinessTipsUI::kBuy;
  if (eng::Button* b = tips->sellTipsBtn.get()) b->interactable = mode == BussinessTipsUI::kSell;
  tips->chooseItem = &item;
  tips->buyorSell = mode;
  tips->choosetSlotId = slot;
}

}  // namespace

void BussinessShopSlotUI::Start() {
  if (auto* toggle = GetComponent<eng::Toggle>()) toggle->onValueChanged.AddListener([this](bool on) { OnclickItem(on); });
}

// Switching off is ignored before the sound plays. An item with id 0 counts as an empty slot and
// leaves the panel as it was.
void BussinessShopSlotUI::OnclickItem(bool on) {
  if (!on) return;
  Click();
  ItemDateX* item = shopItem.get();
  StationBussinessUI* market = Market();
  if (!item || item->itemDatex_id == 0 || !market) return;
  OpenPanel(*market, *item, chooseItemNum, BussinessTipsUI::kBuy, itemShopslotID);
  market->buyItemDateX = item;
}

void BussinessPlayerSlotUI::Start() {
  if (auto* toggle = GetComponent<eng::Toggle>()) toggle->onValueChanged.AddListener([this](bool on) { OnclickItem(on); });
}

// Unlike the shop slot, the sound plays for switching off as well, since it comes before the test.
void BussinessPlayerSlotUI::OnclickItem(bool on) {
  Click();
  ItemDateX* item = shopPlayerItem.get();
  StationBussinessUI* market = Market();
  if (!on || !item || !market) return;
  // An empty player slot closes the panel, so it does not go on showing the item chosen before.
  if (item->itemDatex_id == 0) {
    if (UIManager* ui = Singleton::uIManager.get()) ui->UIManagerDoDisappear(market->bussinessTipsUIInterface);
    return;
  }
  OpenPanel(*market, *item, choosePlayerItemNum, BussinessTipsUI::kSell, itemPlayerslotID);
  market->sellItemDateX = item;
}
