// The settings of a ParticleSystem, grouped as the game addresses them (main, emission, shape, colour
// and size over lifetime). Each is a plain record so templates copy it and content sets it by field
// name. Times are in seconds, speeds in scene units per second, sizes in scene units, angles in degrees.
//
// Ranged values: startLifetime, startSpeed, startSize, startDelay and startRotation take a random value
// between the value and its ...Max partner for each particle when the partner is above it; otherwise
// the value is constant. The ...Multiplier accessors read the value itself and scale both ends when
// set, so a constant 2 s delay reads startDelayMultiplier() == 2.
#pragma once
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Gradient.h"
#include "engine/scene/TypeInfo.h"

namespace eng {

class Mesh;

enum class ParticleSimulationSpace { Local, World };
enum class ParticleShapeType { Sphere, Hemisphere, Cone, Box, Mesh };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

struct ParticleMainModule {
  ENG_RECORD(ParticleMainModule)
  float duration = 5.0f;
  bool loop = true;
  float startDelay = 0.0f;
  float startDelayMax = -1.0f;
  float startLifetime = 5.0f;
  float startLifetimeMax = -1.0f;
  float startSpeed = 5.0f;
  float startSpeedMax = -1.0f;
  float startSize = 1.0f;
  float startSizeMax = -1.0f;
  float startRotation = 0.0f;
  float startRotationMax = -1.0f;
  Color startColor = Color::white();
  float gravityModifier = 0.0f;  // × 9.81 units/s² downwards
  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
  float simulationSpeed = 1.0f;
  int maxParticles = 1000;
  bool playOnAwake = true;
  bool useUnscaledTime = false;

  float startDelayMultiplier() const { return startDelay; }
  void set_startDelayMultiplier(float v) { Scale(startDelay, startDelayMax, v); }
  float startSizeMultiplier() const { return startSize; }
  void set_startSizeMultiplier(float v) { Scale(startSize, startSizeMax, v); }
  float startLifetimeMultiplier() const { return startLifetime; }
  void set_startLifetimeMultiplier(float v) { Scale(startLifetime, startLifetimeMax, v); }
  float startSpeedMultiplier() const { return startSpeed; }
  void set_startSpeedMultiplier(float v) { Scale(startSpeed, startSpeedMax, v); }

 private:
  static void Scale(float& base, float& max, float v) {
    if (max > base && base != 0.0f) max *= v / base;
    base = v;
  }
};

struct ParticleBurst {
  ENG_RECORD(ParticleBurst)
  float time = 0.0f;      // after the start (and its delay)
  int count = 30;
  int cycles = 1;
  float repeatInterval = 0.01f;
};

struct ParticleEmissionModule {
  ENG_RECORD(ParticleEmissionModule)
  bool enabled = true;
  float rateOverTime = 10.0f;  // particles per second
  std::vector<ParticleBurst> bursts;
  float rateOverTimeMultiplier() const { return rateOverTime; }
  void set_rateOverTimeMultiplier(float v) { rateOverTime = v; }
};

struct ParticleShapeModule {
  ENG_RECORD(ParticleShapeModule)
  bool enabled = true;
  ParticleShapeType shapeType = ParticleShapeType::Cone;
  float radius = 1.0f;
  float radiusThickness = 1.0f;  // 1 the whole volume, 0 the surface only
  float angle = 25.0f;           // cone half angle
  Vector3 scale{1, 1, 1};        // box size
  Vector3 position;              // offset of the shape in the emitter's space
  Vector3 rotation;              // Euler angles of the shape
  float randomDirectionAmount = 0.0f;
  std::shared_ptr<Mesh> mesh;    // Mesh: points on its surface, moving along its normals
};

struct ParticleColorOverLifetime {
  ENG_RECORD(ParticleColorOverLifetime)
  bool enabled = false;
  Gradient color;
};

struct ParticleSizeOverLifetime {
  ENG_RECORD(ParticleSizeOverLifetime)
  bool enabled = false;
  float sizeAtStart = 1.0f;  // × start size, blended linearly over the life
  float sizeAtEnd = 0.0f;
};

}  // namespace eng
