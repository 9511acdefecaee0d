#include "ships/NormalTurretCtrl.h"

#include <cmath>
#include <cstring>

#include "engine/math/EulerAngle.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "ships/ShipEquip.h"

ENG_REGISTER(NormalTurretCtrl, eng::MonoBehaviour) {
  t.field("weapon_en_name", &NormalTurretCtrl::weapon_en_name)
      .field("weapon_cn_name", &NormalTurretCtrl::weapon_cn_name)
      .field("weapon_id", &NormalTurretCtrl::weapon_id)
      .field("weapon_Secnodid", &NormalTurretCtrl::weapon_Secnodid)
      .field("itemDatex_Icon", &NormalTurretCtrl::itemDatex_Icon)
      .field("turretIsUnequi", &NormalTurretCtrl::turretIsUnequi)
      .field("turretPrice", &NormalTurretCtrl::turretPrice)
      .field("weaponType", &NormalTurretCtrl::weaponType)
      .field("weapon_star", &NormalTurretCtrl::weapon_star)
      .field("weapon_Lvnum", &NormalTurretCtrl::weapon_Lvnum)
      .field("weapon_weight", &NormalTurretCtrl::weapon_weight)
      .field("targetLayer", &NormalTurretCtrl::targetLayer)
      .field("swivel", &NormalTurretCtrl::swivel)
      .field("swivelRotateSpeed", &NormalTurretCtrl::swivelRotateSpeed)
      .field("HeadingLimit", &NormalTurretCtrl::HeadingLimit)
      .field("barrel", &NormalTurretCtrl::barrel)
      .field("barrelRotateSpeed", &NormalTurretCtrl::barrelRotateSpeed)
      .field("ElevationLimit", &NormalTurretCtrl::ElevationLimit)
      .field("muzzle", &NormalTurretCtrl::muzzle)
      .field("target", &NormalTurretCtrl::target)
      .field("shield_damge", &NormalTurretCtrl::shield_damge)
      .field("shipArmo_damge", &NormalTurretCtrl::shipArmo_damge)
      .field("cold_time", &NormalTurretCtrl::cold_time)
      .field("enrgy_need", &NormalTurretCtrl::enrgy_need)
      .field("fireInterval", &NormalTurretCtrl::fireInterval)
      .field("lifeTime", &NormalTurretCtrl::lifeTime)
      .field("flySpeed", &NormalTurretCtrl::flySpeed)
      .field("rotateMissileSpeed", &NormalTurretCtrl::rotateMissileSpeed)
      .field("turret_explonRio", &NormalTurretCtrl::turret_explonRio)
      .field("missileNum", &NormalTurretCtrl::missileNum)
      .field("endDelay", &NormalTurretCtrl::endDelay)
      .field("fullAccess", &NormalTurretCtrl::fullAccess)
      .field("isMaxRight", &NormalTurretCtrl::isMaxRight)
      .field("isMaxLeft", &NormalTurretCtrl::isMaxLeft)
      .field("isMaxUp", &NormalTurretCtrl::isMaxUp)
      .field("isMaxDown", &NormalTurretCtrl::isMaxDown);
}

void NormalTurretCtrl::Start() {
  if (HeadingLimit.y - HeadingLimit.x >= 359.9f) fullAccess = true;
}

