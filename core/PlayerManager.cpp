/*
 * Keeps the player's fleet as a ship list and a captain list, whose first entries are the flagship
 * and the player's own captain. The static lookups go through Singleton and give null when the
 * manager or the entry is missing. A change of flagship trades the two captains, moves the
 * listener and controls, and swaps the ship entries last; the captain list keeps its order.
 * Destroying a ship first takes it out of the fleet, system and station lists.
 */
#include "core/PlayerManager.h"

#include "engine/app/Application.h"
#include "ships/PlayerShipContrl.h"

#include <algorithm>

#include "core/CaptainDateX.h"
#include "core/MissionDateX.h"
#include "core/PreFabManeger.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/SystemManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "ships/ShipManager.h"
#include "world/CamRig.h"
#include "world/CameraCotrl.h"
#include "world/SolarManager.h"
#include "world/StationContrl.h"

ENG_REGISTER(PlayerManager, eng::MonoBehaviour) {
  t.field("_PlayerShipList", &PlayerManager::_PlayerShipList)
      .field("_PlayerCaptainList", &PlayerManager::_PlayerCaptainList)
      .field("_playerShipLvExpList", &PlayerManager::_playerShipLvExpList)
      .field("_playerFuben", &PlayerManager::_playerFuben)
      .field("playerGetMission", &PlayerManager::playerGetMission)
      .field("gameSpeed", &PlayerManager::gameSpeed)
      .field("isTunnerl", &PlayerManager::isTunnerl)
      .field("planetRotspeed", &PlayerManager::planetRotspeed)
      .field("gameTypewarNum", &PlayerManager::gameTypewarNum);
}

namespace {

// Null stands for a break at any link of the chain, so a caller tests one pointer.
CamRig* MainRig() {
  PreFabManeger* prefabs = Singleton::preFabManeger.get();
  if (!prefabs || !prefabs->cameraCtrl) return nullptr;
  auto* holder = prefabs->cameraCtrl->GetComponent<CameraCotrl>();
  return holder ? holder->cameraCotrl_CamRig.get() : nullptr;
}

}  // namespace

CaptainDateX* PlayerManager::PlayerCaptain() {
  PlayerManager* pm = Singleton::playerManager.get();
  return pm && !pm->_PlayerCaptainList.empty() ? pm->_PlayerCaptainList[0].get() : nullptr;
}

eng::GameObject* PlayerManager::Flagship() {
  PlayerManager* pm = Singleton::playerManager.get();
  return pm && !pm->_PlayerShipList.empty() ? pm->_PlayerShipList[0].get() : nullptr;
}

ShipDateX* PlayerManager::FlagshipDate() {
  eng::GameObject* ship = Flagship();
  return ship ? ship->GetComponent<ShipDateX>() : nullptr;
}

std::vector<eng::Ref<ShipDateX>> PlayerManager::playershipTolist() const {
  std::vector<eng::Ref<ShipDateX>> ships;
  for (const eng::Ref<eng::GameObject>& ship : _PlayerShipList) {
    eng::GameObject* object = ship.get();
    // A ship that is gone, or has no ShipDateX, still adds a null entry, so positions match
    // _PlayerShipList.
    ships.push_back(object ? object->GetComponent<ShipDateX>() : nullptr);
  }
  return ships;
}

float PlayerManager::CheckPlayerShipToTargetDis(eng::Ref<eng::Transform> target) const {
  // Needs a flagship and a live target: at(0) throws std::out_of_range when the fleet is empty.
  return eng::Vector3::Distance(_PlayerShipList.at(0)->transform()->position(), target->position());
}

