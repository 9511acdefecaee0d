// A text hung 100 reference pixels above an object of the world. While the object is behind the
// camera the label stays where it last was.
#pragma once
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Transform.h"
#include "engine/time/MonoBehaviour.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class TipsTxt : public eng::MonoBehaviour {
  ENG_COMPONENT(TipsTxt)
 public:
  eng::Ref<eng::Transform> targetUIobtran;
  eng::Ref<eng::Canvas> canvas;  // the root canvas, taken when the label first runs
  eng::Ref<eng::RectTransform> rect;
  eng::Vector3 EnemySceenPosition;
  eng::Ref<eng::Text> tiptext;

  static constexpr const char* kTemplate = "UI/TipsTxt";
  // What a label made from kTemplate needs: the template loads and its root carries a TipsTxt with
  // its text set. One message per fault (start-up runs it).
  static std::vector<std::string> CheckTemplate();

  void Start() override;
  void Update() override;
};
