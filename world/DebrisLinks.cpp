/*
 * Looks up the shared managers afresh on each call and gives up quietly when a link in the chain
 * is missing, so the debris components can call these helpers without null checks of their own.
 */
#include "world/DebrisLinks.h"

#include "core/AudioManager.h"
#include "core/PlayerManager.h"
#include "core/Singleton.h"
#include "core/UIManager.h"
#include "interface/GameUI.h"
#include "interface/PlayerUI.h"

namespace debris_links {

namespace {
bool Alive(const eng::GameObject* g) { return g && !g->isDestroyed(); }
}  // namespace

float FlagshipDistance(const eng::GameObject& ob) {
  PlayerManager* player = Singleton::playerManager.get();
  // Callers must test the sign before comparing with a range, since -1 would pass any "closer
  // than" test.
  if (!player || player->_PlayerShipList.empty() || !Alive(player->_PlayerShipList[0].get())) return -1;
  return player->CheckPlayerShipToTargetDis(ob.transform());
}

void Banner(const std::string& text, const eng::Color& colour) {
  UIManager* ui = Singleton::uIManager.get();
  GameUI* game = ui ? ui->gameUI.get() : nullptr;
  if (PlayerUI* hud = game ? game->playerUI.get() : nullptr) hud->PlayerEnterSlorTipsUI(text, colour);
}

void FadeMusic(eng::MonoBehaviour& owner) {
  if (AudioManager* audio = Singleton::audioManager.get()) owner.StartCoroutine(AudioManager::AudioSlowStop(audio->musicplay));
}

}  // namespace debris_links
