/*
 * Keeps a shield shell on its ship, regenerates its strength and draws fading ripples where it is
 * struck. Hits come in by two separate paths: OnHitShield only fills a ripple slot, and
 * OnHitDemage only takes strength off the ship's record. Update then follows the ship, fades the
 * slots through Fade and adds strength back. Start must run before ripples can show, because it
 * sizes the slot arrays and finds the material.
 */
#include "ships/Forcefield_Mobile.h"

#include <algorithm>

#include "core/ShipDateX.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collision.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

ENG_REGISTER(Forcefield_Mobile, eng::MonoBehaviour) {
  t.field("ForcePowerNum", &Forcefield_Mobile::ForcePowerNum)
      .field("ForcePowerMaxNum", &Forcefield_Mobile::ForcePowerMaxNum)
      .field("ForcerebackNum", &Forcefield_Mobile::ForcerebackNum)
      .field("shield", &Forcefield_Mobile::shield)
      .field("shieldFather", &Forcefield_Mobile::shieldFather)
      .field("mat", &Forcefield_Mobile::mat)
      .field("mesh", &Forcefield_Mobile::mesh)
      .field("interpolators", &Forcefield_Mobile::interpolators)
      .field("curProp", &Forcefield_Mobile::curProp)
      .field("curTime", &Forcefield_Mobile::curTime)
      .field("CollisionEnter", &Forcefield_Mobile::CollisionEnter)
      .field("DecaySpeed", &Forcefield_Mobile::DecaySpeed)
      .field("ReactSpeed", &Forcefield_Mobile::ReactSpeed)
      .field("FixNonUniformScale", &Forcefield_Mobile::FixNonUniformScale);
}

void Forcefield_Mobile::Start() {
  if (const eng::GameObject* shell = shield.get()) {
    if (auto* renderer = shell->GetComponent<eng::Renderer>()) mat = renderer->material();
    mesh = shell->GetComponent<eng::MeshFilter>();
  }
  if (const eng::Transform* father = shieldFather.get()) transform()->SetParent(father->parent(), true);
  const int slots = std::max(interpolators, 0);
  shaderPropsID.assign(slots, 0);
  // The property ids are looked up once here, so that Fade need not build and look up the names
  // each frame.
  for (int i = 0; i < slots; ++i) shaderPropsID[i] = eng::Shader::PropertyToID("_Pos_" + std::to_string(i));
  shaderProps.assign(slots, eng::Vector4{});
  owed_.assign(slots, 0);
  still_ = false;
}

ShipDateX* Forcefield_Mobile::Ship() {
  const eng::Transform* father = shieldFather.get();
  if (!father) return nullptr;
  // Comparing the generation as well as the slot tells a new ship apart from an earlier one that
  // held the same slot.
  const bool other = found_.father.slot != shieldFather.slot || found_.father.generation != shieldFather.generation;
  // Renew stands first so that it is called even when the ship has changed; with the operands
  // swapped it would be skipped. A look-up that finds no record is kept too, as null, until the
  // next renewal.
  if (found_.when.Renew() || other) {
    found_.father = shieldFather;
    found_.ship = father->GetComponent<ShipDateX>();
  }
  return found_.ship.get();
}

void Forcefield_Mobile::Update() {
  const eng::Transform* father = shieldFather.get();
  // The shield is the ship's sibling, not its child, so the ship's removal or hiding does not
  // carry over to it and has to be checked here.
  if (!father || father->gameObject()->isDestroyed()) {
    eng::Destroy(gameObject());
    return;
  }
  // A hidden ship (a dead escort, a captured attacker) takes no hits, so neither does its shield.
  if (!father->gameObject()->activeInHierarchy()) {
    gameObject()->SetActive(false);
    return;
  }
  const float dt = eng::Time::deltaTime;
  curTime += dt;
  Fade(dt);
  transform()->set_position(father->position());
  // With a maximum of 100 and 1 regained per frame, 99.5 becomes 100.5 and then stays.
  // ForcePowerNum is not touched here, so it shows the strength as of the last hit.
  if (ShipDateX* ship = Ship(); ship && ForcePowerMaxNum > ship->ShipDateX_shieldNowNum) {
    ship->ShipDateX_shieldNowNum += ForcerebackNum;
  }
}

