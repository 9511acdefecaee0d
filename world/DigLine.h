// Jagged, flickering beam lines between two objects, rebuilt every frame by recursive midpoint
// displacement: the midpoint of each span is pushed by up to half the displacement on each axis,
// and both halves are split again with half the displacement until it falls below `detail` (5 and
// 1 give three levels: eight segments, nine points). Both ends are lifted by `yOffset` along world
// up. A line whose far end is gone, or any line while the game is paused (time scale 0), keeps its
// last shape.
//
// DigLine (made by PreFabManeger from "others/Digline") also keeps its effect object at the far end;
// StationFlishLine is placed in the scene.
#pragma once
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/MonoBehaviour.h"

namespace jagged_line {
// Appends the points of the span from `start` to `end` (not `end` itself) to `out`.
void Collect(std::vector<eng::Vector3>& out, const eng::Vector3& start, const eng::Vector3& end, float displacement,
             float detail);
// Rebuilds `points` between two ends and hands them to `line`.
void Rebuild(std::vector<eng::Vector3>& points, eng::LineRenderer* line, const eng::Vector3& near,
             const eng::Vector3& far, float yOffset, float displacement, float detail);
}  // namespace jagged_line

class DigLine : public eng::MonoBehaviour {
  ENG_COMPONENT(DigLine)
 public:
  eng::Ref<eng::Transform> startGameobDig;
  eng::Ref<eng::Transform> endGameobDig;
  eng::Ref<eng::LineRenderer> diglineM;
  float detail = 1;
  float displacement = 5;
  float yOffset = 0;
  std::vector<eng::Vector3> _linePosList;
  eng::Ref<eng::GameObject> digEffectOb;

  void Start() override;
  void Update() override;
  void CollectLinPos(eng::Vector3 startPos, eng::Vector3 destPos, float displace);
};

class StationFlishLine : public eng::MonoBehaviour {
  ENG_COMPONENT(StationFlishLine)
 public:
  eng::Ref<eng::Transform> startGameobStationFlish;
  eng::Ref<eng::Transform> endGameobStationFlish;
  eng::Ref<eng::LineRenderer> diglineM;
  float detail = 1;
  float displacement = 5;
  float yOffset = 0;
  std::vector<eng::Vector3> _linePosList;

  void Start() override;
  void Update() override;
  void CollectLinPos(eng::Vector3 startPos, eng::Vector3 destPos, float displace);
};
