// The game scenes' worlds: every sun has its arrival point, no planet sits on a point, every system
// has attackers, the flagship flies a design of the ship table and every station carries its
// faction; broken copies are caught with the file, the object and the field.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/CampDateX.h"
#include "core/CaptainDateX.h"
#include "core/GameDateManager.h"
#include "core/PlayerManager.h"
#include "core/ShipDateX.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Resources.h"
#include "ships/StationEnemyBasic.h"
#include "support/ContentVariant.h"
#include "support/EngineFixture.h"
#include "world/PlanetDateX.h"
#include "world/SolarManager.h"
#include "world/SolarSolt.h"
#include "world/StationContrl.h"

namespace {

using Objects = std::vector<std::unique_ptr<eng::GameObject>>;

// Every test starts with the design tables loaded into `data`. Build turns a scene name into live
// objects, and Check runs SolarManager's scene check on them against those tables and returns the
// faults as text. Tests that expect a fault spoil either the scene's text before Build or the
// built objects before Check.
class CampaignContent : public eng::test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    eng::Resources::SetContentRoot("");
    std::string error;
    data = GameDateManager::Load(GameDateManager::kAssetPath, &error);
    // A fatal failure in SetUp makes gtest skip the test body, so tests may use `data` without
    // testing it for null.
    ASSERT_TRUE(data) << error;
  }
  void TearDown() override {
    // Undoes SetUp in reverse: the design data goes before the engine fixture beneath it.
    GameDateManager::Unload();
    EngineFixture::TearDown();
  }
  // The caller owns the objects. A scene that does not build is recorded as a failure, but the
  // function still returns what it has, since gtest's ASSERT macros cannot be used in a function
  // that returns a value.
  Objects Build(const std::string& scene) {
    Objects objects;
    std::string error;
    EXPECT_TRUE(eng::Assets::BuildScene(scene, objects, error)) << error;
    return objects;
  }
  // Takes the first match in the order of the list, looking through each object's children too.
  // The pointer belongs to `objects` and is valid only as long as they live; null means no object
  // has a T.
  template <class T>
  static T* Find(const Objects& objects) {
    for (auto& ob : objects)
      if (T* c = ob->GetComponentInChildren<T>(true)) return c;
    return nullptr;
  }
  // One fault per line, so an empty string means the scene passed and a test can search the whole
  // text for a fragment.
  std::string Check(const Objects& objects) {
    std::string all;
    for (const auto& e : SolarManager::CheckScene("content/scenes/Solar01.json", objects, *data)) all += e + "\n";
    return all;
  }
  std::unique_ptr<GameDateManager> data;
};

TEST_F(CampaignContent, BothGameScenesPass) {
  // The temporary list from Build lives until the end of the statement, so the objects outlast the
  // check that reads them.
  for (const char* scene : {"Solar01", "SolarWargame"}) EXPECT_EQ(Check(Build(scene)), "") << scene;
}

TEST_F(CampaignContent, EveryStationCarriesItsMastersFactionFromTheTable) {
  // The expected number of stations keeps the test from passing when the filter below matches
  // nothing.
  for (const auto& [scene, stations] : {std::pair{"Solar01", 4}, std::pair{"SolarWargame", 1}}) {
    SCOPED_TRACE(scene);
    const Objects objects = Build(scene);
    int seen = 0;
    for (const auto& ob : objects) {
      const eng::GameObject* g = ob.get();
      // Any one of the three marks makes an object a station, so one that lost its tag but kept
      // its component is still examined.
      if (g->tag != "Stations" && !g->GetComponent<StationContrl>() && !g->GetComponent<StationEnemyBasic>()) continue;
      SCOPED_TRACE(g->name);
      ++seen;
      const CampDateX* camp = g->GetComponent<CampDateX>();
      const CaptainDateX* master = g->GetComponent<CaptainDateX>();
      ASSERT_TRUE(camp && master);
      const CampM* row = nullptr;
      // The loop does not stop at a match: with a repeated camp id the last row would count. The
      // design data tests check that ids are unique.
      for (const CampM& c : data->campDataArray)
        if (c.camp_id == master->captainDateX_CampId) row = &c;
      ASSERT_NE(row, nullptr);
      EXPECT_EQ(camp->campDateX_id, row->camp_id);
      EXPECT_EQ(camp->campDateX_cnname, row->camp_cnname);
      EXPECT_EQ(camp->campDateX_enname, row->camp_enname);
      EXPECT_EQ(camp->campDateX_cndecs, row->camp_cndecs);
      EXPECT_EQ(camp->campDateX_endecs, row->camp_endecs);
      ASSERT_TRUE(camp->campDateX_Icon && row->camp_Icon);
      // Icons are compared by name, so the station and the table row need not share one picture
      // object.
      EXPECT_EQ(camp->campDateX_Icon->name, row->camp_Icon->name);
    }
    EXPECT_EQ(seen, stations);
  }
}

