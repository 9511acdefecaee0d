/*
 * Registers the camp values of a scene object under the names authored content uses; a renamed
 * string no longer matches that content.
 */
#include "core/CampDateX.h"

ENG_REGISTER(CampDateX, eng::MonoBehaviour) {
  t.field("campDateX_Icon", &CampDateX::campDateX_Icon)
      .field("campDateX_id", &CampDateX::campDateX_id)
      .field("campDateX_cnname", &CampDateX::campDateX_cnname)
      .field("campDateX_enname", &CampDateX::campDateX_enname)
      .field("campDateX_cndecs", &CampDateX::campDateX_cndecs)
      .field("campDateX_endecs", &CampDateX::campDateX_endecs);
}
