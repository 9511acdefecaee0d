// The authorisation centre at the campaign's first station, on the interface template the game
// draws: fleet tabs, bay rows, quotes and building, buying drones into a bay up to its capacity (funds
// first, then the volume limit), a bay of another type, unloading, locked bays and drone ids that no
// template has.
#include <gtest/gtest.h>

#include "support/Solar01Docked.h"

#include <string>

#include "core/CaptainDateX.h"
#include "core/EventCenter.h"
#include "core/GameDateManager.h"
#include "core/NewOrLoad.h"
#include "core/PlayerManager.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/UIManager.h"
#include "engine/app/Application.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Toggle.h"
#include "interface/GameUI.h"
#include "station/StationDateX.h"
#include "station/hangar/StationFighterSlotUI.h"
#include "station/hangar/StationFighterUI.h"
#include "station/menu/ShipStationUI.h"
#include "station/menu/StationbannerUI.h"
#include "world/StationContrl.h"

namespace {

using test_scene::Play;
using test_scene::SwitchOn;

using eng::GameObject;

// Works the drone screen mostly as a player would, through its toggles and buttons, and compares
// the texts and sprites it shows with the data held by the ship. A bay is described by three
// parallel lists on the ship, indexed by bay: drone id, drone count and capacity. Setup overwrites
// the flagship with three unbuilt, empty bays, so later figures start from known values. The
// screen must be opened again after those lists are edited by hand, and an action needs both a
// chosen bay and, for buying, a chosen offer row.
class DroneBays : public Solar01Docked {
 protected:
  void SetUp() override {
    // A fatal assertion inside LoadDocked only returns from that function, so this wrapper is what
    // stops SetUp before the pointers below are read from a half-loaded scene.
    ASSERT_NO_FATAL_FAILURE(LoadDocked());
    centre = screens->stationFighterUI.get();
    offer = screens->stationPlayerChoosStationdatex.get();
    station = screens->stationPlayerChoosStationContrl->GetComponent<CaptainDateX>();
    ASSERT_TRUE(centre && offer && station);
    // Building quotes are derived from this price: 10000 is what makes the third bay cost 100 for
    // type A and 300 for type B.
    flagship->ShipDateX_price = 10000;
    // Three entries mean the ship has three bays. The three lists must keep the same length,
    // because one bay index is used in each of them.
    flagship->ShipDateX_fighterIDList = {0, 0, 0};
    flagship->ShipDateX_fighterNumList = {0, 0, 0};
    flagship->ShipDateX_fighterMaxNumList = {0, 0, 0};
    flagship->ShipDateX_Nowvolme = 0;
    flagship->ShipDateX_Maxvolme = 100000;
    player->captainDateX_money = 1e6f;
    // Expected prices and weights are read from the template of drone id 1, so the tests hold no
    // drone figures of their own.
    drone = StationFighterUI::FighterTemplate(1);
    ASSERT_NE(drone, nullptr);
    // The screen is opened last so that it shows the values set above and not those the scene came
    // with.
    Open();
  }
  void Open() { OpenService(&StationbannerUI::stationHeadBtnfighter); }
  StationPlayerFighterSlotUI* Bay(int i) { return centre->stationPlayerFighterSlotUIList.at((size_t)i).get(); }
  StationCangkuFighterSlotUI* Offered(int i) { return centre->stationCangkuFighterSlotUIList.at((size_t)i).get(); }
  std::string Sheet(int i) const { return centre->stationPlayerfighterInfoTxtList.at((size_t)i)->text; }
  std::string Capacity() const { return centre->stationPlayerfighterTxt->text; }
  // Clears the speech line so the next answer (or its absence) is plain.
  void Hush() {
    screens->BannerText("");
    // The speech line takes a second to reveal its text, so 1.1 s lets the empty text replace the
    // old one completely.
    Play(1.1f);
  }
  // A built bay of `capacity` places with `count` drones of type `id`, selected, and offer row `row`
  // chosen.
  void Ready(int bay, int capacity, int id, int count, int row = 0) {
    // Writing the lists directly goes round payment and loading: ShipDateX_Nowvolme does not
    // include these `count` drones, and a test that checks the load has to set it itself.
    flagship->ShipDateX_fighterMaxNumList[(size_t)bay] = capacity;
    flagship->ShipDateX_fighterIDList[(size_t)bay] = id;
    flagship->ShipDateX_fighterNumList[(size_t)bay] = count;
    // Opening again comes between the edits and the choices, so that the slots switched on below
    // already reflect the new lists.
    Open();
    SwitchOn(Bay(bay));
    SwitchOn(Offered(row));
  }
  void Add() { centre->statiPlfighterAddBtn->Press(); }
  void Unload() { centre->statiPlfighterClearBtn->Press(); }

