/*
 * Holds a camera on an orbit around a target. Touch input changes only the stored yaw, pitch and
 * distance; LateUpdate then rebuilds the camera's rotation and position from them, so nothing
 * accumulates in the transform itself. Station events switch the orbit off and on, and the
 * joystick event keeps a finger on a hold button from turning the view. The setters change the
 * target, distance or mask, and the orbit picks up a new target or distance on its next late step.
 */
#include "world/CamRig.h"

#include <algorithm>

#include "core/EventCenter.h"
#include "core/NewOrLoad.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"

ENG_REGISTER(CamRig, eng::MonoBehaviour) {
  t.field("usMouseCtrl", &CamRig::usMouseCtrl)
      .field("camRigTarget", &CamRig::camRigTarget)
      .field("offset", &CamRig::offset)
      .field("carmeraDistance", &CamRig::carmeraDistance)
      .field("carmeraMaxDistance", &CamRig::carmeraMaxDistance)
      .field("carmeraMinDistance", &CamRig::carmeraMinDistance)
      .field("xSpeed", &CamRig::xSpeed)
      .field("ySpeed", &CamRig::ySpeed)
      .field("yMinLimit", &CamRig::yMinLimit)
      .field("yMaxLimit", &CamRig::yMaxLimit)
      .field("distanceMin", &CamRig::distanceMin)
      .field("distanceMax", &CamRig::distanceMax)
      .field("x", &CamRig::x)
      .field("y", &CamRig::y)
      .field("isbackView", &CamRig::isbackView);
  // After the flagship's own late step, so the camera sees where the ship ended the frame.
  t.order(200);
}

namespace {
// Binds a member function to a counted reference to the rig. Removal builds a new callback instead
// of keeping the old one, so it must name the same rig and function as the listener that was
// added.
template <class Fn>
OneCallBack Handler(CamRig* rig, Fn fn) {
  return OneCallBack::Bind(eng::Ref<CamRig>(rig), fn);
}
}  // namespace

void CamRig::Start() { eng::Input::imeCompositionMode = eng::IMECompositionMode::Off; }

void CamRig::OnEnable() {
  EventCenter::AddListener(OneEventType::Event_Station_Playerinner, Handler(this, &CamRig::ShipInnerStation));
  EventCenter::AddListener(OneEventType::Event_Station_Playerleave, Handler(this, &CamRig::ShipLeaveStation));
  EventCenter::AddListener(OneEventType::Event_UI_Joystickmove, Handler(this, &CamRig::JoystickStopmove));
}

void CamRig::OnDestroy() {
  EventCenter::RemoveListener(OneEventType::Event_Station_Playerinner, Handler(this, &CamRig::ShipInnerStation));
  EventCenter::RemoveListener(OneEventType::Event_Station_Playerleave, Handler(this, &CamRig::ShipLeaveStation));
  EventCenter::RemoveListener(OneEventType::Event_UI_Joystickmove, Handler(this, &CamRig::JoystickStopmove));
}

void CamRig::JoystickStopmove(const std::any& payload) {
  // The pointer form of any_cast gives null for another type instead of throwing, so such a
  // payload leaves the flag as it was.
  if (const bool* b = std::any_cast<bool>(&payload)) isJokstick = *b;
}

void CamRig::LateUpdate() {
  if (!usMouseCtrl || !camRigTarget || isbackView) return;
  // While a hold button is down its finger is not an orbit or a pinch.
  if (NewOrLoad::phoneOrPc == 1 && !isJokstick) {
    const int touches = eng::Input::touchCount();
    if (touches == 1) {
      PhoneInput();
    } else if (touches >= 2) {
      // A false result leaves the camera where it was for this frame.
      if (!Pinch()) return;
    }
  }
  const eng::Quaternion rotation = eng::Quaternion::Euler(y, x, 0);
  transform()->set_rotation(rotation);
  // The arm points backwards along the rotated z axis. At distance 15 with no pitch, yaw 0 puts
  // the camera at z - 15 from the target and yaw 180 at z + 15.
  transform()->set_position(rotation * eng::Vector3(0, 0, -carmeraDistance) + camRigTarget->position() + offset);
}

void CamRig::PhoneInput() {
  const eng::Touch touch = eng::Input::GetTouch(0);
  if (!eng::EventSystem::IsPointerOverGameObject(touch.fingerId) && touch.phase == eng::TouchPhase::Moved) {
    // Scaled by screen size, so the same share of the screen turns the view equally on any
    // display. At speed 150, distance 15 and width 1500, an axis value of 10 turns it 150 x 15 x
    // 10 / 1500 = 15 degrees. The max keeps a zero width from dividing.
    x += xSpeed * carmeraDistance * (eng::Input::GetAxis("Mouse X") / (float)std::max(1, eng::Screen::width()));
    y -= ySpeed * carmeraDistance * (eng::Input::GetAxis("Mouse Y") / (float)std::max(1, eng::Screen::height()));
    // Only the pitch is limited; the yaw may run on through full turns.
    y = ClampAngle(y, yMinLimit, yMaxLimit);
  }
  m_IsSingleFinger = true;
}

