/*
 * Registers the station menu's portrait and emblem images as named fields.
 */
#include "interface/StationbannerUI.h"

ENG_REGISTER(StationbannerUI, eng::MonoBehaviour) {
  t.field("stationbannerHeadImg", &StationbannerUI::stationbannerHeadImg)
      .field("stationbannerCampImg", &StationbannerUI::stationbannerCampImg);
}
