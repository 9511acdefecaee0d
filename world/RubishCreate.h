// The wreck spawner: on the clock's wreck broadcast (Event_Rubish_create) it puts one wreck, picked
// at random from "others/rubs" and enlarged four times, 300 units ahead of the flagship and off to
// one side, and removes it once the flagship is more than 400 units from it. At most one spawned
// wreck exists; a request while it does is ignored.
//
// Surprising: the container the wreck came from stays under the spawner, emptied of the others;
// only the wreck itself is removed.
#pragma once
#include <any>

#include "engine/scene/GameObject.h"
#include "engine/time/MonoBehaviour.h"

class RubishCreate : public eng::MonoBehaviour {
  ENG_COMPONENT(RubishCreate)
 public:
  static constexpr float kAhead = 300;        // scene units ahead of the flagship
  static constexpr float kScale = 4;
  static constexpr float kRemoveDistance = 400;

  eng::Ref<eng::GameObject> rubishCreateRubsh;  // the spawned wreck while it exists

  void OnEnable() override;
  void OnDestroy() override;
  void Update() override;

  // The spawn request; the payload is ignored. Declined while the flagship is at war and docked
  // at once (a pair of states that never holds together).
  void CreateRubish(const std::any& payload);

 private:
  bool reported_ = false;
};
