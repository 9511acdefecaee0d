/*
 * Keeps one star-map proxy in step with its sun and answers a press on it. MiniMap creates the
 * proxy and fills in its sun, anchor and system; LateUpdate uses the first two and OnMouseDown the
 * third. The panel and the selection ring are shared by all proxies, so a press moves them here
 * instead of making its own.
 */
#include "world/Min3DmapOb.h"

#include "core/Singleton.h"
#include "core/StringManager.h"
#include "core/UIManager.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Material.h"
#include "engine/assets/Resources.h"
#include "engine/scene/World.h"
#include "interface/GameUI.h"
#include "interface/PlayerUI.h"
#include "world/CamRig.h"
#include "world/MapUI.h"
#include "world/MiniMap.h"
#include "world/SolarSolt.h"

ENG_REGISTER(Min3DmapOb, eng::MonoBehaviour) {
  t.field("mini3DmapTransform", &Min3DmapOb::mini3DmapTransform)
      .field("minimapView", &Min3DmapOb::minimapView)
      .field("minimapView2", &Min3DmapOb::minimapView2)
      .field("rect", &Min3DmapOb::rect)
      .field("tempTargetminmap", &Min3DmapOb::tempTargetminmap)
      .field("map3Dsolarsolt", &Min3DmapOb::map3Dsolarsolt);
}

void Min3DmapOb::LateUpdate() {
  eng::Transform* sun = mini3DmapTransform.get();
  if (!sun) return;
  // A sun at x = 50000 puts its proxy 5 units from the anchor along x.
  transform()->set_position(sun->position() / MiniMap::kScale + minimapView);
  transform()->set_rotation(sun->rotation());
}

void Min3DmapOb::OnMouseDown() {
  UIManager* ui = Singleton::uIManager.get();
  GameUI* game = ui ? ui->gameUI.get() : nullptr;
  PlayerUI* hud = game ? game->playerUI.get() : nullptr;
  MiniMap* map = hud ? hud->minimap.get() : nullptr;
  SolarSolt* system = map3Dsolarsolt.get();
  if (!hud || !map || !system) {
    eng::Log::Warning("star map: a sun was pressed with no HUD, map or system to show; ignored");
    return;
  }
  eng::Camera* camera = eng::Camera::main();
  if (CamRig* rig = camera ? camera->GetComponent<CamRig>() : nullptr) rig->camRigTarget = transform();

  if (MapUI* panel = hud->mapUI.get()) {
    panel->gameObject()->SetActive(true);
    // Passing false keeps the panel's local values under the new parent; the next line then puts
    // it at the map's origin.
    panel->transform()->SetParent(map->transform(), false);
    panel->transform()->set_localPosition(eng::Vector3::zero());
    // CloseMin3dMap hides the panel through mapUIns, so it must be set whenever the panel is
    // shown.
    hud->mapUIns = panel;
    panel->ShowSystem(*system);
  }

  // The ring is made on the first press and reused after that. Closing the map clears the
  // reference, so the next opening starts without one.
  if (eng::GameObject* ring = map->minmap3dRing.get()) {
    ring->transform()->set_position(transform()->position());
  } else if (eng::GameObject* root = map->min3dmpaF.get()) {
    eng::GameObject* made = map->MakeRing(root, transform()->position());
    map->minmap3dRing = made;
    auto* renderer = made ? made->GetComponent<eng::Renderer>() : nullptr;
    if (auto material = renderer ? renderer->material() : nullptr)
      material->SetColor("_TintColor", eng::Color(1, 0.922f, 0.016f, 1));
  }
}