// A slot is written to the material each frame it fades, the one that brings it to 0 included; in
// frames nobody draws it is owed instead, and the first drawn frame writes it as it stands then.
void Forcefield_Mobile::Fade(float dt) {
  const bool drawn = eng::RenderSystem::drawing();
  // A drawn frame goes on even when nothing fades, because slots may still be owed to the
  // material.
  if (still_ && !drawn) return;  // what is owed stays owed
  const size_t slots = std::min({shaderProps.size(), shaderPropsID.size(), owed_.size()});
  const bool shown = mat != nullptr;
  const float step = dt * DecaySpeed;
  bool still = true;
  for (size_t i = 0; i < slots; ++i) {
    eng::Vector4& slot = shaderProps[i];
    const bool fades = slot.w > 0;
    if (fades) {
      // The fade aims just below 0 because a fade towards 0 itself would only creep closer. With a
      // step of 0.04, 0.3 becomes about 0.288, and a remainder of 0.000004 goes negative and is
      // clamped to exactly 0, which ends the ripple.
      slot.w = eng::Mathf::Clamp01(eng::Mathf::Lerp(slot.w, -0.0001f, step));
      still = still && !(slot.w > 0);
    }
    if (!shown || !(fades || owed_[i])) continue;
    if (!drawn) {
      owed_[i] = 1;
      continue;
    }
    mat->SetVector(shaderPropsID[i], slot);
    owed_[i] = 0;
  }
  still_ = still;
}

void Forcefield_Mobile::OnHitShield(eng::Vector3 hitPoint, float hitAlpha) {
  // A hit too soon after the last ripple loses only its ripple; damage is taken separately in
  // OnHitDemage.
  if (curTime < ReactSpeed || shaderProps.empty()) return;
  const eng::MeshFilter* shell = mesh.get();
  const eng::Transform* space = shell ? shell->transform() : transform();
  eng::Vector4& slot = shaderProps[curProp % shaderProps.size()];
  const eng::Vector3 local = space->InverseTransformPoint(hitPoint);
  slot = {local, eng::Mathf::Clamp01(hitAlpha)};
  if (FixNonUniformScale) {
    const eng::Vector3 s = transform()->lossyScale();
    // Two comparisons are enough, for if x matches y and y matches z the scale is uniform. With a
    // scale of (2, 1, 1), a point (0.5, 0.2, 0) is stored as (1, 0.2, 0).
    if (!eng::Mathf::Approximately(s.x, s.y) || !eng::Mathf::Approximately(s.y, s.z)) {
      slot.x *= s.x;
      slot.y *= s.y;
      slot.z *= s.z;
    }
  }
  // Slots are used in a ring: with six, slot 5 is followed by slot 0, so a seventh ripple replaces
  // the oldest.
  curProp = (curProp + 1) % (int)shaderProps.size();
  curTime = 0;
  // Without this, Fade would keep returning early in undrawn frames and the new ripple would not
  // age there.
  still_ = false;
}

void Forcefield_Mobile::OnHitDemage(float num) {
  ShipDateX* ship = Ship();
  if (!ship) return;
  // A hit larger than what is left leaves the excess owed: the next opening regenerates from there.
  ship->ShipDateX_shieldNowNum -= num;
  ForcePowerNum = ship->ShipDateX_shieldNowNum;
  if (ForcePowerNum <= 0) gameObject()->SetActive(false);
}

void Forcefield_Mobile::OnCollisionEnter(const eng::Collision& collision) {
  if (!CollisionEnter) return;
  // The first ripple sets curTime to 0, so while ReactSpeed is above 0 a collision with three
  // contacts shows at most one ripple. No strength is lost here.
  for (const eng::ContactPoint& contact : collision.contacts) OnHitShield(contact.point, 0.3f);
}
