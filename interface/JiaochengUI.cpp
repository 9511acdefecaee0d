/*
 * Runs the guided-steps panel, which shows one line of instruction text and has a button for
 * leaving. Start clears a guide line that may be left over, binds the button and shows the first
 * text; later texts replace it through Say or JiaoChengDestroyShip. The exit handler calls
 * PlayerWarStop for the flagship, swaps the panels, empties the ship manager's attackTOplayerlist
 * and destroys the guide line and the jiaochengOB object.
 */
#include "interface/JiaochengUI.h"

#include "core/AudioManager.h"
#include "core/PlayerManager.h"
#include "core/PreFabManeger.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/SystemManager.h"
#include "core/UIManager.h"
#include "engine/scene/World.h"
#include "interface/FighterCotrlUI.h"
#include "interface/GameUI.h"
#include "interface/PlayerUI.h"
#include "ships/ShipManager.h"
#include "interface/ScreenCommon.h"

ENG_REGISTER(JiaochengUI, eng::MonoBehaviour) {
  t.field("jiaochengTalkTxt", &JiaochengUI::jiaochengTalkTxt)
      .field("stringTalkA0", &JiaochengUI::stringTalkA0)
      .field("stringTalk0", &JiaochengUI::stringTalk0)
      .field("stringTalk1", &JiaochengUI::stringTalk1)
      .field("stringTalk2", &JiaochengUI::stringTalk2)
      .field("stringTalk3", &JiaochengUI::stringTalk3)
      .field("stringTalk4", &JiaochengUI::stringTalk4)
      .field("jiaochengUIInterface", &JiaochengUI::jiaochengUIInterface)
      .field("jiaochengNobtn", &JiaochengUI::jiaochengNobtn)
      .field("jiaochengUIIndex", &JiaochengUI::jiaochengUIIndex)
      .field("jiaocshipdax", &JiaochengUI::jiaocshipdax);
  t.method("OnclickjiaochengNo", &JiaochengUI::OnclickjiaochengNo);
}

namespace {

// PreFabManeger holds the line, not this panel, so the reference there is cleared together with
// the object. A second call, such as the exit after Start, then finds nothing to destroy.
void DestroyGuideLine() {
  PreFabManeger* prefab = Singleton::preFabManeger.get();
  if (!prefab) return;
  if (eng::GameObject* line = prefab->bezierLine.get()) eng::Destroy(line);
  prefab->bezierLine = nullptr;
}

}  // namespace

void JiaochengUI::Start() {
  DestroyGuideLine();
  screen::BindClick(jiaochengNobtn, this, &JiaochengUI::OnclickjiaochengNo);
  Say(stringTalk0);
}

// Replaces the whole line instead of adding to it; with no text widget the call does nothing.
void JiaochengUI::Say(const std::string& text) {
  if (eng::Text* line = jiaochengTalkTxt.get()) line->text = text;
}

void JiaochengUI::JiaoChengDestroyShip(const std::string& text) { Say(text); }

// Each manager is looked up and tested on its own, so a missing one skips only the steps that need
// it and the rest of the exit still runs.
void JiaochengUI::OnclickjiaochengNo() {
  ShipManager* ships = Singleton::shipManager.get();
  eng::GameObject* flagship = PlayerManager::Flagship();
  if (ships && flagship) ships->PlayerWarStop(flagship->GetComponent<ShipDateX>());
  if (AudioManager* audio = Singleton::audioManager.get()) audio->AllUIaudioPlayA();
  UIManager* ui = Singleton::uIManager.get();
  // Null whenever the UI manager is missing, which lets the panel lookups below test one pointer.
  GameUI* game = ui ? ui->gameUI.get() : nullptr;
  if (ui) {
    ui->UIManagerDoDisappear(jiaochengUIInterface);
    if (PlayerUI* hud = game ? game->playerUI.get() : nullptr) ui->UIManagerDoAppear(hud->playerUIshipandcangkuinterface);
    if (FighterCotrlUI* battle = game ? game->fighterCotrlUI.get() : nullptr)
      ui->UIManagerDoDisappear(battle->warBtnListInterface);
  }
  if (ships) ships->attackTOplayerlist.clear();
  DestroyGuideLine();
  SystemManager* sm = Singleton::systemManager.get();
  if (eng::GameObject* root = sm ? sm->jiaochengOB.get() : nullptr) eng::Destroy(root);
}
