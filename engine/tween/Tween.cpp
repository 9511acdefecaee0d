/*
 * Turns each call on a handle into a change to the tween it names. The handle keeps no pointer:
 * core() looks up the slot and generation again on each call, and a miss gives null, so the call
 * falls through. Setters write straight into the tween's fields, which its next step reads.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/Tweens.h"

namespace eng {

// A killed tween stays in its slot until the table is compacted, so a matching generation alone
// does not prove it is still running.
TweenCore* Tween::core() const {
  TweenCore* c = Tweens::Find(slot_, generation_);
  return c && !c->killed() ? c : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
  if (auto* c = core()) c->ease = ease;
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  if (auto* c = core()) c->delay = seconds;
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  if (auto* c = core()) {
    // Any negative count is stored as -1; 0 is kept but plays once, because Step raises it to 1.
    c->loops = loops < 0 ? -1 : loops;
    c->loopType = type;
  }
  return *this;
}
Tween& Tween::SetUpdate(bool unscaledTime) {
  if (auto* c = core()) c->unscaled = unscaledTime;
  return *this;
}
Tween& Tween::SetTarget(const Object* target) {
  if (auto* c = core()) c->target.Set(target);
  return *this;
}
Tween& Tween::SetTarget(const RefBase& target) {
  if (auto* c = core()) c->target = target;
  return *this;
}
Tween& Tween::OnStart(std::function<void()> fn) {
  if (auto* c = core()) c->onStart = std::move(fn);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (auto* c = core()) c->onUpdate = std::move(fn);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
  if (auto* c = core()) c->onComplete = std::move(fn);
  return *this;
}

void Tween::Kill(bool complete) {
  if (auto* c = core()) c->Kill(complete);
}
void Tween::Pause() {
  if (auto* c = core()) c->paused = true;
}
void Tween::Play() {
  if (auto* c = core()) c->paused = false;
}
bool Tween::IsActive() const {
  auto* c = core();
  return c && c->Alive();
}
bool Tween::IsPlaying() const {
  auto* c = core();
  return c && c->Alive() && !c->paused;
}

}  // namespace eng