bool CamRig::Pinch() {
  // The last step may have overshot the range. It is brought back here, and that costs one frame
  // without movement.
  if (carmeraDistance < 2.5f || carmeraDistance > 40) {
    carmeraDistance = std::clamp(carmeraDistance, 2.5f, 40.0f);
    m_IsSingleFinger = true;
    return false;
  }
  const eng::Touch t0 = eng::Input::GetTouch(0);
  const eng::Touch t1 = eng::Input::GetTouch(1);
  const auto at = [](const eng::Touch& t) { return eng::Vector3(t.position.x, t.position.y, 0); };
  // The frame in which the second finger lands only records where both fingers are. Without that
  // baseline the first move would be measured against the previous gesture and the distance would
  // jump.
  if (t1.phase != eng::TouchPhase::Began) {
    if (t0.phase == eng::TouchPhase::Moved || t1.phase == eng::TouchPhase::Moved) {
      currentPosition1 = at(t0);
      currentPosition2 = at(t1);
      const float s = eng::Vector3::Distance(currentPosition1, currentPosition2);
      const float s0 = eng::Vector3::Distance(oldPosition1, oldPosition2);
      // Spreading the fingers moves the camera away: from 200 to 260 pixels apart in a 0.02 s
      // frame adds 2 x 60 x 0.02 = 2.4.
      carmeraDistance += 2 * (s - s0) * eng::Time::deltaTime;
      oldPosition1 = currentPosition1;
      oldPosition2 = currentPosition2;
      m_IsSingleFinger = false;
    } else if (t0.phase == eng::TouchPhase::Ended || t1.phase == eng::TouchPhase::Ended) {
      m_IsSingleFinger = true;
    }
  } else if (m_IsSingleFinger) {
    oldPosition1 = currentPosition1 = at(t0);
    oldPosition2 = currentPosition2 = at(t1);
  }
  return true;
}

void CamRig::InitCamera(eng::Ref<eng::Transform> target) {
  if (!target) return;
  const eng::Vector3 e = target->eulerAngles();
  x = e.y;
  y = e.x;
}

void CamRig::MoveCarmera(eng::Ref<eng::Transform> target, float distance) {
  camRigTarget = target;
  carmeraDistance = distance;
  carmeraMinDistance = 10;
}

void CamRig::SetVeiwLayar(int mask) {
  // Does nothing on an object without a camera.
  if (auto* cam = GetComponent<eng::Camera>()) cam->cullingMask = mask;
}

void CamRig::SetMinMap3Dview(eng::Ref<eng::Transform> target, float pitch, float distance) {
  transform()->set_rotation(eng::Quaternion::Euler(pitch, 0, 0));
  camRigTarget = target;
  carmeraDistance = distance;
  carmeraMinDistance = 3;
}

void CamRig::SetCamBack(eng::Ref<eng::Transform> target) {
  if (!target) return;
  // Stops LateUpdate from moving the camera, so the view set below stays until the flag is
  // cleared.
  isbackView = true;
  transform()->set_position(target->position() - target->forward() * 15 + eng::Vector3(0, 2, 0));
  transform()->LookAt(target.get());
}

float CamRig::ClampAngle(float angle, float min, float max) {
  // Wraps by one turn at most before clamping. With limits of -60 and 60, 370 becomes 10, but 350
  // is not wrapped and becomes 60.
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return std::clamp(angle, min, max);
}

// The orbit stays on the old target until the wait is over. The reference is held by value, so it
// outlives the caller's copy.
eng::Routine CamRig::CamToShip(float seconds, eng::Ref<eng::Transform> ship) {
  co_await eng::WaitSeconds{seconds};
  camRigTarget = ship;
  carmeraMinDistance = 10;
}

float CamRig::GetDistance(eng::Vector3 p1, eng::Vector3 p2) const {
  if (oldPosition1 == eng::Vector3() && oldPosition2 == eng::Vector3()) return carmeraDistance;
  return (p2 - p1).sqrMagnitude() - (oldPosition2 - oldPosition1).sqrMagnitude();
}

// Given the same late order as CamRig, so it also runs after the flagship's late step.
ENG_REGISTER(CamRigCG, CamRig) { t.order(200); }
