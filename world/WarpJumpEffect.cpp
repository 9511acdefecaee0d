/*
 * Plays a warp jump in timed phases and moves the ship along with the effect's moving body.
 * OnStartWarp puts body and ship at the start point, passes the playback speed to the particle
 * systems and rings, then sets isRings and isWarping after the delays; Update reads those flags
 * each frame and does the scaling and moving. Each WarpJumpTunnel runs on its own two timers,
 * started by the same call, and draws itself through the "_Alpha" of its material.
 */
#include "world/WarpJumpEffect.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"

ENG_REGISTER(WarpJumpEffect, eng::MonoBehaviour) {
  t.field("isIn", &WarpJumpEffect::isIn)
      .field("warpRings", &WarpJumpEffect::warpRings)
      .field("warpRangeScale", &WarpJumpEffect::warpRangeScale)
      .field("warpMoveing", &WarpJumpEffect::warpMoveing)
      .field("ShipPos", &WarpJumpEffect::ShipPos)
      .field("ShipJumpSpeed", &WarpJumpEffect::ShipJumpSpeed)
      .field("ShipJumpStartPoint", &WarpJumpEffect::ShipJumpStartPoint)
      .field("ShipJumpEndPoint", &WarpJumpEffect::ShipJumpEndPoint)
      .field("isPlayAwake", &WarpJumpEffect::isPlayAwake)
      .field("isRings", &WarpJumpEffect::isRings)
      .field("isWarping", &WarpJumpEffect::isWarping)
      .method("OnRingsScale", &WarpJumpEffect::OnRingsScale)
      .method("OnWarpScale", &WarpJumpEffect::OnWarpScale);
}

ENG_REGISTER(WarpJumpTunnel, eng::MonoBehaviour) {
  t.field("meshRenderer", &WarpJumpTunnel::meshRenderer)
      .field("StartDelay", &WarpJumpTunnel::StartDelay)
      .field("FadeDelay", &WarpJumpTunnel::FadeDelay)
      .field("ScaleTo", &WarpJumpTunnel::ScaleTo)
      .field("ScaleTime", &WarpJumpTunnel::ScaleTime)
      .field("ColorTime", &WarpJumpTunnel::ColorTime)
      .field("ColorFadeTime", &WarpJumpTunnel::ColorFadeTime)
      .field("RotationSpeed", &WarpJumpTunnel::RotationSpeed)
      .field("grow", &WarpJumpTunnel::grow)
      .field("speed", &WarpJumpTunnel::speed)
      .field("alpha", &WarpJumpTunnel::alpha)
      .method("ToggleGrow", &WarpJumpTunnel::ToggleGrow);
}

// ---------------------------------------------------------------------------------------------

void WarpJumpEffect::Awake() {
  particles.clear();
  for (eng::ParticleSystem* ps : GetComponentsInChildren<eng::ParticleSystem>(true)) particles.emplace_back(ps);
}

void WarpJumpEffect::Start() {
  if (isPlayAwake) Init(ShipPos, 1);
}

void WarpJumpEffect::Init(eng::Ref<eng::Transform> ship, float speed) { StartCoroutine(OnStartWarp(ship, speed)); }

eng::Routine WarpJumpEffect::OnStartWarp(eng::Ref<eng::Transform> ship, float speed) {
  // The delays below are divided by speed, so zero or a negative value is turned away before
  // anything has been changed.
  if (speed <= 0) {
    eng::Log::Warning(eng::Format("WarpJumpEffect on \"%s\": playback speed %g; not played", name().c_str(), speed));
    co_return;
  }
  gameObject()->BroadcastMessage("OnSpawned");
  ShipPos = ship;
  isRings = isWarping = false;
  if (eng::ParticleSystem* moving = warpMoveing.get()) {
    moving->transform()->set_localPosition(ShipJumpStartPoint);
    // The body is placed in local space, then its world position is given to the ship, so the ship
    // is at the start point before either delay begins.
    if (eng::Transform* s = ShipPos.get()) s->set_position(moving->transform()->position());
  }
  for (const auto& r : particles)
    if (eng::ParticleSystem* ps = r.get()) ps->main.simulationSpeed = speed;
  for (WarpJumpTunnel* ring : GetComponentsInChildren<WarpJumpTunnel>(true)) ring->Init(speed);

  const float ringsDelay = warpRings ? warpRings->main.startDelayMultiplier() : 0.0f;
  const float movingDelay = warpMoveing ? warpMoveing->main.startDelayMultiplier() : 0.0f;
  co_await eng::WaitSeconds{ringsDelay / speed};
  isRings = true;
  // Waits only for the rest of the moving body's delay. With delays of 1 and 3 and a speed of 2,
  // the ring phase starts after 0.5 s and warping 1 s later, at 1.5 s. If the body's delay is the
  // shorter one, the wait is 0 and warping follows the rings at once.
  co_await eng::WaitSeconds{std::max(0.0f, movingDelay - ringsDelay) / speed};
  isRings = false;
  isWarping = true;
}

