/*
 * Runs the conversation panel that opens when a ship or station is hailed. InitShipContactUI
 * stores the hailed ship, fills in its captain's details and sets the buttons for a ship or a
 * station; the button handlers then work on that stored ship. Update closes the panel after an
 * idle time or once the flagship is too far away. The attack, trade, leave and recruit handlers
 * restart the idle time, and the mission handler does not.
 */
#include "interface/ShipContactUI.h"

#include "core/AudioManager.h"
#include "core/CaptainDateX.h"
#include "core/EventCenter.h"
#include "core/PlayerManager.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/StringManager.h"
#include "core/UIManager.h"
#include "engine/time/Time.h"
#include "engine/ui/AnimatedPanel.h"
#include "interface/FighterCotrlUI.h"
#include "interface/GameUI.h"
#include "interface/MouseManager.h"
#include "interface/ScreenCommon.h"
#include "ships/ShipLinks.h"
#include "ships/ShipMove.h"

ENG_REGISTER(ShipContactUI, eng::MonoBehaviour) {
  t.field("shipContactUIImag", &ShipContactUI::shipContactUIImag)
      .field("shipContactUILevelImag", &ShipContactUI::shipContactUILevelImag)
      .field("shipContactUIcampImag", &ShipContactUI::shipContactUIcampImag)
      .field("shipContactUITalkTxt", &ShipContactUI::shipContactUITalkTxt)
      .field("shipContactUINameTxt", &ShipContactUI::shipContactUINameTxt)
      .field("shipContactUILoveTxt", &ShipContactUI::shipContactUILoveTxt)
      .field("shipContactUIAttackBtn", &ShipContactUI::shipContactUIAttackBtn)
      .field("shipContactUIBussinessBtn", &ShipContactUI::shipContactUIBussinessBtn)
      .field("shipContactUILeaveBtn", &ShipContactUI::shipContactUILeaveBtn)
      .field("shipContactUIMissionBtn", &ShipContactUI::shipContactUIMissionBtn)
      .field("shipContactUIenterStationBtn", &ShipContactUI::shipContactUIenterStationBtn)
      .field("shipContactUIaddCaptainBtn", &ShipContactUI::shipContactUIaddCaptainBtn)
      .field("closeShipContactUIBtn", &ShipContactUI::closeShipContactUIBtn)
      .field("contactTimer", &ShipContactUI::contactTimer);
}

namespace {

using namespace screen;

CaptainDateX* CaptainOf(const ShipDateX* ship) { return ship ? ship->ShipDateX_captainer.get() : nullptr; }

}  // namespace

void ShipContactUI::Start() {
  Bind(shipContactUIAttackBtn, [this] { OnclickshipContactUIAttack(); });
  Bind(shipContactUIBussinessBtn, [this] { OnclickshipContactUIBussiness(); });
  Bind(shipContactUILeaveBtn, [this] { OnclickshipContactUILeave(); });
  Bind(shipContactUIMissionBtn, [this] { OnclickshipContactUIMission(); });
  Bind(shipContactUIaddCaptainBtn, [this] { AddCaptain(); });
}

// Undoes the lock that a refused recruitment puts on the button, so the player can ask again when
// the panel is next enabled.
void ShipContactUI::OnEnable() { SetInteractable(shipContactUIaddCaptainBtn, true); }

void ShipContactUI::Talk(const std::string& line) {
  if (eng::Text* t = shipContactUITalkTxt.get()) t->text = line;
}

// Inside this class an unqualified Hide() means this member and not screen::Hide, which takes a
// panel. It closes the AnimatedPanel on this component's own object.
void ShipContactUI::Hide() {
  if (UIManager* ui = Singleton::uIManager.get()) ui->UIManagerDoDisappear(GetComponent<eng::AnimatedPanel>());
}

// Also false when no one is hailed, so the trade and mission buttons then give the station's
// answers.
bool ShipContactUI::HailedIsShip() const {
  const ShipDateX* ship = shipContactShipDateX.get();
  return ship && ship->ShipDateX_Type < kShipTypeBelow;
}

