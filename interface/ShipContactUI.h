// The hail dialogue: the other captain's portrait, rank, faction and friendliness toward the
// player, with attack, trade, mission, leave and (for ordinary ships) recruit. The other side answers
// in the talk line. It closes by itself after 10 s in which no restarting button was pressed, or when
// the hailed ship is more than 1100 units from the flagship. Its object is the dialogue's animated
// panel, so it runs only while shown.
#pragma once
#include <string>

#include "engine/time/MonoBehaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ShipDateX;

class ShipContactUI : public eng::MonoBehaviour {
  ENG_COMPONENT(ShipContactUI)
 public:
  static constexpr float kIdleClose = 10;      // seconds
  static constexpr float kCloseDistance = 1100;  // scene units
  static constexpr int kIndependentCamp = 99;
  static constexpr int kLastRank = 99;           // shown as the last rank
  static constexpr int kStationType = 900;       // ShipDateX_Type from here up is a station
  static constexpr int kShipTypeBelow = 800;     // and below this an ordinary ship
  static constexpr int kFleetFull = 5;

  eng::Ref<eng::Image> shipContactUIImag;
  eng::Ref<eng::Image> shipContactUILevelImag;
  eng::Ref<eng::Image> shipContactUIcampImag;
  eng::Ref<eng::Text> shipContactUITalkTxt;
  eng::Ref<eng::Text> shipContactUINameTxt;
  eng::Ref<eng::Text> shipContactUILoveTxt;
  eng::Ref<eng::Button> shipContactUIAttackBtn;
  eng::Ref<eng::Button> shipContactUIBussinessBtn;
  eng::Ref<eng::Button> shipContactUILeaveBtn;
  eng::Ref<eng::Button> shipContactUIMissionBtn;
  eng::Ref<eng::Button> shipContactUIenterStationBtn;
  eng::Ref<eng::Button> shipContactUIaddCaptainBtn;
  eng::Ref<eng::Button> closeShipContactUIBtn;
  eng::Ref<ShipDateX> shipContactShipDateX;  // the hailed ship or station
  float contactTimer = kIdleClose;

  void Start() override;
  void OnEnable() override;
  void Update() override;

  // Fills the dialogue for the hailed ship (the marker has shown it and chosen its buttons).
  void InitShipContactUI(eng::Ref<ShipDateX> spdx);
  void OnclickshipContactUIAttack();
  void OnclickshipContactUIBussiness();
  void OnclickshipContactUILeave();
  void OnclickshipContactUIMission();
  void AddCaptain();

 private:
  void Talk(const std::string& line);
  void Hide();
  bool HailedIsShip() const;
};