  StationFighterUI* centre = nullptr;
  StationDateX* offer = nullptr;
  CaptainDateX* station = nullptr;
  ShipDateX* drone = nullptr;
};

TEST_F(DroneBays, TabsNameTheFleetAndAnotherShipShowsItsOwnBaysAndLoad) {
  const auto& tabs = centre->shipFighterSlotUIList;
  EXPECT_EQ(tabs.at(0)->shipUIfighternameTxt->text, flagship->ShipDateX_name);
  // Only the flagship is in the fleet at this point, so the tabs from index 1 on carry the "none"
  // text and cannot be chosen.
  for (size_t i = 1; i < tabs.size(); ++i) {
    EXPECT_EQ(tabs[i]->shipUIfighternameTxt->text, "无");
    EXPECT_FALSE(tabs[i]->GetComponent<eng::Toggle>()->interactable);
  }
  EXPECT_EQ(centre->fighterMoneytxt->text, "资金 1000000");
  EXPECT_EQ(centre->fighterWighttxt->text, flagship->ShipDateX_name + " 容量：0/100000");

  GameObject* second = eng::Instantiate(eng::Resources::Load("ship/ship (6)"));
  // Adding to the fleet list does not by itself enable a tab; the Open() further down is what lets
  // the screen pick up the second ship.
  Singleton::playerManager->_PlayerShipList.push_back(second);
  ShipDateX* carrier = second->GetComponent<ShipDateX>();
  carrier->ShipDateX_Nowvolme = 12.5f;
  Open();
  ASSERT_TRUE(tabs.at(1)->GetComponent<eng::Toggle>()->interactable);
  SwitchOn(tabs.at(1).get());
  EXPECT_EQ(centre->stationPlayerShipFtdatex.get(), carrier);
  EXPECT_EQ(centre->fighterWighttxt->text,
            carrier->ShipDateX_name + " 容量：12.5/" + eng::Format("%.7g", (double)carrier->ShipDateX_Maxvolme));
  // Its first bay holds drones of its own type; the flagship's three bays were empty.
  EXPECT_EQ(Bay(0)->stationPlayerFighterId, carrier->ShipDateX_fighterIDList.at(0));
  EXPECT_TRUE(Bay(0)->fighterSlotLVImg->gameObject()->activeSelf());
  // With n capacities the ship's bays are slots 0 to n-1, so slot n is the first one it lacks. The
  // check needs a ship with fewer bays than the screen has slots, otherwise Bay() throws.
  const size_t bays = carrier->ShipDateX_fighterMaxNumList.size();
  EXPECT_FALSE(Bay((int)bays)->GetComponent<eng::Toggle>()->interactable);
}

TEST_F(DroneBays, AnUnbuiltBayIsQuotedFromTheShipsPriceAndBuiltAsTypeAOrB) {
  SwitchOn(Bay(2));
  EXPECT_EQ(Sheet(1), "A型仓库容纳5艘");
  EXPECT_EQ(Sheet(2), "B型仓库容纳10艘");
  EXPECT_EQ(Sheet(5), "A型 100资金");
  EXPECT_EQ(Sheet(6), "B型 300资金");
  EXPECT_FLOAT_EQ(centre->upfighterCangkuprice, 100);
  EXPECT_TRUE(centre->statiPlCangkuUpBtnA->interactable);
  EXPECT_TRUE(centre->statiPlCangkuUpBtnB->interactable);
  EXPECT_FALSE(centre->statiPlfighterAddBtn->interactable);
  EXPECT_FALSE(centre->statiPlfighterClearBtn->interactable);
  EXPECT_TRUE(centre->stationPlayerfighterTipsInterface->isShownOrAppearing());

  struct Case {
    const char* name;
    // A pointer to member lets the table name a button without an object; it is resolved against
    // `centre` when the case runs.
    eng::Ref<eng::Button> StationFighterUI::*button;
    float funds;
    int capacity;  // 0: refused
  };
  // The cases share one bay and depend on their order: 99 is one short of 100 and 299 one short of
  // 300, and both refusals leave the bay unbuilt for the third case, which pays exactly 100.
  for (const Case& c : {Case{"A one short", &StationFighterUI::statiPlCangkuUpBtnA, 99, 0},
                        Case{"B with the A quote", &StationFighterUI::statiPlCangkuUpBtnB, 299, 0},
                        Case{"A exactly", &StationFighterUI::statiPlCangkuUpBtnA, 100, StationFighterUI::kTypeA}}) {
    SCOPED_TRACE(c.name);
    // Both refusals speak the same sentence, so without clearing the line the second case could
    // pass on the first one's answer.
    Hush();
    player->captainDateX_money = c.funds;
    (centre->*c.button)->Press();
    EXPECT_EQ(flagship->ShipDateX_fighterMaxNumList[2], c.capacity);
    if (c.capacity == 0) {
      EXPECT_EQ(Speech(), "资金不足，无法给你扩展舰舱");
      EXPECT_EQ(player->captainDateX_money, c.funds);
    } else {
      EXPECT_EQ(player->captainDateX_money, 0);
      EXPECT_EQ(Capacity(), "机舱容量\n0/5");
      EXPECT_TRUE(centre->statiPlfighterAddBtn->interactable);
      EXPECT_FALSE(centre->statiPlCangkuUpBtnA->interactable);
      EXPECT_EQ(Bay(2)->stationPlayerFighterId, 0);
      EXPECT_EQ(Bay(2)->fighterSlotLVImg->sprite, game->gameUICangkuSlotLVImgA);
      // Index 5 is the sixth place, the first one beyond the five that type A provides, and it
      // shows the sprite for a place that cannot be used.
      EXPECT_EQ(centre->stationPlayerfighterImgList.at(5)->sprite, game->gameUICangkuSlotJinguImg);
      EXPECT_EQ(centre->fighterMoneytxt->text, "资金 0");
    }
  }

  // Bay 0 is quoted at nothing; type B gives ten places.
  SwitchOn(Bay(0));
  // A quote of 0 matters here because the last case left the captain with no funds, and the type B
  // build below must still go through.
  EXPECT_EQ(Sheet(5), "A型 0资金");
  centre->statiPlCangkuUpBtnB->Press();
  EXPECT_EQ(flagship->ShipDateX_fighterMaxNumList[0], StationFighterUI::kTypeB);
  EXPECT_EQ(Capacity(), "机舱容量\n0/10");
  EXPECT_EQ(Bay(0)->fighterSlotLVImg->sprite, game->gameUICangkuSlotLVImgB);
  centre->statiPlCangkuUpBtnA->Press();  // a built bay is not built again
  // Type A also costs 0 for this bay, so lack of funds cannot explain the unchanged capacity; the
  // bay being built already is what stops it.
  EXPECT_EQ(flagship->ShipDateX_fighterMaxNumList[0], StationFighterUI::kTypeB);
}

TEST_F(DroneBays, FiveDronesFillATypeABayAndTheSixthIsRefused) {
  Ready(1, StationFighterUI::kTypeA, 0, 0);
  // The first offer row has to be the chosen one, since the info texts and prices below are
  // compared with that drone.
  ASSERT_EQ(centre->stationCangkuChooseFighterId, offer->stationCap_fighterID_List.at(0));
  EXPECT_EQ(centre->stationCangkufighterInfoTxtList.at(0)->text, drone->ShipDateX_name);
  EXPECT_EQ(centre->stationCangkufighterInfoTxtList.at(9)->text,
            "价格：" + eng::Format("%.7g", (double)drone->ShipDateX_price));
  const float funds = player->captainDateX_money, stationFunds = station->captainDateX_money;
  // This is a copy, so the comparison at the end would notice a count being reduced on the
  // station's own list.
  const auto offered = offer->stationCap_fighterNum_List;
  for (int n = 1; n <= 5; ++n) {
    SCOPED_TRACE(n);
    Add();
    EXPECT_EQ(flagship->ShipDateX_fighterNumList[1], n);
    EXPECT_EQ(flagship->ShipDateX_fighterIDList[1], 1);
    EXPECT_EQ(Capacity(), "机舱容量\n" + std::to_string(n) + "/5");
    // Drone n occupies place n-1, and its sprite is looked up by drone id, here 1.
    EXPECT_EQ(centre->stationPlayerfighterImgList.at((size_t)n - 1)->sprite, GameUI::At(game->fighterGreenImggList, 1));
    // The bay's marker changes only when the last place is taken: drones 1 to 4 show one sprite,
    // the fifth the other.
    EXPECT_EQ(Bay(1)->fighterSlotRwImg->sprite, n == 5 ? game->gameUIFighterSlotIsImgA : game->gameUIFighterSlotIsImgB);
  }
  EXPECT_FLOAT_EQ(player->captainDateX_money, funds - 5 * drone->ShipDateX_price);
  // The load started at 0, so five purchases must add exactly five drone weights.
  EXPECT_FLOAT_EQ(flagship->ShipDateX_Nowvolme, 5 * drone->ShipDateX_wight);
  EXPECT_EQ(Bay(1)->fighterSlotImg->sprite, GameUI::At(game->stationFighterImgList, 1));
  Add();
  EXPECT_EQ(Speech(), "该机库已满员！");
  EXPECT_EQ(flagship->ShipDateX_fighterNumList[1], 5);
  EXPECT_FLOAT_EQ(player->captainDateX_money, funds - 5 * drone->ShipDateX_price);
  EXPECT_EQ(station->captainDateX_money, stationFunds) << "the station is not paid";
  EXPECT_EQ(offer->stationCap_fighterNum_List, offered) << "the offer is not used up";
}

TEST_F(DroneBays, FundsAreTestedBeforeTheVolumeLimitAndALoadReachingTheLimitIsRefused) {
  Ready(0, StationFighterUI::kTypeA, 0, 0);
  const float p = drone->ShipDateX_price, w = drone->ShipDateX_wight;
  struct Case {
    const char* name;
    float funds, load;
    const char* speech;  // null: bought
  };
  // With limit L and drone weight w, a load of L-w would become exactly L and is refused, while
  // L-w-1 would become L-1 and is accepted. The first case fails both tests, so hearing the funds
  // sentence shows that funds are tested first.
  for (const Case& c :
       {Case{"both short", p - 1, flagship->ShipDateX_Maxvolme - w, "资金不足以购买授权"},
        Case{"load reaches the limit", p, flagship->ShipDateX_Maxvolme - w, "该舰船超重，请卸载多余物件或物资"},
        Case{"just under", p, flagship->ShipDateX_Maxvolme - w - 1, nullptr}}) {
    SCOPED_TRACE(c.name);
    Hush();
    player->captainDateX_money = c.funds;
    flagship->ShipDateX_Nowvolme = c.load;
    Add();
    if (c.speech) {
      EXPECT_EQ(Speech(), c.speech);
      EXPECT_EQ(player->captainDateX_money, c.funds);
      EXPECT_EQ(flagship->ShipDateX_Nowvolme, c.load);
      // A refusal must leave money, load and bay untouched, which is also why the last case finds
      // the bay empty and ends with one drone.
      EXPECT_EQ(flagship->ShipDateX_fighterNumList[0], 0);
    } else {
      EXPECT_EQ(player->captainDateX_money, 0);
      EXPECT_FLOAT_EQ(flagship->ShipDateX_Nowvolme, c.load + w);
      EXPECT_EQ(flagship->ShipDateX_fighterNumList[0], 1);
    }
    EXPECT_GE(player->captainDateX_money, 0);
  }
}

TEST_F(DroneBays, UnloadingEmptiesABayForAnyTypeAndAnotherTypeIsRefusedMeanwhile) {
  Ready(0, StationFighterUI::kTypeB, 1, 2, /*row=*/1);
  const int other = offer->stationCap_fighterID_List.at(1);
  // If the second offer were also type 1, the purchase below would be legal and the mismatch would
  // never be reached.
  ASSERT_NE(other, 1);
  Add();
  EXPECT_EQ(Speech(), "机库无人机类型与选择增加的无人机类型不一致，请重新选择");
  EXPECT_EQ(flagship->ShipDateX_fighterNumList[0], 2);

  // Ready put two drones in the bay without loading them, so their weight is entered here; two
  // unloads then have to bring the load back to 0.
  flagship->ShipDateX_Nowvolme = 2 * drone->ShipDateX_wight;
  const float funds = player->captainDateX_money;
  EXPECT_TRUE(centre->statiPlfighterClearBtn->interactable);
  Unload();
  EXPECT_EQ(Capacity(), "机舱容量\n1/10");
  // Going from two drones to one frees the place at index 1, which turns to the red sprite of the
  // type still in the bay.
  EXPECT_EQ(centre->stationPlayerfighterImgList.at(1)->sprite, GameUI::At(game->fighterRedImggList, 1));
  Unload();
  EXPECT_EQ(flagship->ShipDateX_fighterNumList[0], 0);
  // The id goes back to 0 together with the last drone. That reset is what lets a different type
  // in at the end of this test.
  EXPECT_EQ(flagship->ShipDateX_fighterIDList[0], 0);
  EXPECT_EQ(Bay(0)->stationPlayerFighterId, 0);
  EXPECT_FALSE(Bay(0)->fighterSlotRwImg->gameObject()->activeSelf());
  EXPECT_EQ(Bay(0)->fighterSlotImg->sprite, GameUI::At(game->stationFighterImgList, 0));
  EXPECT_FLOAT_EQ(flagship->ShipDateX_Nowvolme, 0);
  EXPECT_EQ(player->captainDateX_money, funds) << "unloading pays nothing back";
  Unload();
  EXPECT_EQ(Speech(), "机库已清空");

  Add();  // the empty bay takes the other type now
  EXPECT_EQ(flagship->ShipDateX_fighterIDList[0], other);
  EXPECT_EQ(flagship->ShipDateX_fighterNumList[0], 1);
}

TEST_F(DroneBays, BaysTheShipLacksAreLockedAndNoButtonActsWithoutAChoice) {
  for (int i = 3; i < (int)centre->stationPlayerFighterSlotUIList.size(); ++i) {
    EXPECT_FALSE(Bay(i)->GetComponent<eng::Toggle>()->interactable) << i;
    EXPECT_EQ(Bay(i)->fighterSlotImg->sprite, game->gameUICangkuSlotIsImgB);
  }
  // A bay that holds nothing and is full (capacity 0: not built) takes no drone and says nothing.
  Ready(2, 0, 0, 0);
  const std::string said = Speech();
  const float funds = player->captainDateX_money;
  // The handler is called directly because the add button is disabled on an unbuilt bay; this
  // exercises the check inside the handler itself.
  centre->OnClickAddFighter();
  EXPECT_EQ(Speech(), said);
  EXPECT_EQ(player->captainDateX_money, funds);

  // Leaving clears the choices; then nothing acts.
  screens->DoInitStationPlayerFitghter();
  // These calls also skip the buttons, so each handler has to cope with no bay and no offer being
  // chosen.
  centre->OnClickUpA();
  centre->OnClickUpB();
  centre->OnClickAddFighter();
  centre->OnClickClearFighter();
  EXPECT_EQ(player->captainDateX_money, funds);
  EXPECT_EQ(flagship->ShipDateX_fighterMaxNumList, (std::vector<int>{0, 0, 0}));
}

TEST_F(DroneBays, ADroneIdWithoutATemplateIsRefusedWithAMessageAndLogged) {
  offer->stationCap_fighterID_List = {99, 1};
  offer->stationCap_fighterNum_List = {3};  // shorter than the ids: the second row shows 0
  flagship->ShipDateX_fighterMaxNumList[0] = StationFighterUI::kTypeA;
  flagship->ShipDateX_fighterIDList[1] = 77;
  flagship->ShipDateX_fighterNumList[1] = 1;
  flagship->ShipDateX_fighterMaxNumList[1] = StationFighterUI::kTypeA;
  Open();
  EXPECT_EQ(Offered(1)->fighterSlotNumTxt->text, "0");
  // Capturing starts after Open(), so only warnings raised from the first choice onwards count.
  eng::LogCapture log;
  SwitchOn(Bay(0));
  SwitchOn(Offered(0));
  EXPECT_EQ(Speech(), "型号 99 的无人机没有资料，无法提供授权");
  EXPECT_TRUE(log.contains("drone id 99", eng::LogLevel::Warning));
  // The chosen drone is left null, and the Add() below has to refuse on that account without
  // spending money or filling a place.
  EXPECT_EQ(centre->stationbuyFighterShipdatex.get(), nullptr);
  const float funds = player->captainDateX_money;
  Add();
  EXPECT_EQ(flagship->ShipDateX_fighterNumList[0], 0);
  EXPECT_EQ(player->captainDateX_money, funds);

  log.clear();
  SwitchOn(Bay(1));
  // For a drone already in a bay the message appears on the info sheet, whereas for an offered one
  // it is spoken.
  EXPECT_EQ(Sheet(0), "型号 77 的无人机没有资料，无法提供授权");
  EXPECT_TRUE(log.contains("drone id 77", eng::LogLevel::Warning));
  const float load = flagship->ShipDateX_Nowvolme;
  Unload();
  EXPECT_EQ(flagship->ShipDateX_fighterNumList[1], 1) << "an unknown weight is not taken off the load";
  EXPECT_EQ(flagship->ShipDateX_Nowvolme, load);
}

}  // namespace
