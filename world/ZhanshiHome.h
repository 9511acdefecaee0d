// A proximity site: notes the flagship's arrival within 500 units and, once it leaves beyond 700,
// fades the music out. Its checks run on the clock's distance broadcast (Event_Player_distance).
#pragma once
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/time/MonoBehaviour.h"

class ZhanshiHome : public eng::MonoBehaviour {
  ENG_COMPONENT(ZhanshiHome)
 public:
  static constexpr float kInDistance = 500;  // scene units
  static constexpr float kOutDistance = 700;

  bool isInzhanshiHoume = false;              // the flagship counts as present
  std::shared_ptr<eng::Sprite> ZhanshiHomeSp;  // the site's picture on the warp list

  void OnEnable() override;
  void OnDestroy() override;

  // The distance check; the payload is ignored.
  void CheckPtoTdistan(const std::any& payload);

  // A site without its picture, named by `file`, object and field; empty when it has one.
  static std::vector<std::string> CheckContent(const std::string& file, const ZhanshiHome& site);
};
