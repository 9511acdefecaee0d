/*
 * Registers a mission's fields so that scenes can fill them in; there is no mission logic here.
 */
#include "core/MissionDateX.h"

#include "core/CaptainDateX.h"

ENG_REGISTER(MissionDateX, eng::MonoBehaviour) {
  // The header only forward-declares CaptainDateX, so its full header is included above for this
  // reference.
  t.field("startCaptain", &MissionDateX::startCaptain)
      .field("missionTargetOb", &MissionDateX::missionTargetOb)
      .field("missionTargetIcon", &MissionDateX::missionTargetIcon)
      .field("missionType", &MissionDateX::missionType)
      .field("missionDesc", &MissionDateX::missionDesc)
      .field("misssionPrizeMoney", &MissionDateX::misssionPrizeMoney)
      .field("isMissionOver", &MissionDateX::isMissionOver)
      .field("misssionOverTimer", &MissionDateX::misssionOverTimer)
      .field("misssionDistanc", &MissionDateX::misssionDistanc);
}