// The ship and its index must agree. With ships A, B, C and index 2 the list becomes C, B, A, and
// the captains of A and C have changed places.
void PlayerManager::ChanegeMainShip(eng::Ref<ShipDateX> shipdax, int index) {
  // Index 0 is refused too, since that ship already is the flagship. Nothing has been changed yet
  // when this returns.
  if (index <= 0 || index >= (int)_PlayerShipList.size() || _PlayerShipList[index] != shipdax->gameObject()) {
    eng::Log::Error(eng::Format("ChanegeMainShip: fleet entry %d is not the ship to make flagship", index));
    return;
  }
  eng::GameObject* oldFlagship = _PlayerShipList[0].get();
  // Trading captains keeps the player's captain in command of the flagship without touching
  // _PlayerCaptainList.
  ChangeShipdateXtoMainShip(oldFlagship->GetComponent<ShipDateX>(), shipdax);

  // The listener rides on the flagship. It is switched rather than destroyed and added, so that
  // two changes within one frame leave exactly one listener on.
  if (auto* listener = oldFlagship->GetComponent<eng::AudioListener>()) listener->set_enabled(false);
  auto* listener = shipdax->GetComponent<eng::AudioListener>();
  // A ship becoming flagship for the first time may have no listener yet; later changes find this
  // one and switch it back on.
  if (!listener) listener = shipdax->gameObject()->AddComponent<eng::AudioListener>();
  listener->set_enabled(true);

  // The player's hands go with the flagship (every ship carries them switched off).
  if (auto* hands = oldFlagship->GetComponent<PlayerShipContrl>()) hands->set_enabled(false);
  // Without a display the controls stay off on the new flagship as well.
  if (auto* hands = shipdax->GetComponent<PlayerShipContrl>()) hands->set_enabled(!eng::Application::headless());

  // This runs before the swap, so entry 0 is still the old flagship during the call.
  if (ShipManager* ships = Singleton::shipManager.get()) ships->CreateTeamShipFollowOB(shipdax);

  std::swap(_PlayerShipList[0], _PlayerShipList[index]);
}

void PlayerManager::ChangeShipdateXtoMainShip(eng::Ref<ShipDateX> startShip, eng::Ref<ShipDateX> targetship) {
  // Both captains are read before either ship is written, otherwise the first assignment would
  // lose one of them.
  eng::Ref<CaptainDateX> startCaptain = startShip->ShipDateX_captainer;
  eng::Ref<CaptainDateX> targetCaptain = targetship->ShipDateX_captainer;
  targetship->ShipDateX_captainer = startCaptain;
  startShip->ShipDateX_captainer = targetCaptain;
  // Each ship moves under its new captain where it stands, so destroying a captain object later
  // takes that captain's own ship and no other.
  if (CaptainDateX* c = startCaptain.get()) {
    c->captainDateX_shipDatx = targetship;
    // The true argument keeps the ship's world position while its parent changes.
    targetship->transform()->SetParent(c->transform(), true);
  }
  if (CaptainDateX* c = targetCaptain.get()) {
    c->captainDateX_shipDatx = startShip;
    startShip->transform()->SetParent(c->transform(), true);
  }
}

void PlayerManager::DestoryShip(eng::Ref<ShipDateX> startShip) {
  ShipDateX* ship = startShip.get();
  if (!ship) return;
  CaptainDateX* captain = ship->ShipDateX_captainer.get();
  bool isFlagship = !_PlayerShipList.empty() && _PlayerShipList[0] == ship->gameObject();
  // The player's captain is known by id 0 or by standing first in the captain list; either is
  // enough to refuse.
  bool isPlayer = captain && (captain->captainDateX_Id == 0 ||
                              (!_PlayerCaptainList.empty() && _PlayerCaptainList[0] == captain));
  if (isFlagship || isPlayer) {
    eng::Log::Error("DestoryShip: the flagship and the player's own captain are never destroyed");
    return;
  }

  // The camera goes back to the flagship whichever ship it was following, so it cannot keep the
  // destroyed one as its target.
  if (CamRig* rig = MainRig(); rig && !_PlayerShipList.empty() && _PlayerShipList[0])
    rig->camRigTarget = _PlayerShipList[0]->transform();
  if (SystemManager* system = Singleton::systemManager.get())
    std::erase(system->_Basic_shipDateXArray, eng::Ref<ShipDateX>(ship));
  std::erase(_PlayerShipList, eng::Ref<eng::GameObject>(ship->gameObject()));
  if (captain) std::erase(_PlayerCaptainList, eng::Ref<CaptainDateX>(captain));
  if (SolarManager* solar = Singleton::solarManager.get(); solar && solar->solarSatationDateX)
    if (auto* station = solar->solarSatationDateX->GetComponent<StationContrl>())
      std::erase(station->inStationShips, eng::Ref<ShipDateX>(ship));

  // The captain object takes its ship with it; a ship that is not (or no longer) under it goes too.
  if (captain) eng::World::Destroy(captain->gameObject());
  // A ship under its captain's object has already gone with it; this test destroys only one that
  // stands elsewhere or has no captain.
  if (!captain || !ship->transform()->IsChildOf(captain->transform())) eng::World::Destroy(ship->gameObject());
}
