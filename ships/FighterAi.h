// A drone fighter's flight: attack passes at its fly target, which its carrier's retargeting sets.
// Every physics step it chooses a heading: straight at the target for its first approach (40), a
// slow run-in from beyond 70 units with a fresh ±10 height offset each step (8), and a faster close
// pass within 30 units (14.6) on which it picks one break (down, up, left or right) and keeps it
// until it has run out beyond 70 again. Late in every frame it turns toward that heading by at most
// 80° a second and flies forward. Without a live fly target it holds still.
//
// It destroys itself at the end of every fight (Event_Fighter_mshipDie).
#pragma once
#include <any>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/scene/Transform.h"
#include "engine/time/MonoBehaviour.h"

class FighterContrl;

class FighterAi : public eng::MonoBehaviour {
  ENG_COMPONENT(FighterAi)
 public:
  static constexpr float kTurnRate = 80;        // degrees per second
  static constexpr float kApproachSpeed = 40;   // scene units per second
  static constexpr float kRunInSpeed = 8;
  static constexpr float kPassSpeed = 8 + 0.3f * (30 - 8);
  static constexpr float kRunInFrom = 70;       // scene units
  static constexpr float kPassWithin = 30;
  static constexpr float kApproachEnds = 50;

  eng::Ref<eng::Transform> fighterFlyTarget;
  eng::Ref<FighterContrl> smshipfighterCtrl;
  float _avoidValue = 0.3f;
  float figherspeed = 30;
  bool isturn = false;
  eng::Vector3 moveFowards;
  eng::Quaternion newRotation;
  bool isBefire = false;
  float twoPintDistanc = 1;
  int ks = 0;
  float _avoidDistance = 0.3f;

  void OnEnable() override;
  void OnDestroy() override;
  void FixedUpdate() override;
  void LateUpdate() override;

  void DieSmallShip(const std::any& ob);
  // The drone's death: off its carrier's list, then destroyed.
  void DestroyFighterAi();
  // The recall: turn to the target for 1 s, fly onto it for 2 s, then go.
  void FighterEnd(eng::Transform* tagert);

  // One physics step of steering.
  void Steer();
  // One frame of motion of `dt` seconds.
  void Fly(float dt);
};
