/*
 * Fills the two trade grids from the stores behind them and carries out buying, selling and
 * discarding. A store is a pair of parallel lists, ids and counts, and grid slot i stands for
 * entry i of both, so a trade changes the lists and redraws the touched slots in the same step. A
 * trade acts on the record chosen earlier (buyItemDateX or sellItemDateX) together with a slot
 * index, and the two must match. Goods join a slot that already shows the same record, or else
 * take a free one; when a slot runs out, its entry is zeroed, the panel is hidden and the choice
 * is dropped.
 */
#include "station/trade/StationBussinessUI.h"

#include <set>

#include "core/AudioManager.h"
#include "core/CaptainDateX.h"
#include "core/ItemDateX.h"
#include "core/PlayerManager.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/SystemManager.h"
#include "core/UIManager.h"
#include "engine/log/Log.h"
#include "interface/GameUI.h"
#include "interface/ScreenCommon.h"
#include "station/ShopManager.h"
#include "station/StationDateX.h"
#include "station/menu/ShipStationUI.h"
#include "station/trade/BussinessSlotUI.h"
#include "station/trade/BussinessTipsUI.h"

ENG_REGISTER(StationBussinessUI, eng::MonoBehaviour) {
  t.field("bussinessShopSlotUIList", &StationBussinessUI::bussinessShopSlotUIList)
      .field("bussinessPlayerSlotUIList", &StationBussinessUI::bussinessPlayerSlotUIList)
      .field("bussinessPlayerMoneyTxt", &StationBussinessUI::bussinessPlayerMoneyTxt)
      .field("bussinessTipsUI", &StationBussinessUI::bussinessTipsUI)
      .field("bussinessShopInterface", &StationBussinessUI::bussinessShopInterface)
      .field("bussinessPlayerInterface", &StationBussinessUI::bussinessPlayerInterface)
      .field("bussinessTipsUIInterface", &StationBussinessUI::bussinessTipsUIInterface)
      .field("buyItemDateX", &StationBussinessUI::buyItemDateX)
      .field("sellItemDateX", &StationBussinessUI::sellItemDateX)
      .field("isplayerBussinessTipsUI", &StationBussinessUI::isplayerBussinessTipsUI);
}

namespace {

using namespace screen;

// Compared with itemDatex_type as exact text. An item of any other type is neither sold nor
// discarded: both methods leave its count alone.
const char* const kGoods = "物资";
const char* const kBlueprint = "设计图";

// The price record of the docked station, null when there is none; buying and selling then do
// nothing, while discarding never asks for it.
StationDateX* Market() {
  ShipStationUI* s = Screens();
  return s ? s->stationPlayerChoosStationdatex.get() : nullptr;
}

// Only the flagship, entry 0 of the ship list, carries the load, and a negative amount unloads it:
// three units of weight 2.5 add 7.5 when bought and take 7.5 off when sold. Without a flagship the
// change is dropped.
void AddLoad(float amount) {
  PlayerManager* pm = Singleton::playerManager.get();
  if (!pm || pm->_PlayerShipList.empty() || !pm->_PlayerShipList[0]) return;
  if (auto* ship = pm->_PlayerShipList[0]->GetComponent<ShipDateX>()) ship->ShipDateX_Nowvolme += amount;
}

// Entry 0 of the item table stands for "nothing here". Slots are given this record rather than
// null, which is why the searches for a free slot test for id 0 as well as for a missing record.
ItemDateX* EmptyRecord() {
  SystemManager* sys = Singleton::systemManager.get();
  return sys && !sys->_Basic_itemDateXArray.empty() ? sys->_Basic_itemDateXArray[0].get() : nullptr;
}

// The record a store id shows: an id the item table lacks shows as empty, reported once per id.
ItemDateX* Shown(int id) {
  ShopManager* shop = Singleton::shopManager.get();
  ItemDateX* item = shop ? shop->FindItem(id) : nullptr;
  if (item || id == 0) return item ? item : EmptyRecord();
  static std::set<int> reported;
  if (reported.insert(id).second) eng::Log::Warning(eng::Format("trade market: store id %d is not in the item table; shown as empty", id));
  return EmptyRecord();
}

// Zero gives an empty text, so an empty slot shows no number.
std::string CountText(int n) { return n == 0 ? std::string() : std::to_string(n); }

// The shorter list sets the limit, so an index below it is valid in both: 40 ids with 38 counts
// make 38 slots.
size_t Slots(const CaptainDateX& c) { return std::min(c.captainDateX_StoreId.size(), c.captainDateX_StoreItemNum.size()); }

// The ids and the counts are compacted in separate calls, so they stay paired only if an id and
// its count are zero in the same entries. Code that empties a slot must therefore zero both.
void Compact(CaptainDateX& c) {
  ShopManager* shop = Singleton::shopManager.get();
  if (!shop) return;
  shop->InitItemList(c.captainDateX_StoreId);
  shop->InitItemList(c.captainDateX_StoreItemNum);
}

// Declared without a general body: only the two slot types specialized below can be used, and
// another type fails to link.
template <class Slot>
void ShowRecord(Slot& slot, ItemDateX* item, int count);

// Changes only what the slot displays and the record it holds, never the store; callers update the
// lists themselves. A null item clears the icon.
template <>
void ShowRecord(BussinessShopSlotUI& slot, ItemDateX* item, int count) {
  slot.shopItem = item;
  if (eng::Image* icon = slot.shopItemImage.get()) icon->sprite = item ? item->itemDatex_Icon : nullptr;
  if (eng::Text* t = slot.shopItemNumTxt.get()) t->text = CountText(count);
}

template <>
void ShowRecord(BussinessPlayerSlotUI& slot, ItemDateX* item, int count) {
  slot.shopPlayerItem = item;
  if (eng::Image* icon = slot.shopPlayerItemImage.get()) icon->sprite = item ? item->itemDatex_Icon : nullptr;
  if (eng::Text* t = slot.shopPlayerItemNumTxt.get()) t->text = CountText(count);
}

void SetCountText(BussinessShopSlotUI* slot, int n) {
  if (eng::Text* t = slot ? slot->shopItemNumTxt.get() : nullptr) t->text = CountText(n);
}
void SetCountText(BussinessPlayerSlotUI* slot, int n) {
  if (eng::Text* t = slot ? slot->shopPlayerItemNumTxt.get() : nullptr) t->text = CountText(n);
}

// The gate before any store index: callers convert the slot to size_t and use it on both lists
// without another check.
bool InStore(const CaptainDateX& c, int slot) { return slot >= 0 && (size_t)slot < Slots(c); }

}  // namespace

