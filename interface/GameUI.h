// The root of the in-game interface canvas of both game scenes (UIManager.gameUI): the six
// screens, the two cursor images, the sprites the panels draw from, the full-screen fade image and
// the hologram-view flag. When it first runs on a phone every "TXT" text grows by 4 points.
#pragma once
#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/time/MonoBehaviour.h"
#include "engine/ui/Image.h"

class FighterCotrlUI;
class MuenUI;
class PhoneUI;
class PlayerUI;
class ShipContactUI;
class ShipStationUI;

class GameUI : public eng::MonoBehaviour {
  ENG_COMPONENT(GameUI)
 public:
  using SpriteRef = std::shared_ptr<eng::Sprite>;
  static constexpr float kFadeTime = 2;  // seconds darkening, dark, and clearing

  std::shared_ptr<eng::Texture2D> mouseCursorA;  // normal
  std::shared_ptr<eng::Texture2D> mouseCursorB;  // target
  SpriteRef gameUIFighterSlotIsImgA, gameUIFighterSlotIsImgB;
  SpriteRef gameUICangkuSlotIsImgA, gameUICangkuSlotIsImgB;
  SpriteRef gameUICangkuSlotLVImgA, gameUICangkuSlotLVImgB;
  SpriteRef gameUICangkuSlotJinguImg;
  SpriteRef gameUIFighterSlotNull;
  // War-tip icons.
  SpriteRef gameUIinfoItemResheshVImgA;
  SpriteRef gameUIinfoWeaponResheshLVImgB;
  SpriteRef gameUIinfoMisDoneResheshJinguImg;
  SpriteRef gameUIinfoMisLostResheshImg;
  SpriteRef gameUIinfoMisResheshImg;
  SpriteRef gameUIinfoAiruqinImg;
  SpriteRef gameUIinfoFireImg;
  eng::Ref<ShipStationUI> shipStationUI;
  eng::Ref<ShipContactUI> shipContactUI;
  eng::Ref<FighterCotrlUI> fighterCotrlUI;
  eng::Ref<MuenUI> muenUI;
  eng::Ref<PlayerUI> playerUI;
  eng::Ref<PhoneUI> phoneUI;
  std::vector<SpriteRef> stationFighterImgList;  // by drone id; 0 a bay without drones
  std::vector<SpriteRef> fighterGreenImggList;
  std::vector<SpriteRef> fighterRedImggList;
  std::vector<SpriteRef> junxianLevelImggList;  // rank insignia 0 to 33
  std::vector<SpriteRef> campImggList;          // faction emblems by camp
  bool islookquanxi = false;                    // hologram view on
  eng::Ref<eng::Image> fadeImage;

  void Start() override;

  // Hologram toggle: only layer 11 is drawn while on, every layer but 11 and 12 when off.
  void Openmap(bool check);
  // Darkens the screen over 2 s, holds 2 s, clears over 2 s.
  void FadeSecen();
  // Entry i of a sprite list, or null (drawn as the stand-in) when the list is too short.
  static SpriteRef At(const std::vector<SpriteRef>& list, int i);

 private:
  eng::Routine FadeHold();
};
