// A floating message: the way every part of the game reports a result, a refusal or an alarm. Made
// from "UI/warinfoText" under the battle panel's message parent; the caller sets the text (and maybe
// its colour), then the message stands fully shown for 8 s, fades for 8 s and destroys itself.
// Messages never replace each other; several stand together under the common parent.
#pragma once
#include <string>
#include <vector>

#include "engine/scene/Transform.h"
#include "engine/time/MonoBehaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UIdestroy : public eng::MonoBehaviour {
  ENG_COMPONENT(UIdestroy)
 public:
  static constexpr float kHold = 8;  // seconds fully shown, then as long fading
  static constexpr float kFading = 999;
  static constexpr const char* kTemplate = "UI/warinfoText";

  // What a message made from kTemplate needs: the template loads and its root carries a UIdestroy
  // with its root and text set. One message per fault (start-up runs it).
  static std::vector<std::string> CheckTemplate();

  eng::Ref<eng::Transform> destroyUIob;  // destroyed once faded: the template's root
  eng::Ref<eng::Text> destroyText;
  float timer = kHold;
  eng::Ref<eng::Image> dimage;  // the background on the message's own object

  void Start() override;
  void Update() override;
};
