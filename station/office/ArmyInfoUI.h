// The intelligence office of a docked station: the rank table, one statistics row per faction, the
// station's mission board and the player's panel. Each opening and each Event_UI_addMission while
// docked fills it again from the board, the player's records and the world lists.
#pragma once
#include <any>
#include <vector>

#include "engine/time/MonoBehaviour.h"
#include "engine/ui/AnimatedPanel.h"
#include "engine/ui/Text.h"

class ArmyInfoSolt;
class MissionSlot;
class PlayerMissionUI;

class ArmyInfoUI : public eng::MonoBehaviour {
  ENG_COMPONENT(ArmyInfoUI)
 public:
  std::vector<eng::Ref<ArmyInfoSolt>> ArmyInfoList;
  std::vector<eng::Ref<MissionSlot>> MissionSlotList;
  std::vector<eng::Ref<eng::Text>> armyJunxianNameTxtList;
  std::vector<eng::Ref<eng::Text>> armyJunxianExpTxtList;
  eng::Ref<eng::AnimatedPanel> junxianInterface;
  eng::Ref<eng::AnimatedPanel> campInfoInterface;
  eng::Ref<eng::AnimatedPanel> shangjinInfoInterface;
  eng::Ref<eng::AnimatedPanel> playerMisInfoInterface;
  eng::Ref<eng::AnimatedPanel> chongfanNanmenInterface;  // carries an AiattackNanmen
  eng::Ref<PlayerMissionUI> playerMissionUI;
  int campallstationnum = 0;
  float campallstationMoneynum = 0;
  int campallShipNum = 0;
  int campyingchaoNum = 0;
  int camplonglinNum = 0;
  int camphaitaoNum = 0;
  int campbaoyuNum = 0;
  int campyunshiNum = 0;
  int campothershipNum = 0;

  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

  void InitArymUIinfo();
  void SetArmyJunxian();
  void SetArmyInfoList();
  void SetShangjinMission(const std::any& sb = {});
  void SetInitplayerMission();
  void IsShowplayerMissionUI();
  void RefeshMissionEventUI(const std::any& po);
  // The office's two tabs: the faction rows and the mission board, one at a time.
  void OpenCampInfo();
  void OpenMissionBoard();
};
