/*
 * Follows the left button from press to release to decide when armed focus fire ends. Update notes
 * the armed state at the press, and at the release casts a ray from the main camera through the
 * pointer to find what was struck.
 */
#include "interface/MouseManager.h"

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "interface/FighterCotrlUI.h"
#include "interface/GameUI.h"
#include "interface/ScreenCommon.h"

ENG_REGISTER(MouseManager, eng::MonoBehaviour) {
  t.field("onclickStationOB", &MouseManager::onclickStationOB).field("onclickShipOB", &MouseManager::onclickShipOB);
}

void MouseManager::Update() {
  GameUI* game = screen::Game();
  FighterCotrlUI* panel = game ? game->fighterCotrlUI.get() : nullptr;
  // The release that arms focus fire (its own button's click) must not disarm it again: only a
  // press that began while it was armed counts.
  if (eng::Input::GetMouseButtonDown(0)) armedAtPress_ = panel && panel->isJihuoAtc;
  if (!eng::Input::GetMouseButtonUp(0)) return;
  // Taken and cleared before the early returns, so each release uses up the noted state even when
  // the ray strikes nothing.
  const bool armed = armedAtPress_;
  armedAtPress_ = false;
  eng::Camera* camera = eng::Camera::main();
  if (!camera) return;
  eng::RaycastHit hit;
  if (!eng::Physics::Raycast(camera->ScreenPointToRay(eng::Input::mousePosition()), hit)) return;
  eng::GameObject* struck = hit.gameObject();
  if (!struck) return;
  const std::string name = struck->name;
  if (!eng::EventSystem::IsPointerOverGameObject()) {
    eng::Log::Error(name);
    return;
  }
  // isJihuoAtc is read again because focus fire may have ended between press and release.
  if (name != "warshipToggle" && armed && panel && panel->isJihuoAtc) panel->DisarmFocusFire();
}
