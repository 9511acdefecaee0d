/*
 * Connects the in-game settings panel to the sound sources, the skybox exposure and NewOrLoad.
 * Start fills some sliders from stored values and adds the listeners. From then on Update pushes
 * slider positions outward each frame, so the sliders rule: a volume set elsewhere on the same
 * sources is overwritten while this component runs.
 */
#include "interface/MuenSettingUI.h"

#include "core/AudioManager.h"
#include "core/NewOrLoad.h"
#include "core/Singleton.h"
#include "core/UIManager.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "interface/MuenUI.h"
#include "interface/ScreenCommon.h"

ENG_REGISTER(MuenSettingUI, eng::MonoBehaviour) {
  t.field("openColor", &MuenSettingUI::openColor)
      .field("closeColor", &MuenSettingUI::closeColor)
      .field("openQuilty", &MuenSettingUI::openQuilty)
      .field("closeQuilty", &MuenSettingUI::closeQuilty)
      .field("openBlend", &MuenSettingUI::openBlend)
      .field("closeBlend", &MuenSettingUI::closeBlend)
      .field("mouseViewOpen", &MuenSettingUI::mouseViewOpen)
      .field("mouseViewClose", &MuenSettingUI::mouseViewClose)
      .field("colorSlider", &MuenSettingUI::colorSlider)
      .field("lightColorSlider", &MuenSettingUI::lightColorSlider)
      .field("glaxlightSlider", &MuenSettingUI::glaxlightSlider)
      .field("muenmusiceVolume", &MuenSettingUI::muenmusiceVolume)
      .field("muenaudioVolume", &MuenSettingUI::muenaudioVolume)
      .field("muenyuyinVolume", &MuenSettingUI::muenyuyinVolume)
      .field("closegamesetting", &MuenSettingUI::closegamesetting);
  t.method("OnclickCloseseting", &MuenSettingUI::OnclickCloseseting);
}

namespace {
void Click() {
  if (AudioManager* audio = Singleton::audioManager.get()) audio->AllUIaudioPlayA();
}
// An empty source is skipped, so one missing source does not stop the others from being set.
void Volume(const AudioManager::Source& source, float v) {
  if (eng::AudioSource* s = source.get()) s->volume = v;
}
}  // namespace

void MuenSettingUI::Start() {
  if (eng::Slider* s = lightColorSlider.get()) s->set_value(NewOrLoad::lightColorNum);
  if (eng::Slider* s = colorSlider.get()) s->set_value(NewOrLoad::colorSliderNum);
  if (eng::Button* b = closegamesetting.get()) b->onClick.AddListener([this] { OnclickCloseseting(); });
  if (eng::Toggle* t = mouseViewOpen.get()) t->onValueChanged.AddListener([this](bool on) { OnclickOpenMouseview(on); });
  if (eng::Toggle* t = mouseViewClose.get())
    t->onValueChanged.AddListener([this](bool on) { OnclickCloseMouseview(on); });
  // Has to happen before the first Update, which writes the slider back to the sky; otherwise the
  // exposure would jump to the slider's own starting position.
  if (eng::Slider* s = glaxlightSlider.get()) s->set_value(eng::RenderSettings::skybox()->GetFloat("_Exposure"));
}

void MuenSettingUI::Update() {
  AudioManager* audio = Singleton::audioManager.get();
  if (audio) {
    if (eng::Slider* s = muenmusiceVolume.get()) {
      Volume(audio->musicplay, s->value());
      Volume(audio->musicBgplay, s->value());
    }
    // One slider drives several sources: the two interface sources and AudioWarSourceplay always
    // share a volume.
    if (eng::Slider* s = muenaudioVolume.get()) {
      Volume(audio->AudioUISourceplay, s->value());
      Volume(audio->AudioUISourceplayB, s->value());
      Volume(audio->AudioWarSourceplay, s->value());
    }
    // AudioWarTunrSourceplay follows this slider, not the one that sets AudioWarSourceplay.
    if (eng::Slider* s = muenyuyinVolume.get()) {
      Volume(audio->AudioNorSourceplay, s->value());
      Volume(audio->AudioWarTunrSourceplay, s->value());
    }
  }
  if (eng::Slider* s = glaxlightSlider.get()) eng::RenderSettings::skybox()->SetFloat("_Exposure", s->value());
}

void MuenSettingUI::OnclickCloseseting() {
  Click();
  ShipStationUI* screens = screen::Screens();
  // The panel's reference is held by MuenUI, so it is reached through the screens object; a null
  // at either step leads to the warning.
  if (MuenUI* menu = screens ? screens->muenUI.get() : nullptr) MuenUI::Hide(menu->muenSettingInterface);
  else eng::Log::Warning("settings: ShipStationUI.muenUI names no menu, so the settings panel stays open");
}

// Writes only when its toggle is switched on: 1 here, 0 in OnclickCloseMouseview. The switch-off
// event just plays the click, so the mode does not depend on which toggle reports first.
void MuenSettingUI::OnclickOpenMouseview(bool on) {
  Click();
  if (on) NewOrLoad::mouseViewCtrl = 1;
}

void MuenSettingUI::OnclickCloseMouseview(bool on) {
  Click();
  if (on) NewOrLoad::mouseViewCtrl = 0;
}
