/*
 * Enlarges a sun's particles once, at start, to match the sun's scale, and keeps light and halo
 * objects turned to the main camera through one helper shared by the physics-step and per-frame
 * classes.
 */
#include "world/SunVisuals.h"

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"

ENG_REGISTER(Sun_Scale, eng::MonoBehaviour) {
  t.field("cur_scale", &Sun_Scale::cur_scale)
      .field("glow", &Sun_Scale::glow)
      .field("flares", &Sun_Scale::flares)
      .field("flares_big", &Sun_Scale::flares_big)
      .field("saturation_old", &Sun_Scale::saturation_old)
      .field("contrast_old", &Sun_Scale::contrast_old)
      .field("brightness_old", &Sun_Scale::brightness_old)
      .field("edge_brightness_old", &Sun_Scale::edge_brightness_old)
      .field("hue_old", &Sun_Scale::hue_old)
      .field("Epsilon", &Sun_Scale::Epsilon);
}

ENG_REGISTER(SunLight, eng::MonoBehaviour) {}
ENG_REGISTER(LookAtScript, eng::MonoBehaviour) {}

void Sun_Scale::Start() {
  cur_scale = transform()->localScale();
  glow = transform()->Find("Glow");
  flares = transform()->Find("Flares");
  flares_big = transform()->Find("Flares_big");
  // A child that is missing or has no particle system is skipped, so a sun may lack any of the
  // three.
  for (const auto* child : {&glow, &flares, &flares_big}) {
    eng::Transform* t = child->get();
    eng::ParticleSystem* ps = t ? t->GetComponent<eng::ParticleSystem>() : nullptr;
    // Multiplies the authored size: with x scale 3, a start size of 2 becomes 6. Only x is read,
    // so an unevenly scaled sun follows its x alone.
    if (ps) ps->main.set_startSizeMultiplier(ps->main.startSizeMultiplier() * cur_scale.x);
  }
}

namespace {

// Only the picture shows which way a sun's light or halo faces: in frames nobody draws they wait.
void FaceMainCamera(eng::Transform* t) {
  if (!eng::RenderSystem::drawing()) return;
  // Without a main camera the object keeps its last rotation.
  if (const eng::Camera* cam = eng::Camera::main()) t->LookAt(cam->transform()->position());
}

}  // namespace

void SunLight::FixedUpdate() { FaceMainCamera(transform()); }

void LookAtScript::Update() { FaceMainCamera(transform()); }
