// The docked-station menu: the station's portrait, emblem, speech line and funds, six service
// toggles (shipyard, intelligence office, living area, arms centre, AI authorisation centre, trade
// market), the leave button that opens the star map and the warp-service button. Opening a service
// closes the others; the intelligence office and the AI centre turn some captains away. Leaving
// (the star map's departure event) closes every screen and hands the view back to the flight HUD.
#pragma once
#include <any>
#include <string>
#include <vector>

#include "engine/time/MonoBehaviour.h"
#include "engine/ui/AnimatedPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class ShipStationUI;
class StationContrl;

class StationbannerUI : public eng::MonoBehaviour {
  ENG_COMPONENT(StationbannerUI)
 public:
  eng::Ref<ShipStationUI> _ShipStationUI;  // found on the parent when the menu starts
  eng::Ref<eng::Image> stationbannerHeadImg;
  eng::Ref<eng::Image> stationbannerCampImg;
  eng::Ref<eng::Image> stationbannerLVImg;
  eng::Ref<eng::Text> stationbannerHeadTxt;  // the speech line
  eng::Ref<eng::Toggle> stationHeadBtnjiangang;   // shipyard
  eng::Ref<eng::Toggle> stationHeadBtnjunqing;    // intelligence office
  eng::Ref<eng::Toggle> stationHeadBtnanju;       // living area
  eng::Ref<eng::Toggle> stationHeadBtnwuzhuang;   // arms centre
  eng::Ref<eng::Toggle> stationHeadBtnfighter;    // AI authorisation centre
  eng::Ref<eng::Toggle> stationHeadBtnbussiness;  // trade market
  eng::Ref<eng::Button> leaveStationBtn;          // opens the star map
  eng::Ref<eng::Button> tunnelLeaveStationBtn;    // warp service
  eng::Ref<eng::Text> stationMoneyTxt;
  eng::Ref<eng::Text> productLevelTxt;
  eng::Ref<eng::AnimatedPanel> bannerInterface;

  // The fields the menu cannot open or answer without, one message per field left unset, naming
  // `file`, the menu's object and the field (start-up runs it on the scene's menu).
  static std::vector<std::string> CheckContent(const std::string& file, const StationbannerUI& menu);

  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;
  void Update() override;

  // Shows only the entries the station offers.
  void SetBanenerBtn(eng::Ref<StationContrl> station);
  void OnclickBtnjiangang(bool on);
  void OnclickBtnjunqing(bool on);
  void OnclickBtnanju(bool on);
  void OnclickBtnwuzhuang(bool on);
  void OnclickBtnfighter(bool on);
  void OnclickBtnbussiness(bool on);
  void OpenSolarMap();
  void OnclickLeavetunnelStation();
  void CloseSolarMap();
  // Handler of Event_gameWarType_LeaveStation (the payload is not read).
  void LeaveStation(const std::any& obs);
  void OnclickLeaveStation();

 private:
  enum class Service { Fighter, Tunnel, Bussiness, Ship, Equip, ArmyInfo, None };
  void CloseOthers(Service keep);
  void HailOff();
  void CameraHome();
  void Speak(const char* text);
};
