/*
 * Simulates particles and turns them into camera-facing quads. StepAll gives each live system its
 * time step; Step ages and moves the particles, then emits new ones through Emit, Spawn and
 * SampleShape. Three flags steer this: playing_ and emitting_ let new particles appear, and
 * paused_ freezes everything. BuildGeometry only reads the particles, in local or world space as
 * the main module says.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/render/Instances.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Transform.h"

namespace eng {

ENG_REGISTER(ParticleSystem, Renderer) {
  t.field("main", &ParticleSystem::main)
      .field("emission", &ParticleSystem::emission)
      .field("shape", &ParticleSystem::shape)
      .field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
      .field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime);
}

namespace {
uint32_t& SeedCounter() {
  static uint32_t n = 0x9E3779B9u;
  return n;
}
constexpr float kGravity = 9.81f;
}  // namespace

// The generator would stay at zero forever once it held zero, so | 1 keeps the seed non-zero.
// Stepping the shared counter gives systems made one after another different sequences.
ParticleSystem::ParticleSystem() : rng_((SeedCounter() += 0x6D2B79F5u) | 1u) { Instances<ParticleSystem>::Add(this); }
ParticleSystem::~ParticleSystem() { Instances<ParticleSystem>::Remove(this); }

// Dropping the low 8 of 32 bits leaves 24, which a float holds exactly, so the result starts at 0
// and never reaches 1.
float ParticleSystem::Random01() {
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  return (rng_ >> 8) * (1.0f / 16777216.0f);
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
  if (!withChildren || !gameObject()) return {this};
  return gameObject()->GetComponentsInChildren<ParticleSystem>(true);
}

// Particles still alive are left alone; only the clock, the delay, the emission remainder and the
// burst counts start over.
void ParticleSystem::Restart() {
  time_ = 0;
  emitCarry_ = 0;
  delayLeft_ = Range(main.startDelay, main.startDelayMax);
  burstsFired_.assign(emission.bursts.size(), 0);
  playing_ = true;
  emitting_ = true;
  paused_ = false;
}

// A paused system goes on where it was, and one already playing is not disturbed. A one-shot
// system still counts as playing until its last particle dies.
void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* p : Family(withChildren)) {
    if (p->paused_) p->paused_ = false;
    else if (!p->playing_) p->Restart();
  }
}

// Without clearing, Step goes on moving the remaining particles until they die. paused_ has to be
// reset for that, since Step returns early while it is set.
void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  for (ParticleSystem* p : Family(withChildren)) {
    p->playing_ = false;
    p->emitting_ = false;
    p->paused_ = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) p->particles_.clear();
  }
}

void ParticleSystem::Pause(bool withChildren) {
  for (ParticleSystem* p : Family(withChildren))
    if (p->playing_) p->paused_ = true;
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* p : Family(withChildren)) p->particles_.clear();
}

// Particles beyond maxParticles are dropped, not saved for later; a negative limit counts as 0.
void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count && (int)particles_.size() < std::max(main.maxParticles, 0); ++i) Spawn();
}

void ParticleSystem::OnEnable() {
  if (main.playOnAwake) {
    // Play restarts only a system that is not playing, so the flag is cleared first.
    playing_ = false;
    Play(false);
  }
}

void ParticleSystem::OnDisable() {
  Stop(false, ParticleStopBehavior::StopEmittingAndClear);
}

void ParticleSystem::SampleShape(Vector3& pos, Vector3& dir) {
  pos = Vector3::zero();
  dir = Vector3::forward();
  if (!shape.enabled) return;
  auto randomDir = [&] {
    // Equal steps in z cover equal areas of a sphere, so directions do not crowd at the poles. The
    // max keeps rounding from handing sqrt a negative number.
    float z = Random01() * 2 - 1, a = Random01() * 2 * Mathf::PI, r = std::sqrt(std::max(0.0f, 1 - z * z));
    return Vector3{r * std::cos(a), r * std::sin(a), z};
  };
  float thick = Mathf::Clamp01(shape.radiusThickness);
  switch (shape.shapeType) {
    case ParticleShapeType::Sphere:
    case ParticleShapeType::Hemisphere: {
      dir = randomDir();
      if (shape.shapeType == ParticleShapeType::Hemisphere) dir.z = std::fabs(dir.z);
      float inner = 1.0f - thick;
      // Volume grows with the cube of the radius, so the cube root spreads points evenly. With
      // radius 2 and thickness 0.5, r runs from 1 to 2.
      float r = shape.radius * std::cbrt(inner * inner * inner + (1 - inner * inner * inner) * Random01());
      pos = dir * r;
      break;
    }
    case ParticleShapeType::Cone: {
      float a = Random01() * 2 * Mathf::PI;
      float inner = 1.0f - thick;
      // Area grows with the square of the radius, hence the square root: at full thickness a
      // random 0.25 lands at half the radius.
      float f = std::sqrt(inner * inner + (1 - inner * inner) * Random01());
      Vector3 e{std::cos(a), std::sin(a), 0};
      pos = e * (f * shape.radius);
      // The clamp stops short of 90 degrees, where the tangent has no limit. Directions lean out
      // with f: at 45 degrees the rim leans fully, and f = 0.5 gives about 26.6 degrees.
      float spread = std::tan(Mathf::Clamp(shape.angle, 0.0f, 89.0f) * Mathf::Deg2Rad);
      dir = Vector3{e.x * f * spread, e.y * f * spread, 1}.normalized();
      break;
    }
    case ParticleShapeType::Box:
      pos = {(Random01() - 0.5f) * shape.scale.x, (Random01() - 0.5f) * shape.scale.y, (Random01() - 0.5f) * shape.scale.z};
      break;
    case ParticleShapeType::Mesh: {
      const Mesh* m = shape.mesh.get();
      if (!m || m->triangles().empty()) break;
      // The running area sums are rebuilt only for another mesh or version, so geometry edits must
      // raise the version to be noticed.
      if (m != areasFor_ || m->version() != areasVersion_) {
        meshAreas_.clear();
        float sum = 0;
        const auto& v = m->vertices();
        const auto& t = m->triangles();
        for (size_t i = 0; i + 2 < t.size(); i += 3) {
          sum += Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]).magnitude() * 0.5f;
          meshAreas_.push_back(sum);
        }
        areasFor_ = m;
        areasVersion_ = m->version();
      }
      float pick = Random01() * meshAreas_.back();
      // Larger triangles are picked more often: areas 1 and 3 give sums 1 and 4, so a pick of 2
      // takes the second triangle.
      size_t tri = std::lower_bound(meshAreas_.begin(), meshAreas_.end(), pick) - meshAreas_.begin();
      tri = std::min(tri, meshAreas_.size() - 1);
      const auto& v = m->vertices();
      const auto& t = m->triangles();
      int ia = t[tri * 3], ib = t[tri * 3 + 1], ic = t[tri * 3 + 2];
      float u = Random01(), w = Random01();
      // Points in the far half of the parallelogram fold back into the triangle: 0.8 and 0.6
      // become 0.2 and 0.4.
      if (u + w > 1) {
        u = 1 - u;
        w = 1 - w;
      }
      pos = v[ia] + (v[ib] - v[ia]) * u + (v[ic] - v[ia]) * w;
      const auto& n = m->normals();
      if (n.size() == v.size()) dir = (n[ia] * (1 - u - w) + n[ib] * u + n[ic] * w).normalized();
      else dir = Vector3::Cross(v[ib] - v[ia], v[ic] - v[ia]).normalized();
      if (dir.sqrMagnitude() == 0) dir = randomDir();
      break;
    }
  }
  if (shape.randomDirectionAmount > 0)
    dir = Vector3::Lerp(dir, randomDir(), Mathf::Clamp01(shape.randomDirectionAmount)).normalized();
  if (shape.rotation != Vector3::zero()) {
    Quaternion q = Quaternion::Euler(shape.rotation);
    pos = q * pos;
    dir = q * dir;
  }
  // The offset is added after the rotation, so turning the shape does not swing its position
  // around.
  pos += shape.position;
}

void ParticleSystem::Spawn() {
  Vector3 pos, dir;
  SampleShape(pos, dir);
  Particle p;
  // The lower limit keeps the lifetime above zero, because BuildGeometry divides the age by it.
  p.lifetime = std::max(Range(main.startLifetime, main.startLifetimeMax), 1e-4f);
  float speed = Range(main.startSpeed, main.startSpeedMax);
  p.startSize = Range(main.startSize, main.startSizeMax);
  p.rotation = Range(main.startRotation, main.startRotationMax);
  p.startColor = main.startColor;
  if (main.simulationSpace == ParticleSimulationSpace::World && transform()) {
    Matrix4x4 m = transform()->localToWorldMatrix();
    p.position = m.MultiplyPoint3x4(pos);
    // Normalizing after the matrix keeps the system's scale out of the speed. World particles are
    // placed once, at birth, and do not follow the system afterwards.
    p.velocity = m.MultiplyVector(dir).normalized() * speed;
  } else {
    p.position = pos;
    p.velocity = dir * speed;
  }
  particles_.push_back(p);
}

void ParticleSystem::Step(float dt) {
  // Written as !(dt > 0) so that NaN is turned away along with zero and negative steps.
  if (paused_ || !(dt > 0) || (!playing_ && particles_.empty())) return;  // a stopped system has nothing to do
  // Age and move what is alive; gravity is along world down, so in local space it goes through the
  // system's rotation.
  Vector3 g = Vector3::down() * (kGravity * main.gravityModifier);
  if (main.simulationSpace == ParticleSimulationSpace::Local && transform() && main.gravityModifier != 0)
    g = transform()->InverseTransformDirection(g);
  // Survivors are packed to the front in their old order. Emission comes afterwards, so new
  // particles are not aged in the step that makes them.
  size_t alive = 0;
  for (size_t i = 0; i < particles_.size(); ++i) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    p.velocity += g * dt;
    p.position += p.velocity * dt;
    particles_[alive++] = p;
  }
  particles_.resize(alive);

  if (playing_ && emitting_) {
    float run = dt;
    if (delayLeft_ > 0) {
      delayLeft_ -= dt;
      // Time left over after the delay still emits: a delay of 0.1 with a step of 0.25 leaves
      // 0.15.
      run = delayLeft_ < 0 ? -delayLeft_ : 0.0f;
      if (delayLeft_ < 0) delayLeft_ = 0;
    }
    while (run > 0 && emitting_) {
      // A looping system of zero duration would never use up run, so the minimum lets this loop
      // end. Steps are cut at the cycle's end: at 4.9 of 5 seconds, 0.3 becomes 0.1 and 0.2.
      float duration = std::max(main.duration, 1e-3f);
      float slice = std::min(run, duration - time_);
      float end = time_ + slice;
      if (emission.enabled) {
        // The fraction is carried over: rate 10 with slices of 0.016 adds 0.16 each time, so the
        // seventh emits one and keeps 0.12.
        emitCarry_ += emission.rateOverTime * slice;
        int n = (int)std::floor(emitCarry_);
        emitCarry_ -= n;
        Emit(n);
        if (burstsFired_.size() != emission.bursts.size()) burstsFired_.assign(emission.bursts.size(), 0);
        for (size_t b = 0; b < emission.bursts.size(); ++b) {
          const ParticleBurst& burst = emission.bursts[b];
          // Every repeat due by the end of the slice fires now, so a long step catches up instead
          // of skipping bursts.
          while (burstsFired_[b] < std::max(burst.cycles, 1) &&
                 burst.time + burstsFired_[b] * burst.repeatInterval <= end + 1e-6f) {
            Emit(burst.count);
            ++burstsFired_[b];
          }
        }
      }
      run -= slice;
      time_ = end;
      if (time_ >= duration - 1e-6f) {
        if (main.loop) {
          time_ = 0;
          burstsFired_.assign(emission.bursts.size(), 0);
        } else {
          emitting_ = false;
        }
      }
    }
  }
  // A one-shot system stops playing only after its last particle is gone, so a later Play can
  // restart it.
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::StepAll(float gameDt, float unscaledDt) {
  // A step runs no code but the system's own, so none comes or goes, and none wakes or sleeps,
  // while the list is walked.
  for (ParticleSystem* p : Instances<ParticleSystem>::all()) {
    if (!Instances<ParticleSystem>::Live(p)) continue;
    float dt = (p->main.useUnscaledTime ? unscaledDt : gameDt) * std::max(p->main.simulationSpeed, 0.0f);
    p->Step(dt);
  }
}

Bounds ParticleSystem::bounds() const {
  if (particles_.empty()) return Renderer::bounds();
  bool local = main.simulationSpace == ParticleSimulationSpace::Local && transform();
  Matrix4x4 m = local ? transform()->localToWorldMatrix() : Matrix4x4::identity();
  // Starting at the first particle keeps the origin out of the box when the particles are
  // elsewhere.
  Bounds b(m.MultiplyPoint3x4(particles_[0].position), Vector3::zero());
  float size = 0;
  for (const Particle& p : particles_) {
    b.Encapsulate(m.MultiplyPoint3x4(p.position));
    size = std::max(size, p.startSize);
  }
  b.extents += Vector3::one() * size;
  return b;
}

void ParticleSystem::BuildGeometry(const Vector3& cam, const Vector3& camUp, DynamicGeometry& out) const {
  if (particles_.empty()) return;
  bool local = main.simulationSpace == ParticleSimulationSpace::Local && transform();
  Matrix4x4 m = local ? transform()->localToWorldMatrix() : Matrix4x4::identity();
  // Sizes follow the system's scale in local space, as its positions do.
  float scale = local ? transform()->lossyScale().x : 1.0f;
  out.vertices.reserve(out.vertices.size() + particles_.size() * 4);
  out.indices.reserve(out.indices.size() + particles_.size() * 6);
  for (const Particle& p : particles_) {
    // This stays below 1, since Step removes a particle once its age reaches its lifetime.
    float life = p.age / p.lifetime;
    Vector3 pos = m.MultiplyPoint3x4(p.position);
    Vector3 fwd = (pos - cam).normalized();
    Vector3 right = Vector3::Cross(camUp, fwd).normalized();
    // The cross product vanishes when the view direction runs along camUp, so a fixed axis takes
    // over.
    if (right.sqrMagnitude() == 0) right = Vector3::right();
    Vector3 up = Vector3::Cross(fwd, right);
    float size = p.startSize * scale;
    if (sizeOverLifetime.enabled) size *= Mathf::LerpUnclamped(sizeOverLifetime.sizeAtStart, sizeOverLifetime.sizeAtEnd, life);
    Color c = p.startColor;
    if (colorOverLifetime.enabled) {
      Color k = colorOverLifetime.color.Evaluate(life);
      c = {c.r * k.r, c.g * k.g, c.b * k.b, c.a * k.a};
    }
    if (p.rotation != 0) {
      float a = p.rotation * Mathf::Deg2Rad, cs = std::cos(a), sn = std::sin(a);
      // At 90 degrees right becomes up and up becomes minus right, so the quad turns in its own
      // plane.
      Vector3 r2 = right * cs + up * sn, u2 = up * cs - right * sn;
      right = r2;
      up = u2;
    }
    Vector3 hr = right * (size * 0.5f), hu = up * (size * 0.5f);
    // Taken before the corners are added, so indices fit whatever the buffer already holds: base 4
    // gives 4 5 6 and 4 6 7.
    uint32_t base = (uint32_t)out.vertices.size();
    out.vertices.push_back({pos - hr - hu, {0, 0}, c});
    out.vertices.push_back({pos + hr - hu, {1, 0}, c});
    out.vertices.push_back({pos + hr + hu, {1, 1}, c});
    out.vertices.push_back({pos - hr + hu, {0, 1}, c});
    out.indices.insert(out.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
}

}  // namespace eng
