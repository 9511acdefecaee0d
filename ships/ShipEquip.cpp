/*
 * Registers the ship's part references and lists under their field names and has no behaviour of
 * its own. The combat toolkit reads the fields directly and tests each entry, since a slot may be
 * empty.
 */
#include "ships/ShipEquip.h"

#include "ships/Forcefield_Mobile.h"

ENG_REGISTER(ShipEquip, eng::MonoBehaviour) {
  t.field("shipbasic_Body", &ShipEquip::shipbasic_Body)
      .field("shipMap_Body", &ShipEquip::shipMap_Body)
      .field("mainWeapon", &ShipEquip::mainWeapon)
      .field("shipfieldOB", &ShipEquip::shipfieldOB)
      .field("shipCangKouList", &ShipEquip::shipCangKouList)
      .field("ship_weaponList", &ShipEquip::ship_weaponList)
      .field("ship_gunbasicList", &ShipEquip::ship_gunbasicList)
      .field("ship_mesh_Ob", &ShipEquip::ship_mesh_Ob)
      .field("ship_fankong", &ShipEquip::ship_fankong)
      .field("fighterMissileOb", &ShipEquip::fighterMissileOb);
}
