/*
 * Steps one alpha value through rise, hold and fall, a little each frame, and writes it to both
 * the text and the background.
 */
#include "interface/ShipPosUI.h"

#include "engine/scene/World.h"
#include "engine/time/Time.h"

ENG_REGISTER(ShipPosUI, eng::MonoBehaviour) {
  t.field("shipPosUITxt", &ShipPosUI::shipPosUITxt)
      .field("shipPosUIimg", &ShipPosUI::shipPosUIimg)
      .field("shipPosUIColor", &ShipPosUI::shipPosUIColor)
      .field("shipPosUitimer", &ShipPosUI::shipPosUitimer)
      .field("isShipPosUI", &ShipPosUI::isShipPosUI);
}

void ShipPosUI::Update() {
  const float dt = eng::Time::deltaTime;
  if (!isShipPosUI) {
    shipPosUIColor += kFadeRate * dt;
    // From 0 at 0.3 a second the rise takes about 3.3 s. The clamp drops any overshoot, so the
    // fall starts from exactly 1.
    if (shipPosUIColor > 1) {
      shipPosUIColor = 1;
      isShipPosUI = true;
    }
  } else {
    shipPosUitimer -= dt;
    if (shipPosUitimer <= 0) {
      shipPosUIColor -= kFadeRate * dt;
      if (shipPosUIColor <= 0) eng::Destroy(gameObject());
    }
  }
  if (eng::Text* text = shipPosUITxt.get()) text->color.a = shipPosUIColor;
  if (eng::Image* image = shipPosUIimg.get()) image->color.a = shipPosUIColor;
}
