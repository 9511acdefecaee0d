/*
 * Keeps the sky material in one function-local static and builds the default lazily, so Reset only
 * drops the pointer and the next skybox() call makes a fresh one.
 */
#include "engine/render/RenderSettings.h"

#include "engine/render/Material.h"

namespace eng {

namespace {
std::shared_ptr<Material>& Sky() {
  static std::shared_ptr<Material> s;
  return s;
}
}  // namespace

std::shared_ptr<Material> RenderSettings::skybox() {
  if (!Sky()) {
    Sky() = std::make_shared<Material>("Skybox/Starfield");
    Sky()->name = "Default-Skybox";
  }
  return Sky();
}

void RenderSettings::set_skybox(std::shared_ptr<Material> m) { Sky() = std::move(m); }

void RenderSettings::Reset() {
  ambientLight = {0.2f, 0.2f, 0.22f, 1.0f};
  Sky().reset();
}

}  // namespace eng