namespace {

// The world poses an aiming step reads, before it stores anything, each as its transform gives it.
// A part's parent's rotation is null for a part without a parent.
struct StepPoses {
  eng::Quaternion barrelTurn, swivelTurn;
  eng::Quaternion barrelUpTurn, mountTurn;
  bool barrelHung = false, mounted = false;
  eng::Vector3 muzzleAt, barrelAt, swivelAt;
  const eng::Quaternion* BarrelUp() const { return barrelHung ? &barrelUpTurn : nullptr; }
  const eng::Quaternion* Mount() const { return mounted ? &mountTurn : nullptr; }
};

// Read through the transforms, for poses CanBear had them keep and for parts hung in any other way:
// the barrel's before the barrel is stored, the swivel's after, as the store may move a swivel hung
// below the barrel (one that holds the barrel is read before, with the barrel's).
void ReadBarrelPoses(StepPoses& p, const eng::Transform& b, const eng::Transform& m) {
  if (const eng::Transform* up = b.parent()) {
    p.barrelHung = true;
    p.barrelUpTurn = up->rotation();
    p.barrelTurn = p.barrelUpTurn * b.localRotation();
  } else {
    p.barrelTurn = b.localRotation();
  }
  p.muzzleAt = m.position();
}

void ReadSwivelPoses(StepPoses& p, const eng::Transform& s, const eng::Transform& b) {
  p.barrelAt = b.position();
  p.swivelTurn = s.rotation();
  p.swivelAt = s.position();
  if (const eng::Transform* mount = s.parent()) {
    p.mounted = true;
    p.mountTurn = mount->rotation();
  }
}

// The same poses for a muzzle on the barrel on a mounted swivel, worked out from the mount's pose as
// the transforms build theirs (parent's world times own, level by level), without them: the step's
// stores would drop what the parts kept, and a part never read needs no marking when it moves.
void ChainPoses(StepPoses& p, const eng::Transform& mount, const eng::Transform& s, const eng::Transform& b,
                const eng::Transform& m) {
  p.barrelHung = p.mounted = true;
  p.mountTurn = mount.rotation();
  p.swivelTurn = p.mountTurn * s.localRotation();
  p.barrelUpTurn = p.swivelTurn;
  p.barrelTurn = p.swivelTurn * b.localRotation();
  const eng::Matrix4x4 mountWorld = mount.localToWorldMatrix();
  const eng::Matrix4x4 swivelWorld =
      mountWorld.TimesTRS(eng::Matrix4x4::TRS(s.localPosition(), s.localRotation(), s.localScale()));
  const eng::Matrix4x4 barrelWorld =
      swivelWorld.TimesTRS(eng::Matrix4x4::TRS(b.localPosition(), b.localRotation(), b.localScale()));
  p.muzzleAt = barrelWorld.MultiplyPoint3x4(m.localPosition());
  p.barrelAt = swivelWorld.MultiplyPoint3x4(b.localPosition());
  p.swivelAt = mountWorld.MultiplyPoint3x4(s.localPosition());
}

// The swivel's aim: the target carried to the barrel's height.
eng::Vector3 Level(const eng::Vector3& aim, const StepPoses& p) { return {aim.x, p.barrelAt.y, aim.z}; }

}  // namespace

namespace turret_aim {

int Side(float angle, float high, float low) {
  if (angle >= 180 && angle < high) return kHigh;
  if (angle < 180 && angle > low) return kLow;
  return kWithin;
}

namespace {

// How far from the angle it was made from a turn about one axis can read back, in degrees, with
// room to spare: over every float of the turn's range the pitch reads back within 6e-4 (1 degree
// and more from its poles, where its read snaps to 90 or 270) and the heading within 1e-4.
constexpr float kReadBack = 0.01f;

// Whether `angle` and its read-back lie on the same side of every edge the limits test, so that
// the side can be told from the angle alone: for an angle as the reads give it, in [0, 360).
bool Clear(float angle, float high, float low) {
  if (!(angle >= 0 && angle < 360)) return false;
  for (float edge : {0.0f, 180.0f, 360.0f, high, low})
    if (!(std::fabs(angle - edge) > kReadBack)) return false;
  return true;
}

// The turn about a unit axis as Euler makes it: each part the axis's times the half angle's sine.
eng::Quaternion AxisTurn(const eng::Vector3& axis, float degrees) {
  if (degrees == 0) return eng::Quaternion::identity();
  const float h = degrees * eng::Mathf::Deg2Rad * 0.5f;
  const float s = std::sin(h);
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(h)};
}

}  // namespace

eng::Quaternion PitchTurn(float degrees) { return AxisTurn({1, 0, 0}, degrees); }

eng::Quaternion HeadingTurn(float degrees) { return AxisTurn({0, 1, 0}, degrees); }

int Pitch(float x, eng::Vector2 limits) {
  const float high = 360 - limits.y, low = -limits.x;
  const bool offPoles = x <= 89 || x >= 271;
  if (offPoles && Clear(x, high, low)) return Side(x, high, low);
  return Side(eng::EulerAngleX(eng::Quaternion::Euler(x, 0, 0)), high, low);
}

int Heading(float y, eng::Vector2 limits) {
  const float high = 360 - limits.y, low = -limits.x;
  if (Clear(y, high, low)) return Side(y, high, low);
  return Side(eng::EulerAngleY(eng::Quaternion::Euler(0, y, 0)), high, low);
}

namespace {
constexpr float kDeg = 57.29578f;
}  // namespace

