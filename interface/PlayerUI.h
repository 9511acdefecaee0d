// The flight HUD of both game scenes: funds, rank and promotion, the four views, return to station,
// fast move, the warp toggle, the mission line, the hologram toggle, the menu button, the arrival
// banners and the tips feed (PlayerUI.cpp); the object markers over ships and stations
// (PlayerUIMarkers.cpp).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/time/MonoBehaviour.h"
#include "engine/ui/AnimatedPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class AllobinfoUI;
class CaptainDateX;
class FastMoveSlider;
class MapUI;
class MiniMap;
class ShipDateX;
class ShipPosUI;

class PlayerUI : public eng::MonoBehaviour {
  ENG_COMPONENT(PlayerUI)
 public:
  eng::Ref<eng::Transform> playerUItipsOB;  // parent of the tips feed's entries
  eng::Ref<eng::Button> menuBtn;
  eng::Ref<eng::Toggle> lookShipDistanceBtn;  // markers on / off
  eng::Ref<eng::GameObject> lookShipDistanceTxt;
  eng::Ref<eng::Toggle> lookquanxiTog;
  eng::Ref<eng::GameObject> lookquanxiTxt;
  eng::Ref<eng::Toggle> lookmissiontog;
  eng::Ref<eng::GameObject> lookmissionTxt;
  eng::Ref<eng::Button> backSationBtn;
  eng::Ref<eng::Toggle> backNeartog;  // warp service from open space
  eng::Ref<eng::Toggle> fastMovetog;
  bool islookDistance = false;  // kept for the scene; nothing reads it
  eng::Ref<eng::Transform> distanceFather;  // parent of the markers
  std::vector<eng::Ref<AllobinfoUI>> allobinfoUIList;  // the live markers, in creation order
  eng::Ref<eng::AnimatedPanel> playerUIshipandcangkuinterface;
  eng::Ref<eng::Text> _playerMoneyTxt;
  eng::Ref<eng::Text> _playerLvNameTxt;
  eng::Ref<eng::Text> _junxianLevelTxt;
  eng::Ref<eng::Image> _junxianLevelImage;
  eng::Ref<eng::Image> _playerHeadimage;
  eng::Ref<eng::Toggle> playerwearponInfoTog;
  eng::Ref<eng::Toggle> playerBussineesInfoTog;
  eng::Ref<eng::Toggle> playershipInfoTog;
  eng::Ref<eng::Toggle> playerMiniMapInfoTog;
  eng::Ref<eng::Button> closePlayerUIbtn;
  eng::Ref<eng::GameObject> playerAttackImg;  // the attack sign now shown
  eng::Ref<FastMoveSlider> fastMoveSlider;
  eng::Ref<MiniMap> minimap;
  eng::Ref<ShipPosUI> shipPosUI;  // the banner now shown, if any
  eng::Ref<eng::Text> maxMoveSpeedtxt;  // kept for the scene; nothing reads them
  eng::Ref<eng::Text> nowMoveSpeedtxt;
  eng::Ref<CaptainDateX> palyercapdx;  // the player's own captain, bound by PlayerLvinit
  eng::Ref<MapUI> mapUI;    // the star map's system panel
  eng::Ref<MapUI> mapUIns;  // the same panel while it is in use
  struct FundsShown {
    std::uint32_t bits = 0;
    eng::Ref<eng::Text> text;
    std::string line;
  };
  FundsShown fundsShown_;  // the funds line as last written, and the funds it shows

  void OnEnable() override;
  void OnDestroy() override;
  void Start() override;
  void Update() override;

  // --- HUD (PlayerUI.cpp) ---
  // Binds the player's captain, its portrait and the rank display; start-up calls it once.
  void PlayerLvinit();
  // Handler of Event_palyerLV_up: at most one rank per broadcast.
  void PlayLvUp(std::shared_ptr<void> ob);
  // Insignia, rank name and experience line; `tint` false for the ship view.
  void SetRankDisplay(bool tint = true);
  void OnclickMenu();
  // Switches the marker and hologram toggles off.
  void InitPlayerUIbtn();
  // Switches off the star-map toggle's group and the four view toggles.
  void OffAlltoggle();
  void OnclickCloesPlayerInfo();
  void HiddenPlayerUI() {}
  void ShowPlayerUI() {}
  void OnclickBackStation();
  void OnlickFastMove(bool check);
  void OnlickBackNear(bool check);
  void OnlickLookMission(bool check);
  void OnclickMinimap(bool check);
  void CheckPlayerWeaponInfo(bool check);
  void CheckPlayerBussinessInfo(bool check);
  void CheckPlayerShipInfo(bool check);
  // Handler of Event_UI_PlayerWarTips: one tip entry in the feed.
  void AismallWarEventTips(std::shared_ptr<eng::Sprite> sp, std::string str, eng::Color clor);
  // An arrival banner with this text and colour, unless one still stands.
  void PlayerEnterSlorTipsUI(const std::string& strings, const eng::Color& clor);
  // "您进入 <system> 空间站" for the arrival point the ship is heading for; nothing when it heads
  // for no arrival point or a banner still stands.
  void PlayerEnterStationTipsUI(eng::Ref<ShipDateX> shipdax);
  // The scene's check of the HUD's own widgets: one line per field left unset, naming it.
  static std::vector<std::string> CheckContent(const std::string& file, const PlayerUI& hud);

  // --- Markers (PlayerUIMarkers.cpp) ---
  // Logs each fault of the markers' content by name when the scene loads.
  void Awake() override;
  void OnclickLookShipDistance(bool check);
  // Builds the whole marker list, only while it is empty.
  void SetCreateSlotobinfo();
  // Shows one battle's markers: attackers hostile, fleet ships own, the attack sign on the chosen enemy.
  // The attackers are the pursuit's, or `foes` (an encounter's ships).
  void AllobAttackShowInfo();
  void AllobAttackShowInfo(const std::vector<eng::Ref<ShipDateX>>& foes);
  void CreateOneallobinfo(eng::Ref<ShipDateX> shipdx);
  void SetOneallobinfoColor(eng::Ref<ShipDateX> shipdx);
  void DestroyOneobinfo(eng::Ref<ShipDateX> shipdx);
  // The first marker following this transform, or null.
  AllobinfoUI* FindMarker(const eng::Transform* followed) const;

 private:
  ShipPosUI* MakeBanner(const std::string& text);
};
