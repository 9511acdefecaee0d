#include "interface/EquipmentUI.h"

ENG_REGISTER(EquipmentUI, eng::MonoBehaviour) { t.field("equipPlayerInterface", &EquipmentUI::equipPlayerInterface); }
