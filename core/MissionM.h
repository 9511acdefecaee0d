// A mission template. The game declares it but neither the design data nor any code uses it:
// the missions on offer come with the scene as MissionDateX objects.
#pragma once
#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeInfo.h"

class MissionM {
 public:
  ENG_RECORD(MissionM)

  eng::Ref<eng::GameObject> missionM_TargetOb;
  std::shared_ptr<eng::Sprite> missionM_TargetIcon;
  std::string missionM_Name;
  std::string missionM_Type;
  std::string missionM_Desc;
  int misssionM_PrizeMoney = 0;
};
