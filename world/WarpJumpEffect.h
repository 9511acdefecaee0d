// A particle warp-jump visual: a burst of rings flares up and fades while the moving body of the
// effect carries a ship from a start point to an end point, stretching it (jump-in: it ends at the
// stretched scale) or shrinking it to nothing (jump-out). The timing comes from the particle
// systems' start delays: the ring phase starts at the rings' delay and gives way to the warping
// phase at the moving body's delay, both divided by the playback speed.
//
// WarpJumpTunnel is one ring: hidden ("_Alpha" 0) until its start delay, then growing and
// brightening until its fade delay, then fading while keeping its size. A ring whose material has
// no "_Alpha" is reported by name when it is made and stays out of the play.
#pragma once
#include <memory>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "engine/time/MonoBehaviour.h"

class WarpJumpEffect : public eng::MonoBehaviour {
  ENG_COMPONENT(WarpJumpEffect)
 public:
  bool isIn = false;
  eng::Ref<eng::ParticleSystem> warpRings;
  eng::Vector3 warpRangeScale{1, 1, 1.2f};
  eng::Ref<eng::ParticleSystem> warpMoveing;
  eng::Ref<eng::Transform> ShipPos;
  float ShipJumpSpeed = 1;
  eng::Vector3 ShipJumpStartPoint;
  eng::Vector3 ShipJumpEndPoint;
  bool isPlayAwake = false;
  bool isRings = false;
  bool isWarping = false;
  std::vector<eng::Ref<eng::ParticleSystem>> particles;

  void Awake() override;
  void Start() override;
  void Update() override;

  void Init(eng::Ref<eng::Transform> ship, float speed);
  eng::Routine OnStartWarp(eng::Ref<eng::Transform> ship, float speed);
  void OnRingsScale();
  void OnWarpScale();
};

class WarpJumpTunnel : public eng::MonoBehaviour {
  ENG_COMPONENT(WarpJumpTunnel)
 public:
  eng::Ref<eng::MeshRenderer> meshRenderer;
  float StartDelay = 0;
  float FadeDelay = 0;
  eng::Vector3 ScaleTo{1, 1, 1};
  float ScaleTime = 1;
  float ColorTime = 1;
  float ColorFadeTime = 1;
  float RotationSpeed = 0;
  bool grow = false;
  float speed = 1;
  float alpha = 0;
  int alphaID = 0;

  void Awake() override;
  void Update() override;

  void Init(float speed);
  void ToggleGrow();
  // False when the ring's material could not take "_Alpha" (reported when it was made).
  bool playable() const { return material_ != nullptr; }

 private:
  std::shared_ptr<eng::Material> material_;
};
