// The flight HUD. So far: the arrival banners (at most one at a time), the tips feed, the hologram
// toggle, the menu button and the fleet-and-hangar panel that docking hides; the rank display and
// the views are the HUD's own later work.
#pragma once
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/time/MonoBehaviour.h"
#include "engine/ui/AnimatedPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

class MapUI;
class MiniMap;
class ShipDateX;
class ShipPosUI;

class PlayerUI : public eng::MonoBehaviour {
  ENG_COMPONENT(PlayerUI)
 public:
  eng::Ref<eng::Transform> playerUItipsOB;  // parent of the tips feed's entries
  eng::Ref<eng::Button> menuBtn;
  eng::Ref<eng::Toggle> lookquanxiTog;
  eng::Ref<eng::GameObject> lookquanxiTxt;
  eng::Ref<eng::AnimatedPanel> playerUIshipandcangkuinterface;
  eng::Ref<MiniMap> minimap;
  eng::Ref<eng::Button> closePlayerUIbtn;
  eng::Ref<eng::Button> backSationBtn;
  eng::Ref<MapUI> mapUI;    // the star map's system panel
  eng::Ref<MapUI> mapUIns;  // the same panel while it is in use
  eng::Ref<ShipPosUI> shipPosUI;  // the banner now shown, if any
  eng::Ref<eng::Toggle> backNeartog;  // warp service from open space

  void OnEnable() override;
  void OnDestroy() override;
  void Start() override;

  // The warp toggle: on opens the warp-service screen for an engine at the flagship, off closes it.
  void OnlickBackNear(bool on);
  // The rank display.
  void PlayerLvinit() {}
  // The menu button: shows the in-game menu.
  void OnclickMenu();
  // The HUD's own buttons, as the flagship's state allows.
  void InitPlayerUIbtn() {}
  // Switches off the star-map toggle's group and the four view toggles.
  void OffAlltoggle() {}
  // Handler of Event_UI_PlayerWarTips: one tip entry in the feed.
  void AismallWarEventTips(std::shared_ptr<eng::Sprite> sp, std::string str, eng::Color clor);
  // An arrival banner with this text and colour, unless one still stands.
  void PlayerEnterSlorTipsUI(const std::string& strings, const eng::Color& clor);
  // "您进入 <system> 空间站" for the arrival point the ship is heading for; nothing when it heads
  // for no arrival point or a banner still stands.
  void PlayerEnterStationTipsUI(eng::Ref<ShipDateX> shipdax);
  // One marker for a ship, showing it as hostile, and removing its markers: the markers' own work.
  void CreateOneallobinfo(eng::Ref<ShipDateX>) {}
  void SetOneallobinfoColor(eng::Ref<ShipDateX>) {}
  void DestroyOneobinfo(eng::Ref<ShipDateX>) {}

 private:
  ShipPosUI* MakeBanner(const std::string& text);
};
