/*
 * Drives the title screen: Start resets the shared settings, wires the widgets and reads the save
 * slots, and the handlers then switch panels, record choices and ask for a scene. Choices travel
 * in NewOrLoad's static fields, which outlive this object. A new campaign runs from OnclickNewGame
 * through ChooseCamp to OnclickSureXieyi, while a saved one goes straight through LoadSlot.
 * ReadSlots, LoadSlot and destroXXX share the cached scene names, and Update copies the sliders to
 * the volumes while the settings panel is open.
 */
#include "interface/MainUI.h"

#include "core/NewOrLoad.h"
#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"
#include "interface/MianButton.h"
#include "interface/SaveSlots.h"

ENG_REGISTER(MainUI, eng::MonoBehaviour) {
  t.field("mianaudio", &MainUI::mianaudio)
      .field("mianMusic", &MainUI::mianMusic)
      .field("audioClip", &MainUI::audioClip)
      .field("audioClip2", &MainUI::audioClip2)
      .field("newGameBtn", &MainUI::newGameBtn)
      .field("warGameBtn", &MainUI::warGameBtn)
      .field("loadGame0Btn", &MainUI::loadGame0Btn)
      .field("loadGame1Btn", &MainUI::loadGame1Btn)
      .field("loadGame2Btn", &MainUI::loadGame2Btn)
      .field("destroyBtn", &MainUI::destroyBtn)
      .field("mainsettingBtn", &MainUI::mainsettingBtn)
      .field("quitgameBtn", &MainUI::quitgameBtn)
      .field("toggleResol1", &MainUI::toggleResol1)
      .field("toggleResol2", &MainUI::toggleResol2)
      .field("toggleResol3", &MainUI::toggleResol3)
      .field("toggleNanmaner0", &MainUI::toggleNanmaner0)
      .field("toggleNanmaner1", &MainUI::toggleNanmaner1)
      .field("loadtxt0", &MainUI::loadtxt0)
      .field("loadtxt1", &MainUI::loadtxt1)
      .field("loadtxt2", &MainUI::loadtxt2)
      .field("mainUIinterface", &MainUI::mainUIinterface)
      .field("choseinterface", &MainUI::choseinterface)
      .field("xieyiinterface", &MainUI::xieyiinterface)
      .field("mainsettinginterface", &MainUI::mainsettinginterface)
      .field("choosecamplsit", &MainUI::choosecamplsit)
      .field("xieyibtn", &MainUI::xieyibtn)
      .field("feichuan0", &MainUI::feichuan0)
      .field("feichuan1", &MainUI::feichuan1)
      .field("feichuan2", &MainUI::feichuan2)
      .field("feichuan0Text", &MainUI::feichuan0Text)
      .field("feichuan1Text", &MainUI::feichuan1Text)
      .field("feichuan2Text", &MainUI::feichuan2Text)
      .field("musicSlider", &MainUI::musicSlider)
      .field("uiAudioSlider", &MainUI::uiAudioSlider)
      .field("yuyinAudioSlider", &MainUI::yuyinAudioSlider);
  t.method("OnclickNewGame", &MainUI::OnclickNewGame)
      .method("OnclickMainseting", &MainUI::OnclickMainseting)
      .method("OnclickQuitGame", &MainUI::OnclickQuitGame)
      .method("SetMusicNum", &MainUI::SetMusicNum)
      .method("SetAudioNum", &MainUI::SetAudioNum);
}

namespace {

// A template because MianButton and eng::Button references both come through here. An empty
// reference is skipped, so a scene without one of the buttons still starts.
template <class T, class F>
void Bind(const eng::Ref<T>& widget, F fn) {
  if (T* w = widget.get()) w->onClick.AddListener(fn);
}
template <class F>
void BindToggle(const eng::Ref<eng::Toggle>& widget, F fn) {
  if (eng::Toggle* w = widget.get()) w->onValueChanged.AddListener(fn);
}

// Overwrites any tint with white, so the pictures and captions differ only in alpha.
void SetColor(eng::Graphic* g, float alpha) {
  if (g) g->color = eng::Color{1, 1, 1, alpha};
}

}  // namespace

