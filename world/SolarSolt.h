// One solar system's arrival point: carries the system's record (solarHell, authored on the point)
// and, every two-second tick of the clock, the arrival check. Within 200 units of a free flagship
// (not at war, docked or leaving) the point becomes the last station's system, parks the pursuit
// countdown and shows the scene's one station beside itself; only the point where the station
// stands hides it again, once the flagship is 500 units or more away.
#pragma once
#include <any>

#include "core/SolarM.h"
#include "engine/scene/GameObject.h"
#include "engine/time/MonoBehaviour.h"

class SolarSolt : public eng::MonoBehaviour {
  ENG_COMPONENT(SolarSolt)
 public:
  static constexpr float kShowDistance = 200;  // scene units
  static constexpr float kHideDistance = 500;
  static inline const eng::Vector3 kStationOffset{120, -20, 0};

  SolarM solarHell;
  eng::Ref<eng::GameObject> stations;  // the station object, once this point has shown it

  void OnEnable() override;
  void OnDestroy() override;

  // Handler of Event_ship_SolarIner; the payload is the player's own captain.
  void ShipInerSolar(const std::any& payload);
};
