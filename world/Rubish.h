// A ship graveyard: a site in open space that shows a field of wrecks ("others/rubs", whole) with
// the banner "进入飞船垃圾坟场" when the flagship comes within 500 units, and removes it with a music
// fade once the flagship is beyond 700. Its checks run on the clock's distance broadcast
// (Event_Player_distance), which the scene's WorldEventSchedule sends.
//
// Surprising: rubishtimer is a visit counter, not a time. It rises by one on every check within 500
// and falls by one on every check beyond 700, and the field shows only while it is at or below 0,
// so a long stay must be matched by as many checks away before the field can come back.
#pragma once
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/time/MonoBehaviour.h"

class Rubish : public eng::MonoBehaviour {
  ENG_COMPONENT(Rubish)
 public:
  static constexpr float kInDistance = 500;  // scene units
  static constexpr float kOutDistance = 700;
  static constexpr const char* kWrecks = "others/rubs";

  eng::Ref<eng::GameObject> rubushOB;   // the wreck field while it is shown
  std::shared_ptr<eng::Sprite> rubishSp;  // the site's picture on the warp list
  float rubishtimer = 0;                  // the visit counter

  void OnEnable() override;
  void OnDestroy() override;

  // The distance check; the payload is ignored.
  void CheckPtoTdistan(const std::any& payload);

  // What a graveyard needs of the content, one message per fault naming `file`, the object and
  // the field: its picture, and a wreck template with at least one wreck.
  static std::vector<std::string> CheckContent(const std::string& file, const Rubish& site);

 private:
  bool reported_ = false;
};
