/*
 * Registers one loader per asset type name with Assets, each turning a path into a shared asset.
 * Registration runs during static initialisation, while the loaders run later, on request. Those
 * that call FollowRoot do so on every load, so a content root changed after registration still
 * takes effect.
 */
#include "engine/render/RenderAssets.h"

#include <cstdio>

#include "engine/assets/Assets.h"
#include "engine/assets/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ResourcePath.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace eng {

namespace {
// The content module may have been pointed at another root than the build's.
void FollowRoot() {
  if (ResourcePath::contentRoot() != Resources::contentRoot()) ResourcePath::SetContentRoot(Resources::contentRoot());
}

std::shared_ptr<Asset> MakeTarget(const std::string& path) {
  int w = 256, h = 256;
  // The last '@' counts. Both numbers must lie in 1 to 8192, or the whole suffix is ignored:
  // "a@128x96" gives 128 by 96, but "a@0x96" stays 256 by 256.
  if (auto at = path.rfind('@'); at != std::string::npos) {
    int pw = 0, ph = 0;
    if (std::sscanf(path.c_str() + at + 1, "%dx%d", &pw, &ph) == 2 && pw > 0 && ph > 0 && pw <= 8192 && ph <= 8192) {
      w = pw;
      h = ph;
    }
  }
  return std::make_shared<RenderTexture>(w, h, 24);
}

// The comma expression calls Register for its effect and yields true only to initialise the
// constant.
[[maybe_unused]] const bool registered = (RenderAssets::Register(), true);
}  // namespace

void RenderAssets::Register() {
  static bool done = false;
  if (done) return;
  // Set before registering, so a repeated call returns at once.
  done = true;
  Assets::RegisterLoader("Material", [](const std::string& p) -> std::shared_ptr<Asset> {
    FollowRoot();
    return Material::Load(p);
  }, "materials");
  Assets::RegisterLoader("Mesh", [](const std::string& p) -> std::shared_ptr<Asset> { return Mesh::Find(p); });
  auto texture = [](const std::string& p) -> std::shared_ptr<Asset> {
    FollowRoot();
    return Texture2D::Find(p);
  };
  Assets::RegisterLoader("Texture2D", texture);
  Assets::RegisterLoader("Texture", texture);
  Assets::RegisterLoader("Sprite", [](const std::string& p) -> std::shared_ptr<Asset> {
    FollowRoot();
    // The content module reports a missing one with where it was asked for; once is enough.
    if (ResourcePath::Find(p, "sprites", ".png").empty()) return nullptr;
    return Sprite::Load(p);
  });
  Assets::RegisterLoader("RenderTexture", MakeTarget);
  Assets::RegisterLoader("Shader", [](const std::string& p) -> std::shared_ptr<Asset> {
    FollowRoot();
    return Shader::Find(p);
  }, "shaders");
}

}  // namespace eng
