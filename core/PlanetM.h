// A planet of the first system as the design data describes it (solarSystem01), for the scene
// authors; no code of the game reads it.
#pragma once
#include <string>

#include "engine/math/Vector.h"
#include "engine/scene/TypeInfo.h"

class PlanetM {
 public:
  ENG_RECORD(PlanetM)

  int PlanetM_Id = 0;
  std::string PlanetM_name;
  std::string PlanetM_enname;
  eng::Vector3 PlanetM_postion;  // scene units from the system's arrival point
  eng::Vector3 PlanetM_scaleVect3;
  eng::Vector3 PlanetM_scaleMaxVect3;
};
