// A tunnel engine: carries the flagship alone over a long way in one fixed sequence. The engine
// turns to the end point, the ship turns, accelerates into the tunnel over 500 units, cruises at
// warp speed and decelerates onto the end point.
//
// Two kinds: a station's engine (isBack false), an authored object beside its station, to which
// the flagship first flies under autopilot, the jump starting within 4 units of it and ending 80
// right and 20 up of the chosen destination; and an open-space engine (isBack true), the temporary
// "tunnel" the HUD's warp toggle makes at the flagship, which jumps at once and ends exactly on the
// destination, and is destroyed with its jump.
//
// An engine serves one ship at a time, and a ship is served by one engine at a time
// (BoundElsewhere). A jump shorter than minWarpDistance is refused: a station engine writes
// "小于最小跃迁距离" to the log and lets the ship go (it docks again at its station); an open-space
// engine says so in red, switches the HUD's toggle off and goes away.
#pragma once
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/MonoBehaviour.h"

class TunnelEffect;

class TunnelEngineCtrl : public eng::MonoBehaviour {
  ENG_COMPONENT(TunnelEngineCtrl)
 public:
  static constexpr float kBindDistance = 4;      // a station engine starts the jump this near
  // A bound ship that comes this near is drawn in over this long: on its autopilot alone it
  // overshoots, then circles and bobs about the engine, at times for over a minute, before it
  // passes within kBindDistance.
  static constexpr float kPullDistance = 100;
  static constexpr float kPullTime = 2;
  static constexpr float kFollowTurnSpeed = 100;  // degrees a second, once timer has run out
  static constexpr float kStationOffsetX = 80, kStationOffsetY = 20;  // station jumps end off the target
  static constexpr float kFollowDelay = 1.5f;
  static constexpr float kTurnTime = 3;      // the station engine's turn to the end point
  static constexpr float kShipTurnTime = 1;
  static constexpr float kTunnelWidth = 25;  // the tunnel's x and y scale; z is 4 x the jump
  static constexpr float kJumpCameraDistance = 50;
  static constexpr float kFlightCameraDistance = 15;

  eng::Ref<eng::Transform> tunnelMoveOB;  // the ship being jumped; none while free
  bool showDebug = false;
  eng::Vector3 startPos;
  float minWarpDistance = 3000;
  float maxWarpDistance = 900000;
  float maxWarpSpeed = 100;  // 200 once started: units a second of the cruise
  float fullWarpTime = 5;    // seconds of each of the two legs at either end
  eng::Vector3 realTarget;
  eng::Vector3 tunnelVel;
  float nowWarpSpeed = 0;
  eng::Ref<TunnelEffect> nowTunnelEffect;
  eng::Vector3 tunnelStartBPos;
  float warpStartTime = 0;
  eng::Vector3 tunnelEndAPos;
  float warpEndTime = 0;
  float fullTunnelDistance = 0;  // length of each end leg
  eng::Ref<eng::Transform> moveTtargets;
  std::vector<eng::Ref<eng::GameObject>> canMoveObList;
  bool isforward = false;
  bool isTunnel = false;
  float timer = kFollowDelay;
  bool isBack = false;

  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;
  void FixedUpdate() override;
  // Handler of Event_gameWarType_endWar: at "playerDie" a jump carrying the flagship stops where it
  // is, so that the fleet's return to its station is not undone by the rest of the jump.
  void FleetLost(const std::any& obs);

  // Binds a free station engine: the ship flies to it under autopilot.
  void SetTunnelGoOb(eng::Ref<eng::Transform> ship);
  // Binds a free open-space engine.
  void SetTunnelBackOb(eng::Ref<eng::Transform> ship);
  // The engine turns to face the object over 3 s.
  void TunnelLookOb(eng::Ref<eng::Transform> target);
  void WarpTunnelGO(eng::Vector3 target);
  void WarpTunnelBack(eng::Vector3 target);
  float CalculteZeroToFullWarpDistance(float maxSpeed, float time) const { return maxSpeed * time * 0.5f; }

  // Another engine than `except` has `ship` bound.
  static bool BoundElsewhere(const eng::Transform* ship, const TunnelEngineCtrl* except);
  // Seconds of the cruise of the jump now set up.
  float CruiseTime() const;
  // Whether a destination carries one of the four kinds a station engine prices (graveyard,
  // hostile station, proximity site, planet).
  static bool IsDestination(const eng::GameObject& g);
  // The content check of a scene's warp service: every destination of every station's engine is
  // one of the four kinds and ends its jump minWarpDistance or more from the engine, wherever the
  // arrival points may place that station; every object tagged "Tunnel" carries a PlanetTunel.
  static std::vector<std::string> CheckScene(const std::string& file, const std::vector<eng::GameObject*>& roots);

 private:
  // The end point, legs and cruise for a jump toward `target`; false when it is too short.
  bool Plan(eng::Vector3 target);
  void BeginJump();
  void ShipTurn(bool thenOpenHere);
  void OpenTunnel(eng::Transform* parent);
  void Accelerate();
  void Cruise();
  void Decelerate();
  void EndJump();
  // The jump under way stopped where it is: its moves and turns, the tunnel and the jump's camera.
  void AbortJump();
  // Lets the ship go after a refusal or when the jump is over.
  void Release();
  void Follow();
  void PullIn(eng::Transform* ship);

  bool pulling_ = false;
  eng::Ref<eng::Transform> homeParent_;  // a station engine's place in its station, left while jumping
};
