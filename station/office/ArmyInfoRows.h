// The intelligence office's rows: a faction's statistics, a mission of the board, and the player's
// own panel with the accepted mission and the promotion request.
#pragma once
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/time/MonoBehaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class MissionDateX;

class ArmyInfoSolt : public eng::MonoBehaviour {
  ENG_COMPONENT(ArmyInfoSolt)
 public:
  std::vector<eng::Ref<eng::Text>> armyInfoSoltList;  // ten texts
  eng::Ref<eng::Image> ArmyInfoSoltCampImage;
};

class MissionSlot : public eng::MonoBehaviour {
  ENG_COMPONENT(MissionSlot)
 public:
  eng::Ref<eng::Image> missionHeadimage;
  eng::Ref<eng::Text> missionnameTxt;
  eng::Ref<eng::Text> missiontypeTxt;
  eng::Ref<eng::Text> missionDescTxt;
  eng::Ref<eng::Text> missionMoneyTxt;
  eng::Ref<eng::Text> missionIsgetTxt;
  eng::Ref<eng::Text> missionStartTimeTxt;
  eng::Ref<eng::Text> missiondistanceTxt;
  eng::Ref<eng::Button> missionGetBtn;
  eng::Ref<eng::Button> missiongiveUpBtn;
  eng::Ref<MissionDateX> slotMission;

  void Start() override;
  void OnclickGetMission();
  void OnclickgiveUpMission();
  // Take shown and give-up hidden, or the other way round.
  void ShowTake(bool take);

 private:
  bool bound_ = false;
};

class PlayerMissionUI : public eng::MonoBehaviour {
  ENG_COMPONENT(PlayerMissionUI)
 public:
  eng::Ref<eng::GameObject> playerMissionUiOB;  // the accepted-mission block
  eng::Ref<eng::Image> playermissionHeadimage;
  eng::Ref<eng::Text> playermissionnameTxt;
  eng::Ref<eng::Text> playermissiontypeTxt;
  eng::Ref<eng::Text> playermissionMoneyTxt;
  eng::Ref<eng::Text> playermissionIsgetTxt;
  eng::Ref<eng::Button> juxianUpBtn;
  eng::Ref<eng::Image> playerjunxianMisImage;
  eng::Ref<eng::Text> playerjunxianMisjunxianNameTxt;
  eng::Ref<eng::Text> playerjunxianMisjunxianExpTxt;
  eng::Ref<eng::Text> playerhavemissTxt;

  void Start() override;
  void OnclickUpjunxian();

 private:
  bool bound_ = false;
};
