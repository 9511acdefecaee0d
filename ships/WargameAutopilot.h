// Flies the war game's flagship without a player, in a headless run: only the flagship's autopilot
// steers it, since the player's per-frame command, zero without input, would only brake it. The
// autopilot then does what it does for every ship: it holds at the war mode's patrol point and in a
// fight goes for its attack target.
//
// And it takes the decisions a player must take:
// - when the flagship's foe has taken no damage for a while and sits within the autopilot's stop
//   distance (too far above or below for the turrets, and the autopilot holds still there), it
//   backs away and levels with the foe through the player's own command, until its shots tell
//   again or the foe is out of the stop distance, where the autopilot closes in once more;
// - back at an arrival point after losing the flagship, where the arrival check holds the pursuit
//   countdown, it sends the fleet out toward the patrol point the way the star map does
//   (Event_gameWarType_LeaveStation), which restarts the countdown once the fleet has turned out.
#pragma once
#include "engine/scene/Transform.h"
#include "engine/time/MonoBehaviour.h"

class WargameAutopilot : public eng::MonoBehaviour {
  ENG_COMPONENT(WargameAutopilot)
 public:
  eng::Ref<eng::Transform> patrolPoint;  // where the fleet goes when it leaves an arrival point

  static constexpr float kStalledSeconds = 3;  // seconds without damage to the foe before it acts

  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  float stalled_ = 0;     // seconds the foe has taken no damage
  float foeStrength_ = 0;  // the foe's hull and shield at the last frame
  eng::Ref<eng::Transform> foe_;
};
