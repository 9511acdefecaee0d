/*
 * Runs a HUD marker that follows an object on screen, showing its distance from the flagship and,
 * when switched on, hull and shield bars. FixedUpdate moves the marker and removes it once its
 * object is gone, and LateUpdate fills the bars; both skip display work when Seen reports that
 * nothing can be seen. A click enters OnclickobinfoUI, which orders an attack, spends an armed
 * focus fire or passes the object to Hail to open the contact screen. CheckContent tests the HUD's
 * fields and the marker template and returns the faults as text.
 */
#include "interface/AllobinfoUI.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "core/AudioManager.h"
#include "core/CaptainDateX.h"
#include "core/ContentFault.h"
#include "core/PlayerManager.h"
#include "core/PreFabManeger.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/UIManager.h"
#include "engine/assets/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"
#include "engine/ui/AnimatedPanel.h"
#include "interface/FighterCotrlUI.h"
#include "interface/GameUI.h"
#include "interface/MouseManager.h"
#include "interface/PlayerUI.h"
#include "interface/ScreenCommon.h"
#include "interface/ShipContactUI.h"
#include "ships/ShipLinks.h"
#include "ships/ShipManager.h"
#include "ships/ShipMove.h"
#include "ships/WarInfoFeed.h"
#include "station/menu/ShipStationUI.h"

ENG_REGISTER(AllobinfoUI, eng::MonoBehaviour) {
  t.field("objTrans", &AllobinfoUI::objTrans)
      .field("allobinfoUIBtn", &AllobinfoUI::allobinfoUIBtn)
      .field("buttonImag", &AllobinfoUI::buttonImag)
      .field("toPlayerShipDistanceTxt", &AllobinfoUI::toPlayerShipDistanceTxt)
      .field("rect", &AllobinfoUI::rect)
      .field("Hpslider", &AllobinfoUI::Hpslider)
      .field("enegyslider", &AllobinfoUI::enegyslider)
      .field("shipHptext", &AllobinfoUI::shipHptext)
      .field("misTipsimg", &AllobinfoUI::misTipsimg)
      .field("canvas", &AllobinfoUI::canvas)
      .field("iswarAllobinfoUI", &AllobinfoUI::iswarAllobinfoUI)
      .field("playerAttackimgob", &AllobinfoUI::playerAttackimgob);
}

namespace {

using ship_links::Live;

constexpr int kPursuitCamp = 4;  // the AI raiders' camp, which answers no hail

using screen::Click;

GameUI* Screens() { return screen::Game(); }

PlayerUI* Hud() {
  GameUI* screens = Screens();
  return screens ? Live(screens->playerUI) : nullptr;
}

FighterCotrlUI* BattlePanel() {
  GameUI* screens = Screens();
  return screens ? Live(screens->fighterCotrlUI) : nullptr;
}

// The flagship (fleet entry 0), unless it is being destroyed.
eng::GameObject* FlagshipObject() {
  eng::GameObject* g = PlayerManager::Flagship();
  return g && !g->isDestroyed() ? g : nullptr;
}

ShipDateX* Flagship() {
  eng::GameObject* g = FlagshipObject();
  return g ? g->GetComponent<ShipDateX>() : nullptr;
}

void SetShown(eng::Component* c, bool on) {
  // Follow calls this on every physics step, so a component already in the wanted state is left
  // alone.
  if (c && c->enabled() != on) c->set_enabled(on);
}

void SetObjectShown(const eng::Component* c, bool on) {
  if (c && c->gameObject()->activeSelf() != on) c->gameObject()->SetActive(on);
}

}  // namespace

// A float times 100 is exact in double, so rounding it to a whole number rounds the exact value,
// as printf does.
AllobinfoUI::Shown AllobinfoUI::ShownAs(float value) {
  // The sign is kept apart because printf keeps it on a value that rounds to zero: -0.001 gives 0
  // hundredths and negative, shown as "-0.00". For 12.345f, stored as about 12.3450003, the result
  // is 1235.
  return {std::nearbyint(std::fabs((double)value) * 100.0), std::signbit(value)};
}