// This and OnWarpScale set by name the same phase flags that OnStartWarp sets by time.
void WarpJumpEffect::OnRingsScale() { isRings = true; }

void WarpJumpEffect::OnWarpScale() {
  isRings = false;
  isWarping = true;
}

void WarpJumpEffect::Update() {
  eng::ParticleSystem* movingPs = warpMoveing.get();
  if (!movingPs) return;
  eng::Transform* moving = movingPs->transform();
  eng::Transform* ship = ShipPos.get();
  // The fraction of the remaining gap closed in this frame, so movement is fast at first and slows
  // near the goal: at a jump speed of 1 and a 0.02 s frame, 2% of what is left. The playback speed
  // shortens the delays but has no part in this.
  const float k = eng::Time::deltaTime * ShipJumpSpeed;
  // Only a jump-out stretches during the ring phase; a jump-in changes scale while warping.
  if (isRings && !isIn) {
    moving->set_localScale(eng::Vector3::Lerp(moving->localScale(), warpRangeScale, k));
    if (ship) ship->set_localScale(moving->localScale());
  }
  // The phase has no end of its own: until OnStartWarp runs again, the ship's position and scale
  // are overwritten here each frame.
  if (isWarping) {
    moving->set_localPosition(eng::Vector3::Lerp(moving->localPosition(), ShipJumpEndPoint, k));
    moving->set_localScale(eng::Vector3::Lerp(moving->localScale(), isIn ? warpRangeScale : eng::Vector3{}, k));
    if (ship) {
      ship->set_position(moving->position());
      ship->set_localScale(moving->localScale());
    }
  }
}

// ---------------------------------------------------------------------------------------------

void WarpJumpTunnel::Awake() {
  alphaID = eng::Shader::PropertyToID("_Alpha");
  meshRenderer = GetComponent<eng::MeshRenderer>();
  eng::MeshRenderer* r = meshRenderer.get();
  std::shared_ptr<eng::Material> shared = r ? r->sharedMaterial() : nullptr;
  if (!shared || shared->standIn() || !shared->HasProperty(alphaID)) {
    eng::Log::Error(eng::Format("WarpJumpTunnel on \"%s\": material \"%s\" has no property \"_Alpha\"; the ring is left out",
                                name().c_str(), shared ? shared->name.c_str() : "(none)"));
    set_enabled(false);
    return;
  }
  // Taken only after the check has passed, so a null material_ marks a ring that is out of the
  // play. Init tests it as well, since OnStartWarp calls Init on each ring it finds.
  material_ = r->material();
}

void WarpJumpTunnel::Init(float s) {
  if (!material_) return;
  grow = false;
  speed = s;
  alpha = 0;
  material_->SetFloat(alphaID, alpha);
  if (speed > 0) {
    // Both timers flip the same flag, which is why grow must start false: the first to fire starts
    // the growth, the second the fade. With delays of 0.2 and 1 at speed 2, the ring grows from
    // 0.1 s to 0.5 s.
    Invoke("ToggleGrow", StartDelay / speed);
    Invoke("ToggleGrow", FadeDelay / speed);
  }
  transform()->set_localScale({1, 1, 1});
  transform()->Rotate(eng::Vector3::forward(), (float)eng::Random::Range(-360, 360));
}

void WarpJumpTunnel::ToggleGrow() { grow = !grow; }

void WarpJumpTunnel::Update() {
  if (!material_) return;
  const float dt = eng::Time::deltaTime;
  transform()->Rotate(eng::Vector3::forward(), RotationSpeed * speed * dt);
  if (grow) {
    transform()->set_localScale(eng::Vector3::Lerp(transform()->localScale(), ScaleTo, dt * ScaleTime * speed));
    alpha = eng::Mathf::Lerp(alpha, 1, dt * ColorTime * speed);
  } else {
    alpha = eng::Mathf::Lerp(alpha, 0, dt * ColorFadeTime * speed);
  }
  material_->SetFloat(alphaID, alpha);
}
