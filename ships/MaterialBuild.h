// The build-up reveal of a ship body: its renderer's material switches to the reveal shader, centred
// on the body (plus an offset) wherever the body goes, and the visible radius grows by 5 units a
// second from 50, without end. MaterialBuildCG reveals the same way, but grows (and follows) only
// while the scene's fly-through camera is filming a build.
//
// Headless, or in frames nobody draws, the radius grows but the material waits for a drawn frame.
//
// A body without a renderer, or a material that lacks "_Center" or "_Distance" after the switch, is
// reported once by name when the component starts and the component stays idle.
#pragma once
#include <memory>

#include "engine/math/Vector.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/time/MonoBehaviour.h"

class FlythroughCameraController;

class MaterialBuild : public eng::MonoBehaviour {
  ENG_COMPONENT(MaterialBuild)
 public:
  static constexpr const char* kRevealShader = "FX/Build Reveal";

  eng::Vector3 ParameterOffset;
  eng::Ref<eng::Renderer> _rend;
  float timer = 50;

  void Start() override;
  void Update() override;

 protected:
  // Switches the material and places the centre; false (reported) when the reveal cannot run.
  bool BeginReveal(const char* who);
  // Puts the sphere's centre on the body as it stands now.
  void Centre();
  void Grow();
  // The material as the reveal stands, in a drawn frame; else it is owed until one.
  void Show();
  std::shared_ptr<eng::Material> material_;
  bool owed_ = false;
};

class MaterialBuildCG : public MaterialBuild {
  ENG_COMPONENT(MaterialBuildCG)
 public:
  eng::Ref<FlythroughCameraController> FlythroughCameraControllercg;

  void Start() override;
  void Update() override;
};
