#include "ships/MaterialBuild.h"

#include "engine/log/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "world/FlythroughCameraController.h"

ENG_REGISTER(MaterialBuild, eng::MonoBehaviour) {
  t.field("ParameterOffset", &MaterialBuild::ParameterOffset)
      .field("_rend", &MaterialBuild::_rend)
      .field("timer", &MaterialBuild::timer);
}

ENG_REGISTER(MaterialBuildCG, MaterialBuild) {
  t.field("FlythroughCameraControllercg", &MaterialBuildCG::FlythroughCameraControllercg);
}

bool MaterialBuild::BeginReveal(const char* who) {
  _rend = GetComponent<eng::Renderer>();
  eng::Renderer* rend = _rend.get();
  if (!rend || !rend->sharedMaterial()) {
    eng::Log::Error(eng::Format("%s on \"%s\": no renderer with a material to reveal", who, name().c_str()));
    return false;
  }
  std::shared_ptr<eng::Material> m = rend->material();
  m->SetShader(kRevealShader);
  for (const char* property : {"_Center", "_Distance"}) {
    if (m->standIn() || !m->HasProperty(property)) {
      eng::Log::Error(eng::Format("%s on \"%s\": material \"%s\" has no property \"%s\"; no reveal", who,
                                  name().c_str(), m->name.c_str(), property));
      return false;
    }
  }
  material_ = std::move(m);
  Centre();
  material_->SetFloat("_Distance", timer);  // hidden from the first frame, not only from the first growth
  return true;
}

void MaterialBuild::Centre() {
  const eng::Vector3 c = transform()->position() + ParameterOffset;
  material_->SetVector("_Center", {c.x, c.y, c.z, 0});
}

void MaterialBuild::Grow() {
  if (!material_) return;
  timer += 5 * eng::Time::deltaTime;
  Show();
}

// Only the picture reads the material, so it is brought up to date in drawn frames alone.
void MaterialBuild::Show() {
  if (!eng::RenderSystem::drawing()) {
    owed_ = true;
    return;
  }
  owed_ = false;
  // The sphere goes with the body: one fixed where the ship was made cut away the hull of a ship
  // that had flown farther than it had grown.
  Centre();
  material_->SetFloat("_Distance", timer);
}

void MaterialBuild::Start() {
  if (!BeginReveal("MaterialBuild")) set_enabled(false);
}

void MaterialBuild::Update() { Grow(); }

void MaterialBuildCG::Start() {
  ParameterOffset = {};
  if (!BeginReveal("MaterialBuildCG")) set_enabled(false);
}

void MaterialBuildCG::Update() {
  const FlythroughCameraController* cg = FlythroughCameraControllercg.get();
  if (cg && cg->isbuildCg) Grow();
  else if (owed_ && material_) Show();  // what it grew in frames nobody drew
}
