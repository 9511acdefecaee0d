// The main camera's orbit rig, on the camera's own object. Late every frame, while usMouseCtrl is
// set, it has a target and the rear view is off, it places the camera on an orbit about the target:
// yaw x, pitch y and distance carmeraDistance. Any screen may point it elsewhere (MoveCarmera,
// camRigTarget) or change what the camera renders (SetVeiwLayar).
//
// On phones one finger turns the orbit and two fingers change the distance; the desktop build takes
// no input and only follows.
//
// Surprising: the angles persist across target changes, so a new target is seen from the same side;
// the distance range is enforced only at the start of the next two-finger frame.
#pragma once
#include <any>

#include "engine/math/Vector.h"
#include "engine/scene/Transform.h"
#include "engine/time/MonoBehaviour.h"

class CamRig : public eng::MonoBehaviour {
  ENG_COMPONENT(CamRig)
 public:
  bool usMouseCtrl = true;  // the rig moves the camera only while set
  eng::Ref<eng::Transform> camRigTarget;
  eng::Vector3 offset;  // added to the target's position
  float carmeraDistance = 15;
  float carmeraMaxDistance = 40;
  float carmeraMinDistance = 10;
  float xSpeed = 150;
  float ySpeed = 150;
  float yMinLimit = -60;  // degrees
  float yMaxLimit = 60;
  float distanceMin = 2;
  float distanceMax = 15;
  float x = 0;  // yaw, degrees
  float y = 0;  // pitch, degrees
  bool isbackView = false;
  bool isJokstick = false;
  eng::Vector3 mousPos;
  float mousTocenterX = 0;
  float mousTocenterY = 0;
  eng::Vector3 oldPosition1, oldPosition2, currentPosition1, currentPosition2;  // finger pixels
  float targetDistance = 0;
  bool m_IsSingleFinger = false;

  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;
  void LateUpdate() override;

  // Yaw and pitch from the transform's Euler y and x: the camera starts behind it.
  void InitCamera(eng::Ref<eng::Transform> target);
  void MoveCarmera(eng::Ref<eng::Transform> target, float distance);
  void SetVeiwLayar(int mask);
  void SetMinMap3Dview(eng::Ref<eng::Transform> target, float pitch, float distance);
  void SetCamBack(eng::Ref<eng::Transform> target);
  static float ClampAngle(float angle, float min, float max);
  eng::Routine CamToShip(float seconds, eng::Ref<eng::Transform> ship);
  float GetDistance(eng::Vector3 p1, eng::Vector3 p2) const;

  // Culling masks: normal flight draws every layer but the hologram (11) and build preview (12).
  static constexpr int kFlightMask = -6145;
  static constexpr int kHologramMask = 2048;
  static constexpr int kBuildViewMask = 6144;

  void ShipInnerStation(const std::any&) { usMouseCtrl = false; }
  void ShipLeaveStation(const std::any&) { usMouseCtrl = true; }
  void JoystickStopmove(const std::any& payload);

 private:
  void PhoneInput();
  // Returns false when the frame must end without moving the camera.
  bool Pinch();
};

// A second rig with the same behaviour and defaults.
class CamRigCG : public CamRig {
  ENG_COMPONENT(CamRigCG)
};
