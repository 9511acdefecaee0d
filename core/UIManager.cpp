/*
 * Turns each panel reference into a pointer and passes the request on to that panel's own
 * animation; no panel state is kept here.
 */
#include "core/UIManager.h"

#include "interface/GameUI.h"

ENG_REGISTER(UIManager, eng::MonoBehaviour) { t.field("gameUI", &UIManager::gameUI); }

void UIManager::UIManagerDoAppear(eng::Ref<eng::AnimatedPanel> currentInterface) {
  if (eng::AnimatedPanel* panel = currentInterface.get()) panel->Appear();
}

void UIManager::UIManagerDoDisappear(eng::Ref<eng::AnimatedPanel> currentInterface) {
  if (eng::AnimatedPanel* panel = currentInterface.get()) panel->Disappear();
}
