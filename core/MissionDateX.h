// One mission on a station's board: its target (where the guide line points), its kind,
// description, reward and state text. The objects come with the scene; the mission service shows,
// accepts and rewards them, and the accepted one is PlayerManager.playerGetMission.
#pragma once
#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/time/MonoBehaviour.h"

class CaptainDateX;

class MissionDateX : public eng::MonoBehaviour {
  ENG_COMPONENT(MissionDateX)
 public:
  eng::Ref<CaptainDateX> startCaptain;
  eng::Ref<eng::GameObject> missionTargetOb;
  std::shared_ptr<eng::Sprite> missionTargetIcon;
  std::string missionType;
  std::string missionDesc;
  float misssionPrizeMoney = 0;            // reward
  std::string isMissionOver = "没完成";    // state text
  float misssionOverTimer = 0;
  float misssionDistanc = 0;
};
