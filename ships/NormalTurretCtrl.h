// One weapon's record and, on a mounted weapon, the two-axis turret that aims it. The record (identity,
// star and level, damages, energy, timing, missiles) also describes weapons kept in a store; the
// saved game keeps eight of its values, the rest come from the weapon's template.
//
// The turret is a swivel that turns about its mount's vertical axis carrying a barrel that elevates.
// Each aiming step turns both toward the target by at most their rates, then pins them inside their
// limits. Surprising: the limits are read in the 0..360 convention, so a heading of 315 is 45 degrees
// to the left and a pitch of 350 is 10 degrees up.
#pragma once
#include <cmath>
#include <memory>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Transform.h"
#include "engine/time/MonoBehaviour.h"

// The aiming step's short cuts, each the same bits as the plain path.
// Which limit the step pins a part at: the rule reads the side from the part's stored turn, the
// turn made from the angle read back; that read is a few float steps from the angle itself, so
// away from the limits' edges (and the pitch read's poles) the angle tells the same side without
// the turn being made and read. Side is the rule's test of a read angle against the edges
// 360 - limit.y and -limit.x.
// PitchTurn and HeadingTurn are Quaternion::Euler(a, 0, 0) and Euler(0, a, 0) as it makes them:
// the one turn about that unit axis, none for a zero angle.
namespace turret_aim {
enum { kWithin, kHigh, kLow, kFree };
int Side(float angle, float high, float low);
int Pitch(float x, eng::Vector2 elevationLimit);
int Heading(float y, eng::Vector2 headingLimit);
eng::Quaternion PitchTurn(float degrees);
eng::Quaternion HeadingTurn(float degrees);
// CanBear's read of a direction's elevation (mount's axes): atan2 in degrees, clamped to the
// limits; `pinned` gets the clamped angle. True where the clamp leaves it as it was.
bool ElevationFree(const eng::Vector3& v, eng::Vector2 elevationLimit, float& pinned);
// The sines of an elevation surely within the limits as that read gives it, and whether a
// direction's lies between them, so that the read can be left out. NaN sines hold nothing.
struct Sines {
  double low = NAN, high = NAN;
};
Sines SureSines(eng::Vector2 elevationLimit);
bool SurelyFree(const eng::Vector3& v, const Sines& sines);
}  // namespace turret_aim

class NormalTurretCtrl : public eng::MonoBehaviour {
  ENG_COMPONENT(NormalTurretCtrl)
 public:
  std::string weapon_en_name;
  std::string weapon_cn_name;
  int weapon_id = 0;  // the weapon's item id
  int weapon_Secnodid = 0;
  std::shared_ptr<eng::Sprite> itemDatex_Icon;
  int turretIsUnequi = 1;  // a saved game keeps a mounted weapon only while this is 1
  float turretPrice = 0;
  std::string weaponType;  // display text of the kind
  int weapon_star = 0;     // multiplies damage and energy cost
  int weapon_Lvnum = 1;    // upgrade level: +10 % damage each
  float weapon_weight = 0;
  int targetLayer = 0;  // layer mask; the firing components carry their own
  eng::Ref<eng::Transform> swivel;
  float swivelRotateSpeed = 0;  // degrees per second
  eng::Vector2 HeadingLimit;    // degrees: x the right-hand limit (negative), y the left-hand one
  eng::Ref<eng::Transform> barrel;
  float barrelRotateSpeed = 0;  // degrees per second
  eng::Vector2 ElevationLimit;  // degrees: x the depression (negative), y the elevation
  eng::Ref<eng::Transform> muzzle;  // where the turret aims from and the firing ray starts
  eng::Vector3 target;              // aim point for GetAngleToTarget
  float shield_damge = 0;    // per hit, before star and level
  float shipArmo_damge = 0;  // per hit, before star and level
  float cold_time = 0;       // seconds, shown by the arms centre
  float enrgy_need = 0;      // per shot, before star
  float fireInterval = 0.1f; // seconds between shots
  float lifeTime = 5;        // seconds a shot lives; lifeTime × flySpeed is the range
  float flySpeed = 300;      // scene units per second
  float rotateMissileSpeed = 10;
  float turret_explonRio = 0;  // scene units, shown by the arms centre
  int missileNum = 0;
  float endDelay = 0.5f;  // seconds
  bool fullAccess = false;  // turns through a full circle
  eng::RaycastHit hit;
  bool isMaxRight = false;
  bool isMaxLeft = false;
  bool isMaxUp = false;
  bool isMaxDown = false;

  // The screen overlay's aim point; nothing in the game sets it.
  eng::Vector3 RealTargetPos() const { return realTargetPos_; }

  void Start() override;
  // One aiming step toward Ttarget with the frame's time. The aim is taken from `muzzle`; the second
  // argument is the same transform and is not otherwise used.
  void TurretRotate(eng::Ref<eng::Transform> Ttarget, eng::Ref<eng::Transform> muzzlePos);
  // Degrees between the barrel's forward direction and the direction from the barrel to `target`.
  float GetAngleToTarget() const;
  // Whether the turret could bring its fire on `foe` from where its mount stands now: the foe lies
  // within the shot's range, and the barrel, pinned inside its limits as TurretRotate pins it, points
  // at the foe's centre or along a line through its hull (the colliders of the foe's object and of
  // the hull parts its ShipEquip lists). False without a swivel, barrel or muzzle. `line`, when
  // given, gets the barrel's direction (world, unit) when it can.
  bool CanBear(const eng::Transform& foe, eng::Vector3* line = nullptr) const;

 private:
  eng::Vector3 realTargetPos_;
  // The frame in which CanBear last read the muzzle's pose: the parts' poses are then kept, and the
  // aiming step reads them rather than working them out again.
  mutable int bearRead_ = -1;
  // For CanBear: the elevation limits it last read, and their sure sines.
  mutable eng::Vector2 bearLimits_{0, 0};
  mutable bool bearLimitsRead_ = false;
  mutable turret_aim::Sines bearSines_;
};
