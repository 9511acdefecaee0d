// The campaign's debris places: "Solar01" holds its ship graveyards and proximity sites in the
// systems the scene script names, each with its picture, the wreck template holds wrecks, and one
// wreck spawner waits for the clock's wreck broadcast.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/Resources.h"
#include "support/EngineFixture.h"
#include "world/Rubish.h"
#include "world/RubishCreate.h"
#include "world/SolarSolt.h"
#include "world/ZhanshiHome.h"

namespace {

// Handed to the content checks and expected at the head of their messages; the scene itself is
// built by its name.
constexpr const char* kFile = "content/scenes/Solar01.json";

// SetUp builds the campaign scene once per test and sorts its places, spawners and arrival points
// into lists of plain pointers, which the tests read or spoil in memory.
class DebrisContent : public eng::test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    eng::Resources::SetContentRoot("");
    std::string error;
    ASSERT_TRUE(eng::Assets::BuildScene("Solar01", objects, error)) << error;
    for (auto& ob : objects) {
      // Searching from a root already covers its children. Without this skip, a child that is also
      // in the list would have its components collected a second time.
      if (ob->transform()->parent()) continue;
      for (auto* s : ob->GetComponentsInChildren<Rubish>(true)) graveyards.push_back(s);
      for (auto* s : ob->GetComponentsInChildren<ZhanshiHome>(true)) sites.push_back(s);
      for (auto* s : ob->GetComponentsInChildren<RubishCreate>(true)) spawners.push_back(s);
      for (auto* p : ob->GetComponentsInChildren<SolarSolt>(true)) points.push_back(p);
    }
  }
  void TearDown() override {
    // The objects go before the engine fixture is torn down. The pointer lists below point into
    // them and must not be read after this.
    objects.clear();
    EngineFixture::TearDown();
  }
  // The system whose arrival point is nearest, and how far it is.
  std::pair<int, float> SystemOf(const eng::GameObject* ob) const {
    // Without any arrival point the answer stays system -1 at 1e30. On equal distances the earlier
    // point wins, because the comparison is strict.
    std::pair<int, float> best{-1, 1e30f};
    for (const SolarSolt* p : points) {
      const float d = eng::Vector3::Distance(p->transform()->position(), ob->transform()->position());
      if (d < best.second) best = {p->solarHell.solarMID, d};
    }
    return best;
  }
  // Owns the whole scene; the four lists after it only borrow from it.
  std::vector<std::unique_ptr<eng::GameObject>> objects;
  std::vector<Rubish*> graveyards;
  std::vector<ZhanshiHome*> sites;
  std::vector<RubishCreate*> spawners;
  std::vector<SolarSolt*> points;
};

TEST_F(DebrisContent, TheCampaignHasItsGraveyardsSitesAndOneSpawner) {
  std::string errors;
  for (auto* g : graveyards)
    for (const auto& e : Rubish::CheckContent(kFile, *g)) errors += e + "\n";
  for (auto* s : sites)
    for (const auto& e : ZhanshiHome::CheckContent(kFile, *s)) errors += e + "\n";
  EXPECT_EQ(errors, "");
  // Fatal, because the loop below reads entries 0 and 1 of both lists.
  ASSERT_EQ(graveyards.size(), 2u);
  ASSERT_EQ(sites.size(), 2u);
  EXPECT_EQ(spawners.size(), 1u);
  // Listed in the order SetUp met the places in the scene: the first graveyard must be nearest to
  // system 2 and the second to system 5. Reordering them in the scene file breaks this test even
  // if no place moves.
  const int graveyardSystems[] = {2, 5}, siteSystems[] = {0, 3};
  for (size_t i = 0; i < 2; ++i) {
    const auto [gs, gd] = SystemOf(graveyards[i]->gameObject());
    EXPECT_EQ(gs, graveyardSystems[i]);
    EXPECT_GT(gd, 700) << "a graveyard's field is not shown from its system's arrival point";
    EXPECT_FLOAT_EQ(graveyards[i]->rubishtimer, 0);
    const auto [ss, sd] = SystemOf(sites[i]->gameObject());
    EXPECT_EQ(ss, siteSystems[i]);
    EXPECT_GT(sd, 700);
  }
}

TEST_F(DebrisContent, APlaceWithoutItsPictureIsNamedByFileObjectAndField) {
  // One graveyard and one site lose their picture in memory; the scene file is untouched. Each
  // check looks at a single component, so exactly one fault is due from each.
  graveyards[0]->rubishSp = nullptr;
  sites[1]->ZhanshiHomeSp = nullptr;
  const auto g = Rubish::CheckContent(kFile, *graveyards[0]);
  ASSERT_EQ(g.size(), 1u);
  // The whole message is compared, not fragments, so any change to its wording has to be made here
  // as well.
  EXPECT_EQ(g[0], std::string(kFile) + ": object \"Graveyard (2)\", component Rubish, field \"rubishSp\": no picture "
                                       "for the warp list");
  const auto s = ZhanshiHome::CheckContent(kFile, *sites[1]);
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0], std::string(kFile) + ": object \"ProximitySite (3)\", component ZhanshiHome, field "
                                       "\"ZhanshiHomeSp\": no picture for the warp list");
}

}  // namespace
