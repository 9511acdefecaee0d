/*
 * Passes toggle clicks from three kinds of hangar row to StationFighterUI: the ship's bays, the
 * station's fighter store and the ship tabs. Start binds the toggle to the row's handler, and the
 * handler writes the row's ids into the centre's shared choice fields and asks it to show the
 * details. A ship tab sets the ship that later bay clicks are shown for, and it cancels the bay
 * choice made for the ship before. The rows hold no choice of their own; what is chosen lives in
 * the centre.
 */
#include "station/hangar/StationFighterSlotUI.h"

#include "core/AudioManager.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/UIManager.h"
#include "engine/ui/Toggle.h"
#include "station/hangar/StationFighterUI.h"

ENG_REGISTER(StationPlayerFighterSlotUI, eng::MonoBehaviour) {
  t.field("stationPlayerFighterId", &StationPlayerFighterSlotUI::stationPlayerFighterId)
      .field("stationToogleId", &StationPlayerFighterSlotUI::stationToogleId)
      .field("isFighterCangkuUpA", &StationPlayerFighterSlotUI::isFighterCangkuUpA)
      .field("isFighterCangkuUpB", &StationPlayerFighterSlotUI::isFighterCangkuUpB)
      .field("fighterSlotImg", &StationPlayerFighterSlotUI::fighterSlotImg)
      .field("fighterSlotRwImg", &StationPlayerFighterSlotUI::fighterSlotRwImg)
      .field("fighterSlotLVImg", &StationPlayerFighterSlotUI::fighterSlotLVImg)
      .field("stationFighterUIs", &StationPlayerFighterSlotUI::stationFighterUIs);
}

ENG_REGISTER(StationCangkuFighterSlotUI, eng::MonoBehaviour) {
  t.field("stationCangkuFighterId", &StationCangkuFighterSlotUI::stationCangkuFighterId)
      .field("stationCangkuFighterSlotId", &StationCangkuFighterSlotUI::stationCangkuFighterSlotId)
      .field("stationFighterUIck", &StationCangkuFighterSlotUI::stationFighterUIck)
      .field("fighterSlotImg", &StationCangkuFighterSlotUI::fighterSlotImg)
      .field("fighterSlotNumTxt", &StationCangkuFighterSlotUI::fighterSlotNumTxt);
}

ENG_REGISTER(ShipFighterSlotUI, eng::MonoBehaviour) {
  t.field("shipUIfighterslotID", &ShipFighterSlotUI::shipUIfighterslotID)
      .field("shipUIfightershipdateX", &ShipFighterSlotUI::shipUIfightershipdateX)
      .field("shipUIfighternameTxt", &ShipFighterSlotUI::shipUIfighternameTxt)
      .field("StationFighterplayerSlotUI", &ShipFighterSlotUI::StationFighterplayerSlotUI);
}

namespace {

// Without an audio manager the click is simply silent.
void Click() {
  if (AudioManager* audio = Singleton::audioManager.get()) audio->AllUIaudioPlayA();
}

void Hide(const eng::Ref<eng::AnimatedPanel>& panel) {
  if (UIManager* ui = Singleton::uIManager.get()) ui->UIManagerDoDisappear(panel);
}

// One helper for three row types: the handler comes in as a member pointer. A row without a toggle
// is left unbound, and the listener tests its Ref on each call so that a row already gone is not
// called.
template <class Row>
void Bind(Row* row, eng::Toggle* toggle, void (Row::*handler)(bool)) {
  if (!toggle) return;
  eng::Ref<Row> self(row);
  toggle->onValueChanged.AddListener([self, handler](bool on) {
    if (Row* r = self.get()) (r->*handler)(on);
  });
}

// A row without an image yields a null sprite instead of a dereference of nothing.
std::shared_ptr<eng::Sprite> SpriteOf(const eng::Ref<eng::Image>& image) {
  return image ? image->sprite : nullptr;
}

}  // namespace

void StationPlayerFighterSlotUI::Start() {
  // The toggle is looked for among the children too, whereas a ship tab expects it on its own
  // object.
  Bind(this, GetComponentInChildren<eng::Toggle>(true), &StationPlayerFighterSlotUI::OnValueChanged);
}

void StationPlayerFighterSlotUI::OnValueChanged(bool check) {
  // Switching a bay off ends here, so the click sound and the choice belong to the bay switched
  // on.
  if (!check) return;
  Click();
  StationFighterUI* centre = stationFighterUIs.get();
  if (!centre) return;
  // The ship passed is the centre's current one, as last set by ChooseShipslot, so the row itself
  // need not know whose bay it is.
  centre->SetStationPlayerTips(stationPlayerFighterId, stationToogleId, centre->stationPlayerShipFtdatex,
                               SpriteOf(fighterSlotImg));
  centre->stationPlayerChooseSlotId = stationToogleId;
  centre->stationPlayerChooseFighterId = stationPlayerFighterId;
  // Both flags must hold, and both buttons follow the one result: with A true and B false neither
  // button can be pressed.
  const bool buildable = isFighterCangkuUpA && isFighterCangkuUpB;
  if (centre->statiPlCangkuUpBtnA) centre->statiPlCangkuUpBtnA->interactable = buildable;
  if (centre->statiPlCangkuUpBtnB) centre->statiPlCangkuUpBtnB->interactable = buildable;
  centre->IsClearCangkuFighterNum(stationPlayerFighterId, stationToogleId);
}

void StationCangkuFighterSlotUI::Start() {
  Bind(this, GetComponentInChildren<eng::Toggle>(true), &StationCangkuFighterSlotUI::OnValueChanged);
}

void StationCangkuFighterSlotUI::OnValueChanged(bool check) {
  Click();
  StationFighterUI* centre = stationFighterUIck.get();
  // An id of 0 or less counts as no fighter: such a row changes nothing, and the earlier store
  // choice stands.
  if (!check || !centre || stationCangkuFighterId <= 0) return;
  centre->SetStationCangkuTips(stationCangkuFighterId, SpriteOf(fighterSlotImg));
  centre->stationCangkuChooseFighterId = stationCangkuFighterId;
  centre->stationCangkuChooseSlotId = stationCangkuFighterSlotId;
}

void ShipFighterSlotUI::Start() { Bind(this, GetComponent<eng::Toggle>(), &ShipFighterSlotUI::ChooseShipslot); }

void ShipFighterSlotUI::ChooseShipslot(bool check) {
  Click();
  StationFighterUI* centre = StationFighterplayerSlotUI.get();
  if (!check || !centre || !shipUIfightershipdateX) return;
  // Set before anything is redrawn, because bay clicks from now on read the ship from this field.
  centre->stationPlayerShipFtdatex = shipUIfightershipdateX;
  // The bay chosen belonged to the other ship: nothing may be built or bought into it here.
  centre->stationPlayerChooseSlotId = centre->stationPlayerChooseFighterId = -1;
  // The list holds pointers to the centre's Refs, and each is tested because a button may be
  // absent. The two build buttons get their state back when a bay of the new ship is clicked.
  for (auto* b : {&centre->statiPlCangkuUpBtnA, &centre->statiPlCangkuUpBtnB, &centre->statiPlfighterAddBtn,
                  &centre->statiPlfighterClearBtn})
    if (eng::Button* button = b->get()) button->interactable = false;
  centre->SetStationPlayerFitghter(shipUIfightershipdateX);
  // Both panels are closed along with the cancelled choice, so they do not go on describing a bay
  // that is no longer chosen.
  Hide(centre->stationPlayerCangkufighterInfoInterface);
  Hide(centre->stationPlayerfighterTipsInterface);
}
