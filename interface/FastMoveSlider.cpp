/*
 * Spends a stored number of seconds by frame time and ends the flagship's fast move once they are
 * gone. StartCountdown stores the time before it activates the object, because Update both shows
 * and spends it.
 */
#include "interface/FastMoveSlider.h"

#include "core/PlayerManager.h"
#include "core/Singleton.h"
#include "core/UIManager.h"
#include "engine/log/Log.h"
#include "engine/math/Color.h"
#include "engine/time/Time.h"
#include "interface/GameUI.h"
#include "interface/PlayerUI.h"
#include "ships/ShipMove.h"
#include "ships/WarInfoFeed.h"

ENG_REGISTER(FastMoveSlider, eng::MonoBehaviour) {
  t.field("FastMoveSliderTxt", &FastMoveSlider::FastMoveSliderTxt)
      .field("fastMoveSlider_", &FastMoveSlider::fastMoveSlider_);
}

void FastMoveSlider::StartCountdown(float seconds) {
  secondsLeft_ = seconds;
  if (eng::Slider* bar = fastMoveSlider_.get()) {
    bar->set_maxValue(seconds);
    bar->set_value(seconds);
  }
  gameObject()->SetActive(true);
}

void FastMoveSlider::Update() {
  // Shown before the frame's time is taken off, so the overshoot of the last frame isn't
  // displayed: with 0.1 s left and a 0.2 s frame it shows 0.1, then ends.
  if (eng::Text* text = FastMoveSliderTxt.get()) text->text = eng::Format("%.1f", (double)secondsLeft_);
  if (eng::Slider* bar = fastMoveSlider_.get()) bar->set_value(secondsLeft_);
  secondsLeft_ -= eng::Time::deltaTime;
  if (secondsLeft_ > 0) return;
  WarInfoFeed::FloatingMessage("关闭引擎负载", eng::Color::yellow());
  eng::GameObject* flagship = PlayerManager::Flagship();
  if (ShipMove* move = flagship ? flagship->GetComponent<ShipMove>() : nullptr) move->CloseFastMove();
  // Done even without a flagship, since a bar left active would run this ending again next frame.
  gameObject()->SetActive(false);
  UIManager* ui = Singleton::uIManager.get();
  GameUI* game = ui ? ui->gameUI.get() : nullptr;
  PlayerUI* hud = game ? game->playerUI.get() : nullptr;
  if (eng::Toggle* toggle = hud ? hud->fastMovetog.get() : nullptr) toggle->set_isOn(false);
}