void MainUI::Start() {
  NewOrLoad::Resolution_width = eng::Screen::width();
  NewOrLoad::Resolution_height = eng::Screen::height();
  NewOrLoad::isAllwin = 0;

  // The same numbers go to the two audio sources below, so what is heard agrees with what the game
  // scene will read.
  NewOrLoad::musicNum = 0.5f;
  NewOrLoad::uiaudioNum = 0.6f;
  NewOrLoad::yuyinaudioNum = 0.7f;
  // This slider has no audio source here to read a volume back from, so it is set now. The other
  // two take their sources' volumes when the settings panel opens.
  if (eng::Slider* s = yuyinAudioSlider.get()) s->set_value(0.7f);
  if (eng::AudioSource* a = mianMusic.get()) a->volume = 0.5f;
  if (eng::AudioSource* a = mianaudio.get()) a->volume = 0.6f;

  // The new-campaign button is bound in the scene.
  Bind(warGameBtn, [this] { OnclickWargame(); });
  Bind(loadGame0Btn, [this] { OnclickLoadGame0(); });
  Bind(loadGame1Btn, [this] { OnclickLoadGame1(); });
  Bind(loadGame2Btn, [this] { OnclickLoadGame2(); });
  Bind(destroyBtn, [this] { destroXXX(); });
  Bind(mainsettingBtn, [this] { OnclickMainseting(); });
  Bind(quitgameBtn, [this] { OnclickQuitGame(); });
  Bind(xieyibtn, [this] { OnclickSureXieyi(); });
  // Member pointers let one loop bind the camp buttons; entries beyond the fourth in the list stay
  // unbound.
  void (MainUI::*choose[4])() = {&MainUI::Onclickchoose0, &MainUI::Onclickchoose1, &MainUI::Onclickchoose2,
                                 &MainUI::Onclickchoose3};
  for (size_t c = 0; c < choosecamplsit.size() && c < 4; ++c) {
    // Copied so that each listener holds its own handler by value: the array is local to Start and
    // is gone by the time a button is clicked.
    auto fn = choose[c];
    Bind(choosecamplsit[c], [this, fn] { (this->*fn)(); });
  }
  BindToggle(toggleResol1, [this](bool on) { SetLargR(on); });
  BindToggle(toggleResol2, [this](bool on) { SetMidleR(on); });
  BindToggle(toggleResol3, [this](bool on) { SetSmallR(on); });
  BindToggle(toggleNanmaner0, [this](bool on) { NanamerRuqin0(on); });
  BindToggle(toggleNanmaner1, [this](bool on) { NanamerRuqin1(on); });
  // With phoneOrPc at 1 the resolution toggles stay in place but cannot be operated.
  if (NewOrLoad::phoneOrPc == 1) {
    for (auto* t : {toggleResol1.get(), toggleResol2.get(), toggleResol3.get()})
      if (t) t->interactable = false;
  }
  ReadSlots();
}

void MainUI::ReadSlots() {
  for (int s = 0; s < 3; ++s) {
    const saveslots::Slot slot = saveslots::Read(s);
    // SlotScene returns a reference, so this writes st0, st1 or st2, which LoadSlot reads later.
    SlotScene(s) = slot.scene;
    if (eng::Text* t = SlotText(s)) t->text = saveslots::TitleCaption(slot);
  }
}

void MainUI::Update() {
  eng::AnimatedPanel* settings = mainsettinginterface.get();
  // The sliders count only while the panel is active. Copying them at other times would replace
  // the volumes from Start with whatever positions the sliders happen to have.
  if (settings && settings->gameObject()->activeSelf()) {
    if (eng::Slider* s = musicSlider.get()) NewOrLoad::musicNum = s->value();
    if (eng::Slider* s = uiAudioSlider.get()) NewOrLoad::uiaudioNum = s->value();
    if (eng::Slider* s = yuyinAudioSlider.get()) NewOrLoad::yuyinaudioNum = s->value();
    if (eng::AudioSource* a = mianMusic.get()) a->volume = NewOrLoad::musicNum;
    if (eng::AudioSource* a = mianaudio.get()) a->volume = NewOrLoad::uiaudioNum;
  }
  if (eng::Input::GetKeyDown(eng::KeyCode::F2)) {
    // The first three presses only count. From the fourth on, the count becomes the ship id: four
    // presses give 4, five give 5. Choosing camp 0, 1 or 2 afterwards overwrites it.
    ++keynum;
    if (keynum > 3) NewOrLoad::chooshipId = keynum;
  }
}

void MainUI::PlayAudio(const std::shared_ptr<eng::AudioClip>& clip) {
  eng::AudioSource* source = mianaudio.get();
  if (source && clip) source->PlayOneShot(clip);
}

void MainUI::LightPicture(int p, float alpha) {
  eng::Image* pictures[] = {feichuan0.get(), feichuan1.get(), feichuan2.get()};
  eng::Text* captions[] = {feichuan0Text.get(), feichuan1Text.get(), feichuan2Text.get()};
  // Has to come before the arrays are indexed; any other number is ignored.
  if (p < 0 || p > 2) return;
  SetColor(pictures[p], alpha);
  SetColor(captions[p], alpha);
}

void MainUI::OnclickNewGame() {
  NewOrLoad::MainUIManagerDoAppear(choseinterface);
  NewOrLoad::MainUIManagerDoDisappear(mainUIinterface);
  PlayAudio(audioClip);
  NewOrLoad::MainUIManagerDoDisappear(mainsettinginterface);
}