void StationBussinessUI::InitBussinessShopSlotUI(eng::Ref<CaptainDateX> ref) {
  if (CaptainDateX* station = ref.get()) {
    // Compacting moves entries, so it has to come before the fill; otherwise slot i would no
    // longer show entry i.
    Compact(*station);
    for (size_t i = 0; i < bussinessShopSlotUIList.size(); ++i) {
      BussinessShopSlotUI* slot = bussinessShopSlotUIList[i].get();
      if (!slot) continue;
      slot->itemShopslotID = (int)i;
      if (i < Slots(*station))
        ShowRecord(*slot, Shown(station->captainDateX_StoreId[i]), station->captainDateX_StoreItemNum[i]);
    }
  }
  Speak("欢迎来到贸易市，您可以出售多余的物资，或者购买我们的物资 ");
  // Showing the station's stock ends the HUD's cargo view, so the trade panel goes back to station
  // prices and working trade buttons.
  isplayerBussinessTipsUI = false;
}

void StationBussinessUI::InitbussinessPlayerSlotUIList(eng::Ref<CaptainDateX> ref) {
  if (CaptainDateX* captain = ref.get()) {
    // Slot indexes taken before this call may point at other goods afterwards, as entries can move
    // here too.
    Compact(*captain);
    for (size_t i = 0; i < bussinessPlayerSlotUIList.size(); ++i) {
      BussinessPlayerSlotUI* slot = bussinessPlayerSlotUIList[i].get();
      if (!slot) continue;
      slot->itemPlayerslotID = (int)i;
      // A cargo grid longer than the store shows empty slots rather than reading past it.
      if (i < Slots(*captain)) ShowRecord(*slot, Shown(captain->captainDateX_StoreId[i]), captain->captainDateX_StoreItemNum[i]);
      else ShowRecord(*slot, EmptyRecord(), 0);
    }
  }
  if (ShopManager* shop = Singleton::shopManager.get()) shop->designLisTemp.clear();
}

// Searches what the grid shows, not the store, so it is only as current as the last fill or
// redraw. The result 0 can mean slot 0 or no match, and callers have to look at the slot again.
int StationBussinessUI::CheckAllbussinessShopSlotUIList(eng::Ref<ItemDateX> item) {
  for (size_t i = 0; i < bussinessShopSlotUIList.size(); ++i)
    if (bussinessShopSlotUIList[i] && bussinessShopSlotUIList[i]->shopItem == item) return (int)i;
  return 0;
}

