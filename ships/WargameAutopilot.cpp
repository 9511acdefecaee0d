#include "ships/WargameAutopilot.h"

#include "core/PlayerManager.h"
#include "core/Singleton.h"
#include "engine/app/Application.h"
#include "ships/PlayerShipContrl.h"

ENG_REGISTER(WargameAutopilot, eng::MonoBehaviour) {}

void WargameAutopilot::Start() {
  if (!eng::Application::headless) return;
  PlayerManager* pm = Singleton::playerManager.get();
  if (!pm || pm->_PlayerShipList.empty() || !pm->_PlayerShipList[0]) return;
  if (auto* hands = pm->_PlayerShipList[0]->GetComponent<PlayerShipContrl>()) hands->set_enabled(false);
}
