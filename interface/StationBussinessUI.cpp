#include "interface/StationBussinessUI.h"

ENG_REGISTER(StationBussinessUI, eng::MonoBehaviour) {
  t.field("bussinessPlayerInterface", &StationBussinessUI::bussinessPlayerInterface);
}
