// What the authored effects draw with: every particle material names its texture (a bare one would
// draw each particle as a hard square), and the arrival points' beacons are drawn only in the
// hologram view, never by the flight, station or shipyard cameras, which all look at a flagship
// docked on its arrival point.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"
#include "world/CamRig.h"
#include "world/SolarSolt.h"

namespace {

namespace fs = std::filesystem;

class ParticleContent : public eng::test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    eng::Resources::SetContentRoot("");
  }
  // Each emitter's materials that set no "_MainTex", as "where: material".
  static void Bare(eng::GameObject* root, const std::string& where, std::vector<std::string>& out) {
    for (eng::ParticleSystem* ps : root->GetComponentsInChildren<eng::ParticleSystem>(true))
      for (const auto& m : ps->sharedMaterials)
        if (m && !m->mainTexture()) out.push_back(where + " " + ps->name() + ": " + m->name);
  }
};

TEST_F(ParticleContent, EveryParticleMaterialNamesItsTexture) {
  std::vector<std::string> bare;
  int emitters = 0;
  const fs::path resources = fs::path(eng::Resources::contentRoot()) / "resources";
  for (const auto& f : fs::recursive_directory_iterator(resources)) {
    if (!f.is_regular_file() || f.path().extension() != ".json") continue;
    const std::string path = f.path().lexically_relative(resources).replace_extension().generic_string();
    // Materials, shaders and records are not templates; a template that fails to load is ContentCheck's.
    if (path.rfind("materials/", 0) == 0 || path.rfind("shaders/", 0) == 0 || path.rfind("DataAssets/", 0) == 0)
      continue;
    std::string error;
    eng::GameObject* root = eng::Resources::TryLoad(path, &error);
    if (!root) continue;
    emitters += (int)root->GetComponentsInChildren<eng::ParticleSystem>(true).size();
    Bare(root, path, bare);
  }
  for (const auto& f : fs::directory_iterator(fs::path(eng::Resources::contentRoot()) / "scenes")) {
    const std::string scene = f.path().stem().string();
    std::string error;
    std::vector<std::unique_ptr<eng::GameObject>> objects;
    ASSERT_TRUE(eng::Assets::BuildScene(scene, objects, error)) << error;
    for (auto& ob : objects)
      if (!ob->transform()->parent()) Bare(ob.get(), scene, bare);
  }
  EXPECT_GT(emitters, 50) << "the ships' boosts and the effects were found";
  std::string all;
  for (const std::string& b : bare) all += "\n  " + b;
  EXPECT_TRUE(bare.empty()) << bare.size() << " emitters draw with a material that names no \"_MainTex\":" << all;
}

TEST_F(ParticleContent, BeaconsShowInTheHologramViewOnly) {
  for (const char* scene : {"Solar01", "SolarWargame"}) {
    SCOPED_TRACE(scene);
    std::string error;
    std::vector<std::unique_ptr<eng::GameObject>> objects;
    ASSERT_TRUE(eng::Assets::BuildScene(scene, objects, error)) << error;
    int beacons = 0;
    for (auto& ob : objects)
      for (SolarSolt* point : ob->GetComponents<SolarSolt>()) {
        eng::Transform* beacon = point->transform()->Find("beacon");
        ASSERT_NE(beacon, nullptr) << point->name();
        for (eng::Renderer* r : beacon->GetComponentsInChildren<eng::Renderer>(true)) {
          ++beacons;
          const int layer = r->gameObject()->layer;
          // The flight, station and shipyard-fleet cameras share the flight mask; the build view's
          // camera looks at a preview 9999 units above the station, far from every point.
          EXPECT_FALSE((CamRig::kFlightMask >> layer) & 1) << point->name() << ": layer " << layer;
          EXPECT_TRUE((CamRig::kHologramMask >> layer) & 1) << point->name() << ": layer " << layer;
        }
      }
    EXPECT_EQ(beacons, 8);
  }
}

}  // namespace
