// The developers' panel: function keys hide and show it and the game interface and grant money,
// experience and items; its buttons grant a blueprint or a random weapon, make the flagship's
// weapons overwhelming, start an attack on the player, cycle the camera over the scene's ships and
// set the flagship's top speed.
//
// It is a cheat console, so a player's build never runs it: unless the game was started with
// --dev (allowed), the panel removes itself when the scene loads, before any key is read.
#pragma once
#include "engine/scene/GameObject.h"
#include "engine/time/MonoBehaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"

class ShipDateX;
class ShipMove;

class EditerUI : public eng::MonoBehaviour {
  ENG_COMPONENT(EditerUI)
 public:
  static inline bool allowed = false;  // --dev

  eng::Ref<ShipDateX> editorchoseshipdax;  // the ship looked at; the flagship at first
  eng::Ref<eng::Button> addDesginItemBtn;
  eng::Ref<eng::Button> destroyDesginItemBtn;
  eng::Ref<eng::Button> changeShipviewBtn;
  eng::Ref<eng::Button> changestationviewBtn;
  eng::Ref<eng::Button> changewarshipviewBtn;
  eng::Ref<eng::Button> changestartWarBtn;  // unused
  eng::Ref<eng::Button> addenemyShipBtn;
  eng::Ref<eng::Button> addweaponBtn;
  eng::Ref<eng::Button> addweapondeamgeBtn;
  eng::Ref<eng::Button> gotostionsBtn;  // unused
  eng::Ref<eng::Button> gogtosolarBtn;
  eng::Ref<eng::GameObject> editorOb;  // the panel itself
  eng::Ref<eng::GameObject> gameuiOb;  // the game interface
  eng::Ref<eng::Slider> editorspeed;   // the flagship's top forward speed
  eng::Ref<eng::Button> getediotrplayershipda;
  eng::Ref<ShipMove> playershipmoveEditor;
  eng::Ref<eng::Dropdown> gotosolarDrop;  // unused
  eng::Ref<eng::Dropdown> stationsDrop;   // the stations' names
  int isopenEditor = 0;                   // unused
  int keynum = 0;                         // F10 releases so far
  int viewIndex = 0;                      // into SystemManager._Basic_shipDateXArray
  int viewIndexB = 0;                     // unused
  int viewIndexC = 0;

  void Awake() override;
  void Start() override;
  void Update() override;

  void OnclickaddDesginItem();
  void OnclickdestroyDesginItem() {}
  void OnclickAddcaptain() {}
  void ChangeshipView();
  void ChangestationView() {}
  void ChangeshipwarView() { viewIndexC = 0; }
  void Editorplayershipdax();
  void OnclickAddEnemyShip();
  void AddWeaopon();
  void OnclickWeaponDemage();
  void OnclicGotosolar();

 private:
  void Keys();
  void LookAt(ShipDateX* ship);
};

// A test button: each change of its look writes one line to the log.
class ReButton : public eng::Button {
  ENG_COMPONENT(ReButton)
 protected:
  void DoStateTransition(eng::SelectionState state, bool instant) override;
};

#include "interface/ButtonMouseState.h"

// A test variant of the title's hover component; its two extra pointer methods only log, and
// nothing calls them.
class xxxxxxx : public ButtonMouseState {
  ENG_COMPONENT(xxxxxxx)
 public:
  void PointerDownLog();
  void PointerUpLog();
};
