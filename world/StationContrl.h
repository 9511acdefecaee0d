// A station's docking orbit, on the station object beside its CaptainDateX. Every 2 s (the first
// scan 1 s after the station starts; physics time) it looks for ship bodies within 300 units: each
// free ship found is marked docked, and the flagship's entry runs the docking sequence (the fleet
// out of battle and docked, the countdown parked, the station menu opened, the station music).
// It also carries the eight flags of the station's menu and its tunnel engine.
//
// A ship that leaves the station is not docked again by the scans that still find it inside the
// orbit on its way out: the leave manoeuvre clears every travel flag before the ship is clear of
// the orbit. It docks again once a scan has found it outside, once the station has been hidden
// (it hides as the ship flies off, often before a scan can see the ship outside), or once its
// autopilot is bound for a point inside the orbit (out and back to this system's arrival point),
// or once the return to the last station has set it down at the arrival point.
#pragma once
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"
#include "engine/time/MonoBehaviour.h"

class GameDateManager;
class ShipDateX;
class TunnelEngineCtrl;

class StationContrl : public eng::MonoBehaviour {
  ENG_COMPONENT(StationContrl)
 public:
  static constexpr float kOrbit = 300;   // scene units
  static constexpr float kFirstScan = 1;  // seconds after the station starts
  static constexpr float kScanEvery = 2;

  int targetLayers = 0;  // the layers of ship bodies
  eng::Ref<eng::Transform> stationBody;  // carries the station's StationDateX
  std::vector<eng::Ref<eng::Collider>> colliders;
  float timer = kFirstScan;
  std::vector<eng::Ref<ShipDateX>> inStationShips;  // one entry per body collider found
  eng::Ref<ShipDateX> shipdx;
  eng::Ref<ShipDateX> stationshipdx;  // the station's own ship record; its name is the station's
  eng::Ref<TunnelEngineCtrl> station_TunnelEngineCtrl;
  bool isShowShipUI = true;
  bool isShowArmyInfoUI = true;
  bool isShowLiveUI = true;
  bool isShowEquipmentUI = true;
  bool isShowStationfighterUI = true;
  bool isShowBussinessUI = true;
  bool isShowLeaveTunnelUI = true;
  bool isShowLeaveStation = true;
  // Ships seen leaving the station inside the orbit; each is left alone until a scan no longer
  // finds it or it is bound back inside. (A tunnel jump is not a departure: a jump that ends at
  // this station docks.)
  std::vector<eng::Ref<ShipDateX>> leavingShips;

  void Start() override;
  void OnDisable() override;
  void FixedUpdate() override;

  void ShipEnterStation();
  // A ship set down inside the orbit (the return to the last station) is arriving, whatever a scan
  // saw of it on its way out.
  void Arriving(const ShipDateX* ship);

  // The content check of a scene's stations: each carries a CampDateX (the return campaign records
  // its camp) of a faction that the design data's faction table lists.
  static std::vector<std::string> CheckScene(const std::string& file, const std::vector<eng::GameObject*>& roots,
                                             const GameDateManager& data);

 private:
  void DockFlagship(ShipDateX* flagship);
};
