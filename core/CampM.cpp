/*
 * Registers the faction record with void as its base, because it is plain data and not a
 * component.
 */
#include "core/CampM.h"

ENG_REGISTER(CampM, void) {
  t.field("camp_Icon", &CampM::camp_Icon)
      .field("camp_id", &CampM::camp_id)
      .field("camp_cnname", &CampM::camp_cnname)
      .field("camp_enname", &CampM::camp_enname)
      .field("camp_cndecs", &CampM::camp_cndecs)
      .field("camp_endecs", &CampM::camp_endecs);
}