// Writes what "%.2f" writes. Below 10^14 the digits come straight from the whole number of
// hundredths: printf's general float printing was most of what a marker cost.
void AllobinfoUI::SetText(const eng::Ref<eng::Text>& r, float value, Shown& shown) {
  eng::Text* t = r.get();
  if (!t) return;
  const Shown now = ShownAs(value);
  // Most steps leave the rounded value as it was and end here, before any formatting. Each label
  // needs its own Shown; sharing one would let one label's value hold back the other's.
  if (now == shown) return;
  shown = now;
  char buf[32];
  std::string_view out;
  // Infinities, NaN and huge values fail this test and go to snprintf. What passes has at most 16
  // digits, which fits both the uint64_t and, with point and sign, the buffer.
  if (now.hundredths < 1e16) {
    char* end = buf + sizeof buf;
    // Digits are written backwards from the end of the buffer: 1235 gives 5, 3, the point, 2, 1,
    // read as "12.35".
    char* p = end;
    auto h = (uint64_t)now.hundredths;
    for (int i = 0; i < 2; ++i, h /= 10) *--p = char('0' + h % 10);
    *--p = '.';
    // A do loop, so that a value below 1 still gets its 0 before the point.
    do *--p = char('0' + h % 10);
    while (h /= 10);
    if (now.negative) *--p = '-';
    out = std::string_view(p, end - p);
  } else {
    // snprintf returns the length it wanted, up to 42 characters for the largest float, so the
    // view is cut to what the buffer really holds.
    out = std::string_view(buf, std::min<size_t>(sizeof buf - 1, std::snprintf(buf, sizeof buf, "%.2f", value)));
  }
  if (t->text != out) t->text = out;  // a text that changes is laid out again
}

// ---------------------------------------------------------------------------------------------
// lifecycle

void AllobinfoUI::Start() {
  // FixedUpdate calls this on every step. Without the guard each call would add another click
  // listener, and one click would act many times.
  if (bound_) return;
  bound_ = true;
  rect = GetComponent<eng::RectTransform>();
  eng::Transform* parent = transform()->parent();
  // The search starts at the parent, so a Canvas on the marker itself is not taken for the one it
  // stands under.
  eng::Canvas* under = parent ? parent->GetComponentInParent<eng::Canvas>() : nullptr;
  canvas = under ? under->rootCanvas() : nullptr;
  // The listener holds a Ref instead of a bare this, and looks the marker up again at click time.
  eng::Ref<AllobinfoUI> self(this);
  if (eng::Button* button = allobinfoUIBtn.get())
    button->onClick.AddListener([self] {
      if (AllobinfoUI* marker = self.get()) marker->OnclickobinfoUI();
    });
}

void AllobinfoUI::FixedUpdate() {
  Start();  // a physics step may come before the first frame's Start
  Follow();
}

void AllobinfoUI::Follow() {
  eng::Transform* followed = Live(objTrans);
  if (!followed) {
    // A slot of 0 means no object was ever assigned; such a marker waits instead of removing
    // itself. This comes before the Seen test, so markers nobody can see are cleaned up as well.
    if (objTrans.slot != 0) Forget();  // it had an object, and the object is gone
    return;
  }
  eng::Camera* camera = Seen() ? eng::Camera::main() : nullptr;
  if (!camera) return;
  const eng::Vector3 world = followed->position();
  const eng::Vector3 screen = camera->WorldToScreenPoint(world);
  if (screen.z < 0) return;  // behind the camera: the marker stays where it was
  // Under a screen-space canvas world space is screen pixels, so the screen point is the place.
  transform()->set_position(eng::Vector3(screen.x, screen.y, transform()->position().z));
  // Without a flagship the label keeps its last distance.
  if (eng::GameObject* flagship = FlagshipObject())
    SetText(toPlayerShipDistanceTxt, eng::Vector3::Distance(world, flagship->transform()->position()), distanceShown_);
  // Off screen only the sign and the distance are disabled. The marker object stays active, so it
  // goes on following and can show them again.
  const bool onScreen = screen.x >= 0 && screen.x <= (float)eng::Screen::width() && screen.y >= 0 &&
                        screen.y <= (float)eng::Screen::height();
  SetShown(buttonImag.get(), onScreen);
  SetShown(toPlayerShipDistanceTxt.get(), onScreen);
}

