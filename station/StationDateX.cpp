#include "station/StationDateX.h"

#include "core/CaptainDateX.h"
#include "core/ShipDateX.h"

ENG_REGISTER(StationDateX, eng::MonoBehaviour) {
  t.field("stationCap_fighterID_List", &StationDateX::stationCap_fighterID_List)
      .field("stationCap_fighterNum_List", &StationDateX::stationCap_fighterNum_List)
      .field("stationName", &StationDateX::stationName)
      .field("buildShipData", &StationDateX::buildShipData)
      .field("buildshipTimer", &StationDateX::buildshipTimer)
      .field("productLevel", &StationDateX::productLevel)
      .field("wujiaPriceLevel", &StationDateX::wujiaPriceLevel)
      .field("wujiaBuyPriceLevel", &StationDateX::wujiaBuyPriceLevel)
      .field("wujiaSellPriceLevel", &StationDateX::wujiaSellPriceLevel)
      .field("wujiaPriceShuishou", &StationDateX::wujiaPriceShuishou)
      .field("stationcaptainM", &StationDateX::stationcaptainM)
      .field("stationFlashstationOB", &StationDateX::stationFlashstationOB);
}
