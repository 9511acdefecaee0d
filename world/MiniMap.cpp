/*
 * Builds the star map on request and takes it down again. CreateMin3dMap saves the camera's view,
 * aims the rig at a new root and hangs the plane, the fleet's ring and the sun proxies under that
 * root. While the map is open, Update turns clicks into collider presses, which Min3DmapOb
 * answers. The root reference min3dmpaF is the shared state: it blocks a second build, lets Update
 * act and tells CloseMin3dMap whether the camera is its to give back.
 */
#include "world/MiniMap.h"

#include "core/NewOrLoad.h"
#include "core/PlayerManager.h"
#include "core/PreFabManeger.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/UIManager.h"
#include "engine/assets/Resources.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PointerPick.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "interface/GameUI.h"
#include "interface/PlayerUI.h"
#include "interface/TipsTxt.h"
#include "world/CamRig.h"
#include "world/Min3DmapOb.h"
#include "world/MinimapOb.h"
#include "world/MapUI.h"
#include "world/SolarManager.h"
#include "world/SolarSolt.h"

ENG_REGISTER(MiniMap, eng::MonoBehaviour) {
  t.field("minmap3dLine", &MiniMap::minmap3dLine)
      .field("minmap3dRing", &MiniMap::minmap3dRing)
      .field("min3dmpaF", &MiniMap::min3dmpaF)
      .field("minimapobTemplist", &MiniMap::minimapobTemplist)
      .field("minimaptemplist", &MiniMap::minimaptemplist);
}

namespace {

CamRig* Rig() {
  eng::Camera* camera = eng::Camera::main();
  return camera ? camera->GetComponent<CamRig>() : nullptr;
}

eng::Transform* Flagship() {
  PlayerManager* pm = Singleton::playerManager.get();
  // The list can hold an empty entry 0, so the reference is tested as well as the size.
  if (!pm || pm->_PlayerShipList.empty() || !pm->_PlayerShipList[0]) return nullptr;
  return pm->_PlayerShipList[0]->transform();
}

PlayerUI* Hud() {
  UIManager* ui = Singleton::uIManager.get();
  GameUI* game = ui ? ui->gameUI.get() : nullptr;
  return game ? game->playerUI.get() : nullptr;
}

// The sun's own mesh, or the first one under it (a sun is its star and glow).
eng::MeshFilter* SunMesh(eng::GameObject* sun) {
  // The sun's own mesh comes first, so a child's mesh is used only when the sun has none itself.
  if (auto* own = sun->GetComponent<eng::MeshFilter>()) return own;
  return sun->GetComponentInChildren<eng::MeshFilter>();
}

}  // namespace

eng::GameObject* MiniMap::MakeRing(eng::GameObject* root, const eng::Vector3& at) {
  eng::GameObject* ring = eng::Resources::Load("others/minmap3dRing");
  if (!ring) return nullptr;
  eng::GameObject* made = eng::Instantiate(ring, root->transform());
  // Set after parenting and in world space, so callers pass a world position whatever the root's
  // own transform is.
  made->transform()->set_position(at);
  return made;
}