// Records the camp and moves on to the agreement panel. The camp number doubles as the picture
// index: camp 1 with ship 8 lights picture 1 at alpha 1 and dims pictures 0 and 2 to 0.7. A
// negative shipId leaves both the ship id and the pictures as they were.
void MainUI::ChooseCamp(int camp, int shipId) {
  NewOrLoad::MainUIManagerDoAppear(xieyiinterface);
  NewOrLoad::MainUIManagerDoDisappear(choseinterface);
  NewOrLoad::choosecamp = camp;
  if (shipId >= 0) {
    NewOrLoad::chooshipId = shipId;
    for (int p = 0; p < 3; ++p) LightPicture(p, p == camp ? 1.0f : kDimAlpha);
  }
  PlayAudio(audioClip);
}

void MainUI::Onclickchoose0() { ChooseCamp(0, 2); }
void MainUI::Onclickchoose1() { ChooseCamp(1, 8); }
void MainUI::Onclickchoose2() { ChooseCamp(2, 18); }
// There are pictures for camps 0 to 2 only, and this camp names no ship, so an id chosen earlier
// stays in force.
void MainUI::Onclickchoose3() { ChooseCamp(3, -1); }

void MainUI::OnclickSureXieyi() {
  NewOrLoad::MainUIManagerDoDisappear(xieyiinterface);
  // The fields below must be filled before the new scene reads them, so the load must not take
  // effect until this handler has returned.
  eng::World::LoadScene("Solar01");
  NewOrLoad::newOrloadsSence = "";
  // Tells the game scene which way it was entered: 1 for a new campaign, 0 for the war game, 2 for
  // a saved slot.
  NewOrLoad::newOrloads = 1;
  NewOrLoad::gameType = 0;
  PlayAudio(audioClip);
}

void MainUI::OnclickWargame() {
  NewOrLoad::newOrloads = 0;
  eng::World::LoadScene("SolarWargame");
  PlayAudio(audioClip);
}

// Returns the cached name itself, not a copy, so callers can assign to it or clear it. Any index
// other than 0 or 1 means the third slot.
std::string& MainUI::SlotScene(int s) { return s == 0 ? st0 : s == 1 ? st1 : st2; }

eng::Text* MainUI::SlotText(int s) { return (s == 0 ? loadtxt0 : s == 1 ? loadtxt1 : loadtxt2).get(); }

void MainUI::LoadSlot(int s) {
  const std::string& scene = SlotScene(s);
  // A name of five characters or fewer counts as no save, which covers the empty string of a
  // cleared slot; "Solar01" has seven and loads.
  if (scene.size() > 5) {
    PlayAudio(audioClip);
    eng::World::LoadScene(scene);
    NewOrLoad::newOrloadsSence = scene;
    NewOrLoad::loadindex = s;
  }
  NewOrLoad::newOrloads = 2;
}

void MainUI::OnclickLoadGame0() { LoadSlot(0); }
void MainUI::OnclickLoadGame1() { LoadSlot(1); }
void MainUI::OnclickLoadGame2() { LoadSlot(2); }

void MainUI::destroXXX() {
  PlayAudio(audioClip);
  try {
    eng::Prefs::DeleteAll();
    eng::Prefs::Save();
  } catch (const std::exception& e) {
    eng::Log::Error(eng::Format("Saved games: deleting every saved game failed (%s)", e.what()));
  }
  for (int s = 0; s < 3; ++s) {
    // The cached name is cleared along with the caption, since LoadSlot goes by the name and would
    // still load a scene that was left there.
    SlotScene(s).clear();
    if (eng::Text* t = SlotText(s)) t->text = saveslots::kEmpty;
  }
}

void MainUI::OnclickMainseting() {
  PlayAudio(audioClip);
  NewOrLoad::MainUIManagerDoAppear(mainsettinginterface);
  // From now on Update copies the sliders to the sources, so the sliders first take the sources'
  // volumes. Without this, opening the panel would make the sound jump to the old slider
  // positions.
  if (eng::Slider* s = musicSlider.get())
    if (eng::AudioSource* a = mianMusic.get()) s->set_value(a->volume);
  if (eng::Slider* s = uiAudioSlider.get())
    if (eng::AudioSource* a = mianaudio.get()) s->set_value(a->volume);
}

void MainUI::SetLargR(bool) { PlayAudio(audioClip); }
void MainUI::SetMidleR(bool) { PlayAudio(audioClip); }
void MainUI::SetSmallR(bool) { PlayAudio(audioClip); }

// The stored values run opposite to the method numbers: this one stores 1 and NanamerRuqin1 stores
// 0. Only switching on writes, so when one toggle goes off as the other comes on, the order of the
// two events does not matter.
void MainUI::NanamerRuqin0(bool on) {
  PlayAudio(audioClip);
  if (on) NewOrLoad::nanmenerRuqin = 1;
}

void MainUI::NanamerRuqin1(bool on) {
  PlayAudio(audioClip);
  if (on) NewOrLoad::nanmenerRuqin = 0;
}

// On the desktop there is no host activity to ask for a number, so the caption is left alone.
void MainUI::OnclickQuitGame() {
  PlayAudio(audioClip);
  eng::Application::Quit();
}

void MainUI::SetMusicNum() {}
void MainUI::SetAudioNum() {}
