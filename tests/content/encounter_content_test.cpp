// The campaign's fixed enemies: "Solar01" holds its hostile stations and bosses in the systems the
// design data names for them, every one with the records its fight needs; broken copies are caught
// with the file, the object and the field.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CaptainDateX.h"
#include "core/GameDateManager.h"
#include "core/ShipDateX.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Resources.h"
#include "ships/BossColtr.h"
#include "ships/FighterContrl.h"
#include "ships/StationEnemyBasic.h"
#include "support/EngineFixture.h"
#include "world/SolarSolt.h"

namespace {

using Objects = std::vector<std::unique_ptr<eng::GameObject>>;
constexpr const char* kFile = "content/scenes/Solar01.json";

// Holds one freshly built campaign scene together with the design data it is checked against. The
// three pointer lists are views into the objects, in the order the scene yields them, so an index
// such as stations[0] means the same station after every rebuild.
class EncounterContent : public eng::test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    eng::Resources::SetContentRoot("");
    std::string error;
    data = GameDateManager::Load(GameDateManager::kAssetPath, &error);
    ASSERT_TRUE(data) << error;
    // Kept untouched for the whole test, so that Build can undo whatever a case did to the live
    // design data.
    pristine = *data;
    Build();
  }
  // A fresh copy of the scene and of the design data.
  void Build() {
    // The lists hold raw pointers into the objects, so they are emptied together with them; a
    // leftover entry would point at a destroyed component.
    stations.clear();
    bosses.clear();
    points.clear();
    objects.clear();
    *data = pristine;
    std::string error;
    ASSERT_TRUE(eng::Assets::BuildScene("Solar01", objects, error)) << error;
    for (auto& ob : objects) {
      // The search below already descends from each root. Without this skip, a component on a
      // child object would be found again from the child itself and counted twice.
      if (ob->transform()->parent()) continue;
      for (auto* s : ob->GetComponentsInChildren<StationEnemyBasic>(true)) stations.push_back(s);
      for (auto* b : ob->GetComponentsInChildren<BossColtr>(true)) bosses.push_back(b);
      for (auto* p : ob->GetComponentsInChildren<SolarSolt>(true)) points.push_back(p);
    }
  }
  void TearDown() override {
    // The scene goes first, while the design data and the engine fixture its components were built
    // under are still up.
    objects.clear();
    GameDateManager::Unload();
    EngineFixture::TearDown();
  }
  // Joins the findings of both checkers, stations before bosses, one message to a line. An empty
  // string means that neither found anything. Only the station check takes the design data as
  // well, since raider captains are looked up there.
  std::string Check() const {
    std::string all;
    for (const auto* s : stations)
      for (const auto& e : StationEnemyBasic::CheckContent(kFile, *s, *data)) all += e + "\n";
    for (const auto* b : bosses)
      for (const auto& e : BossColtr::CheckContent(kFile, *b)) all += e + "\n";
    return all;
  }
  // The system whose arrival point is nearest.
  int SystemOf(const eng::GameObject* ob) const {
    // Stays -1 when the scene has no arrival points, which matches none of the expected systems.
    // The comparison is strict, so of two equally near points the first one found wins.
    int best = -1;
    float bestD = 1e30f;
    for (const SolarSolt* p : points) {
      const float d = eng::Vector3::Distance(p->transform()->position(), ob->transform()->position());
      if (d < bestD) bestD = d, best = p->solarHell.solarMID;
    }
    return best;
  }

 public:
  // Public because the breaking functions reach these through a plain EncounterContent reference,
  // which protected access would refuse even inside a test derived from this class.
  std::unique_ptr<GameDateManager> data;
  GameDateManager pristine;
  Objects objects;
  std::vector<StationEnemyBasic*> stations;
  std::vector<BossColtr*> bosses;
  std::vector<SolarSolt*> points;
};

