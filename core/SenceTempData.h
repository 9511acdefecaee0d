// A scene component with the campaign flags' scratch copy; nothing reads it. Kept because the
// authored game scenes carry it.
#pragma once
#include <vector>

#include "engine/time/MonoBehaviour.h"

class SenceTempData : public eng::MonoBehaviour {
  ENG_COMPONENT(SenceTempData)
 public:
  std::vector<int> _playerFubenTemp = std::vector<int>(12, 0);
};
