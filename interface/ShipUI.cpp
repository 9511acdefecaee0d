#include "interface/ShipUI.h"

ENG_REGISTER(ShipUI, eng::MonoBehaviour) {
  t.field("shipTipsInfointerface", &ShipUI::shipTipsInfointerface)
      .field("shipCaptaininterface", &ShipUI::shipCaptaininterface);
}
