// What the demo scene needs that its content cannot say: the rear-view camera's target shown on the
// interface's raw image (a raw image's texture field names image files only, not a camera's target),
// and the demo's sky (the sky is a scene-wide setting with no place in a scene file). Call it once
// after the scene has loaded; where the demo's objects are missing it leaves things as they are.
#pragma once
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RawImage.h"

namespace demo {

inline void ConnectDemoScene() {
  if (auto sky = eng::Material::Load("demo/Starfield"); sky && !sky->standIn()) eng::RenderSettings::set_skybox(sky);
  eng::GameObject* rear = eng::GameObject::Find("Rear Camera");
  eng::GameObject* hud = eng::GameObject::Find("Hud");
  eng::Transform* view = hud ? hud->transform()->Find("Rear view/View") : nullptr;
  auto* cam = rear ? rear->GetComponent<eng::Camera>() : nullptr;
  auto* image = view ? view->GetComponent<eng::RawImage>() : nullptr;
  if (cam && image && !image->texture) image->texture = cam->targetTexture;
}

}  // namespace demo
