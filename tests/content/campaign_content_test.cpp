// The game scenes' worlds: every sun has its arrival point, no planet sits on a point, every system
// has attackers and the flagship flies a design of the ship table; broken copies are caught with
// the file, the object and the field.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameDateManager.h"
#include "core/PlayerManager.h"
#include "core/ShipDateX.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Resources.h"
#include "support/EngineFixture.h"
#include "world/PlanetDateX.h"
#include "world/SolarManager.h"
#include "world/SolarSolt.h"

namespace {

using Objects = std::vector<std::unique_ptr<eng::GameObject>>;

class CampaignContent : public eng::test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    eng::Resources::SetContentRoot("");
    std::string error;
    data = GameDateManager::Load(GameDateManager::kAssetPath, &error);
    ASSERT_TRUE(data) << error;
  }
  void TearDown() override {
    GameDateManager::Unload();
    EngineFixture::TearDown();
  }
  Objects Build(const std::string& scene) {
    Objects objects;
    std::string error;
    EXPECT_TRUE(eng::Assets::BuildScene(scene, objects, error)) << error;
    return objects;
  }
  template <class T>
  static T* Find(const Objects& objects) {
    for (auto& ob : objects)
      if (T* c = ob->GetComponentInChildren<T>(true)) return c;
    return nullptr;
  }
  std::string Check(const Objects& objects) {
    std::string all;
    for (const auto& e : SolarManager::CheckScene("content/scenes/Solar01.json", objects, *data)) all += e + "\n";
    return all;
  }
  std::unique_ptr<GameDateManager> data;
};

TEST_F(CampaignContent, BothGameScenesPass) {
  for (const char* scene : {"Solar01", "SolarWargame"}) EXPECT_EQ(Check(Build(scene)), "") << scene;
}

TEST_F(CampaignContent, BrokenCopiesAreCaught) {
  struct Case {
    const char* what;
    void (*breakIt)(const Objects&);
    std::vector<std::string> fragments;
  };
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
  };
  for (const Case& c : cases) {
    Objects objects = Build("Solar01");
    c.breakIt(objects);
    const std::string errors = Check(objects);
    for (const std::string& f : c.fragments) EXPECT_NE(errors.find(f), std::string::npos) << c.what << ": " << errors;
  }
}

}  // namespace
