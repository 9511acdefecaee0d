/*
 * Keeps one enemy ship's bars current and turns clicks and hovering on its slot into calls on the
 * battle panel. Update comes first in importance: it checks that the ship still exists, removes
 * the slot if not, and otherwise copies the ship's hull, energy and shield into the sliders. The
 * toggle and pointer handlers go through the same ship and panel references and do nothing when
 * one they need is missing.
 */
#include "interface/PlayerEnemyshipSlotUI.h"

#include <algorithm>

#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/UIManager.h"
#include "engine/scene/World.h"
#include "engine/ui/Toggle.h"
#include "interface/FighterCotrlUI.h"
#include "interface/GameUI.h"

ENG_REGISTER(PlayerEnemyshipSlotUI, eng::MonoBehaviour) {
  t.field("shipEnemyToggleShipDateX", &PlayerEnemyshipSlotUI::shipEnemyToggleShipDateX)
      .field("shipEnemyToggleType", &PlayerEnemyshipSlotUI::shipEnemyToggleType)
      .field("shipEnemyToggleSlotDieRawImage", &PlayerEnemyshipSlotUI::shipEnemyToggleSlotDieRawImage)
      .field("playerEnemyshipSlotUIFighterCotrlUI", &PlayerEnemyshipSlotUI::playerEnemyshipSlotUIFighterCotrlUI)
      .field("warEnemyshipHPslider", &PlayerEnemyshipSlotUI::warEnemyshipHPslider)
      .field("warEnemyenegyHPslider", &PlayerEnemyshipSlotUI::warEnemyenegyHPslider)
      .field("warShieldHPslider", &PlayerEnemyshipSlotUI::warShieldHPslider);
}

namespace {
void Show(eng::Slider* s, float value) {
  // Set without notifying, so the refresh in each frame does not look like a player moving the
  // slider.
  if (s) s->SetValueWithoutNotify(value);
}
void Max(eng::Slider* s, float value) {
  if (s) s->set_maxValue(value);
}
GameUI* Screens() {
  UIManager* ui = Singleton::uIManager.get();
  return ui ? ui->gameUI.get() : nullptr;
}
}  // namespace

void PlayerEnemyshipSlotUI::Start() {
  // Start may be called more than once; the flag keeps the toggle from getting a second listener,
  // which would give each order twice.
  if (bound_) return;
  bound_ = true;
  // The listener holds a reference it can test instead of a bare this, so a toggle change after
  // the slot is gone does nothing.
  eng::Ref<PlayerEnemyshipSlotUI> self(this);
  if (auto* toggle = GetComponent<eng::Toggle>())
    toggle->onValueChanged.AddListener([self](bool on) {
      if (PlayerEnemyshipSlotUI* slot = self.get()) slot->OnToggle(on);
    });
}

void PlayerEnemyshipSlotUI::Update() {
  ShipDateX* ship = shipEnemyToggleShipDateX.get();
  if (!ship || ship->gameObject()->isDestroyed()) {
    // The slot leaves the list before it is destroyed, so the panel does not keep an entry for it.
    // Empty entries are dropped in the same pass.
    if (FighterCotrlUI* panel = playerEnemyshipSlotUIFighterCotrlUI.get())
      std::erase_if(panel->fighterEnemyCotrlUIshipSlotList,
                    [this](const eng::Ref<PlayerEnemyshipSlotUI>& r) { return r.get() == this || !r; });
    eng::Destroy(gameObject());
    return;
  }
  // The maxima are set once per ship and before the current values, so the new values are not
  // measured against the previous ship's range.
  if (barsOf_.get() != ship) {
    barsOf_ = ship;
    Max(warEnemyshipHPslider.get(), ship->ShipDateX_MaxHP);
    Max(warEnemyenegyHPslider.get(), ship->ShipDateX_MaxEnergy);
    Max(warShieldHPslider.get(), ship->ShipDateX_shieldMaxNum);
  }
  Show(warEnemyshipHPslider.get(), ship->ShipDateX_NowHP);
  Show(warEnemyenegyHPslider.get(), ship->ShipDateX_NowEnergy);
  Show(warShieldHPslider.get(), ship->ShipDateX_shieldNowNum);
}

void PlayerEnemyshipSlotUI::OnToggle(bool on) {
  // Switching off is ignored: only a slot being switched on chooses an enemy.
  if (!on) return;
  ShipDateX* ship = shipEnemyToggleShipDateX.get();
  FighterCotrlUI* panel = playerEnemyshipSlotUIFighterCotrlUI.get();
  if (ship && panel && !ship->gameObject()->isDestroyed()) panel->EnemySlotChosen(ship);
}

void PlayerEnemyshipSlotUI::OnPointerEnter(const eng::PointerEventData&) {
  FighterCotrlUI* panel = playerEnemyshipSlotUIFighterCotrlUI.get();
  GameUI* screens = Screens();
  // The second cursor appears only while the panel's isJihuoAtc flag is set.
  if (panel && panel->isJihuoAtc && screens) FighterCotrlUI::ShowCursor(screens->mouseCursorB);
}

void PlayerEnemyshipSlotUI::OnPointerExit(const eng::PointerEventData&) {
  // Restored without looking at the flag, which may have been cleared while the pointer was over
  // the slot.
  if (GameUI* screens = Screens()) FighterCotrlUI::ShowCursor(screens->mouseCursorA);
}
