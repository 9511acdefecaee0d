// The star map's builder, on the flight HUD.
#pragma once
#include "engine/time/MonoBehaviour.h"

class MiniMap : public eng::MonoBehaviour {
  ENG_COMPONENT(MiniMap)
 public:
  // Removes the map and turns the camera back to the flagship; safe while the map is closed.
  void CloseMin3dMap() {}
  // Builds the map of every system around the camera.
  void CreateMin3dMap() {}
};
