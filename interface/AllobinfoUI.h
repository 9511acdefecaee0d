// An object marker: a clickable sign on the interface canvas that follows one ship or station,
// with its distance from the flagship and, in battle, its hull and shield bars. The flight HUD
// (PlayerUI) makes the markers, keeps them in allobinfoUIList and shows, hides and colours them.
//
// It follows its object every physics step, not every frame, so between steps it may lag the ship
// by a step; while nothing can see it (headless, or its canvas hidden) it stands still. A marker
// whose object is gone (a ship sold, or destroyed by anything but the death handling, which removes
// its marker itself) leaves the list and destroys itself; a marker that never had an object (the
// one named "kongjianz") stays where the template puts it.
#pragma once
#include <limits>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/time/MonoBehaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class PlayerUI;
class PreFabManeger;

class AllobinfoUI : public eng::MonoBehaviour, public eng::IPointerEnterHandler, public eng::IPointerExitHandler {
  ENG_COMPONENT(AllobinfoUI)
 public:
  static constexpr const char* kTemplate = "UI/allobinfo";
  static constexpr const char* kSpaceName = "kongjianz";
  static constexpr const char* kStationName = "basickongjianz";
  static eng::Color HostileColour() { return {1, 2.0f / 9.0f, 0, 1}; }
  static eng::Color OwnColour() { return {0, 1, 0, 1}; }
  static eng::Color SpaceColour() { return {134 / 255.0f, 164 / 255.0f, 110 / 255.0f, 1}; }
  static eng::Color StationColour() { return {154 / 255.0f, 0, 123 / 255.0f, 1}; }

  eng::Ref<eng::Transform> objTrans;  // the ship or station followed
  eng::Ref<eng::Button> allobinfoUIBtn;
  eng::Ref<eng::Image> buttonImag;
  eng::Ref<eng::Text> toPlayerShipDistanceTxt;
  eng::Ref<eng::RectTransform> rect;
  eng::Ref<eng::Slider> Hpslider;     // its object active: the marker is shown in battle
  eng::Ref<eng::Slider> enegyslider;  // shows the shield
  eng::Ref<eng::Text> shipHptext;
  eng::Ref<eng::GameObject> misTipsimg;  // kept for the template; nothing reads it
  eng::Ref<eng::Canvas> canvas;
  bool iswarAllobinfoUI = false;  // battle marker: in peace an armed focus fire takes its click
  eng::Ref<eng::GameObject> playerAttackimgob;

  void Start() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnPointerEnter(const eng::PointerEventData& e) override;
  void OnPointerExit(const eng::PointerEventData& e) override;

  void OnclickobinfoUI();

  // ---- used by the HUD ----
  bool BarsShown() const;
  void ShowBars(bool on);
  void SetColour(const eng::Color& c);
  // Destroys the attack sign now shown anywhere and puts a new one on this marker.
  void PlaceAttackSign(PlayerUI& hud);

  // Every fault of the markers' content, each naming the file, object, component and field: the
  // HUD's marker fields, the attack sign's template and the marker template with its widgets.
  static std::vector<std::string> CheckContent(const std::string& file, const PlayerUI& hud,
                                               const PreFabManeger* prefabs);

 private:
  // A number as a text shows it with two decimals: its hundredths, rounded as printf rounds them,
  // and its sign, which shows even on a value rounded to 0. Formatting waits until this changes.
  struct Shown {
    double hundredths = std::numeric_limits<double>::quiet_NaN();  // nothing shown yet: no match
    bool negative = false;
    bool operator==(const Shown&) const = default;
  };
  static Shown ShownAs(float value);
  static void SetText(const eng::Ref<eng::Text>& text, float value, Shown& shown);

  void Follow();
  bool Seen() const;
  void Forget();
  void Hail(eng::GameObject& target);
  bool bound_ = false;
  Shown distanceShown_, hullShown_;
};