TEST_F(CampaignContent, AStationWithoutItsFactionIsNamed) {
  const std::string path = "scenes/Solar01.json";
  std::string text = test_support::ContentVariant::Original(path);
  // The closing quote in "Station" keeps longer names from matching. The first CampDateX after
  // that name is taken to be the station's, so the name must be written before the components. If
  // the name is not found, the outer search starts at npos and fails too, and the one assertion
  // covers both.
  const size_t type = text.find("\"type\": \"CampDateX\"", text.find("\"name\": \"Station\""));
  ASSERT_NE(type, std::string::npos);
  const size_t open = text.rfind('{', type);
  // Cuts from the comma before the component to the component's end, so `{A}, {CampDateX}, {B}`
  // becomes `{A}, {B}` and the JSON stays valid. This needs another component before it in the
  // list.
  text.erase(text.rfind(',', open), test_support::ContentVariant::ValueEnd(text, open) - text.rfind(',', open));
  test_support::ContentVariant variant({{path, std::optional<std::string>(text)}});
  eng::Resources::SetContentRoot(variant.root());
  // The scene must still build here, as Build expects success; the missing faction is for the
  // check to report.
  const std::string errors = Check(Build("Solar01"));
  eng::Resources::SetContentRoot("");
  for (const char* f : {"content/scenes/Solar01.json: object \"Station\"", "component CampDateX",
                        "field \"campDateX_id\"", "without its CampDateX"})
    EXPECT_NE(errors.find(f), std::string::npos) << errors;
}

TEST_F(CampaignContent, BrokenCopiesAreCaught) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas can capture nothing and reach the scene through
    // their argument alone.
    void (*breakIt)(const Objects&);
    std::vector<std::string> fragments;
  };
  // Entry i of endOblist belongs to "Sun (i + 1)": dropping the last entry is reported as
  // endOblist[7] and Sun (8), spoiling entry 2 as Sun (3). Systems and their SolarSolt objects
  // count from 0 like the list, so entry 4 is system 4.
  const Case cases[] = {
      {"a sun without its point",
       [](const Objects& o) { Find<SolarManager>(o)->endOblist.pop_back(); },
       {"content/scenes/Solar01.json", "object \"Singleton/SolarManager\"", "field \"endOblist[7]\"", "Sun (8)"}},
      {"a point without its SolarSolt",
       [](const Objects& o) {
         auto* m = Find<SolarManager>(o);
         m->endOblist[2] = m->gameObject();  // an object that carries no SolarSolt
       },
       {"field \"endOblist[2]\"", "Sun (3)"}},
      {"a planet on its point",
       [](const Objects& o) { Find<PlanetDateX>(o)->transform()->set_localPosition({}); },
       {"object \"Solar/SolarSolt (0)/planet 0\"", "field \"localPosition\""}},
      {"a system without attackers",
       [](const Objects& o) {
         Find<SolarManager>(o)->endOblist[4]->GetComponent<SolarSolt>()->solarHell.shipIdlist.clear();
       },
       {"object \"Solar/SolarSolt (4)\"", "field \"solarHell.shipIdlist\"", "system 4"}},
      {"a flagship of no design",
       [](const Objects& o) {
         Find<PlayerManager>(o)->_PlayerShipList[0]->GetComponent<ShipDateX>()->ShipDateX_ShipID = 999;
       },
       {"object \"Singleton/PlayerManager\"", "field \"_PlayerShipList[0]\"", "design 999"}},
      {"a station of no faction",
       [](const Objects& o) { Find<StationContrl>(o)->GetComponent<CampDateX>()->campDateX_id = 9; },
       {"object \"Station\"", "component CampDateX", "field \"campDateX_id\"", "camp 9 is not in the faction table"}},
  };
  for (const Case& c : cases) {
    // A fresh scene for each case, so one case's damage cannot show up in the next one's errors.
    Objects objects = Build("Solar01");
    c.breakIt(objects);
    const std::string errors = Check(objects);
    for (const std::string& f : c.fragments) EXPECT_NE(errors.find(f), std::string::npos) << c.what << ": " << errors;
  }
}

}  // namespace
