// Ships made from the design data the way the game makes them, for tests in a loaded campaign
// scene: an escort joins the player's fleet beside the flagship, an attacker joins the pursuit list
// 400 units ahead of it. Both fly the first design of the current system.
#pragma once
#include "core/CaptainDateX.h"
#include "core/GameDateManager.h"
#include "core/PlayerManager.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/TimeManager.h"
#include "ships/ShipManager.h"
#include "world/SolarManager.h"

namespace test_fleet {

inline int Design() { return Singleton::solarManager->nowSolar.shipIdlist.at(0); }

inline eng::Vector3 FlagshipPosition() { return PlayerManager::Flagship()->transform()->position(); }

// A fleet ship of the player's camp; its captain's index is its place in the fleet.
inline ShipDateX* AddEscort() {
  PlayerManager* player = Singleton::playerManager.get();
  const int i = (int)player->_PlayerCaptainList.size();
  eng::Ref<ShipDateX> ship = Singleton::shipManager->CreateCapAndShip(
      Design(), GameDateManager::Instance().CaptainDataArray.at(0), FlagshipPosition() + eng::Vector3(30.0f * i, 0, 0));
  CaptainDateX* captain = ship->ShipDateX_captainer.get();
  captain->captainDateX_Id = i;
  captain->captainDateX_CampId = 0;
  player->_PlayerCaptainList.push_back(captain);
  player->_PlayerShipList.push_back(ship->gameObject());
  return ship.get();
}

// A pursuit attacker, in the pursuit list.
inline ShipDateX* AddAttacker() {
  ShipManager* ships = Singleton::shipManager.get();
  const int i = (int)ships->attackTOplayerlist.size();
  eng::Ref<ShipDateX> ship =
      ships->CreateCapAndShip(Design(), GameDateManager::Instance().CaptainDataArray.at(TimeManager::kPursuitCaptain),
                              FlagshipPosition() + eng::Vector3(40.0f * i, 0, 400));
  ships->attackTOplayerlist.push_back(ship);
  return ship.get();
}

}  // namespace test_fleet
