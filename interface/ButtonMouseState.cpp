/*
 * Ties the pointer entering and leaving a camp button to the brightness of one ship picture,
 * chosen by the exact name of the button's object.
 */
#include "interface/ButtonMouseState.h"

#include "engine/log/Log.h"
#include "interface/MainUI.h"

ENG_REGISTER(ButtonMouseState, eng::MonoBehaviour) { t.field("mainuiOB", &ButtonMouseState::mainuiOB); }

int ButtonMouseState::Picture() const {
  const std::string& n = gameObject()->name;
  if (n == "Button") return 0;
  if (n == "Button (1)") return 1;
  if (n == "Button (2)") return 2;
  // Both handlers skip the picture for an unmatched name, yet entering still plays the sound.
  return -1;
}

void ButtonMouseState::OnPointerEnter(const eng::PointerEventData&) {
  MainUI* ui = mainuiOB.get();
  if (!ui) {
    eng::Log::Warning(eng::Format("ButtonMouseState on \"%s\": the title screen is gone", gameObject()->name.c_str()));
    return;
  }
  if (int p = Picture(); p >= 0) ui->LightPicture(p, 1.0f);
  ui->PlayAudio(ui->audioClip2);
}

void ButtonMouseState::OnPointerExit(const eng::PointerEventData&) {
  MainUI* ui = mainuiOB.get();
  if (!ui) return;
  if (int p = Picture(); p >= 0) ui->LightPicture(p, MainUI::kDimAlpha);
}
