// The player's side of a game scene (registry manager 1): the fleet as two parallel lists, ship
// objects and their captains, with entry 0 the flagship and the player's own captain (id 0); the
// rank experience table; the accepted mission; the game speed; the pursuit count. The lists hold
// references and own nothing: start-up, loading, capture, recruiting and the shipyard fill them.
//
// A ship object is always a child of its captain's object, and a change of flagship keeps it so by
// moving the two ships under their new captains. That is what lets a sale destroy the captain
// object and be sure it takes exactly the sold ship with it, never the player.
#pragma once
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/MonoBehaviour.h"

class CaptainDateX;
class MissionDateX;
class ShipDateX;

class PlayerManager : public eng::MonoBehaviour {
  ENG_COMPONENT(PlayerManager)
 public:
  static constexpr int kRankCount = 34;

  std::vector<eng::Ref<eng::GameObject>> _PlayerShipList;  // entry i is the ship of captain i
  std::vector<eng::Ref<CaptainDateX>> _PlayerCaptainList;
  // Entry i: the merit gathered since the last promotion that rank i - 1 needs to rise to rank i.
  // Entry 0 is never a cost and entry 33 a bar that ends promotion at rank 32. Entry 24 is a tenth
  // of its neighbours' size, and meant to be: that step is the cheap one.
  std::vector<int> _playerShipLvExpList = {
      0,       500,     2000,    5000,    8000,    12000,   20000,   30000,   50000,   60000,
      90000,   150000,  230000,  350000,  420000,  570000,  650000,  780000,  910000,  1080000,
      1150000, 1280000, 1390000, 1510000, 167000,  1750000, 1920000, 2150000, 2350000, 2550000,
      3150000, 4050000, 5210000, 999999999};
  std::vector<int> _playerFuben = std::vector<int>(12, 0);  // campaign flags
  eng::Ref<MissionDateX> playerGetMission;                  // the accepted mission, if any
  float gameSpeed = 1;       // factor of the clock's two-second tick
  bool isTunnerl = false;
  float planetRotspeed = 1;
  int gameTypewarNum = 0;    // pursuit attacks in a row; saved

  // The scene's player captain (captain entry 0), its flagship object (fleet entry 0) and the
  // flagship's record; null where the scene has none.
  static CaptainDateX* PlayerCaptain();
  static eng::GameObject* Flagship();
  static ShipDateX* FlagshipDate();

  // The ShipDateX of every fleet ship, in fleet order (empty where a ship is gone).
  std::vector<eng::Ref<ShipDateX>> playershipTolist() const;
  // Scene units from the flagship to `target`.
  float CheckPlayerShipToTargetDis(eng::Ref<eng::Transform> target) const;
  // Makes fleet ship `shipdax`, at `index` of _PlayerShipList, the flagship: the player's captain
  // takes it over, its captain takes the old flagship, the listener and the formation points move
  // to the new flagship, and the two ships swap fleet entries. The captain list keeps its order.
  void ChanegeMainShip(eng::Ref<ShipDateX> shipdax, int index);
  // Swaps the captains of two ships, links and hierarchy both.
  void ChangeShipdateXtoMainShip(eng::Ref<ShipDateX> startShip, eng::Ref<ShipDateX> targetship);
  // Takes a fleet ship and its captain out of the fleet and the scene's ship list, destroys both and
  // points the camera at the flagship. Refuses the flagship and the player's own captain.
  void DestoryShip(eng::Ref<ShipDateX> startShip);
};