int StationBussinessUI::CheckAllbussinessPlayerSlotUIList(eng::Ref<ItemDateX> item) {
  for (size_t i = 0; i < bussinessPlayerSlotUIList.size(); ++i)
    if (bussinessPlayerSlotUIList[i] && bussinessPlayerSlotUIList[i]->shopPlayerItem == item) return (int)i;
  return 0;
}

void StationBussinessUI::BuyItem(eng::Ref<CaptainDateX> stationRef, eng::Ref<CaptainDateX> playerRef, int n, int slot) {
  CaptainDateX* station = stationRef.get();
  CaptainDateX* player = playerRef.get();
  ItemDateX* r = buyItemDateX.get();
  StationDateX* market = Market();
  if (!station || !player || !r || !market || !InStore(*station, slot)) return;
  // The full price: 3 units at a base price of 10, with levels 1.2 and 1.5, cost 54. Funds of
  // exactly 54 are enough, as only less is refused.
  const float c = r->itemDatex_price * (float)n * market->wujiaPriceLevel * market->wujiaBuyPriceLevel;
  if (player->captainDateX_money < c) {
    Speak("你的资金不足");
    Voice("A舰长资金不足");
    return;
  }
  const size_t s = (size_t)slot;
  const int k = CheckAllbussinessPlayerSlotUIList(r);
  BussinessPlayerSlotUI* cargo = At(bussinessPlayerSlotUIList, k);
  int target = -1;
  // Checks the slot itself because the search also answers 0 for "not found". A true match stacks
  // the purchase on goods already held.
  if (cargo && cargo->shopPlayerItem.get() == r && InStore(*player, k)) {
    target = k;
  } else {
    // Takes the first usable slot, as the loop ends once target is set. Slots beyond the store are
    // passed over, since there is no entry to write to.
    for (size_t i = 0; i < bussinessPlayerSlotUIList.size() && target < 0; ++i) {
      BussinessPlayerSlotUI* free = bussinessPlayerSlotUIList[i].get();
      if (!free || !InStore(*player, (int)i) || (free->shopPlayerItem && free->shopPlayerItem->itemDatex_id != 0))
        continue;
      // Salvage can reach the hold after the grid was filled (a fight won just before docking): a
      // slot shown empty may hold goods by now. It shows them, and takes the purchase only if they
      // are the same goods.
      if (const int held = player->captainDateX_StoreId[i]; held != 0) {
        ShowRecord(*free, Shown(held), player->captainDateX_StoreItemNum[i]);
        if (held == r->itemDatex_id) target = (int)i;
        continue;
      }
      target = (int)i;
      // Only the id is written here; the count is added below with the rest of the trade. The id
      // comes from the station's entry and the picture from r, so slot and buyItemDateX must
      // agree.
      player->captainDateX_StoreId[i] = station->captainDateX_StoreId[s];
      ShowRecord(*free, r, 0);
    }
  }
  // Goods, load and money move together or not at all: with no slot to take the purchase, target
  // is still -1 and nothing is charged. Otherwise, buying 3 of 10 for 54 leaves the station 7, and
  // the 54 goes from the player to the station.
  if (target >= 0) {
    station->captainDateX_StoreItemNum[s] -= n;
    SetCountText(At(bussinessShopSlotUIList, slot), station->captainDateX_StoreItemNum[s]);
    player->captainDateX_StoreItemNum[(size_t)target] += n;
    SetCountText(At(bussinessPlayerSlotUIList, target), player->captainDateX_StoreItemNum[(size_t)target]);
    AddLoad(r->itemDatex_weight * (float)n);
    player->captainDateX_money -= c;
    station->captainDateX_money += c;
  }
  // Sold out: id and count are zeroed together to keep the lists paired, and the dropped choice
  // makes another BuyItem call return at its first test.
  if (station->captainDateX_StoreItemNum[s] <= 0) {
    station->captainDateX_StoreId[s] = 0;
    station->captainDateX_StoreItemNum[s] = 0;
    if (BussinessShopSlotUI* shown = At(bussinessShopSlotUIList, slot)) ShowRecord(*shown, EmptyRecord(), 0);
    if (BussinessTipsUI* tips = bussinessTipsUI.get(); tips && tips->buyTipsBtn) tips->buyTipsBtn->interactable = false;
    Hide(bussinessTipsUIInterface);
    buyItemDateX = nullptr;
  }
}

