/*
 * Keeps a fleet slot's bars in step with the ship assigned to it and passes the player's choice on
 * to the battle panel. Update compares the assigned ship with the one the bars were set up for,
 * renews the maxima when they differ, and then writes the current values. Assigning another ship
 * to the field is therefore enough to reuse the slot.
 */
#include "interface/PlayershipSlotUI.h"

#include "core/ShipDateX.h"
#include "engine/ui/Toggle.h"
#include "interface/FighterCotrlUI.h"

ENG_REGISTER(PlayershipSlotUI, eng::MonoBehaviour) {
  t.field("shipToggleShipDateX", &PlayershipSlotUI::shipToggleShipDateX)
      .field("shipToggleType", &PlayershipSlotUI::shipToggleType)
      .field("shipToggleSlotDieImag", &PlayershipSlotUI::shipToggleSlotDieImag)
      .field("shipToggleSlotDieRawImage", &PlayershipSlotUI::shipToggleSlotDieRawImage)
      .field("playershipSlotUIFighterCotrlUI", &PlayershipSlotUI::playershipSlotUIFighterCotrlUI)
      .field("warshipHPslider", &PlayershipSlotUI::warshipHPslider)
      .field("warenegyHPslider", &PlayershipSlotUI::warenegyHPslider)
      .field("warshieldHPslider", &PlayershipSlotUI::warshieldHPslider);
}

namespace {
void Show(eng::Slider* s, float value) {
  if (s) s->SetValueWithoutNotify(value);
}
void Max(eng::Slider* s, float value) {
  if (s) s->set_maxValue(value);
}
}  // namespace

void PlayershipSlotUI::Start() {
  // A second call must not add a second listener, or one switch would report the ship to the panel
  // twice.
  if (bound_) return;
  bound_ = true;
  eng::Ref<PlayershipSlotUI> self(this);
  if (auto* toggle = GetComponent<eng::Toggle>())
    toggle->onValueChanged.AddListener([self](bool on) {
      if (PlayershipSlotUI* slot = self.get()) slot->OnToggle(on);
    });
}

void PlayershipSlotUI::Update() {
  ShipDateX* ship = shipToggleShipDateX.get();
  if (!ship || ship->gameObject()->isDestroyed()) return;
  // A slot reused for another ship in a later battle takes that ship's maxima.
  if (barsOf_.get() != ship) {
    // The maxima are set before the values below, so the new ship's values are never shown against
    // the former ship's range. They are taken once for as long as the same ship stays in the slot.
    barsOf_ = ship;
    Max(warshipHPslider.get(), ship->ShipDateX_MaxHP);
    Max(warenegyHPslider.get(), ship->ShipDateX_MaxEnergy);
    Max(warshieldHPslider.get(), ship->ShipDateX_shieldMaxNum);
  }
  Show(warshipHPslider.get(), ship->ShipDateX_NowHP);
  Show(warenegyHPslider.get(), ship->ShipDateX_NowEnergy);
  Show(warshieldHPslider.get(), ship->ShipDateX_shieldNowNum);
}

void PlayershipSlotUI::OnToggle(bool on) {
  // Only switching on is a choice; switching off tells the panel nothing.
  if (!on) return;
  ShipDateX* ship = shipToggleShipDateX.get();
  FighterCotrlUI* panel = playershipSlotUIFighterCotrlUI.get();
  if (ship && panel && !ship->gameObject()->isDestroyed()) panel->OwnSlotChosen(ship);
}
