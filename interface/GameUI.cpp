/*
 * Switches the interface between phone and desktop, flight and hologram view, and clear and dark
 * screen. The view switch acts at once on the main camera's rig, a shared flag and a HUD label.
 * The fade is a chain instead: FadeSecen starts a tween, its completion starts the FadeHold
 * coroutine, and that coroutine's own tween ends by switching the image off again.
 */
#include "interface/GameUI.h"

#include "core/AudioManager.h"
#include "core/NewOrLoad.h"
#include "core/Singleton.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "interface/FighterCotrlUI.h"
#include "interface/MuenUI.h"
#include "interface/PhoneUI.h"
#include "interface/PlayerUI.h"
#include "interface/ShipContactUI.h"
#include "station/menu/ShipStationUI.h"
#include "world/CamRig.h"

ENG_REGISTER(GameUI, eng::MonoBehaviour) {
  t.field("mouseCursorA", &GameUI::mouseCursorA)
      .field("mouseCursorB", &GameUI::mouseCursorB)
      .field("gameUIFighterSlotIsImgA", &GameUI::gameUIFighterSlotIsImgA)
      .field("gameUIFighterSlotIsImgB", &GameUI::gameUIFighterSlotIsImgB)
      .field("gameUICangkuSlotIsImgA", &GameUI::gameUICangkuSlotIsImgA)
      .field("gameUICangkuSlotIsImgB", &GameUI::gameUICangkuSlotIsImgB)
      .field("gameUICangkuSlotLVImgA", &GameUI::gameUICangkuSlotLVImgA)
      .field("gameUICangkuSlotLVImgB", &GameUI::gameUICangkuSlotLVImgB)
      .field("gameUICangkuSlotJinguImg", &GameUI::gameUICangkuSlotJinguImg)
      .field("gameUIFighterSlotNull", &GameUI::gameUIFighterSlotNull)
      .field("gameUIinfoItemResheshVImgA", &GameUI::gameUIinfoItemResheshVImgA)
      .field("gameUIinfoWeaponResheshLVImgB", &GameUI::gameUIinfoWeaponResheshLVImgB)
      .field("gameUIinfoMisDoneResheshJinguImg", &GameUI::gameUIinfoMisDoneResheshJinguImg)
      .field("gameUIinfoMisLostResheshImg", &GameUI::gameUIinfoMisLostResheshImg)
      .field("gameUIinfoMisResheshImg", &GameUI::gameUIinfoMisResheshImg)
      .field("gameUIinfoAiruqinImg", &GameUI::gameUIinfoAiruqinImg)
      .field("gameUIinfoFireImg", &GameUI::gameUIinfoFireImg)
      .field("shipStationUI", &GameUI::shipStationUI)
      .field("shipContactUI", &GameUI::shipContactUI)
      .field("fighterCotrlUI", &GameUI::fighterCotrlUI)
      .field("muenUI", &GameUI::muenUI)
      .field("playerUI", &GameUI::playerUI)
      .field("phoneUI", &GameUI::phoneUI)
      .field("stationFighterImgList", &GameUI::stationFighterImgList)
      .field("fighterGreenImggList", &GameUI::fighterGreenImggList)
      .field("fighterRedImggList", &GameUI::fighterRedImggList)
      .field("junxianLevelImggList", &GameUI::junxianLevelImggList)
      .field("campImggList", &GameUI::campImggList)
      .field("islookquanxi", &GameUI::islookquanxi)
      .field("fadeImage", &GameUI::fadeImage);
  t.method("Openmap", &GameUI::Openmap);
  t.method("FadeSecen", &GameUI::FadeSecen);
}

// Does nothing unless phoneOrPc is 1. The phone panel is activated before the tag search, so the
// search runs with it already active. The 4 points are added to the current size, so a second run
// would add them again: 20 becomes 24, then 28.
void GameUI::Start() {
  if (NewOrLoad::phoneOrPc != 1) return;
  if (PhoneUI* phone = phoneUI.get()) phone->gameObject()->SetActive(true);
  for (eng::GameObject* ob : eng::GameObject::FindGameObjectsWithTag("TXT"))
    if (auto* text = ob->GetComponent<eng::Text>()) text->fontSize += 4;
}

// The rig and the label are each optional and skipped when absent, but islookquanxi is set either
// way. The click sound plays in both directions.
void GameUI::Openmap(bool check) {
  if (AudioManager* audio = Singleton::audioManager.get()) audio->AllUIaudioPlayA();
  eng::Camera* camera = eng::Camera::main();
  CamRig* rig = camera ? camera->GetComponent<CamRig>() : nullptr;
  PlayerUI* hud = playerUI.get();
  eng::GameObject* label = hud ? hud->lookquanxiTxt.get() : nullptr;
  if (!check) {
    if (rig) rig->SetVeiwLayar(CamRig::kFlightMask);
    islookquanxi = false;
    if (label) label->SetActive(false);
  } else {
    if (rig) rig->SetVeiwLayar(CamRig::kHologramMask);
    islookquanxi = true;
    eng::Log::Error("true");
    if (label) label->SetActive(true);
  }
}

void GameUI::FadeSecen() {
  eng::Image* image = fadeImage.get();
  if (!image) return;
  // FadeHold leaves the image inactive, so each fade has to activate it before the tween can show.
  image->gameObject()->SetActive(true);
  eng::Ref<GameUI> self(this);
  // The tween starts from the image's current alpha. With InCubic from 0, alpha is only 0.125
  // after 1 s, so most of the darkening falls in the second half.
  eng::Tweens::Alpha([image] { return image->color; }, [image](const eng::Color& c) { image->color = c; }, 1, kFadeTime)
      .SetEase(eng::Ease::InCubic)
      .SetTarget(image)
      .OnComplete([self] {
        // Runs 2 s later, so the component is looked up again through its Ref; if it is gone, no
        // hold starts.
        if (GameUI* ui = self.get()) ui->StartCoroutine(ui->FadeHold());
      });
}

eng::Routine GameUI::FadeHold() {
  co_await eng::WaitSeconds{kFadeTime};
  // Fetched anew because the image may have vanished during the wait; there is then nothing to
  // clear.
  eng::Image* image = fadeImage.get();
  if (!image) co_return;
  eng::Ref<eng::Image> ref(image);
  eng::Tweens::Alpha([image] { return image->color; }, [image](const eng::Color& c) { image->color = c; }, 0, kFadeTime)
      .SetEase(eng::Ease::InCubic)
      .SetTarget(image)
      .OnComplete([ref] {
        if (eng::Image* i = ref.get()) i->gameObject()->SetActive(false);
      });
}

// The sign is tested before the cast, since a negative index would become a huge size_t. With 34
// entries, 33 gives the last one, while 34 and -1 give null.
GameUI::SpriteRef GameUI::At(const std::vector<SpriteRef>& list, int i) {
  return i >= 0 && i < (int)list.size() ? list[(size_t)i] : nullptr;
}