void StationBussinessUI::SellItem(eng::Ref<CaptainDateX> playerRef, eng::Ref<CaptainDateX> stationRef, int n, int slot) {
  CaptainDateX* station = stationRef.get();
  CaptainDateX* player = playerRef.get();
  ItemDateX* r = sellItemDateX.get();
  StationDateX* market = Market();
  if (!station || !player || !r || !market || !InStore(*player, slot)) return;
  const size_t s = (size_t)slot;
  const float p = r->itemDatex_price, L = market->wujiaPriceLevel, Ls = market->wujiaSellPriceLevel;
  const float t = market->wujiaPriceShuishou;
  const float v = p * (float)n * L * (1 - t * Ls);
  if (station->captainDateX_money < p * (float)n * L * (1 - t) * Ls) {
    Speak("空间暂时没有更多资金，我们后续资金就位后再进行交易");
    Voice("A空间站资金紧缺");
  } else if (r->itemDatex_type == kBlueprint) {
    player->captainDateX_StoreItemNum[s] -= n;
    SetCountText(At(bussinessPlayerSlotUIList, slot), player->captainDateX_StoreItemNum[s]);
    player->captainDateX_money += v;
    station->captainDateX_money -= v;
    if (ShopManager* shop = Singleton::shopManager.get()) shop->DestroyDesignItem(r);
  } else if (r->itemDatex_type == kGoods) {
    // The mirror of buying: join the stock slot that shows this record, checked again because 0 is
    // also the "not found" answer, or else open the first free one.
    const int k = CheckAllbussinessShopSlotUIList(r);
    BussinessShopSlotUI* stock = At(bussinessShopSlotUIList, k);
    int target = -1;
    if (stock && stock->shopItem.get() == r && InStore(*station, k)) {
      target = k;
    } else {
      for (size_t i = 0; i < bussinessShopSlotUIList.size() && target < 0; ++i) {
        BussinessShopSlotUI* free = bussinessShopSlotUIList[i].get();
        if (free && InStore(*station, (int)i) && (!free->shopItem || free->shopItem->itemDatex_id == 0)) {
          target = (int)i;
          station->captainDateX_StoreId[i] = r->itemDatex_id;
          ShowRecord(*free, r, 0);
        }
      }
    }
    // A stock grid with no room leaves target at -1, and then the cargo, the load and both funds
    // stay as they are.
    if (target >= 0) {
      player->captainDateX_StoreItemNum[s] -= n;
      SetCountText(At(bussinessPlayerSlotUIList, slot), player->captainDateX_StoreItemNum[s]);
      station->captainDateX_StoreItemNum[(size_t)target] += n;
      SetCountText(At(bussinessShopSlotUIList, target), station->captainDateX_StoreItemNum[(size_t)target]);
      AddLoad(-r->itemDatex_weight * (float)n);
      player->captainDateX_money += v;
      station->captainDateX_money -= v;
    }
  }
  // Reached after a refused sale as well, which does no harm: it returns at once while the slot
  // still holds something.
  ClearChosenSellSlot(*player, slot);
}

// The amount comes off the slot by type as in a sale, but no funds are touched. Goods lighten the
// ship, blueprints do not.
void StationBussinessUI::ClearItem(eng::Ref<CaptainDateX> playerRef, int n, int slot) {
  CaptainDateX* player = playerRef.get();
  ItemDateX* r = sellItemDateX.get();
  if (!player || !r || !InStore(*player, slot)) return;
  const size_t s = (size_t)slot;
  if (r->itemDatex_type == kBlueprint) {
    player->captainDateX_StoreItemNum[s] -= n;
    SetCountText(At(bussinessPlayerSlotUIList, slot), player->captainDateX_StoreItemNum[s]);
    if (ShopManager* shop = Singleton::shopManager.get()) shop->DestroyDesignItem(r);
  } else if (r->itemDatex_type == kGoods) {
    player->captainDateX_StoreItemNum[s] -= n;
    SetCountText(At(bussinessPlayerSlotUIList, slot), player->captainDateX_StoreItemNum[s]);
    AddLoad(-r->itemDatex_weight * (float)n);
  }
  ClearChosenSellSlot(*player, slot);
}

// The slot must already have passed InStore, as it is used here unchecked. Selling 2 of 5 leaves
// 3, so the panel stays open for the rest; selling all 5 empties the entry and closes it.
void StationBussinessUI::ClearChosenSellSlot(CaptainDateX& player, int slot) {
  const size_t s = (size_t)slot;
  if (player.captainDateX_StoreItemNum[s] > 0) return;
  player.captainDateX_StoreId[s] = 0;
  player.captainDateX_StoreItemNum[s] = 0;
  if (BussinessPlayerSlotUI* shown = At(bussinessPlayerSlotUIList, slot)) ShowRecord(*shown, EmptyRecord(), 0);
  if (BussinessTipsUI* tips = bussinessTipsUI.get(); tips && tips->sellTipsBtn) tips->sellTipsBtn->interactable = false;
  Hide(bussinessTipsUIInterface);
  sellItemDateX = nullptr;
}
