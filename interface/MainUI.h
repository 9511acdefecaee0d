// The title screen of the scene "MainUI": new campaign (camp choice, then the agreement), the war
// game, the three load slots, deleting every saved game, the sound settings and quitting. What it
// chooses goes to the game scene through NewOrLoad's static fields, set before the scene it asks
// for starts.
//
// Every handler plays the title's own click once on `mianaudio`, not the game's interface click.
// The three volumes go back to 0.5, 0.6 and 0.7 each time the screen starts, so a game's settings
// never carry over into the next game.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/time/MonoBehaviour.h"
#include "engine/ui/AnimatedPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class MianButton;

class MainUI : public eng::MonoBehaviour {
  ENG_COMPONENT(MainUI)
 public:
  static constexpr float kDimAlpha = 0.7f;  // ship pictures of the camps not chosen

  eng::Ref<eng::AudioSource> mianaudio;  // clicks and hover sounds
  eng::Ref<eng::AudioSource> mianMusic;
  std::shared_ptr<eng::AudioClip> audioClip;   // click
  std::shared_ptr<eng::AudioClip> audioClip2;  // hover over a camp button
  eng::Ref<MianButton> newGameBtn;
  eng::Ref<MianButton> warGameBtn;
  eng::Ref<eng::Button> loadGame0Btn, loadGame1Btn, loadGame2Btn;
  eng::Ref<eng::Button> destroyBtn;
  eng::Ref<eng::Button> mainsettingBtn;
  eng::Ref<eng::Button> quitgameBtn;
  eng::Ref<eng::Toggle> toggleResol1, toggleResol2, toggleResol3;
  eng::Ref<eng::Toggle> toggleNanmaner0, toggleNanmaner1;
  eng::Ref<eng::Text> loadtxt0, loadtxt1, loadtxt2;
  std::string st0, st1, st2;  // the scene saved in each slot, read when the screen starts
  eng::Ref<eng::AnimatedPanel> mainUIinterface;
  eng::Ref<eng::AnimatedPanel> choseinterface;
  eng::Ref<eng::AnimatedPanel> xieyiinterface;
  eng::Ref<eng::AnimatedPanel> mainsettinginterface;
  std::vector<eng::Ref<eng::Button>> choosecamplsit;  // camps 0 to 3
  eng::Ref<eng::Button> xieyibtn;
  eng::Ref<eng::Image> feichuan0, feichuan1, feichuan2;
  eng::Ref<eng::Text> feichuan0Text, feichuan1Text, feichuan2Text;
  eng::Ref<eng::Slider> musicSlider, uiAudioSlider, yuyinAudioSlider;
  int keynum = 0;  // F2 presses since the screen started

  void Start() override;
  void Update() override;

  void OnclickNewGame();
  void Onclickchoose0();
  void Onclickchoose1();
  void Onclickchoose2();
  void Onclickchoose3();
  void OnclickSureXieyi();
  void OnclickWargame();
  void OnclickLoadGame0();
  void OnclickLoadGame1();
  void OnclickLoadGame2();
  void destroXXX();
  void OnclickMainseting();
  void SetLargR(bool on);
  void SetMidleR(bool on);
  void SetSmallR(bool on);
  void NanamerRuqin0(bool on);
  void NanamerRuqin1(bool on);
  void OnclickQuitGame();
  void SetMusicNum();
  void SetAudioNum();

  // Plays `clip` once on the sound-effect source.
  void PlayAudio(const std::shared_ptr<eng::AudioClip>& clip);
  // Ship picture p (0 to 2) and its caption in white at `alpha`.
  void LightPicture(int p, float alpha);
  // Reads the three slots again and captions the load buttons.
  void ReadSlots();

 private:
  void ChooseCamp(int camp, int shipId);
  void LoadSlot(int s);
  std::string& SlotScene(int s);
  eng::Text* SlotText(int s);
};
