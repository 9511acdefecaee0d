/*
 * Registers the market's three panels and its two chosen rows, one for buying and one for selling,
 * as named fields of the component.
 */
#include "interface/StationBussinessUI.h"

#include "core/ItemDateX.h"

ENG_REGISTER(StationBussinessUI, eng::MonoBehaviour) {
  t.field("bussinessShopInterface", &StationBussinessUI::bussinessShopInterface)
      .field("bussinessPlayerInterface", &StationBussinessUI::bussinessPlayerInterface)
      .field("bussinessTipsUIInterface", &StationBussinessUI::bussinessTipsUIInterface)
      .field("buyItemDateX", &StationBussinessUI::buyItemDateX)
      .field("sellItemDateX", &StationBussinessUI::sellItemDateX);
}