void ShipContactUI::Update() {
  contactTimer -= eng::Time::deltaTime;
  if (contactTimer <= 0) {
    Talk("我很忙，再见");
    Hide();
    // Restarted so that the farewell and the closing are not repeated on each following frame.
    contactTimer = kIdleClose;
  }
  const ShipDateX* hailed = ship_links::Live(shipContactShipDateX);
  PlayerManager* pm = Singleton::playerManager.get();
  const eng::GameObject* flagship = pm && !pm->_PlayerShipList.empty() ? ship_links::Live(pm->_PlayerShipList[0]) : nullptr;
  // The distance counts only while both ends exist. Closing here, or by the idle time, keeps the
  // hailed ship stored; only leaving clears it.
  if (hailed && flagship &&
      eng::Vector3::Distance(hailed->transform()->position(), flagship->transform()->position()) > kCloseDistance)
    Hide();
}

void ShipContactUI::InitShipContactUI(eng::Ref<ShipDateX> spdx) {
  contactTimer = kIdleClose;
  Click();
  ShipDateX* ship = spdx.get();
  // With no ship the former contact and its details stay, although the idle time has already been
  // restarted.
  if (!ship) return;
  shipContactShipDateX = ship;
  const CaptainDateX* captain = CaptainOf(ship);
  GameUI* screens = Game();
  if (captain) {
    if (eng::Image* portrait = shipContactUIImag.get()) portrait->sprite = captain->captainDateX_sprite;
    if (eng::Text* love = shipContactUILoveTxt.get()) love->text = "友好度 " + std::to_string(captain->captainDateX_playerLike);

    const StringManager* strings = Singleton::stringManager.get();
    // The two branches make this a temporary copy, which the reference keeps alive to the end of
    // the block. Without the game screens the list is empty.
    const auto& insignia = screens ? screens->junxianLevelImggList : std::vector<GameUI::SpriteRef>{};
    int rank = captain->captainDateX_shipLevel;
    // kLastRank stands for the last insignia in the list: with 12 of them it becomes index 11. An
    // empty list gives -1, which the range test below turns away, leaving the rank name blank.
    if (rank == kLastRank) rank = (int)insignia.size() - 1;
    std::string rankName;
    if (strings && rank >= 0 && rank < (int)strings->junXianLvStringList.size()) rankName = strings->junXianLvStringList[rank];
    if (eng::Text* name = shipContactUINameTxt.get()) name->text = captain->captainDateX_name + " " + rankName;
    if (eng::Image* level = shipContactUILevelImag.get()) level->sprite = GameUI::At(insignia, rank);

    if (eng::Image* camp = shipContactUIcampImag.get()) {
      // An independent captain has no emblem, so the image is switched off. The other branch must
      // switch it on again because the panel is reused for the next contact.
      if (captain->captainDateX_CampId == kIndependentCamp) {
        camp->set_enabled(false);
        camp->sprite = nullptr;
      } else {
        camp->set_enabled(true);
        camp->sprite = screens ? GameUI::At(screens->campImggList, captain->captainDateX_CampId) : nullptr;
      }
    }
  }
  // A station cannot be attacked from here and offers its entry button instead.
  if (ship->ShipDateX_Type >= kStationType) {
    SetInteractable(shipContactUIAttackBtn, false);
    SetActive(shipContactUIenterStationBtn, true);
    Talk("欢迎来到空间站");
  } else {
    // A ship hailed after a station is no station: attack is usable again, the station's entry gone.
    SetInteractable(shipContactUIAttackBtn, true);
    SetActive(shipContactUIenterStationBtn, false);
  }
}

