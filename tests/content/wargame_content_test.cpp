// The war game's content: every system of the war-game scene can make its pursuits from the design
// data, and the check catches the faults that would make an attacker impossible to build.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameDateManager.h"
#include "core/SolarM.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Resources.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "ships/GameTypeWarManager.h"
#include "support/EngineFixture.h"
#include "world/CamRig.h"
#include "world/SolarSolt.h"

namespace {

// systems holds copies of the scene's records. The scene objects are local to SetUp and are gone
// when the test body runs, so nothing here may point into them.
class WargameContent : public eng::test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    eng::Resources::SetContentRoot("");
    std::string error;
    std::vector<std::unique_ptr<eng::GameObject>> objects;
    ASSERT_TRUE(eng::Assets::BuildScene("SolarWargame", objects, error)) << error;
    // The list holds child objects as well as roots. Searching down from the roots only keeps a
    // point from being collected again through each object above it.
    for (auto& ob : objects)
      if (!ob->transform()->parent())
        for (SolarSolt* point : ob->GetComponentsInChildren<SolarSolt>(true)) systems.push_back(point->solarHell);
    data = GameDateManager::Load(GameDateManager::kAssetPath, &error);
    ASSERT_TRUE(data) << error;
  }
  std::vector<SolarM> systems;
  std::unique_ptr<GameDateManager> data;
};

std::string Joined(const std::vector<std::string>& errors) {
  std::string all;
  for (const auto& e : errors) all += e + "\n";
  return all;
}

TEST_F(WargameContent, EverySystemCanMakeItsPursuits) {
  ASSERT_EQ(systems.size(), 8u);
  // Ids must run from 0 in scene order, so systems[2] is the system with id 2, as the broken cases
  // below assume.
  for (size_t i = 0; i < systems.size(); ++i) EXPECT_EQ(systems[i].solarMID, (int)i);
  const auto errors = GameTypeWarManager::CheckContent(systems, *data);
  EXPECT_TRUE(errors.empty()) << Joined(errors);
}

// Has its own fixture because the camera test needs neither the systems nor the design data.
class WargameCamera : public eng::test::EngineFixture {};

TEST_F(WargameCamera, FlightMaskDrawsEveryCombatLayer) {
  eng::Resources::SetContentRoot("");
  std::string error;
  std::vector<std::unique_ptr<eng::GameObject>> objects;
  ASSERT_TRUE(eng::Assets::BuildScene("SolarWargame", objects, error)) << error;
  // Points into objects, which must therefore outlive every use of it below.
  const eng::Camera* camera = nullptr;
  for (auto& ob : objects)
    if (auto* rig = ob->GetComponentInChildren<CamRig>(true)) camera = rig->GetComponent<eng::Camera>();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->cullingMask, CamRig::kFlightMask);
  for (const char* layer : {"Default", "Ship", "AttacckA", "AttacckB", "shield", "MapOb"}) {
    const int n = eng::LayerMask::NameToLayer(layer);
    // Layers 11 and 12 are the two the flight view must leave out, as the last lines check, so a
    // combat layer that had one of these numbers could not be drawn.
    EXPECT_TRUE(n != 11 && n != 12 && camera->Sees(n)) << layer << " is layer " << n;
  }
  EXPECT_FALSE(camera->Sees(11));
  EXPECT_FALSE(camera->Sees(12));
}

// Each case puts one fault into copies of sound content and expects exactly one error naming it.
// In the first, design 31 is accepted and only 999 is reported; in the last, keeping ten captains
// leaves entries 0 to 9, so entry 10 is the one missed.
TEST_F(WargameContent, BrokenCopiesAreCaught) {
  struct Case {
    const char* what;
    void (*breakIt)(std::vector<SolarM>&, GameDateManager&);
    const char* fragment;
  };
  const Case cases[] = {
      {"attacker design beyond the table", [](auto& s, auto&) { s[2].shipIdlist = {31, 999}; }, "attacker design 999"},
      {"negative attacker design", [](auto& s, auto&) { s[0].shipIdlist = {-1}; }, "attacker design -1"},
      {"no attacker designs", [](auto& s, auto&) { s[1].shipIdlist.clear(); }, "no attacker designs"},
      {"boss out of range", [](auto& s, auto&) { s[7].solarBossId = 71; }, "boss design 71"},
      {"design without a template", [](auto&, auto& d) { d.shiptDataArray[26].ShipM_Model = nullptr; },
       "attacker design 26 has no ship template"},
      {"pursuit captain missing", [](auto&, auto& d) { d.CaptainDataArray.resize(10); }, "no entry 10"},
  };
  for (const Case& c : cases) {
    // The systems and the data are copied for each case, so one case's damage does not reach the
    // next.
    std::vector<SolarM> copy = systems;
    GameDateManager dataCopy = *data;
    c.breakIt(copy, dataCopy);
    const auto errors = GameTypeWarManager::CheckContent(copy, dataCopy);
    // One fault must not set off follow-up errors. Being an ASSERT, it also guards the read of
    // errors[0] below.
    ASSERT_EQ(errors.size(), 1u) << c.what << "\n" << Joined(errors);
    EXPECT_NE(errors[0].find(c.fragment), std::string::npos) << c.what << ": " << errors[0];
  }
}

}  // namespace
