// The glowing tunnel of a warp jump: a tube whose colour ("_node_6523" on its own material) and
// whose distortion child's refraction ("_RefractionFactor") fade in when the jump opens and out as
// it closes, spinning about its own axis all the while. The curves are (time, value) keys over the
// elapsed fraction 0..1, read linearly; an empty curve reads 1.
#pragma once
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/time/MonoBehaviour.h"

class TunnelEffect : public eng::MonoBehaviour {
  ENG_COMPONENT(TunnelEffect)
 public:
  static constexpr const char* kColor = "_node_6523";
  static constexpr const char* kRefraction = "_RefractionFactor";

  float rotationSpeed = 0;  // degrees a second, as the blend below sees it
  float startDuration = 3;
  std::vector<eng::Vector2> colorCurve;
  eng::Color startColor;
  eng::Color durationColor;
  eng::Ref<eng::GameObject> distortion;
  std::vector<eng::Vector2> refractionFactorCurve;
  float startRefractionFactor = 0;
  float durationRefractionFactor = 0.05f;
  std::shared_ptr<eng::Material> _material;
  std::shared_ptr<eng::Material> _distortionMaterial;

  void Update() override;

  void StartWarpTunnel(float duration);
  void StartWarpTunnel(float duration, eng::Color start, eng::Color during);
  void EndWarpTunnel(float duration);
  void EndWarpTunnel(float duration, eng::Color start, eng::Color during);

  static float Evaluate(const std::vector<eng::Vector2>& curve, float t);

 private:
  void TakeMaterials();
  eng::Routine FadeIn(float duration);
  eng::Routine FadeOut(float duration);
  eng::Coroutine fade_;
};
