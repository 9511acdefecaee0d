// A station's market state answering the clock's price-change and restock broadcasts, and the
// shipyard's build timer.
#include "support/ShipFixtures.h"
#include "station/StationDateX.h"

namespace battle_test {
namespace {

class StationTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    station = MakeShip("Station", 300, 0, kPointAt);
    // Goods, weapons and fighters each get one empty slot at index 1, which a restock has to skip.
    station.captain->captainDateX_StoreId = {3, 0, 9};
    station.captain->captainDateX_StoreItemNum = {1, 0, 2};
    station.captain->captainDateX_weaponOB = {prefab->gameobject_weaponList[0]->GetComponent<NormalTurretCtrl>(), nullptr};
    station.captain->captainDateX_StoreweaponNum = {1, 0};
    GameObject* body = GameObject::Create("body");
    // The market is placed under the captain's object before the frame in which it looks for its
    // captain.
    body->transform()->SetParent(station.captainOb->transform(), false);
    market = body->AddComponent<StationDateX>();
    market->stationCap_fighterID_List = {1, 0, 2};
    market->stationCap_fighterNum_List = {5, 5, 5};
    market->productLevel = 3;
    Frames(1);  // it finds its captain when it starts
  }
  void Broadcast(OneEventType e) { EventCenter::BroadWarcast(e, std::string("AI是否进入传送离开")); }
  TestShip station;
  StationDateX* market = nullptr;
};

TEST_F(StationTest, PriceLevelsAvoidTheBandAroundOneAndFundsStopAtTheCeiling) {
  ASSERT_EQ(market->stationcaptainM.get(), station.captain);
  station.captain->captainDateX_money = 0;
  // Levels are random, so many draws are checked. Each one also pays the station at least 10000
  // and less than 20000, which gives the bounds after the loop.
  for (int i = 0; i < 300; ++i) {
    Broadcast(OneEventType::Event_Station_wujiaPrice);
    const float p = market->wujiaPriceLevel;
    EXPECT_TRUE((p >= 0.001f && p <= 0.999f) || (p >= 1.001f && p <= 1.999f)) << p;
  }
  EXPECT_GE(station.captain->captainDateX_money, 300 * 10000.0f);
  EXPECT_LT(station.captain->captainDateX_money, 300 * 20000.0f);
  // This is above the ceiling, so no income may be added. Floats near 2e10 are 2048 apart and the
  // comparison allows four steps, 8192, so even the smallest payment of 10000 would show.
  station.captain->captainDateX_money = 2e10f;
  Broadcast(OneEventType::Event_Station_wujiaPrice);
  EXPECT_FLOAT_EQ(station.captain->captainDateX_money, 2e10f);
  EXPECT_FLOAT_EQ(market->wujiaBuyPriceLevel, 1);
  EXPECT_FLOAT_EQ(market->wujiaPriceShuishou, 0.1f);
}

TEST_F(StationTest, RestocksFillOnlyFilledSlotsTimesTheProductionLevel) {
  Broadcast(OneEventType::Event_Station_itemAddNum);
  const auto& goods = station.captain->captainDateX_StoreItemNum;
  EXPECT_EQ(goods[1], 0);
  for (int i : {0, 2}) {
    // The starting counts, 1 and 2, are taken off first. What remains is 10 to 29 units times the
    // production level of 3, so 30 to 87.
    const int added = goods[(size_t)i] - (i == 0 ? 1 : 2);
    EXPECT_EQ(added % 3, 0);
    EXPECT_GE(added, 30);
    EXPECT_LE(added, 87);
  }
  Broadcast(OneEventType::Event_Station_weaponAddNum);
  // One to four weapons times 3 are added to the one in stock.
  EXPECT_GE(station.captain->captainDateX_StoreweaponNum[0], 1 + 3);
  EXPECT_LE(station.captain->captainDateX_StoreweaponNum[0], 1 + 12);
  EXPECT_EQ(station.captain->captainDateX_StoreweaponNum[1], 0);
  Broadcast(OneEventType::Event_Station_fighterAddNum);
  EXPECT_GT(market->stationCap_fighterNum_List[0], 5);
  // This slot holds 5 fighters but its id is 0, so the id decides whether it is restocked.
  EXPECT_EQ(market->stationCap_fighterNum_List[1], 5);
  EXPECT_GT(market->stationCap_fighterNum_List[2], 5);
}

TEST_F(StationTest, BuildTimerRunsOnlyWhileAShipIsBuilt) {
  market->buildshipTimer = 1;
  // With no ship in buildShipData the timer must stand still.
  Frames(30);
  EXPECT_FLOAT_EQ(market->buildshipTimer, 1);
  market->buildShipData = station.data;
  Frames(120);
  // 120 frames are two seconds, which take the timer from 1 to -1: it runs on past zero.
  EXPECT_NEAR(market->buildshipTimer, -1, 0.02f);
}

}  // namespace
}  // namespace battle_test
