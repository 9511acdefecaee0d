// What the weapons' glows, bolts and shots draw with. Each is added onto what is behind it, so each
// fades to nothing at its edge (a bare white texture makes a flat disc or bar with a hard rim) and
// its tint, doubled by the shader, stays below white (more made every glow a white blot).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

class WeaponGlowContent : public eng::test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    eng::Resources::SetContentRoot("");
  }
  // The problems of one additive material, as "where: material: what".
  static void Check(const std::string& where, const eng::Material& m, std::vector<std::string>& out) {
    const std::string at = where + ": " + m.name + ": ";
    const eng::Color tint = m.GetColor("_TintColor");
    if (2 * std::max({tint.r, tint.g, tint.b}) >= 1) out.push_back(at + "twice its tint is white");
    auto tex = std::dynamic_pointer_cast<eng::Texture2D>(m.mainTexture());
    if (!tex || tex == eng::Texture2D::white()) return out.push_back(at + "no falloff texture");
    // Its first and last rows are its edges across a line and the rim of a dot alike.
    float edge = 0;
    for (int y : {0, tex->height() - 1})
      for (int x = 0; x < tex->width(); ++x) {
        const eng::Color c = tex->GetPixel(x, y);
        edge = std::max(edge, std::max({c.r, c.g, c.b}) * c.a);
      }
    if (edge > 0.05f) out.push_back(at + "its texture does not fade out at the edge");
  }
};

TEST_F(WeaponGlowContent, EveryWeaponGlowBoltAndShotFadesAtItsEdgeAndStaysBelowWhite) {
  std::vector<std::string> problems;
  int additive = 0;
  const fs::path resources = fs::path(eng::Resources::contentRoot()) / "resources";
  for (const char* folder : {"weapon", "projectile"})
    for (const auto& f : fs::directory_iterator(resources / folder)) {
      if (f.path().extension() != ".json") continue;
      const std::string path = std::string(folder) + "/" + f.path().stem().string();
      std::string error;
      eng::GameObject* root = eng::Resources::TryLoad(path, &error);
      ASSERT_NE(root, nullptr) << path << ": " << error;
      for (eng::Renderer* r : root->GetComponentsInChildren<eng::Renderer>(true))
        for (const auto& m : r->sharedMaterials)
          if (m && m->shader() && m->shader()->blend == eng::BlendMode::Additive) {
            ++additive;
            Check(path + " " + r->name(), *m, problems);
          }
    }
  EXPECT_GT(additive, 20) << "the beams' glows and bolts and the shots were found";
  std::string all;
  for (const std::string& p : problems) all += "\n  " + p;
  EXPECT_TRUE(problems.empty()) << problems.size() << " weapon glows draw hard or white:" << all;
}

}  // namespace
