// The star map: a small model of the suns built 20000 units off the camera at 1/10000 scale, with
// the map plane, the fleet's ring and one pressable proxy per sun; the main camera orbits it while
// it is open. It counts as open exactly while its root exists. Pressing a proxy opens the system
// panel (MapUI), whose go button sends the fleet to that system.
//
// While open the camera's authored offset and pitch would leave the small model outside the view,
// so the map takes them off and closing gives them, and the orbit distance, back.
#pragma once
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/time/MonoBehaviour.h"

class Min3DmapOb;
class MinimapOb;

class MiniMap : public eng::MonoBehaviour {
  ENG_COMPONENT(MiniMap)
 public:
  static constexpr float kScale = 10000;                       // world units per map unit
  static inline const eng::Vector3 kAnchorOffset{20000, 200, 20000};  // from the camera
  static inline const eng::Vector3 kProxyDrop{0, 0.05f, 0};
  static constexpr float kProxyScale = 0.15f;
  static constexpr float kViewPitch = 60;
  static constexpr float kViewDistance = 4.5f;

  eng::Ref<eng::GameObject> minmap3dLine;
  eng::Ref<eng::GameObject> minmap3dRing;  // the selection ring
  eng::Ref<eng::GameObject> min3dmpaF;     // the root while the map is open
  std::vector<eng::Ref<MinimapOb>> minimapobTemplist;
  std::vector<eng::Ref<Min3DmapOb>> minimaptemplist;

  // Builds the map and turns the camera onto it; nothing when it is already open.
  void CreateMin3dMap();
  // Removes the map and turns the camera back to the flagship; safe while the map is closed.
  void CloseMin3dMap();
  // The new-game tip over a proxy, in a new game only.
  void CreateNewgameTips(eng::Ref<eng::Transform> proxy);
  // A ring from "others/minmap3dRing" under the root at a world position.
  eng::GameObject* MakeRing(eng::GameObject* root, const eng::Vector3& at);

  // While open, a left press outside the interface is handed to the collider under the pointer.
  void Update() override;

  void CreateMinimaship() {}
  void DestroyCreateTempMinimap(eng::Ref<eng::GameObject>) {}
  void OnclickMinMapGo() {}

 private:
  // The camera's view before the map took it.
  eng::Vector3 savedOffset;
  float savedPitch = 0;
  float savedDistance = 15;
  bool viewSaved = false;
};