void AllobinfoUI::Forget() {
  // Leaves the HUD's list before the object is destroyed, and sweeps out entries that are already
  // empty on the way.
  if (PlayerUI* hud = Hud())
    std::erase_if(hud->allobinfoUIList, [this](const eng::Ref<AllobinfoUI>& r) { return r.get() == this || !r; });
  eng::Destroy(gameObject());
}

void AllobinfoUI::LateUpdate() {
  if (!BarsShown() || !Seen()) return;
  eng::Transform* followed = Live(objTrans);
  const ShipDateX* ship = followed ? followed->GetComponent<ShipDateX>() : nullptr;
  // An object without ship data leaves the bars at their last values.
  if (!ship) return;
  if (eng::Slider* hull = Hpslider.get()) {
    hull->set_maxValue(ship->ShipDateX_MaxHP);
    hull->SetValueWithoutNotify(ship->ShipDateX_NowHP);
  }
  if (eng::Slider* shield = enegyslider.get()) {
    shield->set_maxValue(ship->ShipDateX_shieldMaxNum);
    shield->SetValueWithoutNotify(ship->ShipDateX_shieldNowNum);
  }
  SetText(shipHptext, ship->ShipDateX_NowHP, hullShown_);
}

// No rule reads where a marker stands or what it shows, so it works that out only while it can be
// seen: not headless, nor under a hidden canvas.
bool AllobinfoUI::Seen() const {
  // The canvas is empty until Start has run, and stays so with no Canvas above the marker; both
  // count as not seen.
  const eng::Canvas* c = canvas.get();
  return eng::RenderSystem::drawing() && c && c->isActiveAndEnabled();
}

// ---------------------------------------------------------------------------------------------
// what the HUD sets

bool AllobinfoUI::BarsShown() const {
  // The hull bar's own active flag is the only record of whether the bars are on. LateUpdate, the
  // hover cursor and the attack order all depend on it.
  const eng::Slider* hull = Hpslider.get();
  return hull && hull->gameObject()->activeSelf();
}

void AllobinfoUI::ShowBars(bool on) {
  SetObjectShown(Hpslider.get(), on);
  SetObjectShown(enegyslider.get(), on);
}

void AllobinfoUI::SetColour(const eng::Color& c) {
  if (eng::Image* sign = buttonImag.get()) sign->color = c;
}

void AllobinfoUI::PlaceAttackSign(PlayerUI& hud) {
  // The HUD has one attack sign at a time. The old one goes, and the reference is cleared, even
  // when there is no template to make a new one from.
  if (eng::GameObject* old = hud.playerAttackImg.get()) eng::Destroy(old);
  hud.playerAttackImg = nullptr;
  PreFabManeger* pf = Singleton::preFabManeger.get();
  eng::GameObject* original = pf ? pf->playerAttackImgPrefab.get() : nullptr;
  if (!original) return;
  // Made a child of this marker, so it moves with the marker and is destroyed with it.
  eng::GameObject* sign = eng::Instantiate(original, transform());
  hud.playerAttackImg = sign;
  playerAttackimgob = sign;
}

// ---------------------------------------------------------------------------------------------
// pointer and click

void AllobinfoUI::OnPointerEnter(const eng::PointerEventData&) {
  GameUI* screens = Screens();
  // The second cursor appears only over a marker with its bars on, the same condition an attack
  // click needs.
  if (screens && BarsShown()) FighterCotrlUI::ShowCursor(screens->mouseCursorB);
}

void AllobinfoUI::OnPointerExit(const eng::PointerEventData&) {
  // Does not ask for the bars: they may have been switched off while the pointer was over the
  // marker, and the cursor must still change back.
  if (GameUI* screens = Screens()) FighterCotrlUI::ShowCursor(screens->mouseCursorA);
}

