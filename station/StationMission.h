// A station's mission board: the MissionDateX records listed here (authored with the scene as
// children of the station). The first Start keeps an inactive copy of each as the pattern a board
// refresh makes the missions from again.
#pragma once
#include <any>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/time/MonoBehaviour.h"

class MissionDateX;

class StationMission : public eng::MonoBehaviour {
  ENG_COMPONENT(StationMission)
 public:
  std::vector<eng::Ref<MissionDateX>> StationMissiondatList;

  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;
  // Event_Station_addMission: the payload is the refresh timer, a float.
  void RefeshMissionEvent(const std::any& obs);
  // Fresh missions from the patterns whose target still flies.
  void MakeMissions();

 private:
  std::vector<eng::Ref<eng::GameObject>> patterns_;
  bool patternsTaken_ = false;
};
