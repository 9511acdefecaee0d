/*
 * Registers the planet template's fields as a plain record with a void base, so the design data
 * can fill them.
 */
#include "core/PlanetM.h"

ENG_REGISTER(PlanetM, void) {
  t.field("PlanetM_Id", &PlanetM::PlanetM_Id)
      .field("PlanetM_name", &PlanetM::PlanetM_name)
      .field("PlanetM_enname", &PlanetM::PlanetM_enname)
      .field("PlanetM_postion", &PlanetM::PlanetM_postion)
      .field("PlanetM_scaleVect3", &PlanetM::PlanetM_scaleVect3)
      .field("PlanetM_scaleMaxVect3", &PlanetM::PlanetM_scaleMaxVect3);
}