TEST_F(EncounterContent, TheCampaignHasItsHostileStationsAndBossesWithTheirRecords) {
  EXPECT_EQ(Check(), "");
  struct Station {
    int system, design, raiders;
  };
  // Rows follow the order in which the stations are found: the first must lie nearest the arrival
  // point of system 1, have a body of design 64 and send raiders under captain 200.
  const Station want[] = {{1, 64, 200}, {3, 65, 202}, {6, 66, 204}};
  // Fatal on purpose: the loop indexes the expected rows by station, so a surplus station would
  // read past their end.
  ASSERT_EQ(stations.size(), std::size(want));
  for (size_t i = 0; i < stations.size(); ++i) {
    const StationEnemyBasic* s = stations[i];
    const ShipDateX* body = s->GetComponent<CaptainDateX>()->captainDateX_shipDatx.get();
    EXPECT_EQ(SystemOf(s->gameObject()), want[i].system);
    EXPECT_EQ(body->ShipDateX_ShipID, want[i].design);
    EXPECT_EQ(body->gameObject()->tag, "BossStation");
    EXPECT_EQ(s->stationEnemyCaptainID, want[i].raiders);
    EXPECT_NE(s->enemyBasicSp, nullptr) << "the warp list shows its picture";
    EXPECT_EQ(s->GetComponent<CaptainDateX>()->captainDateX_CampId, 4);
  }
  const int bossSystems[] = {4, 7};
  ASSERT_EQ(bosses.size(), std::size(bossSystems));
  for (size_t i = 0; i < bosses.size(); ++i) {
    const BossColtr* b = bosses[i];
    EXPECT_EQ(SystemOf(b->gameObject()), bossSystems[i]);
    // The ship record must be the one on the boss's own object, not one borrowed from another
    // ship.
    EXPECT_EQ(b->bossShipdate->gameObject(), b->gameObject());
    EXPECT_EQ(b->gameObject()->tag, "Boss");
    EXPECT_NE(b->GetComponent<FighterContrl>(), nullptr) << "a boss is a carrier";
    EXPECT_EQ(b->bossShipdate->ShipDateX_captainer->captainDateX_CampId, 4);
  }
}

TEST_F(EncounterContent, BrokenCopiesAreCaughtByFileObjectAndField) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas can capture nothing and change only the fixture
    // handed to them.
    void (*breakIt)(EncounterContent&);
    // Every fragment must turn up somewhere in the joined messages; extra messages do not fail the
    // case.
    std::vector<std::string> fragments;
  };
  const Case cases[] = {
      {"a station whose raiders fly no design",
       [](EncounterContent& t) { t.stations[0]->stationEnemyCaptainID = 999; },
       {kFile, "object \"HostileStation (1)\"", "component StationEnemyBasic", "field \"stationEnemyCaptainID\"", "999"}},
      {"a station without its armed body",
       [](EncounterContent& t) { t.stations[1]->GetComponent<CaptainDateX>()->captainDateX_shipDatx = nullptr; },
       {"object \"HostileStation (3)\"", "component CaptainDateX", "field \"captainDateX_shipDatx\""}},
      {"a station body that can never die",
       [](EncounterContent& t) { t.stations[2]->GetComponent<CaptainDateX>()->captainDateX_shipDatx->gameObject()->tag = ""; },
       {"object \"HostileStation (6)\"", "\"BossStation\""}},
      {"too few raider captains",
       [](EncounterContent& t) { t.data->tempCaptainDataArray.resize(4); },
       {"object \"HostileStation (1)\"", "tempCaptainDataArray holds 4"}},
      {"a boss without its ship record",
       [](EncounterContent& t) { t.bosses[0]->bossShipdate = nullptr; },
       {"object \"Boss (4)/boss\"", "component BossColtr", "field \"bossShipdate\""}},
      {"a boss without its anatomy",
       [](EncounterContent& t) { t.bosses[1]->boosEquip = nullptr; },
       {"object \"Boss (7)/boss\"", "field \"boosEquip\""}},
      {"a boss without a captain",
       [](EncounterContent& t) { t.bosses[1]->bossShipdate->ShipDateX_captainer = nullptr; },
       {"object \"Boss (7)/boss\"", "component ShipDateX", "field \"ShipDateX_captainer\""}},
  };
  for (const Case& c : cases) {
    // Each case starts from an undamaged scene and data. The case that cuts the captain array to 4
    // entries, for example, would otherwise leave the boss cases after it with station errors too.
    Build();
    c.breakIt(*this);
    const std::string errors = Check();
    EXPECT_NE(errors, "") << c.what;
    for (const std::string& f : c.fragments) EXPECT_NE(errors.find(f), std::string::npos) << c.what << ": " << errors;
  }
}

}  // namespace
