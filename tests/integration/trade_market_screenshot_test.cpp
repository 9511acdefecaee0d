// The trade market in a real window, docked at the campaign's first station: the station's stock
// and the cargo in their grids, one stock row chosen and the trade panel's slider part way along.
// The picture is kept in the build tree ("trade_market_screenshot.png"). Skipped, saying why, when
// no GL context can be made.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/CaptainDateX.h"
#include "core/EventCenter.h"
#include "core/GameDateManager.h"
#include "core/NewOrLoad.h"
#include "core/PlayerManager.h"
#include "core/Singleton.h"
#include "core/UIManager.h"
#include "engine/app/Application.h"
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "interface/GameUI.h"
#include "station/menu/ShipStationUI.h"
#include "station/menu/StationbannerUI.h"
#include "station/trade/BussinessSlotUI.h"
#include "station/trade/BussinessTipsUI.h"
#include "station/trade/StationBussinessUI.h"
#include "support/GameSceneReset.h"
#include "support/Screenshots.h"
#include "world/StationContrl.h"

namespace {

using test_scene::Play;

namespace fs = std::filesystem;

// The screen rectangle of a widget (origin bottom-left).
eng::Rect ScreenRect(eng::Component* c) {
  eng::Vector3 k[4];
  c->GetComponent<eng::RectTransform>()->GetWorldCorners(k);
  return eng::Rect(k[0].x, k[0].y, k[2].x - k[0].x, k[2].y - k[0].y);
}

// Distinct colours inside a widget: an icon drawn there has many, a flat backing few.
size_t ColoursIn(const eng::test::Picture& pic, eng::Component* c) {
  const eng::Rect r = ScreenRect(c);
  return pic.Colours((int)r.xMin(), pic.h - (int)r.yMax(), (int)r.xMax(), pic.h - (int)r.yMin());
}

TEST(TradeMarketScreenshot, BothGridsFilledAndTheSlider) {
  const std::string path = eng::test::ScreenshotPath("trade_market_screenshot.png");
  ENG_START_TEST_WINDOW_OR_SKIP("trade market screenshot test");
  test_scene::ResetForGameScene();
  NewOrLoad::newOrloads = 1;
  ASSERT_TRUE(eng::Assets::LoadSceneNow("Solar01")) << eng::Assets::lastError();
  Play(1.2f);  // docked

  ShipStationUI* screens = Singleton::uIManager->gameUI->shipStationUI.get();
  StationBussinessUI* market = screens->stationBussinessUI.get();
  CaptainDateX* station = screens->stationPlayerChoosStationContrl->GetComponent<CaptainDateX>();
  CaptainDateX* player = Singleton::playerManager->_PlayerCaptainList.at(0).get();
  screens->stationBannerUI->stationHeadBtnbussiness->set_isOn(true);
  Play(0.1f);
  BussinessShopSlotUI* chosen = market->bussinessShopSlotUIList.at(3).get();
  chosen->GetComponent<eng::Toggle>()->set_isOn(true);
  Play(0.1f);
  BussinessTipsUI* tips = market->bussinessTipsUI.get();
  const float most = tips->shopTipsItemSlider->maxValue();
  ASSERT_GT(most, 4);
  tips->shopTipsItemSlider->set_value(std::floor(most / 2));
  Play(1.0f);  // the panels' appear animations and the speech line end
  eng::Screenshot::Capture(path);
  eng::Application::RunFrame(1.0f / 60);
  eng::Application::RunFrame(1.0f / 60);
  ASSERT_TRUE(fs::exists(path));

  eng::test::Picture pic;
  ASSERT_TRUE(pic.Load(path));
  // Every stocked row and every cargo row that holds goods shows its icon; an empty row does not.
  size_t emptyColours = ColoursIn(pic, market->bussinessShopSlotUIList.back()->shopItemImage.get());
  for (size_t i = 0; i < market->bussinessShopSlotUIList.size(); ++i) {
    if (station->captainDateX_StoreId[i] == 0) continue;
    EXPECT_GT(ColoursIn(pic, market->bussinessShopSlotUIList[i]->shopItemImage.get()), emptyColours + 8)
        << "stock row " << i << " shows no icon";
  }
  for (size_t i = 0; i < market->bussinessPlayerSlotUIList.size(); ++i) {
    if (player->captainDateX_StoreId[i] == 0) continue;
    EXPECT_GT(ColoursIn(pic, market->bussinessPlayerSlotUIList[i]->shopPlayerItemImage.get()), emptyColours + 8)
        << "cargo row " << i << " shows no icon";
  }
  // The chosen row carries the yellow frame: its corner is yellow, a neighbour's is not.
  auto corner = [&](eng::Component* slot) {
    const eng::Rect r = ScreenRect(slot);
    return pic.AtScreen((int)r.xMin() + 2, (int)r.yMax() - 3);
  };
  const eng::Color yellow(1, 0.922f, 0.016f, 1);
  EXPECT_LT(eng::test::Difference(corner(chosen), yellow), eng::test::Difference(corner(market->bussinessShopSlotUIList[4].get()), yellow) - 0.5f);
  // The slider's fill reaches about half way: blue at a quarter, the backing at three quarters.
  const eng::Rect bar = ScreenRect(tips->shopTipsItemSlider.get());
  const eng::Color fill = pic.AtScreen((int)(bar.xMin() + bar.width * 0.25f), (int)bar.center().y);
  const eng::Color back = pic.AtScreen((int)(bar.xMin() + bar.width * 0.8f), (int)bar.center().y);
  EXPECT_GT(fill.b, 0.7f) << "no slider fill";
  EXPECT_LT(back.b, 0.5f) << "the fill runs past the value";
  // The panel's texts are drawn: near-white strokes on the quantity and total lines.
  for (eng::Component* line : {(eng::Component*)tips->shopTipsItemSellAllPriceTxt.get(),
                               (eng::Component*)tips->shopTipsItemBuyPriceTxt.get()}) {
    const eng::Rect r = ScreenRect(line);
    int white = 0;
    for (int y = (int)r.yMin(); y < (int)r.yMax(); ++y)
      for (int x = (int)r.xMin(); x < (int)r.xMax(); ++x) white += eng::test::Sum(pic.AtScreen(x, y)) > 2.4f;
    EXPECT_GT(white, 30) << line->gameObject()->name << " shows no text";
  }

  test_scene::CloseGameWindow();
}

}  // namespace
