/*
 * Registers the panel and button references under their member names; the component adds no
 * behaviour, since its Init methods are empty.
 */
#include "interface/EquipmentUI.h"

ENG_REGISTER(EquipmentUI, eng::MonoBehaviour) {
  t.field("equipShopInterface", &EquipmentUI::equipShopInterface)
      .field("equipPlayerInterface", &EquipmentUI::equipPlayerInterface)
      .field("equipPlayerUIInterface", &EquipmentUI::equipPlayerUIInterface)
      .field("equipWeaponUIInterface", &EquipmentUI::equipWeaponUIInterface)
      .field("equipTipsUIInterface", &EquipmentUI::equipTipsUIInterface)
      .field("upLvEquipBtn", &EquipmentUI::upLvEquipBtn);
}
