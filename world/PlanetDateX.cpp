#include "world/PlanetDateX.h"

ENG_REGISTER(PlanetDateX, eng::MonoBehaviour) {
  t.field("planetDateX_Id", &PlanetDateX::planetDateX_Id)
      .field("planetDateX_name", &PlanetDateX::planetDateX_name)
      .field("planetDateX_enname", &PlanetDateX::planetDateX_enname)
      .field("planetDateX_postion", &PlanetDateX::planetDateX_postion)
      .field("PlanetM_scaleVect3", &PlanetDateX::PlanetM_scaleVect3)
      .field("PlanetM_scaleMaxVect3", &PlanetDateX::PlanetM_scaleMaxVect3)
      .field("decrNm", &PlanetDateX::decrNm)
      .field("planet_shipDistance", &PlanetDateX::planet_shipDistance);
}