void MiniMap::CreateMin3dMap() {
  // A second build would overwrite min3dmpaF and leave the first root in the scene with nothing to
  // remove it.
  if (min3dmpaF) return;
  eng::Camera* camera = eng::Camera::main();
  if (!camera) {
    eng::Log::Warning("star map: no main camera to build the map around; not opened");
    return;
  }
  minimaptemplist.clear();
  // Taken once, before the rig is turned to the map. A camera at (100, 50, 0) gives the anchor
  // (20100, 250, 20000), and everything on the map is placed from it.
  const eng::Vector3 anchor = camera->transform()->position() + kAnchorOffset;
  eng::GameObject* root = eng::GameObject::Create("min3dmpaF");
  root->transform()->SetParent(camera->transform()->parent(), false);
  root->transform()->set_position(anchor);
  min3dmpaF = root;

  PreFabManeger* prefabs = Singleton::preFabManeger.get();
  if (prefabs && prefabs->min3dMapPlanePrefab) {
    eng::GameObject* plane = eng::Instantiate(prefabs->min3dMapPlanePrefab.get(), root->transform());
    plane->transform()->set_localPosition({0, -0.3f, 0});
  }

  if (CamRig* rig = Rig()) {
    // Saved only once until a close gives it back. If the root vanished without CloseMin3dMap,
    // saving again would record the map's own view as the one to restore.
    if (!viewSaved) {
      savedOffset = rig->offset;
      savedPitch = rig->y;
      savedDistance = rig->carmeraDistance;
      viewSaved = true;
    }
    // Must follow the save above, because the offset and pitch are overwritten here.
    rig->SetMinMap3Dview(root->transform(), kViewPitch, kViewDistance);
    rig->offset = eng::Vector3::zero();
    rig->y = kViewPitch;
  }

  // Uses the same scaling as the suns, so the ring lies in the right place among them. It is
  // placed once and does not follow the flagship, and it is not kept in minmap3dRing, which is for
  // the selection.
  if (eng::Transform* flagship = Flagship()) MakeRing(root, flagship->position() / kScale + anchor);

  SolarManager* solar = Singleton::solarManager.get();
  for (eng::GameObject* sun : eng::GameObject::FindGameObjectsWithTag("sun")) {
    eng::GameObject* proxy = eng::GameObject::Create(sun->name);
    proxy->transform()->SetParent(root->transform(), false);
    // A sun without a mesh filter still gets a proxy, but one with no renderer or collider, so it
    // can be neither seen nor pressed.
    if (eng::MeshFilter* mesh = SunMesh(sun)) {
      proxy->AddComponent<eng::MeshFilter>()->sharedMesh = mesh->sharedMesh;
      auto* look = proxy->AddComponent<eng::MeshRenderer>();
      if (auto* from = mesh->GetComponent<eng::MeshRenderer>()) look->sharedMaterials = from->sharedMaterials;
      auto* collider = proxy->AddComponent<eng::MeshCollider>();
      if (mesh->sharedMesh) collider->points = mesh->sharedMesh->vertices();
    }
    auto* ob = proxy->AddComponent<Min3DmapOb>();
    ob->mini3DmapTransform = sun->transform();
    // Fixed from the camera position the root was placed from, before the camera turns to the map.
    ob->minimapView = anchor - kProxyDrop;
    ob->minimapView2 = ob->minimapView;
    ob->map3Dsolarsolt = solar ? solar->SunToendpos(sun) : nullptr;
    if (!ob->map3Dsolarsolt) eng::Log::Warning("star map: sun \"" + sun->name + "\" has no system; its proxy opens nothing");
    // The same formula as Min3DmapOb::LateUpdate, so the proxy does not jump at its first update.
    // With the anchor at y = 250, a sun at height 0 lands at 249.95.
    proxy->transform()->set_position(sun->transform()->position() / kScale + ob->minimapView);
    proxy->transform()->set_localScale(eng::Vector3::one() * kProxyScale);
    minimaptemplist.push_back(ob);
    // The tip hangs on this exact sun name; in a scene without it no tip appears.
    if (proxy->name == "Sun (1)") CreateNewgameTips(proxy->transform());
  }
}

void MiniMap::CreateNewgameTips(eng::Ref<eng::Transform> proxy) {
  if (NewOrLoad::newgame != 0) return;
  UIManager* ui = Singleton::uIManager.get();
  PreFabManeger* prefabs = Singleton::preFabManeger.get();
  eng::GameObject* label = eng::Resources::Load(TipsTxt::kTemplate);
  // Everything is checked before the label is instantiated, so a missing part leaves no stray
  // label on the interface.
  if (!ui || !ui->gameUI || !prefabs || !label) return;
  eng::GameObject* tip = eng::Instantiate(label, ui->gameUI->transform());
  // Kept on the prefab manager, through which CloseMin3dMap has the tip removed.
  prefabs->newgameTips = tip;
  if (auto* follow = tip->GetComponent<TipsTxt>()) {
    follow->targetUIobtran = proxy;
    if (eng::Text* t = follow->tiptext.get()) t->text = "实习-少尉\n练手星系";
  }
}

void MiniMap::CloseMin3dMap() {
  // Battles and docking close the map whether or not it is open: the camera is only handed back
  // when the map had it, so that a closed map leaves other views of the camera alone.
  const bool wasOpen = (bool)min3dmpaF;
  // The plane, the fleet's ring and the proxies are children of the root and go with it.
  if (min3dmpaF) eng::Destroy(min3dmpaF.get());
  if (minmap3dRing) eng::Destroy(minmap3dRing.get());
  if (minmap3dLine) eng::Destroy(minmap3dLine.get());
  min3dmpaF = nullptr;
  minmap3dRing = nullptr;
  minimaptemplist.clear();
  if (PlayerUI* hud = Hud()) {
    if (MapUI* panel = hud->mapUIns.get()) panel->gameObject()->SetActive(false);
  }
  if (CamRig* rig = Rig(); rig && wasOpen) {
    if (eng::Transform* flagship = Flagship()) rig->camRigTarget = flagship;
    if (viewSaved) {
      rig->offset = savedOffset;
      rig->y = savedPitch;
      rig->carmeraDistance = savedDistance;
      // Cleared so that the next opening saves the camera's view afresh.
      viewSaved = false;
    }
  }
  if (PreFabManeger* prefabs = Singleton::preFabManeger.get()) prefabs->DestroyTipstxt();
}

void MiniMap::Update() {
  // Clicks over the interface are left out, so pressing the go button does not also press a sun
  // behind it.
  if (!min3dmpaF || !eng::Input::GetMouseButtonDown(0) || eng::EventSystem::IsPointerOverGameObject()) return;
  eng::Camera* camera = eng::Camera::main();
  if (!camera) return;
  const eng::Ray ray = camera->ScreenPointToRay(eng::Input::mousePosition());
  eng::PointerPick::Press(ray.origin, ray.direction);
}