void AllobinfoUI::OnclickobinfoUI() {
  eng::Transform* followed = Live(objTrans);
  // Stations are recognised by their object's name, so renaming one in content would make its
  // marker clickable.
  if (!followed || followed->gameObject()->name.find("SpaceStation") != std::string::npos) return;
  eng::GameObject& target = *followed->gameObject();
  ShipManager* ships = Live(Singleton::shipManager);
  const ShipMove* move = target.GetComponent<ShipMove>();
  // A target at war is never hailed: this branch returns whether or not an order was given, and
  // the sound plays in both cases.
  if (move && move->isWar) {
    PlayerUI* hud = Hud();
    ShipDateX* ship = target.GetComponent<ShipDateX>();
    // The player's own ships are left out, so clicking one in battle gives no order and places no
    // sign.
    if (BarsShown() && ships && ship && !ships->IsplayerTeamShip(&target)) {
      if (ShipDateX* flagship = Flagship()) ships->PlayerChangeShipAtcTarget(flagship, ship);
      if (hud) PlaceAttackSign(*hud);
    }
    if (AudioManager* audio = Singleton::audioManager.get())
      audio->GetPlayingAudioClip("攻击飞船", audio->AudioUISourceplay);
    return;
  }
  Click();
  FighterCotrlUI* panel = BattlePanel();
  ShipDateX* ship = target.GetComponent<ShipDateX>();
  // A battle marker's click orders the armed focus fire; unarmed it hails like any other.
  if (iswarAllobinfoUI && panel && panel->isJihuoAtc) {
    FighterCotrlUI::SendEscortsAt(ship);
    if (ship) panel->warChooseEnemyShipdate = ship;
    // One click uses up the order; the next click on the marker hails again unless focus fire is
    // armed anew.
    panel->DisarmFocusFire();
    return;
  }
  if (ship) Hail(target);
}

void AllobinfoUI::Hail(eng::GameObject& target) {
  // The caller must have checked that the target has a ShipDateX, since it is used here without a
  // test.
  ShipDateX* ship = target.GetComponent<ShipDateX>();
  const CaptainDateX* captain = ship->ShipDateX_captainer.get();
  // A ship without a captain passes this test and can be hailed.
  if (captain && captain->captainDateX_CampId == kPursuitCamp) {
    WarInfoFeed::FloatingMessage("人工智能切断通信信号");
    return;
  }
  GameUI* screens = Screens();
  eng::GameObject* flagship = FlagshipObject();
  const ShipMove* flagshipMove = flagship ? flagship->GetComponent<ShipMove>() : nullptr;
  // While the flagship is docked, the station's sub-screens are closed first, before the contact
  // screen appears.
  if (ShipStationUI* station = screens ? screens->shipStationUI.get() : nullptr;
      station && flagshipMove && flagshipMove->isInStation) {
    station->DoDisInitStationPlayerFitghter();
    station->DoDisInitStationTunnel();
    station->DoDisInitBussiness();
    station->DoDisInitShipUI();
  }
  ShipContactUI* hail = screens ? screens->shipContactUI.get() : nullptr;
  if (!hail) return;
  if (MouseManager* mouse = Singleton::mouseManager.get()) mouse->onclickShipOB = &target;
  if (UIManager* ui = Singleton::uIManager.get()) ui->UIManagerDoAppear(hail->GetComponent<eng::AnimatedPanel>());
  auto show = [](const eng::Ref<eng::Button>& b, bool on) { SetObjectShown(b.get(), on); };
  ShipManager* ships = Singleton::shipManager.get();
  // One of the player's own ships offers only the leave button. Without a ship manager the target
  // is treated as a stranger.
  if (ships && ships->IsPlayerTeamShip(&target)) {
    show(hail->shipContactUIAttackBtn, false);
    show(hail->shipContactUIBussinessBtn, false);
    show(hail->shipContactUIMissionBtn, false);
    show(hail->shipContactUIaddCaptainBtn, false);
    show(hail->shipContactUILeaveBtn, true);
  } else {
    if (AudioManager* audio = Singleton::audioManager.get())
      audio->GetPlayingAudioClip("A连接通信", audio->AudioNorSourceplay);
    show(hail->shipContactUIAttackBtn, true);
    show(hail->shipContactUIBussinessBtn, true);
    show(hail->shipContactUILeaveBtn, true);
    show(hail->shipContactUIMissionBtn, true);
    // Only ship types below the limit offer their captain. The button is also set interactable or
    // not, so that a state left by an earlier hail does not carry over.
    const bool recruitable = ship->ShipDateX_Type < ShipContactUI::kShipTypeBelow;
    show(hail->shipContactUIaddCaptainBtn, recruitable);
    if (eng::Button* recruit = hail->shipContactUIaddCaptainBtn.get()) recruit->interactable = recruitable;
  }
  // Last, after the target has been recorded and the buttons set for this ship.
  hail->InitShipContactUI(ship);
}

