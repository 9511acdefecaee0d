// Fresh world, clock, screen and render settings for each render test, plus small scene builders.
#pragma once
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/EngineFixture.h"

namespace eng::test {

class RenderFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    RenderSystem::Install();  // as the app does: particles step and cameras draw in the frame
    Screen::Reset();
    RenderSettings::Reset();
  }
  static Camera* MakeCamera(const Vector3& pos, const Vector3& lookAt, const std::string& tag = "MainCamera") {
    GameObject* g = GameObject::Create("Camera");
    g->tag = tag;
    g->transform()->set_position(pos);
    g->transform()->LookAt(lookAt);
    return g->AddComponent<Camera>();
  }
  static MeshRenderer* MakeCube(const std::string& name, const Vector3& pos, int layer = 0,
                                std::shared_ptr<Material> mat = nullptr) {
    GameObject* g = GameObject::Create(name);
    g->layer = layer;
    g->transform()->set_position(pos);
    g->AddComponent<MeshFilter>()->sharedMesh = Mesh::Find("Cube");
    auto* r = g->AddComponent<MeshRenderer>();
    r->set_sharedMaterial(mat ? mat : std::make_shared<Material>("Standard"));
    return r;
  }
};

}  // namespace eng::test
