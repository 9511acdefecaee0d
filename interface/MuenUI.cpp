/*
 * Runs the in-game menu: Start wires the buttons and copies the title screen's volumes into the
 * sliders, then Update flips the menu on Escape. The button handlers swap three panels, the menu,
 * the save panel and the settings, hiding the others whenever one is shown. Each slot button ends
 * in Save, which passes the slot number and the active scene's name to SystemManager and writes
 * the result into that slot's caption. Manager singletons are looked up on use and tested for
 * null, so the menu still answers in a scene that lacks one.
 */
#include "interface/MuenUI.h"

#include "core/AudioManager.h"
#include "core/CaptainDateX.h"
#include "core/NewOrLoad.h"
#include "core/PlayerManager.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/SystemManager.h"
#include "core/TimeManager.h"
#include "core/UIManager.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "interface/MuenSettingUI.h"
#include "interface/SaveSlots.h"

ENG_REGISTER(MuenUI, eng::MonoBehaviour) {
  t.field("muenUIInterface", &MuenUI::muenUIInterface)
      .field("saveGameBtn", &MuenUI::saveGameBtn)
      .field("setGameBtn", &MuenUI::setGameBtn)
      .field("tomainGameBtn", &MuenUI::tomainGameBtn)
      .field("backGameBtn", &MuenUI::backGameBtn)
      .field("savePlaneInterface", &MuenUI::savePlaneInterface)
      .field("save0btn", &MuenUI::save0btn)
      .field("save1btn", &MuenUI::save1btn)
      .field("save2btn", &MuenUI::save2btn)
      .field("closeSaveBtn", &MuenUI::closeSaveBtn)
      .field("save0text", &MuenUI::save0text)
      .field("save1text", &MuenUI::save1text)
      .field("save2text", &MuenUI::save2text)
      .field("muenSettingInterface", &MuenUI::muenSettingInterface)
      .field("muenSettingUI", &MuenUI::muenSettingUI)
      .field("zantingText", &MuenUI::zantingText);
  // Only these four handlers are registered by name. The slot and close handlers are reached
  // through the listeners that Start adds.
  t.method("OnlicksaveGame", &MuenUI::OnlicksaveGame)
      .method("OnlickSetting", &MuenUI::OnlickSetting)
      .method("OnlickBackMain", &MuenUI::OnlickBackMain)
      .method("OnlickbackGame", &MuenUI::OnlickbackGame);
}

namespace {

void Click() {
  if (AudioManager* audio = Singleton::audioManager.get()) audio->AllUIaudioPlayA();
}

// An unset button is skipped, so a scene may leave out part of the menu.
void Bind(const eng::Ref<eng::Button>& button, std::function<void()> fn) {
  if (eng::Button* b = button.get()) b->onClick.AddListener(std::move(fn));
}

}  // namespace

void MuenUI::Show(const eng::Ref<eng::AnimatedPanel>& panel) {
  if (UIManager* ui = Singleton::uIManager.get()) ui->UIManagerDoAppear(panel);
  else if (eng::AnimatedPanel* p = panel.get()) p->Appear();
}

void MuenUI::Hide(const eng::Ref<eng::AnimatedPanel>& panel) {
  if (UIManager* ui = Singleton::uIManager.get()) ui->UIManagerDoDisappear(panel);
  else if (eng::AnimatedPanel* p = panel.get()) p->Disappear();
}

// The listeners capture a plain this pointer and are added on each call, so a second Start would
// make one press run its handler twice.
void MuenUI::Start() {
  Bind(saveGameBtn, [this] { OnlicksaveGame(); });
  Bind(setGameBtn, [this] { OnlickSetting(); });
  Bind(tomainGameBtn, [this] { OnlickBackMain(); });
  Bind(backGameBtn, [this] { OnlickbackGame(); });
  Bind(save0btn, [this] { OnclickSave0(); });
  Bind(save1btn, [this] { OnclickSave1(); });
  Bind(save2btn, [this] { OnclickSave2(); });
  Bind(closeSaveBtn, [this] { OnclickCloseSave(); });
  MuenSettingUI* settings = muenSettingUI.get();
  if (!settings) return;
  // The sliders are filled before the music sources are set, because the code below reads the
  // volume back from the slider and not from NewOrLoad.
  if (eng::Slider* s = settings->muenmusiceVolume.get()) s->set_value(NewOrLoad::musicNum);
  if (eng::Slider* s = settings->muenaudioVolume.get()) s->set_value(NewOrLoad::uiaudioNum);
  if (eng::Slider* s = settings->muenyuyinVolume.get()) s->set_value(NewOrLoad::yuyinaudioNum);
  AudioManager* audio = Singleton::audioManager.get();
  eng::Slider* music = settings->muenmusiceVolume.get();
  if (audio && music) {
    if (eng::AudioSource* a = audio->musicplay.get()) a->volume = music->value();
    if (eng::AudioSource* a = audio->musicBgplay.get()) a->volume = music->value();
  }
}

