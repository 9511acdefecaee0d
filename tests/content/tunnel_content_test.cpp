// The campaign's warp service as authored: every station has an engine whose destinations are of
// the four kinds and far enough for a jump, wherever the arrival points place the station; broken
// copies are caught with the file, the object and the field.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameDateManager.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Resources.h"
#include "support/EngineFixture.h"
#include "world/PlanetTunel.h"
#include "world/SolarManager.h"
#include "world/SolarSolt.h"
#include "world/StationContrl.h"
#include "world/TunnelEngineCtrl.h"

namespace {

using Objects = std::vector<std::unique_ptr<eng::GameObject>>;

// The members are public because the break functions in BrokenCopiesAreCaught reach them through a
// TunnelContent reference, which the test's derived class could not do with protected members.
// objects owns the scene; stations only points into it.
class TunnelContent : public eng::test::EngineFixture {
 public:
  void SetUp() override {
    EngineFixture::SetUp();
    eng::Resources::SetContentRoot("");
    std::string error;
    data = GameDateManager::Load(GameDateManager::kAssetPath, &error);
    ASSERT_TRUE(data) << error;
    Rebuild();
  }
  // Both lists are cleared and filled together, since destroying the old objects leaves every old
  // station pointer dangling. Pointers taken from the scene before a call must not be used after
  // it.
  void Rebuild() {
    objects.clear();
    stations.clear();
    std::string error;
    ASSERT_TRUE(eng::Assets::BuildScene("Solar01", objects, error)) << error;
    for (auto& ob : objects)
      for (StationContrl* s : ob->GetComponentsInChildren<StationContrl>(true)) stations.push_back(s);
    ASSERT_FALSE(stations.empty());
  }
  void TearDown() override {
    // The scene goes first, while the game data and the engine fixture are still up.
    objects.clear();
    GameDateManager::Unload();
    EngineFixture::TearDown();
  }
  // Joins the errors into one text with a line for each, so a sound scene gives an empty string.
  std::string Check() {
    std::string all;
    for (const auto& e : SolarManager::CheckScene("content/scenes/Solar01.json", objects, *data)) all += e + "\n";
    return all;
  }
  // Relies on Rebuild having found at least one station.
  TunnelEngineCtrl* Engine() const { return stations[0]->station_TunnelEngineCtrl.get(); }

  std::unique_ptr<GameDateManager> data;
  Objects objects;
  std::vector<StationContrl*> stations;
};

TEST_F(TunnelContent, EveryStationOffersJumpsOfAllItsKindsFarEnough) {
  // The scene check covers distances and kinds; the loop below adds that each station has an
  // engine with destinations, one of them a planet.
  EXPECT_EQ(Check(), "");
  for (const StationContrl* s : stations) {
    const TunnelEngineCtrl* engine = s->station_TunnelEngineCtrl.get();
    ASSERT_NE(engine, nullptr) << s->gameObject()->name;
    EXPECT_FALSE(engine->canMoveObList.empty());
    bool planet = false;
    // One planet among the destinations is enough, and an empty entry is passed over instead of
    // followed.
    for (const auto& d : engine->canMoveObList) planet |= d && d->GetComponent<PlanetTunel>();
    EXPECT_TRUE(planet) << s->gameObject()->name << " offers no planet";
  }
}

TEST_F(TunnelContent, BrokenCopiesAreCaught) {
  struct Case {
    const char* what;
    void (*breakIt)(TunnelContent&);
    std::vector<std::string> fragments;
  };
  const Case cases[] = {
      {"a destination nearer than the least jump",
       [](TunnelContent& t) {
         const eng::Vector3 e = t.Engine()->transform()->position();
         // Places the destination 1500 from the engine along x, half the least jump of 3000 named
         // in the expected message.
         t.Engine()->canMoveObList[0]->transform()->set_position(e + eng::Vector3(1500, 0, 0));
       },
       {"content/scenes/Solar01.json", "TunnelEngine\"", "field \"canMoveObList[0]\"", "under the least of 3000"}},
      {"a destination of no kind",
       [](TunnelContent& t) { t.Engine()->canMoveObList[0] = t.stations[0]->stationBody->gameObject(); },
       {"field \"canMoveObList[0]\"", "has no fare"}},
      {"no destination",
       [](TunnelContent& t) { t.Engine()->canMoveObList[1] = nullptr; },
       {"field \"canMoveObList[1]\"", "no destination"}},
      {"a Tunnel object without its PlanetTunel",
       [](TunnelContent& t) { t.stations[0]->stationBody->gameObject()->tag = "Tunnel"; },
       {"object \"Station/body\"", "component PlanetTunel", "without its PlanetTunel"}},
  };
  for (const Case& c : cases) {
    // Each case damages the live scene, so it is built afresh; otherwise the faults of earlier
    // cases would add up.
    Rebuild();
    c.breakIt(*this);
    const std::string errors = Check();
    // Fragments are searched for in the joined text, so they may come from different errors, and
    // further errors do not fail the case.
    for (const std::string& f : c.fragments) EXPECT_NE(errors.find(f), std::string::npos) << c.what << ": " << errors;
  }
}

}  // namespace
