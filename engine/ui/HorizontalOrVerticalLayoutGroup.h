// A row or a column of children with `spacing` between them, aligned in the group by
// childAlignment. With childControlWidth/Height the group sizes its children on that axis: across
// the line a controlled child fills the area; along it, with childForceExpand, the children share
// the area evenly. Otherwise each child keeps its own size.
#pragma once
#include "engine/ui/LayoutGroup.h"

namespace eng {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  ENG_COMPONENT(HorizontalOrVerticalLayoutGroup)
 public:
  float spacing = 0;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool reverseArrangement = false;

 protected:
  void ArrangeAlong(bool vertical);
};

}  // namespace eng