bool ElevationFree(const eng::Vector3& v, eng::Vector2 limits, float& pinned) {
  const float elevation = std::atan2(v.y, std::sqrt(v.x * v.x + v.z * v.z)) * kDeg;
  pinned = eng::Mathf::Clamp(elevation, limits.x, limits.y);
  return pinned == elevation;
}

// The true sine of the elevation lies between the sines of the limits brought a thousandth of a
// degree in, far more than the read can err. The read never passes 90 either way, so a limit at or
// beyond it holds every direction. Crossed limits, ones not finite or within the margin of 90 on
// the wrong side, hold none.
Sines SureSines(eng::Vector2 limits) {
  constexpr double kMargin = 1e-3, kRad = 3.14159265358979323846 / 180;
  const double low = limits.x, high = limits.y;
  if (!(low <= high && low + kMargin < 90 && high - kMargin > -90)) return {};
  return {low <= -90 ? -INFINITY : std::sin((low + kMargin) * kRad),
          high >= 90 ? INFINITY : std::sin((high - kMargin) * kRad)};
}

bool SurelyFree(const eng::Vector3& v, const Sines& sines) {
  const double y = v.y, across = std::sqrt(double(v.x) * v.x + double(v.z) * v.z);
  const double length = std::sqrt(y * y + across * across);
  return y > length * sines.low && y < length * sines.high;
}

}  // namespace turret_aim

// Each part is turned, reduced to its one angle and pinned in working values, then stored once:
// the same angles as setting the world rotation and then the Euler angle on the part, without a
// store (and the moves it marks below the part) that nothing reads in between.
void NormalTurretCtrl::TurretRotate(eng::Ref<eng::Transform> Ttarget, eng::Ref<eng::Transform>) {
  eng::Transform* goal = Ttarget.get();
  eng::Transform* b = barrel.get();
  eng::Transform* s = swivel.get();
  eng::Transform* m = muzzle.get();
  if (!goal || !b || !s || !m) return;
  const float dt = eng::Time::deltaTime;
  const eng::Vector3 aim = goal->position();
  const eng::Transform* mount = s->parent();
  // Muzzle on barrel on swivel: the barrel's turn moves neither the swivel nor the barrel's place, so
  // the swivel's poses may be read before it.
  const bool hung = m->parent() == b && b->parent() == s;
  const bool chain = mount && hung && bearRead_ != eng::Time::frameCount;
  StepPoses at;
  // The looks of both parts, side by side where the swivel's poses are known before the barrel turns.
  eng::Quaternion barrelLook, swivelLook;
  if (chain) ChainPoses(at, *mount, *s, *b, *m);
  else ReadBarrelPoses(at, *b, *m);
  if (hung) {
    if (!chain) ReadSwivelPoses(at, *s, *b);
    eng::Quaternion::LookRotations(aim - at.muzzleAt, Level(aim, at) - at.swivelAt, barrelLook, swivelLook);
  } else {
    barrelLook = eng::Quaternion::LookRotation(aim - at.muzzleAt);
  }

  // Barrel: turn toward the target, then keep only the pitch against the swivel.
  const eng::Quaternion turned = eng::Quaternion::RotateTowards(at.barrelTurn, barrelLook, barrelRotateSpeed * dt);
  const float x = eng::LocalEulerAngleX(at.BarrelUp(), turned);
  eng::Quaternion pitch;
  switch (turret_aim::Pitch(x, ElevationLimit)) {
    case turret_aim::kHigh:
      pitch = turret_aim::PitchTurn(360 - ElevationLimit.y);
      isMaxUp = true;
      break;
    case turret_aim::kLow:
      pitch = turret_aim::PitchTurn(-ElevationLimit.x);
      isMaxDown = true;
      break;
    default:
      pitch = turret_aim::PitchTurn(x);
      isMaxUp = false;
      isMaxDown = false;
  }
  b->set_localRotation(pitch);
  if (!hung) {
    ReadSwivelPoses(at, *s, *b);
    swivelLook = eng::Quaternion::LookRotation(Level(aim, at) - at.swivelAt);
  }

  // Swivel: toward the target carried to the barrel's height, then keep only the heading.
  const eng::Quaternion swung = eng::Quaternion::RotateTowards(at.swivelTurn, swivelLook, swivelRotateSpeed * dt);
  const float y = eng::LocalEulerAngleY(at.Mount(), swung);
  eng::Quaternion heading;
  switch (fullAccess ? turret_aim::kFree : turret_aim::Heading(y, HeadingLimit)) {
    case turret_aim::kHigh:
      heading = turret_aim::HeadingTurn(360 - HeadingLimit.y);
      isMaxLeft = true;
      break;
    case turret_aim::kLow:
      heading = turret_aim::HeadingTurn(-HeadingLimit.x);
      isMaxRight = true;
      break;
    case turret_aim::kWithin:
      heading = turret_aim::HeadingTurn(y);
      isMaxRight = false;
      isMaxLeft = false;
      break;
    default:
      heading = turret_aim::HeadingTurn(y);
  }
  s->set_localRotation(heading);
}

