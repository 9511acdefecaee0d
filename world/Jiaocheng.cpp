/*
 * Runs the guided first flight as two cooperating parts. Jiaocheng holds the step objects and
 * shows or hides the talk panel by the flagship's docking state, while each JiaochengOb sphere
 * advances the steps through its jiaochengS reference. The first sphere switches on the second;
 * the second switches on the target ship and broadcasts the fight. Each step also changes the
 * panel's text and plays its voice line.
 */
#include "world/Jiaocheng.h"

#include "core/AudioManager.h"
#include "core/CaptainDateX.h"
#include "core/EventCenter.h"
#include "core/NewOrLoad.h"
#include "core/PlayerManager.h"
#include "core/ShipDateX.h"
#include "core/Singleton.h"
#include "core/UIManager.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "interface/GameUI.h"
#include "interface/JiaochengUI.h"
#include "interface/MouseManager.h"
#include "ships/ShipMove.h"
#include "station/menu/ShipStationUI.h"

ENG_REGISTER(Jiaocheng, eng::MonoBehaviour) {
  t.field("moveOb0", &Jiaocheng::moveOb0)
      .field("moveOb1", &Jiaocheng::moveOb1)
      .field("moveFighterShip0", &Jiaocheng::moveFighterShip0)
      .field("targetshipOB", &Jiaocheng::targetshipOB);
}

ENG_REGISTER(JiaochengOb, eng::MonoBehaviour) {
  t.field("jiaochengS", &JiaochengOb::jiaochengS).field("jiaochengAudio", &JiaochengOb::jiaochengAudio);
}

namespace {

// Gives null when any link of the interface chain is missing, so each caller has to check the
// result.
JiaochengUI* Panel() {
  UIManager* ui = Singleton::uIManager.get();
  GameUI* game = ui ? ui->gameUI.get() : nullptr;
  ShipStationUI* screens = game ? game->shipStationUI.get() : nullptr;
  return screens ? screens->jiaochengUI.get() : nullptr;
}

constexpr int kLoadedGame = 2;

}  // namespace

void Jiaocheng::Start() {
  PlayerManager* pm = Singleton::playerManager.get();
  // Taken once at the start. Update asks for the present flagship instead, so this reference can
  // fall behind after a change of flagship.
  if (pm && !pm->_PlayerShipList.empty()) targetshipOB = pm->_PlayerShipList[0];
  JiaochengUI* panel = Panel();
  UIManager* ui = Singleton::uIManager.get();
  if (NewOrLoad::newOrloads == kLoadedGame) {
    if (panel && ui) ui->UIManagerDoDisappear(panel->jiaochengUIInterface);
    eng::Destroy(gameObject());
    return;
  }
}

void Jiaocheng::Update() {
  // The flagship as it is now (a change of flagship at the shipyard moves the player's seat).
  eng::GameObject* flagship = PlayerManager::Flagship();
  ShipMove* move = flagship ? flagship->GetComponent<ShipMove>() : nullptr;
  if (!move) return;
  // Leaving still counts as being at the station, so the panel waits until both flags are clear.
  const bool atStation = move->isInStation || move->isLeaveStation;
  if (atStation) {
    sawDocked_ = true;
  } else {
    // Adds up only time away from the station and is not reset. At 0.02 s a frame, the 3 s wait is
    // reached after about 150 frames.
    waited_ += eng::Time::deltaTime;
  }
  // Once a docking has been seen, the panel returns as soon as the ship is out; the wait matters
  // only for a flagship that has not docked.
  const bool show = !atStation && (sawDocked_ || waited_ >= kUndockedWait);
  // Acting only on a change keeps the appear and disappear calls from being repeated every frame.
  if (show == shown_) return;
  shown_ = show;
  JiaochengUI* panel = Panel();
  UIManager* ui = Singleton::uIManager.get();
  if (!panel || !ui) return;
  if (show) {
    ui->UIManagerDoAppear(panel->jiaochengUIInterface);
  } else {
    ui->UIManagerDoDisappear(panel->jiaochengUIInterface);
  }
}

void JiaochengOb::Awake() {
  if (!GetComponent<eng::Collider>())
    eng::Log::Error("tutorial sphere \"" + gameObject()->name + "\" has no trigger collider: it never advances");
}

void JiaochengOb::OnTriggerEnter(eng::Collider*) {
  // The match is on the exact object name, so a sphere renamed in the scene does nothing when
  // entered.
  if (gameObject()->name == "Sphere") {
    FirstSphere();
  } else if (gameObject()->name == "Sphere (1)") {
    SecondSphere();
  }
}

void JiaochengOb::FirstSphere() {
  if (AudioManager* audio = Singleton::audioManager.get()) {
    audio->GetPlayingAudioClip("提示音0", audio->AudioUISourceplay);
    audio->GetPlayingAudioClip("B教程_请向前和上移", audio->AudioNorSourceplay);
  }
  // The sounds come before this check, so they are heard even when there is no tutorial to
  // advance.
  Jiaocheng* steps = jiaochengS.get();
  if (!steps) {
    eng::Log::Warning("tutorial sphere \"Sphere\": no tutorial to advance");
    return;
  }
  if (eng::GameObject* next = steps->moveOb1.get()) next->SetActive(true);
  if (eng::GameObject* self = steps->moveOb0.get()) self->SetActive(false);
  if (JiaochengUI* panel = Panel()) panel->Say(panel->stringTalk1);
}

void JiaochengOb::SecondSphere() {
  AudioManager* audio = Singleton::audioManager.get();
  if (audio) {
    StartCoroutine(AudioManager::AudioSlowStop(audio->musicplay));
    audio->GetPlayingAudioClip("B教程_摧毁目标", audio->AudioNorSourceplay);
    audio->GetPlayingAudioClip("提示音0", audio->AudioUISourceplay);
  }
  Jiaocheng* steps = jiaochengS.get();
  if (!steps) {
    eng::Log::Warning("tutorial sphere \"Sphere (1)\": no tutorial to advance");
    return;
  }
  eng::GameObject* target = nullptr;
  if (eng::GameObject* captainOb = steps->moveFighterShip0.get()) {
    captainOb->SetActive(true);
    CaptainDateX* captain = captainOb->GetComponent<CaptainDateX>();
    ShipDateX* ship = captain ? captain->captainDateX_shipDatx.get() : nullptr;
    target = ship ? ship->gameObject() : nullptr;
    // Selects the target for the player. If the captain has no ship, target is null and the
    // selection is cleared.
    if (MouseManager* mouse = Singleton::mouseManager.get()) mouse->onclickShipOB = target;
  }
  if (JiaochengUI* panel = Panel()) panel->Say(panel->stringTalk2);
  // Sent even without a target: the std::any then holds an empty Ref, so listeners must cast to
  // eng::Ref<eng::GameObject> and test it.
  EventCenter::BroadWarcast(OneEventType::Event_Player_Fight, std::any(eng::Ref<eng::GameObject>(target)));
  if (eng::GameObject* self = steps->moveOb1.get()) self->SetActive(false);
}
