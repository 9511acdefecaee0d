// A planet body: the authored planet values, and a constant apparent size. Every physics step
// the body is scaled uniformly to its start height x 200 / its distance from the flagship, so it
// shows its start size at 200 units, half of it at 400. A body whose name contains "_Sun" keeps its
// authored scale; with the flagship exactly at the centre the scale stays as it was.
#pragma once
#include <string>

#include "engine/math/Vector.h"
#include "engine/time/MonoBehaviour.h"

class PlanetDateX : public eng::MonoBehaviour {
  ENG_COMPONENT(PlanetDateX)
 public:
  int planetDateX_Id = 0;
  std::string planetDateX_name;
  std::string planetDateX_enname;
  eng::Vector3 planetDateX_postion;
  eng::Vector3 PlanetM_scaleVect3;
  eng::Vector3 PlanetM_scaleMaxVect3;  // the body's local scale when it starts
  float decrNm = 0;                    // that scale's y: the size shown at 200 units
  float planet_shipDistance = 0;       // scene units to the flagship, last measured

  static constexpr float kReferenceDistance = 200;

  void Start() override;
  void FixedUpdate() override;
};
