// Turns the mouse and the touches into interface events, once a frame at the start of the frame
// (after the window has pumped its events, before Update), against the interface as it was last
// drawn. Each pointer — the mouse (id -1) and each finger (its fingerId) — is hit-tested on its own:
// the top-most raycast-target graphic under it (later canvases and later siblings on top, groups
// that block no raycasts skipped) is what it is over.
//
// Per pointer: enter/exit to the objects from the hit widget up to its root as it moves (always in
// pairs: an object deactivated or destroyed while hovered gets its exit at once); down to the first
// object upwards that handles it; up to that same object on release; click when released over the
// object that took the press; begin-drag/drag/end-drag once it moves past dragThreshold. The mouse's
// left, right and middle buttons each press on their own; a finger is a left button, gets enter
// with its press and exit with its release. While fingers are down and drive the mouse
// (Input::simulateMouseWithTouches), the mouse pointer sits still so a tap counts once; in phone
// mode there is no mouse pointer at all.
//
// A headless run skips all of this until the first pointer or typing arrives (nobody is there to
// point). Every handler runs under World::SafeCall. Static: there is one interface.
#pragma once
#include <vector>

#include "engine/math/Vector.h"

namespace eng {

class GameObject;
class Graphic;
struct CanvasFrame;

struct RaycastResult {
  GameObject* gameObject = nullptr;
  Graphic* graphic = nullptr;
  int depth = 0;  // draw index: higher is nearer the top
};

class EventSystem {
 public:
  // One frame of pointer events, selection and typing. The interface module's frame hook calls it.
  static void Process();

  // Over a raycast-target graphic: any pointer, or the given one (-1 the mouse, else a fingerId).
  static bool IsPointerOverGameObject();
  static bool IsPointerOverGameObject(int pointerId);
  // The object under a pointer after this frame's processing, or null.
  static GameObject* PointerTarget(int pointerId);

  static GameObject* currentSelectedGameObject();
  static void SetSelectedGameObject(GameObject* obj);

  // Every raycast-target graphic under a screen point, top-most first.
  static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
  static GameObject* Raycast(Vector2 screenPoint);
  // The same against canvases collected once (CanvasTree::Collect), for many points at one moment.
  static GameObject* Raycast(const CanvasFrame& frame, Vector2 screenPoint);

  // Pixels a pressed pointer moves before a drag begins.
  static inline float dragThreshold = 10.0f;

  // Forgets every pointer and the selection, without sending events (tests, scene teardown).
  static void Reset();

  // A graphic went inactive or is being destroyed: hovered objects that are gone get their exits.
  static void OnGraphicDisabled(Graphic* g);
};

}  // namespace eng
