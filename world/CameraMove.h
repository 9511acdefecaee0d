// Moves an object about on a 2 s glide and tells it when it is there. Nothing in the game uses it
// yet; cameraMove and velocity are kept for content.
#pragma once
#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/time/MonoBehaviour.h"

class CameraMove : public eng::MonoBehaviour {
  ENG_COMPONENT(CameraMove)
 public:
  eng::Ref<CameraMove> cameraMove;
  eng::Vector3 velocity;

  // The object's local position glides to (point.x, 10, point.z); then the object is asked to run
  // its "OnComplete". `height` is not used.
  void MainCameraMove(eng::Ref<eng::GameObject> object, eng::Vector3 point, float height);
};
