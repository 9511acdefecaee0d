/*
 * Flies a drone in repeated attack passes on its target. In the physics step Steer picks a heading
 * and speed from the distance; in LateUpdate Fly turns the drone towards that heading at a limited
 * rate and moves it, so moveFowards and figherspeed carry the decision from one to the other. A
 * drone leaves by FighterEnd, which flies it home, by DestroyFighterAi, or through the
 * mothership's death event.
 */
#include "ships/FighterAi.h"

#include <algorithm>

#include "core/EventCenter.h"
#include "core/Singleton.h"
#include "engine/scene/World.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "ships/FighterContrl.h"
#include "ships/ShipLinks.h"
#include "ships/ShipManager.h"

ENG_REGISTER(FighterAi, eng::MonoBehaviour) {
  t.field("fighterFlyTarget", &FighterAi::fighterFlyTarget)
      .field("smshipfighterCtrl", &FighterAi::smshipfighterCtrl)
      .field("_avoidValue", &FighterAi::_avoidValue)
      .field("figherspeed", &FighterAi::figherspeed)
      .field("isturn", &FighterAi::isturn)
      .field("moveFowards", &FighterAi::moveFowards)
      .field("isBefire", &FighterAi::isBefire)
      .field("twoPintDistanc", &FighterAi::twoPintDistanc)
      .field("ks", &FighterAi::ks)
      .field("_avoidDistance", &FighterAi::_avoidDistance);
}

namespace {
// Adding and removing both build the callback here, so the removal names the same object and
// method as the registration.
OneCallBack DieHandler(FighterAi* f) { return OneCallBack::Bind(eng::Ref<FighterAi>(f), &FighterAi::DieSmallShip); }

int HeightSign() {
  if (ShipManager* sm = Singleton::shipManager.get()) return sm->RomdNum();
  // The upper bound is excluded, so the draw is 0 or 1 and both signs are equally likely.
  return eng::Random::Range(0, 2) == 1 ? -1 : 1;
}
}  // namespace

void FighterAi::OnEnable() { EventCenter::AddListener(OneEventType::Event_Fighter_mshipDie, DieHandler(this)); }

void FighterAi::OnDestroy() { EventCenter::RemoveListener(OneEventType::Event_Fighter_mshipDie, DieHandler(this)); }

void FighterAi::DieSmallShip(const std::any&) { eng::Destroy(gameObject()); }

void FighterAi::DestroyFighterAi() {
  // The drone takes itself off its carrier's list before it is destroyed, so the list keeps no
  // entry for it; a carrier already gone is skipped.
  if (FighterContrl* carrier = ship_links::Live(smshipfighterCtrl)) {
    auto& list = carrier->_fightersList;
    list.erase(std::remove_if(list.begin(), list.end(), [this](const eng::Ref<FighterAi>& r) { return r.get() == this; }),
               list.end());
  }
  eng::Destroy(gameObject());
}

void FighterAi::FighterEnd(eng::Transform* tagert) {
  if (!tagert) return;
  // The tweens finish later, when drone or home may be gone, so the callbacks hold references and
  // check them. The turn takes 1 s and the flight 2 s.
  eng::Ref<eng::Transform> home = tagert;
  eng::Ref<FighterAi> self = this;
  eng::Tweens::LookAt(transform(), tagert->position(), 1).SetEase(eng::Ease::InCubic).OnComplete([home, self] {
    FighterAi* drone = self.get();
    eng::Transform* to = home.get();
    if (!drone) return;
    if (!to) {
      drone->DestroyFighterAi();
      return;
    }
    // Home's position is read again here, so the flight allows for what it moved during the turn.
    eng::Tweens::Move(drone->transform(), to->position(), 2).SetEase(eng::Ease::InCubic).OnComplete([self] {
      if (FighterAi* d = self.get()) d->DestroyFighterAi();
    });
  });
}

void FighterAi::FixedUpdate() { Steer(); }

void FighterAi::LateUpdate() { Fly(eng::Time::deltaTime); }

void FighterAi::Steer() {
  const eng::Transform* target = ship_links::Live(fighterFlyTarget);
  // Without a live target Fly stops too, so the drone stays where it is.
  if (!target) return;
  const eng::Vector3 t = target->position();
  const eng::Transform* self = transform();
  const eng::Vector3 p = self->position();
  if (!isBefire) {
    moveFowards = t - p;
    figherspeed = kApproachSpeed;
    isturn = false;
    if (twoPintDistanc < kApproachEnds) isBefire = true;
    return;
  }
  const float d = eng::Vector3::Distance(p, t);
  twoPintDistanc = d;
  if (d > kRunInFrom) {
    // Aims 10 units above or below the target, with the side asked for anew at each step.
    moveFowards = (t + eng::Vector3(0, 10.0f * (float)HeightSign(), 0)) - p;
    isturn = false;
    figherspeed = kRunInSpeed;
  } else if (d < kPassWithin) {
    figherspeed = kPassSpeed;
    // One break-off per pass: the heading chosen below holds until the drone is beyond kRunInFrom,
    // where isturn is cleared. Between the two distances heading and speed stay as they were.
    if (isturn) return;
    ks = eng::Random::Range(1, 5);
    _avoidValue = eng::Random::Range(0.3f, 0.5f);
    isturn = true;
    isBefire = true;
    eng::Vector3 o;
    switch (ks) {
      case 1: o = self->up() * -_avoidValue; break;
      case 2: o = self->up() * _avoidValue; break;
      case 3: o = self->right() * -_avoidValue; break;
      default: o = self->right() * _avoidValue; break;
    }
    // Aims past the target with a slight veer: at a distance of 10 the heading is 13 forward and
    // 0.3 to 0.5 to one side.
    moveFowards = self->forward() * (d * 1.3f) + o;
  }
}

void FighterAi::Fly(float dt) {
  if (!ship_links::Live(fighterFlyTarget)) return;
  eng::Transform* self = transform();
  // A zero vector has no direction to look along, so the rotation is kept.
  if (moveFowards.sqrMagnitude() > 0) {
    newRotation = eng::Quaternion::LookRotation(moveFowards);
    self->set_rotation(eng::Quaternion::RotateTowards(self->rotation(), newRotation, kTurnRate * dt));
  }
  // Movement follows the nose, not moveFowards, so a change of heading is flown as a curve.
  self->set_position(self->position() + self->forward() * (figherspeed * dt));
}
