/*
 * Runs one tip row from its creation to its removal. Update counts the remaining time down and
 * destroys the row's object at zero, while the close button does the same at once with a click
 * sound.
 */
#include "interface/PlayerinfosoltUI.h"

#include "core/AudioManager.h"
#include "core/Singleton.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

ENG_REGISTER(PlayerinfosoltUI, eng::MonoBehaviour) {
  t.field("playertipsInfotxt", &PlayerinfosoltUI::playertipsInfotxt)
      .field("playertipsInfoDingweiBtn", &PlayerinfosoltUI::playertipsInfoDingweiBtn)
      .field("playertipsInfocloseBtn", &PlayerinfosoltUI::playertipsInfocloseBtn)
      .field("playertipsInfoImage", &PlayerinfosoltUI::playertipsInfoImage)
      .field("timter", &PlayerinfosoltUI::timter);
  t.method("OnclickClose", &PlayerinfosoltUI::OnclickClose);
  t.method("OnclickDingwei", &PlayerinfosoltUI::OnclickDingwei);
}

void PlayerinfosoltUI::Start() {
  // The listeners keep a Ref and not the bare pointer, so a click arriving after the row has gone
  // finds null and does nothing.
  eng::Ref<PlayerinfosoltUI> self(this);
  if (eng::Button* close = playertipsInfocloseBtn.get())
    close->onClick.AddListener([self] {
      if (PlayerinfosoltUI* row = self.get()) row->OnclickClose();
    });
  if (eng::Button* locate = playertipsInfoDingweiBtn.get())
    locate->onClick.AddListener([self] {
      if (PlayerinfosoltUI* row = self.get()) row->OnclickDingwei();
    });
}

void PlayerinfosoltUI::Update() {
  // Counts in frame time: from 8, frames of 0.5 s remove the row on the 16th update.
  timter -= eng::Time::deltaTime;
  if (timter <= 0) eng::Destroy(gameObject());
}

void PlayerinfosoltUI::OnclickClose() {
  if (AudioManager* audio = Singleton::audioManager.get()) audio->AllUIaudioPlayA();
  eng::Destroy(gameObject());
}
