// The trade market's grid slots: one station-stock slot or one cargo slot, each a toggle that
// opens the trade panel on its record.
#pragma once
#include "engine/time/MonoBehaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ItemDateX;

class BussinessShopSlotUI : public eng::MonoBehaviour {
  ENG_COMPONENT(BussinessShopSlotUI)
 public:
  eng::Ref<eng::Image> shopItemImage;
  eng::Ref<eng::Text> shopItemNumTxt;
  eng::Ref<ItemDateX> shopItem;  // the record shown
  int chooseItemNum = 0;         // the slider's minimum for this slot
  float shipallwight = 0;
  float itemallprice = 0;
  int itemShopslotID = 0;

  void Start() override;
  void OnclickItem(bool on);
};

class BussinessPlayerSlotUI : public eng::MonoBehaviour {
  ENG_COMPONENT(BussinessPlayerSlotUI)
 public:
  eng::Ref<eng::Image> shopPlayerItemImage;
  eng::Ref<eng::Text> shopPlayerItemNumTxt;
  eng::Ref<ItemDateX> shopPlayerItem;
  int choosePlayerItemNum = 0;
  int itemPlayerslotID = 0;

  void Start() override;
  void OnclickItem(bool on);
};
