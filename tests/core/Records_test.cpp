// The smaller records: missions, solar systems, factions, planets and the station's market state.
#include <gtest/gtest.h>

#include "core/CampDateX.h"
#include "core/CampM.h"
#include "core/GameDateManager.h"
#include "core/MissionDateX.h"
#include "core/SenceTempData.h"
#include "core/ShipDateX.h"
#include "core/SolarM.h"
#include "station/StationDateX.h"
#include "support/EngineFixture.h"

class RecordsTest : public eng::test::EngineFixture {};

TEST_F(RecordsTest, ANewMissionIsNotDone) {
  auto* mission = eng::GameObject::Create("mission")->AddComponent<MissionDateX>();
  EXPECT_EQ(mission->isMissionOver, "没完成");
  EXPECT_EQ(mission->misssionPrizeMoney, 0.0f);
}

TEST_F(RecordsTest, SolarSystemConstructorsAndClone) {
  // A default-constructed record gets the id -1, which sets it apart from one with a real id.
  EXPECT_EQ(SolarM().solarMID, -1);
  eng::GameObject* point = eng::GameObject::Create("point");
  eng::GameObject* sun = eng::GameObject::Create("sun");
  SolarM solar(3, "天苑四星系", point, sun, 3, 9);
  solar.shipIdlist = {34, 35, 36};
  EXPECT_EQ(solar.solarMID, 3);
  EXPECT_EQ(solar.solarCNname, "天苑四星系");
  EXPECT_EQ(solar.endPosOb.get(), point);
  EXPECT_EQ(solar.sunOb.get(), sun);
  EXPECT_EQ(solar.solarEnemyNum, 3);
  EXPECT_EQ(solar.solarInerLv, 9);
  EXPECT_TRUE(solar.movePosList.empty());

  SolarM copy = solar.Clone();
  // Changing the copy's list must leave the original at three entries, so Clone has to copy the
  // list itself and not share it.
  copy.shipIdlist.push_back(50);
  EXPECT_EQ(solar.shipIdlist.size(), 3u);
  EXPECT_EQ(copy.sunOb.get(), sun);  // the objects are shared
}

TEST_F(RecordsTest, StationMarketStartsAtLevelOneWithTenPercentTax) {
  auto* station = eng::GameObject::Create("body")->AddComponent<StationDateX>();
  EXPECT_EQ(station->productLevel, 1);
  EXPECT_EQ(station->wujiaPriceLevel, 1.0f);
  EXPECT_EQ(station->wujiaBuyPriceLevel, 1.0f);
  EXPECT_EQ(station->wujiaSellPriceLevel, 1.0f);
  EXPECT_EQ(station->wujiaPriceShuishou, 0.1f);
  EXPECT_EQ(station->buildshipTimer, 0.0f);
  EXPECT_EQ(station->buildShipData, nullptr);
}

TEST_F(RecordsTest, LiveFactionHasTheTemplatesSixValues) {
  const auto& tmpl = CampM::StaticType().fields;
  const auto& live = CampDateX::StaticType().fields;
  // Both sizes are asserted first, so that index i is valid in both field lists below.
  ASSERT_EQ(tmpl.size(), 6u);
  ASSERT_EQ(live.size(), tmpl.size());
  for (size_t i = 0; i < tmpl.size(); ++i) {
    // The first five characters of the template's field name are replaced by campDateX_, and
    // fields are paired by index. Both types must therefore register their fields in the same
    // order.
    EXPECT_EQ(live[i].name, "campDateX_" + tmpl[i].name.substr(5));
    EXPECT_EQ(live[i].kind, tmpl[i].kind) << live[i].name;
  }
}

TEST_F(RecordsTest, SceneScratchFlagsAreTwelveZeros) {
  auto* data = eng::GameObject::Create("temp")->AddComponent<SenceTempData>();
  // Comparing whole vectors checks the length and the zeros at once.
  EXPECT_EQ(data->_playerFubenTemp, std::vector<int>(12, 0));
}

TEST_F(RecordsTest, IdCheckIndexGivesTheFirstTemplateOfAnId) {
  GameDateManager data;
  // The id 201 appears at entries 2 and 3, and the lookup must give entry 2.
  for (int id : {0, 10, 201, 201, 300}) {
    CaptainM c;
    c.captainM_Id = id;
    data.CaptainDataArray.push_back(c);
  }
  struct Case {
    int id;
    int entry;  // -1: none
  };
  // Besides the duplicate, the cases cover 0 as a valid id, the last entry, and two absent ids, 7
  // and -1, which must give null.
  for (const Case& c : {Case{201, 2}, Case{0, 0}, Case{10, 1}, Case{300, 4}, Case{7, -1}, Case{-1, -1}}) {
    // Addresses are compared, so the result must point into the array and not at a copy. They are
    // taken only once the array is full, as push_back may move its elements.
    const CaptainM* expected = c.entry < 0 ? nullptr : &data.CaptainDataArray[c.entry];
    EXPECT_EQ(data.IdCheckIndex(c.id), expected) << c.id;
  }
}
