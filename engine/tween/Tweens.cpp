/*
 * Holds the table of tweens and advances them once per pass. A factory wraps its getter, setter
 * and blend in a TweenCore and hands it to Add, which puts it in a slot and returns a handle of
 * slot and generation; calls on the handle come back through Find. Step runs the listed tweens in
 * creation order, then Compact frees the finished ones. Callbacks run in the middle of a pass and
 * may make or kill tweens, so while inPass is set tweens are only added or marked killed, and
 * releasing them waits for the end of the pass.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/tween/ShakeTween.h"
#include "engine/tween/TextTween.h"
#include "engine/tween/ValueTween.h"

namespace eng {

namespace {

struct Slot {
  std::unique_ptr<TweenCore> core;
  // Goes up each time the slot is released, so handles to its former tween no longer match once
  // the slot is used again.
  uint32_t generation = 1;
};

struct State {
  std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 unused: a default Tween handle is always inactive
  // Released slots, reused last in, first out. Slot numbers therefore say nothing about age, which
  // is why order is kept apart.
  std::vector<uint32_t> free;
  std::vector<uint32_t> order;      // live tweens, oldest first: callbacks run in creation order
  // Set while Step walks order. Whatever would release a core or shorten order must test it first.
  bool inPass = false;
  int hook = 0;
};

State& S() {
  static State s;
  return s;
}

Vector3 MixVector(const Vector3& a, const Vector3& b, float e) { return Vector3::LerpUnclamped(a, b, e); }
Quaternion MixRotation(const Quaternion& a, const Quaternion& b, float e) { return Quaternion::Slerp(a, b, e); }
float MixFloat(const float& a, const float& b, float e) { return a + (b - a) * e; }
eng::Color MixColor(const eng::Color& a, const eng::Color& b, float e) {
  return {a.r + (b.r - a.r) * e, a.g + (b.g - a.g) * e, a.b + (b.b - a.b) * e, a.a + (b.a - a.a) * e};
}

Tween Missing(const char* what) {
  Log::Warning(Format("%s tween of a missing transform: nothing to animate", what));
  return Tween{};
}

// Matches the target itself or, when the target is a component, the GameObject it sits on. It does
// not work the other way: a component does not match a tween that targets its GameObject. A
// destroyed target resolves to null and matches nothing.
bool Matches(const TweenCore& c, const Object* target) {
  Object* o = c.targetObject();
  if (!o) return false;
  if (o == target) return true;
  auto* comp = dynamic_cast<Component*>(o);
  return comp && comp->gameObject() == target;
}

// Releases the slots of finished tweens; never during a pass, which may still hold them.
void Compact() {
  State& s = S();
  // This predicate also frees the slot it tests. That works because remove_if calls it exactly
  // once per element and keeps the survivors in their order.
  auto dead = [&](uint32_t slot) {
    Slot& sl = s.slots[slot];
    if (!sl.core->killed() && sl.core->Alive()) return false;
    sl.core.reset();
    ++sl.generation;
    s.free.push_back(slot);
    return true;
  };
  s.order.erase(std::remove_if(s.order.begin(), s.order.end(), dead), s.order.end());
}

// The transform is set both as guard and as target. SetTarget may later replace the target, but
// the guard stays and keeps the getter and setter off a destroyed transform.
template <class T>
Tween AddTransformTween(Transform* t, std::function<T()> get, std::function<void(const T&)> set, const T& to,
                        float duration, typename ValueTween<T>::Mix mix,
                        std::function<T(const T&)> makeEnd = nullptr) {
  auto core = std::make_unique<ValueTween<T>>(std::move(get), std::move(set), to, duration, mix);
  core->guard.Set(t);
  core->target.Set(t);
  core->makeEnd = std::move(makeEnd);
  return Tweens::Add(std::move(core));
}

}  // namespace

Tween Tweens::Add(std::unique_ptr<TweenCore> core) {
  State& s = S();
  uint32_t slot;
  if (!s.free.empty()) {
    slot = s.free.back();
    s.free.pop_back();
  } else {
    slot = (uint32_t)s.slots.size();
    // Growing the vector may move the Slot objects but not the cores they point to, so the
    // TweenCore pointer held by a running pass stays valid.
    s.slots.push_back(Slot{});
  }
  s.slots[slot].core = std::move(core);
  s.order.push_back(slot);
  return Tween(slot, s.slots[slot].generation);
}

TweenCore* Tweens::Find(uint32_t slot, uint32_t generation) {
  State& s = S();
  // Slot 0 is the default handle's and never holds a tween. A slot on the free list has a null
  // core, and its generation has already moved past the old handles.
  if (slot == 0 || slot >= s.slots.size()) return nullptr;
  Slot& sl = s.slots[slot];
  return sl.generation == generation ? sl.core.get() : nullptr;
}

void Tweens::Install() {
  State& s = S();
  // A nonzero hook means the pass is installed. Clear leaves the field alone, so a reset does not
  // lead to a second hook that would step tweens twice per frame.
  if (s.hook) return;
  s.hook = Application::AddHook(FramePhase::Tweens, [] { Step(Time::deltaTime, Time::unscaledDeltaTime); });
  Application::AddResetHook([] { Clear(); });
}

void Tweens::Step(float deltaTime, float unscaledDeltaTime) {
  State& s = S();
  // A callback that calls Step during a pass gets no nested pass; otherwise tweens would advance
  // twice and the inner call would compact the list under the outer loop.
  if (s.inPass) return;
  s.inPass = true;
  size_t n = s.order.size();  // tweens made by callbacks during the pass start next time
  for (size_t i = 0; i < n; ++i) {
    // Looked up by index on each turn, because a callback that makes a tween can reallocate both
    // vectors. Indexes below n stay valid since order does not shrink during a pass.
    TweenCore* c = s.slots[s.order[i]].core.get();
    c->Step(c->unscaled ? unscaledDeltaTime : deltaTime);
  }
  s.inPass = false;
  // Must follow the clearing of inPass and the loop: it destroys the cores the loop was using.
  Compact();
}

// ---- transforms ----

Tween Tweens::Move(Transform* t, const Vector3& to, float duration) {
  if (!t) return Missing("Move");
  Ref<Transform> r(t);
  return AddTransformTween<Vector3>(
      t, [r] { return r->position(); }, [r](const Vector3& v) { r->set_position(v); }, to, duration, MixVector);
}

Tween Tweens::LocalMove(Transform* t, const Vector3& to, float duration) {
  if (!t) return Missing("LocalMove");
  Ref<Transform> r(t);
  return AddTransformTween<Vector3>(
      t, [r] { return r->localPosition(); }, [r](const Vector3& v) { r->set_localPosition(v); }, to, duration,
      MixVector);
}

Tween Tweens::LookAt(Transform* t, const Vector3& point, float duration, const Vector3& up) {
  if (!t) return Missing("LookAt");
  // The lambdas hold a Ref rather than the bare pointer. They use it without a test of their own,
  // relying on the guard check made before a step.
  Ref<Transform> r(t);
  // The identity passed as end value is only a placeholder; makeEnd overwrites it when the tween
  // starts, as the direction depends on where the transform is by then.
  return AddTransformTween<Quaternion>(
      t, [r] { return r->rotation(); }, [r](const Quaternion& q) { r->set_rotation(q); }, Quaternion{}, duration,
      MixRotation, [r, point, up](const Quaternion& from) {
        Vector3 d = point - r->position();
        // Closer than a millionth of a unit there is no usable direction, so the end is the start
        // rotation and the tween holds still for its duration.
        return d.sqrMagnitude() < 1e-12f ? from : Quaternion::LookRotation(d, up);
      });
}

Tween Tweens::Rotate(Transform* t, const Vector3& euler, float duration) {
  if (!t) return Missing("Rotate");
  Ref<Transform> r(t);
  return AddTransformTween<Quaternion>(
      t, [r] { return r->rotation(); }, [r](const Quaternion& q) { r->set_rotation(q); }, Quaternion::Euler(euler),
      duration, MixRotation);
}

Tween Tweens::LocalRotate(Transform* t, const Vector3& euler, float duration) {
  if (!t) return Missing("LocalRotate");
  Ref<Transform> r(t);
  return AddTransformTween<Quaternion>(
      t, [r] { return r->localRotation(); }, [r](const Quaternion& q) { r->set_localRotation(q); },
      Quaternion::Euler(euler), duration, MixRotation);
}

Tween Tweens::Scale(Transform* t, const Vector3& to, float duration) {
  if (!t) return Missing("Scale");
  Ref<Transform> r(t);
  return AddTransformTween<Vector3>(
      t, [r] { return r->localScale(); }, [r](const Vector3& v) { r->set_localScale(v); }, to, duration, MixVector);
}

Tween Tweens::Scale(Transform* t, float to, float duration) { return Scale(t, Vector3{to, to, to}, duration); }

Tween Tweens::ShakePosition(Transform* t, float duration, const Vector3& strength, int vibrato, float randomness,
                            bool fadeOut) {
  if (!t) return Missing("ShakePosition");
  auto core = std::make_unique<ShakeTween>(t, ShakeTween::Kind::Position, duration, strength, vibrato, randomness,
                                           fadeOut);
  // Makes the shake findable by Kill and IsTweening, as AddTransformTween does for the other
  // transform tweens.
  core->target.Set(t);
  return Add(std::move(core));
}

Tween Tweens::ShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness,
                            bool fadeOut) {
  return ShakePosition(t, duration, Vector3{strength, strength, strength}, vibrato, randomness, fadeOut);
}

Tween Tweens::ShakeRotation(Transform* t, float duration, const Vector3& strength, int vibrato, float randomness,
                            bool fadeOut) {
  if (!t) return Missing("ShakeRotation");
  auto core = std::make_unique<ShakeTween>(t, ShakeTween::Kind::Rotation, duration, strength, vibrato, randomness,
                                           fadeOut);
  core->target.Set(t);
  return Add(std::move(core));
}

Tween Tweens::ShakeRotation(Transform* t, float duration, float strength, int vibrato, float randomness,
                            bool fadeOut) {
  return ShakeRotation(t, duration, Vector3{strength, strength, strength}, vibrato, randomness, fadeOut);
}

// ---- values ----

Tween Tweens::Float(std::function<float()> get, std::function<void(float)> set, float to, float duration) {
  // With neither guard nor target set, the tween counts as alive until it ends or is killed. If
  // the getter or setter reaches into an object that can be destroyed, call SetTarget with it.
  return Add(std::make_unique<ValueTween<float>>(
      std::move(get), [set = std::move(set)](const float& v) { set(v); }, to, duration, MixFloat));
}

Tween Tweens::Color(std::function<eng::Color()> get, std::function<void(const eng::Color&)> set,
                    const eng::Color& to, float duration) {
  return Add(std::make_unique<ValueTween<eng::Color>>(std::move(get), std::move(set), to, duration, MixColor));
}

Tween Tweens::Alpha(std::function<eng::Color()> get, std::function<void(const eng::Color&)> set, float to,
                    float duration) {
  // The getter is copied into both lambdas: one reads the starting alpha, the other fetches the
  // whole colour before each write and replaces only its alpha.
  auto getAlpha = [get] { return get().a; };
  auto setAlpha = [get, set = std::move(set)](const float& a) {
    eng::Color c = get();
    c.a = a;
    set(c);
  };
  return Add(std::make_unique<ValueTween<float>>(getAlpha, setAlpha, to, duration, MixFloat));
}

Tween Tweens::Text(std::function<void(const std::string&)> set, const std::string& text, float duration) {
  return Add(std::make_unique<TextTween>(nullptr, std::move(set), text, duration));
}

Tween Tweens::Text(std::function<std::string()> get, std::function<void(const std::string&)> set,
                   const std::string& text, float duration) {
  return Add(std::make_unique<TextTween>(std::move(get), std::move(set), text, duration));
}

// ---- control ----

int Tweens::Kill(const Object* target, bool complete) {
  // Also reached when a RefBase no longer resolves: tweens of a destroyed object are dropped by
  // the next pass, not here.
  if (!target) return 0;
  State& s = S();
  // Collected before anything is killed, since OnComplete can change order during the walk. The
  // count returned is of these matches, even if an earlier callback has already ended one of them.
  std::vector<Tween> hits;
  for (uint32_t slot : s.order) {
    TweenCore* c = s.slots[slot].core.get();
    if (!c->killed() && Matches(*c, target)) hits.push_back(Tween(slot, s.slots[slot].generation));
  }
  // Through handles: an OnComplete may kill or make tweens while we go.
  for (Tween& t : hits) t.Kill(complete);
  // Inside a pass the release is left to Step, which is still walking the list.
  if (!s.inPass) Compact();
  return (int)hits.size();
}

bool Tweens::IsTweening(const Object* target) {
  if (!target) return false;
  State& s = S();
  for (uint32_t slot : s.order) {
    TweenCore* c = s.slots[slot].core.get();
    // Alive is tested besides the match because a tween can have a living target while the object
    // it writes into is gone.
    if (!c->killed() && c->Alive() && Matches(*c, target)) return true;
  }
  return false;
}

void Tweens::KillAll(bool complete) {
  State& s = S();
  // A snapshot: tweens that an OnComplete makes during the kill are not in it and go on running.
  std::vector<Tween> all;
  for (uint32_t slot : s.order) all.push_back(Tween(slot, s.slots[slot].generation));
  for (Tween& t : all) t.Kill(complete);
  if (!s.inPass) Compact();
}

void Tweens::Clear() {
  State& s = S();
  if (s.inPass) {
    // Only marks the tweens, without callbacks; the cores must last until the running pass ends
    // and compacts.
    for (uint32_t slot : s.order) s.slots[slot].core->Kill(false);
    return;
  }
  for (uint32_t slot : s.order) {
    s.slots[slot].core.reset();
    // The slots are kept and their generations raised instead of emptying the vector. Starting
    // again from generation 1 would let an old handle match a new tween in the same slot.
    ++s.slots[slot].generation;
    s.free.push_back(slot);
  }
  s.order.clear();
  ShakeTween::ResetRandom();
}

int Tweens::ActiveCount() {
  State& s = S();
  int n = 0;
  for (uint32_t slot : s.order) {
    TweenCore* c = s.slots[slot].core.get();
    // Paused and delayed tweens count; killed ones still waiting for release do not.
    if (!c->killed() && c->Alive()) ++n;
  }
  return n;
}

}  // namespace eng