float NormalTurretCtrl::GetAngleToTarget() const {
  const eng::Transform* b = barrel.get();
  if (!b) return 0;
  return eng::Vector3::Angle(b->forward(), target - b->position());
}

namespace {

bool Within(const eng::GameObject* part, const eng::Vector3& point) {
  if (!part || !part->activeInHierarchy()) return false;
  const eng::Collider* c = part->GetComponent<eng::Collider>();
  return c && (c->ClosestPoint(point) - point).sqrMagnitude() < 1e-6f;
}

// Whether `point` lies in the foe's hull: read from the lists the ship holds, as this is asked every
// frame by a ship resting beside its foe.
bool InHull(const eng::Transform& foe, const eng::Vector3& point) {
  if (Within(foe.gameObject(), point)) return true;
  const ShipEquip* equip = foe.GetComponent<ShipEquip>();
  if (!equip) return false;
  for (const auto& part : equip->ship_mesh_Ob)
    if (part.get() != foe.gameObject() && Within(part.get(), point)) return true;
  return false;
}

}  // namespace

bool NormalTurretCtrl::CanBear(const eng::Transform& foe, eng::Vector3* line) const {
  const eng::Transform* s = swivel.get();
  const eng::Transform* m = muzzle.get();
  if (!s || !barrel || !m) return false;
  const float range = lifeTime * flySpeed;
  bearRead_ = eng::Time::frameCount;
  const eng::Vector3 from = m->position();
  const eng::Vector3 to = foe.position() - from;
  const float distance = to.magnitude();
  if (distance > range) return false;
  // The limits hold the swivel's yaw against its mount and the barrel's pitch against the swivel,
  // so both angles are read in the mount's axes.
  const eng::Transform* mount = s->parent();
  const eng::Vector3 v = mount ? mount->InverseTransformDirection(to) : to;
  constexpr float kDeg = 57.29578f;
  // Each angle is read where it is wanted: to tell whether it is pinned, unless that is sure
  // without it, and where either is pinned, to point the pinned barrel.
  if (!bearLimitsRead_ || std::memcmp(&bearLimits_, &ElevationLimit, sizeof bearLimits_) != 0) {
    bearLimitsRead_ = true;
    bearLimits_ = ElevationLimit;
    bearSines_ = turret_aim::SureSines(ElevationLimit);
  }
  float e = 0;
  const bool elevationSure = turret_aim::SurelyFree(v, bearSines_);
  auto readElevation = [&] { return turret_aim::ElevationFree(v, ElevationLimit, e); };
  auto headingOf = [&] { return std::atan2(v.x, v.z) * kDeg; };  // to the right is positive
  // Turning through a full circle the heading is never pinned (a NaN heading comes only with a NaN
  // elevation, which never reads as free), so it is wanted only where the elevation is pinned.
  float h = 0;
  bool free = elevationSure || readElevation();
  if (!fullAccess) {
    const float heading = headingOf();
    h = eng::Mathf::Clamp(heading, -HeadingLimit.y, -HeadingLimit.x);
    free = free && h == heading;
  }
  if (free) {
    if (line) *line = distance > 0 ? to / distance : m->forward();
    return true;
  }
  if (elevationSure) readElevation();
  if (fullAccess) h = headingOf();

  // Pinned, the barrel points past the centre: a large foe may still lie across its line.
  const eng::Vector3 local(std::sin(h / kDeg) * std::cos(e / kDeg), std::sin(e / kDeg),
                           std::cos(h / kDeg) * std::cos(e / kDeg));
  const eng::Vector3 pinned = mount ? mount->TransformDirection(local) : local;
  const eng::Vector3 nearest = from + pinned * eng::Mathf::Clamp(eng::Vector3::Dot(to, pinned), 0.0f, range);
  if (!InHull(foe, nearest)) return false;
  if (line) *line = pinned;
  return true;
}
