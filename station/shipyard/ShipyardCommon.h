// What the shipyard's two halves (ShipUIBuilding.cpp, ShipUIFleet.cpp) share beyond every screen's
// helpers: the fleet, the main camera rig and how a ship's numbers are written.
#pragma once
#include <cstddef>
#include <string>

#include "core/CaptainDateX.h"
#include "core/PlayerManager.h"
#include "core/PreFabManeger.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "engine/log/Log.h"
#include "interface/AllobinfoUI.h"
#include "interface/GameUI.h"
#include "interface/PlayerUI.h"
#include "interface/ScreenCommon.h"
#include "ships/ShipMove.h"
#include "world/CamRig.h"
#include "world/CameraCotrl.h"

namespace shipyard {

using namespace screen;

inline PlayerManager* Fleet() { return Singleton::playerManager.get(); }

// The first marker following `from` follows `to` instead.
inline void RepointMarker(const eng::Transform* from, eng::Transform* to) {
  GameUI* game = Game();
  PlayerUI* hud = game ? game->playerUI.get() : nullptr;
  if (AllobinfoUI* marker = hud && to ? hud->FindMarker(from) : nullptr) marker->objTrans = to;
}

// The ship of captain entry 0.
inline ShipDateX* PlayerShip() {
  CaptainDateX* c = PlayerCaptain();
  return c ? c->captainDateX_shipDatx.get() : nullptr;
}

inline ShipDateX* FleetShip(size_t i) {
  PlayerManager* pm = Fleet();
  if (!pm || i >= pm->_PlayerShipList.size() || !pm->_PlayerShipList[i]) return nullptr;
  return pm->_PlayerShipList[i]->GetComponent<ShipDateX>();
}

inline CamRig* MainRig() {
  PreFabManeger* pf = Singleton::preFabManeger.get();
  if (!pf || !pf->cameraCtrl) return nullptr;
  auto* holder = pf->cameraCtrl->GetComponent<CameraCotrl>();
  return holder ? holder->cameraCotrl_CamRig.get() : nullptr;
}

inline void Look(eng::GameObject* target, float distance) {
  if (CamRig* rig = MainRig(); rig && target) rig->MoveCarmera(target->transform(), distance);
}

inline void ViewLayers(int mask) {
  if (CamRig* rig = MainRig()) rig->SetVeiwLayar(mask);
}

inline std::string Fixed3(float v) { return eng::Format("%.3f", (double)v); }

inline bool Docked(const ShipDateX* ship) {
  const ShipMove* move = ship ? ship->GetComponent<ShipMove>() : nullptr;
  return move && move->isInStation;
}

}  // namespace shipyard