// ---------------------------------------------------------------------------------------------
// content

using content_fault::Fault;

std::vector<std::string> AllobinfoUI::CheckContent(const std::string& file, const PlayerUI& hud,
                                                   const PreFabManeger* prefabs) {
  std::vector<std::string> errors;
  const eng::GameObject* hudOb = hud.gameObject();
  // Faults are collected rather than stopping at the first, so one run lists them all.
  auto need = [&](bool ok, const char* field, const char* what) {
    if (!ok) errors.push_back(Fault(file, hudOb, "PlayerUI", field, what));
  };
  need(hud.distanceFather.get() != nullptr, "distanceFather", "no parent for the markers");
  need(hud.lookShipDistanceBtn.get() != nullptr, "lookShipDistanceBtn", "no marker toggle");
  need(hud.lookShipDistanceTxt.get() != nullptr, "lookShipDistanceTxt", "no label for the marker toggle");
  // With no prefab manager given, the attack sign template is not checked.
  if (prefabs && !prefabs->playerAttackImgPrefab)
    errors.push_back(
        Fault(file, prefabs->gameObject(), "PreFabManeger", "playerAttackImgPrefab", "no attack sign template"));

  const std::string templ = eng::Resources::FilePath(kTemplate);
  const eng::GameObject* root = eng::Resources::Load(kTemplate);
  const AllobinfoUI* marker = root ? root->GetComponent<AllobinfoUI>() : nullptr;
  // The remaining checks read the marker's fields, so without a marker the list is returned here
  // with this fault added.
  if (!marker) {
    errors.push_back(Fault(file, hudOb, "PlayerUI", "allobinfoUIList",
                           std::string("the marker template \"") + kTemplate + "\" " +
                               (root ? "has no AllobinfoUI on its root" : "does not load")));
    return errors;
  }
  // These faults name the template's file and root object, not the HUD's, because that is where
  // the field has to be set.
  auto field = [&](bool ok, const char* name) {
    if (!ok) errors.push_back(Fault(eng::Resources::DisplayPath(templ), root, "AllobinfoUI", name, "not set"));
  };
  field(marker->allobinfoUIBtn.get() != nullptr, "allobinfoUIBtn");
  field(marker->buttonImag.get() != nullptr, "buttonImag");
  field(marker->toPlayerShipDistanceTxt.get() != nullptr, "toPlayerShipDistanceTxt");
  field(marker->Hpslider.get() != nullptr, "Hpslider");
  field(marker->enegyslider.get() != nullptr, "enegyslider");
  field(marker->shipHptext.get() != nullptr, "shipHptext");
  // The picture is checked only when the sign exists; a missing sign was already reported above.
  if (const eng::Image* sign = marker->buttonImag.get(); sign && !sign->sprite)
    errors.push_back(
        Fault(eng::Resources::DisplayPath(templ), sign->gameObject(), "Image", "sprite", "the sign has no picture"));
  return errors;
}
