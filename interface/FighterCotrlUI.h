// The battle control panel: a slot per fleet ship and per attacker, each with a live thumbnail and
// hull, energy and shield bars; a status widget per fleet ship; the fleet orders (focus fire, free
// attack, regroup on the flagship), the flagship's three weapon groups, the drone orders with their
// voice cues, and the hangar bays of a chosen own ship. Its warInfoFathterT is the parent of every
// floating message of the game.
//
// Between battles nothing piles up: each set-up destroys the previous fight's thumbnail cameras,
// empties the own slots beyond the fleet and sizes the enemy list from one slot, so neither the
// cameras nor the list's height grow from one battle to the next.
#pragma once
#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Transform.h"
#include "engine/time/MonoBehaviour.h"
#include "engine/ui/AnimatedPanel.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

class MiniCamera;
class PlayerEnemyshipSlotUI;
class PlayerWarHpenergy;
class PlayershipSlotUI;
class ShipDateX;
class WarCangkuFighterSlotUI;

class FighterCotrlUI : public eng::MonoBehaviour {
  ENG_COMPONENT(FighterCotrlUI)
 public:
  static constexpr int kEnemyThumbnails = 6;        // attackers from the seventh on get none
  static constexpr float kEscortStopDistance = 200;  // focus fire and free attack
  static constexpr float kRegroupStopDistance = 70;
  static constexpr float kStopAngle = 5;

  eng::Ref<ShipDateX> fighterCotrlUIShipdate;  // the own ship whose hangar bays are shown
  eng::Ref<ShipDateX> warChooseEnemyShipdate;  // the chosen enemy
  eng::Ref<eng::AnimatedPanel> warShipInfoInterface;
  eng::Ref<eng::AnimatedPanel> playerWarfighterUIInterface;        // hangar bays of a chosen own ship
  eng::Ref<eng::AnimatedPanel> playerWarcangkuFitherLUIInterface;  // drone places of one bay
  eng::Ref<eng::AnimatedPanel> warBtnListInterface;                // the order buttons
  eng::Ref<eng::AnimatedPanel> warPlayerStatesListInterface;       // nothing uses it
  eng::Ref<eng::Toggle> warShipInfoBtn;
  eng::Ref<eng::Toggle> warMapInfoBtn;
  std::vector<eng::Ref<PlayershipSlotUI>> fighterCotrlUIshipSlotList;
  std::vector<eng::Ref<PlayerEnemyshipSlotUI>> fighterEnemyCotrlUIshipSlotList;
  std::vector<eng::Ref<MiniCamera>> camreaMinList;
  std::vector<eng::Ref<MiniCamera>> camreaenemyMinList;
  std::vector<eng::Ref<eng::Image>> fighterCotrfighterImgList;  // drone places of the bay view
  std::vector<eng::Ref<WarCangkuFighterSlotUI>> warCangkuFighterSlotUIList;
  // Kept for the authored scenes; the bay pictures come from GameUI.
  std::shared_ptr<eng::Sprite> warCangkuFighterSlotIsImgA, warCangkuFighterSlotIsImgB;
  std::shared_ptr<eng::Sprite> warCangkuSlotIsImgA, warCangkuSlotIsImgB;
  eng::Ref<eng::Toggle> changeMissileBtn, rebackWeaponBtn, backMotherShipBtn, atcEnemyshipBtn, defineMothershipBtn;
  eng::Ref<eng::Transform> warInfoFathterT;  // parent of every floating message
  eng::Ref<eng::Toggle> jizhongAtcBtn, freeAtcBtn, nearMainShipBtn;
  eng::Ref<eng::Toggle> centerweaponBtn, mainweaponBtn, jingfangBtn;
  eng::Ref<eng::Transform> warEnemySlotFatherOb;  // parent of the enemy slots, with their toggle group
  eng::Ref<eng::RectTransform> warEnemySlotFatherRect;
  std::vector<eng::Ref<PlayerWarHpenergy>> shipstateUIlist;  // one per captain index
  bool isJihuoAtc = false;                                    // focus fire armed

  void Start() override;
  void OnEnable() override;

  // ---- called by the battle and the clock ----
  void CreateWarShipSlotinfo();
  void CreateWarEnemyShipSlotinfo(eng::Ref<ShipDateX> shipdax);
  // Thumbnails of the pursuit's attackers, or of the given ones (an encounter's ships).
  void CreateWarEnemyShipMinicamera();
  void CreateWarEnemyShipMinicamera(const std::vector<eng::Ref<ShipDateX>>& attackers);
  void RemoveenemyMiniCamera(eng::Ref<ShipDateX> shipdax);
  void RemovePlayerMiniCamera(eng::Ref<ShipDateX> shipdax);
  void DestroycamreaenemyMinList();
  void SetWarEnemyShipMinicamera();
  void SetShipstatesUI();
  // Hides every fleet status widget (the end of a pursuit fight).
  void HideShipstatesUI();
  void SetWarShipcangkuFighterImg(eng::Ref<ShipDateX> shipdax);
  void SetWarCangkuFighterImg(int soltid, int id);

  // ---- widget handlers ----
  void OnclickWarShipInfo(bool on);
  void OnclickchangeMissile(bool on);
  void OnclickchangerebackWeapon(bool on);
  void OnclickbackMotherShip(bool on);
  void OnclickchangeatcEnemy(bool on);
  void OnclickdefineMotherShip(bool on);
  void OnclickJizhongAtc(bool on);
  void OnclickFreeAtc(bool on);
  void OnclickNearMainship(bool on);
  void OnclickMainWeapon(bool on);
  void OnclickCenterWeapon(bool on);
  void OnclickJinfangWeapon(bool on);

  // ---- the slots' clicks ----
  void OwnSlotChosen(ShipDateX* ship);
  void EnemySlotChosen(ShipDateX* ship);
  // Focus fire's order: every fleet ship after the flagship attacks `target` and keeps to the
  // flagship (nothing with the flagship alone).
  static void SendEscortsAt(ShipDateX* target);
  // Disarms focus fire and restores the normal cursor.
  void DisarmFocusFire();

  // The cursor from one of GameUI's cursor images, hot spot at its top-left corner.
  static void ShowCursor(const std::shared_ptr<eng::Texture2D>& image);

 private:
  // Points the main camera's rig at a ship, no nearer than 10 units.
  static void LookAtShip(ShipDateX* ship);
  void SetEnemyListHeight(int attackers);
  bool bound_ = false;
};
