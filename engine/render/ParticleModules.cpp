/*
 * Lists the fields of the particle settings records under the names content uses, so changing a
 * string breaks content that still has the old one. ParticleSystem registers most of these records
 * as its own fields, and emission in turn holds a list of bursts.
 */
#include "engine/render/ParticleModules.h"

#include "engine/render/Mesh.h"

namespace eng {

// A range needs both fields: startLifetime 2 with startLifetimeMax 4 gives 2 to 4 seconds, while a
// Max left at -1 keeps it at 2.
ENG_REGISTER(ParticleMainModule, void) {
  t.field("duration", &ParticleMainModule::duration)
      .field("loop", &ParticleMainModule::loop)
      .field("startDelay", &ParticleMainModule::startDelay)
      .field("startDelayMax", &ParticleMainModule::startDelayMax)
      .field("startLifetime", &ParticleMainModule::startLifetime)
      .field("startLifetimeMax", &ParticleMainModule::startLifetimeMax)
      .field("startSpeed", &ParticleMainModule::startSpeed)
      .field("startSpeedMax", &ParticleMainModule::startSpeedMax)
      .field("startSize", &ParticleMainModule::startSize)
      .field("startSizeMax", &ParticleMainModule::startSizeMax)
      .field("startRotation", &ParticleMainModule::startRotation)
      .field("startRotationMax", &ParticleMainModule::startRotationMax)
      .field("startColor", &ParticleMainModule::startColor)
      .field("gravityModifier", &ParticleMainModule::gravityModifier)
      .field("simulationSpace", &ParticleMainModule::simulationSpace)
      .field("simulationSpeed", &ParticleMainModule::simulationSpeed)
      .field("maxParticles", &ParticleMainModule::maxParticles)
      .field("playOnAwake", &ParticleMainModule::playOnAwake)
      .field("useUnscaledTime", &ParticleMainModule::useUnscaledTime);
}

// With time 1, cycles 3 and repeatInterval 0.5 a burst is due at 1, 1.5 and 2 seconds; cycles
// below 1 count as 1.
ENG_REGISTER(ParticleBurst, void) {
  t.field("time", &ParticleBurst::time)
      .field("count", &ParticleBurst::count)
      .field("cycles", &ParticleBurst::cycles)
      .field("repeatInterval", &ParticleBurst::repeatInterval);
}

ENG_REGISTER(ParticleEmissionModule, void) {
  t.field("enabled", &ParticleEmissionModule::enabled)
      .field("rateOverTime", &ParticleEmissionModule::rateOverTime)
      .field("bursts", &ParticleEmissionModule::bursts);
}

// radius and radiusThickness serve Sphere, Hemisphere and Cone, angle only Cone, scale only Box
// and mesh only Mesh.
ENG_REGISTER(ParticleShapeModule, void) {
  t.field("enabled", &ParticleShapeModule::enabled)
      .field("shapeType", &ParticleShapeModule::shapeType)
      .field("radius", &ParticleShapeModule::radius)
      .field("radiusThickness", &ParticleShapeModule::radiusThickness)
      .field("angle", &ParticleShapeModule::angle)
      .field("scale", &ParticleShapeModule::scale)
      .field("position", &ParticleShapeModule::position)
      .field("rotation", &ParticleShapeModule::rotation)
      .field("randomDirectionAmount", &ParticleShapeModule::randomDirectionAmount)
      .field("mesh", &ParticleShapeModule::mesh);
}

ENG_REGISTER(ParticleColorOverLifetime, void) {
  t.field("enabled", &ParticleColorOverLifetime::enabled).field("color", &ParticleColorOverLifetime::color);
}

// Both ends multiply the start size: a start size of 2 with ends 1 and 0 gives 1 halfway through
// the life.
ENG_REGISTER(ParticleSizeOverLifetime, void) {
  t.field("enabled", &ParticleSizeOverLifetime::enabled)
      .field("sizeAtStart", &ParticleSizeOverLifetime::sizeAtStart)
      .field("sizeAtEnd", &ParticleSizeOverLifetime::sizeAtEnd);
}

}  // namespace eng
