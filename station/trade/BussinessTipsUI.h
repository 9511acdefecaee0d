// The trade market's panel for the slot last chosen: the record's sheet, a quantity slider, unit
// and total prices, and buy, sell and discard. Its texts and buttons follow the slider every frame;
// the warnings compare the untaxed total with the funds, the trades themselves the full prices.
#pragma once
#include "engine/time/MonoBehaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class ItemDateX;

class BussinessTipsUI : public eng::MonoBehaviour {
  ENG_COMPONENT(BussinessTipsUI)
 public:
  static constexpr int kBuy = 2;
  static constexpr int kSell = 1;

  eng::Ref<eng::Button> buyTipsBtn;
  eng::Ref<eng::Button> sellTipsBtn;
  eng::Ref<eng::Button> destroyTipsBtn;
  eng::Ref<eng::Image> itemTipsImage;
  eng::Ref<eng::Text> shopTipsItemNameTxt;
  eng::Ref<eng::Text> shopTipsItemTypeTxt;
  eng::Ref<eng::Text> shopTipsItemBuyPriceTxt;
  eng::Ref<eng::Text> shopTipsItemSellPriceTxt;
  eng::Ref<eng::Text> shopTipsItemSellAllPriceTxt;
  eng::Ref<eng::Slider> shopTipsItemSlider;
  eng::Ref<eng::Text> shopTipsItemSliderNumTxt;  // the quantity, or a funds warning
  eng::Ref<ItemDateX> chooseItem;
  float itemallprice = 0;  // slider value x base price
  int buyorSell = 0;
  int choosetSlotId = 0;

  void Start() override;
  void Update() override;
  void OnclickBuy();
  void OnclickSell();
  void OnclickDestroy();
};
