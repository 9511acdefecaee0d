/*
 * Shows one ship's condition in three bars and three texts. Bind stores the ship and sets the
 * bars' upper ends once; Update then copies the current values on each frame. The texts read the
 * maximum anew each time, but the bars do not, so a changed maximum needs another Bind.
 */
#include "interface/PlayerWarHpenergy.h"

#include <charconv>
#include <string>

#include "core/ShipDateX.h"
#include "engine/log/Log.h"

ENG_REGISTER(PlayerWarHpenergy, eng::MonoBehaviour) {
  t.field("playershipdate", &PlayerWarHpenergy::playershipdate)
      .field("playerHpslider", &PlayerWarHpenergy::playerHpslider)
      .field("playerEnergyslider", &PlayerWarHpenergy::playerEnergyslider)
      .field("playerShieldyslider", &PlayerWarHpenergy::playerShieldyslider)
      .field("playerHptext", &PlayerWarHpenergy::playerHptext)
      .field("playerEnergtext", &PlayerWarHpenergy::playerEnergtext)
      .field("playerShieldtext", &PlayerWarHpenergy::playerShieldtext);
}

namespace {
// The maximum as a plain number: no trailing zeros, no decimal point for a whole one.
std::string Plain(float v) {
  // 32 characters are enough for the shortest form of a float, so the "0" below is only a
  // fallback.
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}
// The current value has one decimal and the maximum only what it needs: 40 of 100 gives
// "40.0/100", 7.5 of 12.5 gives "7.5/12.5".
void Line(eng::Slider* bar, eng::Text* text, float now, float max) {
  if (bar) bar->SetValueWithoutNotify(now);
  if (text) text->text = eng::Format("%.1f", (double)now) + "/" + Plain(max);
}
}  // namespace

void PlayerWarHpenergy::Bind(eng::Ref<ShipDateX> ship) {
  playershipdate = ship;
  ShipDateX* s = ship.get();
  // Binding null stops the updates, and the bars and texts keep what they last showed.
  if (!s) return;
  if (eng::Slider* b = playerHpslider.get()) b->set_maxValue(s->ShipDateX_MaxHP);
  if (eng::Slider* b = playerEnergyslider.get()) b->set_maxValue(s->ShipDateX_MaxEnergy);
  if (eng::Slider* b = playerShieldyslider.get()) b->set_maxValue(s->ShipDateX_shieldMaxNum);
}

void PlayerWarHpenergy::Update() {
  ShipDateX* s = playershipdate.get();
  if (!s) return;
  Line(playerHpslider.get(), playerHptext.get(), s->ShipDateX_NowHP, s->ShipDateX_MaxHP);
  Line(playerEnergyslider.get(), playerEnergtext.get(), s->ShipDateX_NowEnergy, s->ShipDateX_MaxEnergy);
  Line(playerShieldyslider.get(), playerShieldtext.get(), s->ShipDateX_shieldNowNum, s->ShipDateX_shieldMaxNum);
}
