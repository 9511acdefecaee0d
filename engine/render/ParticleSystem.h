// CPU particles drawn as camera-facing quads. The system owns its particles and simulates them once a
// frame from the render hook while the frames are drawn (RenderSystem::drawing: headless nothing
// sees them, and no game rule reads them), with the frame's game time × main.simulationSpeed
// (unscaled time when main.useUnscaledTime).
//
// Play starts the clock (after main.startDelay); emission.rateOverTime and bursts emit while it runs.
// A non-looping system stops emitting at main.duration and stops playing once its last particle has
// died. Stop ends emission (isPlaying reads false at once) and lets live particles finish. Disabling the
// object stops and clears; enabling it again plays from the start when main.playOnAwake is set.
//
// It is its own renderer: materials[0] draws the quads ("Particles/Additive" with a soft dot texture
// when none is set). Random draws come from the system's own generator, so particles never shift the
// game's seeded sequence.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/ParticleModules.h"
#include "engine/render/Renderer.h"

namespace eng {

struct Particle {
  Vector3 position;  // world or the system's space, by main.simulationSpace
  Vector3 velocity;
  Color startColor;
  float startSize = 1;
  float rotation = 0;  // degrees about the view axis
  float lifetime = 1;
  float age = 0;
};

class ParticleSystem : public Renderer {
  ENG_COMPONENT(ParticleSystem)
 public:
  ParticleSystem();
  ~ParticleSystem() override;

  ParticleMainModule main;
  ParticleEmissionModule emission;
  ParticleShapeModule shape;
  ParticleColorOverLifetime colorOverLifetime;
  ParticleSizeOverLifetime sizeOverLifetime;

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  // Emits now, whether or not the system plays.
  void Emit(int count);

  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  bool isEmitting() const { return playing_ && !paused_ && emitting_; }
  bool isStopped() const { return !playing_ && particles_.empty(); }
  int particleCount() const { return (int)particles_.size(); }
  // Seconds since Play in the current loop, not counting the start delay.
  float time() const { return time_; }
  const std::vector<Particle>& particles() const { return particles_; }

  // Advances by `dt` seconds of the system's own time (simulationSpeed already applied).
  void Step(float dt);
  // The frame step: every live system by the frame's time.
  static void StepAll(float gameDeltaTime, float unscaledDeltaTime);

  void OnEnable() override;
  void OnDisable() override;
  Bounds bounds() const override;
  void BuildGeometry(const Vector3& cameraPosition, const Vector3& cameraUp, DynamicGeometry& out) const override;

 private:
  float Random01();
  float Range(float lo, float hi) { return hi > lo ? lo + (hi - lo) * Random01() : lo; }
  void Spawn();
  void SampleShape(Vector3& pos, Vector3& dir);
  void Restart();
  std::vector<ParticleSystem*> Family(bool withChildren);

  std::vector<Particle> particles_;
  std::vector<int> burstsFired_;
  std::vector<float> meshAreas_;  // cumulative triangle areas of shape.mesh
  const Mesh* areasFor_ = nullptr;
  uint64_t areasVersion_ = 0;
  float time_ = 0;
  float delayLeft_ = 0;
  float emitCarry_ = 0;
  bool playing_ = false;
  bool emitting_ = false;
  bool paused_ = false;
  uint32_t rng_;
};

}  // namespace eng
