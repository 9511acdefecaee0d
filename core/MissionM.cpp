/*
 * Registers the mission template as a plain record: the base is void, so it is no component of a
 * scene object.
 */
#include "core/MissionM.h"

ENG_REGISTER(MissionM, void) {
  t.field("missionM_TargetOb", &MissionM::missionM_TargetOb)
      .field("missionM_TargetIcon", &MissionM::missionM_TargetIcon)
      .field("missionM_Name", &MissionM::missionM_Name)
      .field("missionM_Type", &MissionM::missionM_Type)
      .field("missionM_Desc", &MissionM::missionM_Desc)
      .field("misssionM_PrizeMoney", &MissionM::misssionM_PrizeMoney);
}
