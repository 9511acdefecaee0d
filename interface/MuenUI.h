// The in-game menu of a game scene: save, settings, back to the title and back to the game. Escape
// opens and closes it; the game keeps running meanwhile, the menu only shows a paused label.
//
// The paused flag and label follow Escape alone: a button that closes the menu leaves the label
// up, so the next Escape only takes the label down and the one after opens the menu again.
//
// The save panel captions each slot from the store when it opens. A save closes the panel; one that
// the store refuses leaves it open with "保存失败" on that slot until the player closes it.
#pragma once
#include "engine/time/MonoBehaviour.h"
#include "engine/ui/AnimatedPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class MuenSettingUI;

class MuenUI : public eng::MonoBehaviour {
  ENG_COMPONENT(MuenUI)
 public:
  eng::Ref<eng::AnimatedPanel> muenUIInterface;
  eng::Ref<eng::Button> saveGameBtn, setGameBtn, tomainGameBtn, backGameBtn;
  eng::Ref<eng::AnimatedPanel> savePlaneInterface;
  eng::Ref<eng::Button> save0btn, save1btn, save2btn;
  eng::Ref<eng::Button> closeSaveBtn;
  eng::Ref<eng::Text> save0text, save1text, save2text;
  eng::Ref<eng::AnimatedPanel> muenSettingInterface;
  eng::Ref<MuenSettingUI> muenSettingUI;
  bool iszanting = false;  // paused flag of the Escape key
  eng::Ref<eng::GameObject> zantingText;

  void Start() override;
  void Update() override;

  void OnlicksaveGame();
  void OnlickSetting();
  void OnlickBackMain();
  void OnlickbackGame();
  void OnclickSave0();
  void OnclickSave1();
  void OnclickSave2();
  void OnclickCloseSave();

  // Through UIManager when the scene has one, else the panel's own animation.
  static void Show(const eng::Ref<eng::AnimatedPanel>& panel);
  static void Hide(const eng::Ref<eng::AnimatedPanel>& panel);

 private:
  void Save(int s);
  eng::Text* SlotText(int s);
};