void MuenUI::Update() {
  // Everything below belongs to the frame of the key press; holding Escape does not flip the menu
  // again.
  if (!eng::Input::GetKeyDown(eng::KeyCode::Escape)) return;
  iszanting = !iszanting;
  if (eng::GameObject* label = zantingText.get()) label->SetActive(iszanting);
  if (iszanting) Show(muenUIInterface);
  else Hide(muenUIInterface);
}

// Any number but 0 and 1 gives the third caption, so callers must keep to 0, 1 and 2.
eng::Text* MuenUI::SlotText(int s) { return (s == 0 ? save0text : s == 1 ? save1text : save2text).get(); }

void MuenUI::OnlicksaveGame() {
  Click();
  Hide(muenUIInterface);
  Hide(muenSettingInterface);
  Show(savePlaneInterface);
  // The captions are read again at each opening, which also replaces a failure text left from an
  // earlier attempt.
  for (int s = 0; s < 3; ++s)
    if (eng::Text* t = SlotText(s)) t->text = saveslots::PanelCaption(saveslots::Read(s));
}

void MuenUI::Save(int s) {
  Click();
  SystemManager* system = Singleton::systemManager.get();
  // Stays false when there is no SystemManager, so that case ends in the same failure caption as a
  // refused save.
  bool saved = false;
  if (system) saved = system->SaveGame(s, eng::World::activeSceneName());
  else eng::Log::Error(eng::Format("Menu: no game to save into slot %d", s));
  eng::Text* caption = SlotText(s);
  if (!saved) {
    // The panel stays up so the failure is read; its close button takes it down.
    if (caption) caption->text = saveslots::kSaveFailed;
    return;
  }
  Hide(savePlaneInterface);
  if (!caption) return;
  // The game has been saved by now; a missing clock only makes the caption's date 0-0-0.
  const TimeManager* time = Singleton::timeManager.get();
  const std::string date = time ? std::to_string(time->timeYear) + "-" + std::to_string(time->timemoth) + "-" +
                                      std::to_string(time->timeday)
                                : "0-0-0";
  caption->text = saveslots::SavedCaption(s, date);
}

void MuenUI::OnclickSave0() { Save(0); }
void MuenUI::OnclickSave1() { Save(1); }
void MuenUI::OnclickSave2() { Save(2); }

void MuenUI::OnlickBackMain() {
  if (PlayerManager* player = Singleton::playerManager.get()) {
    // The ships of the captains in the list are destroyed before the title scene is requested. A
    // captain without a ship is passed over, and the list itself is not changed.
    for (const eng::Ref<CaptainDateX>& ref : player->_PlayerCaptainList) {
      CaptainDateX* captain = ref.get();
      ShipDateX* ship = captain ? captain->captainDateX_shipDatx.get() : nullptr;
      if (ship) eng::World::Destroy(ship->gameObject());
    }
  }
  Click();
  eng::World::LoadScene("MainUI");
}

void MuenUI::OnlickSetting() {
  Click();
  Show(muenSettingInterface);
  Hide(muenUIInterface);
  Hide(savePlaneInterface);
}

void MuenUI::OnlickbackGame() {
  Click();
  Hide(muenUIInterface);
  Hide(muenSettingInterface);
  Hide(savePlaneInterface);
}

// The menu was hidden when the save panel opened and is not shown again here, so closing leads
// back to the game view.
void MuenUI::OnclickCloseSave() {
  Click();
  Hide(savePlaneInterface);
}
