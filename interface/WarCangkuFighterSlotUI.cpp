/*
 * Answers a bay's toggle being switched on with a click sound, then opens the drone panel and
 * fills it with this bay's index and drone id.
 */
#include "interface/WarCangkuFighterSlotUI.h"

#include "core/AudioManager.h"
#include "core/Singleton.h"
#include "core/UIManager.h"
#include "engine/ui/Toggle.h"
#include "interface/FighterCotrlUI.h"

ENG_REGISTER(WarCangkuFighterSlotUI, eng::MonoBehaviour) {
  t.field("warPlayerFighterId", &WarCangkuFighterSlotUI::warPlayerFighterId)
      .field("warToogleId", &WarCangkuFighterSlotUI::warToogleId)
      .field("fighterSlotImg", &WarCangkuFighterSlotUI::fighterSlotImg)
      .field("fighterSlotRwImg", &WarCangkuFighterSlotUI::fighterSlotRwImg)
      .field("fighterSlotLVImg", &WarCangkuFighterSlotUI::fighterSlotLVImg)
      .field("warfighterCotrlUI", &WarCangkuFighterSlotUI::warfighterCotrlUI);
}

void WarCangkuFighterSlotUI::Start() {
  // The listener holds a reference instead of a bare pointer, so it can check that the slot still
  // exists when the toggle fires.
  eng::Ref<WarCangkuFighterSlotUI> self(this);
  if (auto* toggle = GetComponent<eng::Toggle>())
    toggle->onValueChanged.AddListener([self](bool on) {
      if (WarCangkuFighterSlotUI* slot = self.get()) slot->OnToggle(on);
    });
}

void WarCangkuFighterSlotUI::OnToggle(bool on) {
  // Switching off raises the same event and is ignored.
  if (!on) return;
  if (AudioManager* audio = Singleton::audioManager.get()) audio->AllUIaudioPlayA();
  FighterCotrlUI* panel = warfighterCotrlUI.get();
  if (!panel) return;
  // Only the opening depends on the UI manager; the panel is filled either way.
  if (UIManager* ui = Singleton::uIManager.get()) ui->UIManagerDoAppear(panel->playerWarcangkuFitherLUIInterface);
  panel->SetWarCangkuFighterImg(warToogleId, warPlayerFighterId);
}
