// A planet body's record: the authored planet values, the start scale it keeps at 200 units
// from the flagship, and the last measured distance. So far only the fields; the constant
// apparent size comes with the solar systems.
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
};