void ShipContactUI::OnclickshipContactUIAttack() {
  Click();
  contactTimer = kIdleClose;
  MouseManager* mouse = Singleton::mouseManager.get();
  // The event carries the object the mouse manager last recorded as clicked, or an empty handle
  // without a manager. The loss of liking below goes to the captain of the stored ship, one point
  // per press.
  EventCenter::BroadWarcast(OneEventType::Event_Player_Fight,
                            std::any(mouse ? mouse->onclickShipOB : eng::Ref<eng::GameObject>()));
  if (CaptainDateX* captain = CaptainOf(shipContactShipDateX.get())) captain->captainDateX_playerLike -= 1;
  GameUI* screens = Game();
  FighterCotrlUI* panel = screens ? screens->fighterCotrlUI.get() : nullptr;
  // The panel can only be found through the game screens, so a non-null toggle also means that
  // screens is not null.
  if (eng::Toggle* hologram = panel ? panel->warMapInfoBtn.get() : nullptr) hologram->set_isOn(screens->islookquanxi);
}

void ShipContactUI::OnclickshipContactUIBussiness() {
  Click();
  contactTimer = kIdleClose;
  Talk(HailedIsShip() ? "暂时不能交易，开放交易许可后可以交易" : "请靠近我们空间站后交易");
}

void ShipContactUI::OnclickshipContactUIMission() {
  Click();
  Talk(HailedIsShip() ? "我目前没有任务" : "进入我们的空间站轨道，咨询空间站军情处，他们会提供具体任务");
}

void ShipContactUI::OnclickshipContactUILeave() {
  Click();
  contactTimer = kIdleClose;
  Hide();
  Talk("再见");
  // With the ship cleared, a later press on recruit returns without an answer, and an attack
  // lowers no one's liking.
  shipContactShipDateX = nullptr;
}

// The conditions are tested in the order fleet size, rank, camp, battle, and the first that fails
// gives the answer. Nothing is changed in the player's lists before all four have passed.
void ShipContactUI::AddCaptain() {
  Click();
  contactTimer = kIdleClose;
  PlayerManager* pm = Singleton::playerManager.get();
  ShipDateX* ship = shipContactShipDateX.get();
  CaptainDateX* captain = CaptainOf(ship);
  CaptainDateX* player = pm && !pm->_PlayerCaptainList.empty() ? pm->_PlayerCaptainList[0].get() : nullptr;
  if (!pm || !ship || !captain || !player) return;
  // Speaks the reason and locks the button, so the same contact cannot be asked again until the
  // panel is enabled anew.
  const auto refuse = [this](const char* line) {
    Talk(line);
    SetInteractable(shipContactUIaddCaptainBtn, false);
  };
  // The list includes the player as entry 0, so the limit counts the player too.
  if ((int)pm->_PlayerCaptainList.size() >= kFleetFull) return refuse("你已经拥有很多优秀的舰长了");
  // Equal rank is refused as well: a player of level 5 can recruit level 4 but not level 5.
  if (captain->captainDateX_shipLevel >= player->captainDateX_shipLevel)
    return refuse("非常抱歉，感谢你的关注，但是你的军衔比我低，我看还是算了吧");
  if (captain->captainDateX_CampId != kIndependentCamp) return refuse("不，我很满意我目前的岗位");
  const ShipMove* move = ship->GetComponent<ShipMove>();
  // A ship without a ShipMove component counts as not in battle.
  if (move && move->isWar) return refuse("抱歉，我现在很忙，没有时间参合你的计划");
  // Captain and ship are added together to keep the two lists in step. As the ship lands behind
  // the flagship, the battle markers treat it as one of the player's own.
  pm->_PlayerCaptainList.push_back(captain);
  pm->_PlayerShipList.push_back(ship->gameObject());
  captain->captainDateX_belonePlayer = 1;
  for (const auto* b : {&shipContactUIAttackBtn, &shipContactUIBussinessBtn, &shipContactUIMissionBtn,
                        &shipContactUIenterStationBtn, &shipContactUIaddCaptainBtn})
    SetActive(*b, false);
  SetActive(shipContactUILeaveBtn, true);
  SetInteractable(shipContactUIaddCaptainBtn, false);
  Talk("很高兴参与你的舰队，我会尽力满足你的意愿");
}
