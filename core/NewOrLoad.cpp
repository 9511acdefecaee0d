/*
 * Applies the application-wide settings when the component starts and stores the platform in a
 * static field that outlives the scene; the panel helpers are static and need no instance.
 */
#include "core/NewOrLoad.h"

#include "engine/app/Application.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

ENG_REGISTER(NewOrLoad, eng::MonoBehaviour) { t.method("CheckIsPorPC", &NewOrLoad::CheckIsPorPC); }

void NewOrLoad::Start() {
  eng::Application::runInBackground = true;
  eng::Application::neverSleep = true;
  eng::Time::targetFrameRate = 60;
  eng::World::DontDestroyOnLoad(gameObject());
  CheckIsPorPC();
}

// Also registered by name, so it can run apart from Start; a repeated call just stores the
// platform's value again.
void NewOrLoad::CheckIsPorPC() { phoneOrPc = eng::Application::isMobilePlatform() ? 1 : 0; }

void NewOrLoad::MainUIManagerDoAppear(eng::Ref<eng::AnimatedPanel> currentInterface) {
  if (eng::AnimatedPanel* panel = currentInterface.get()) panel->Appear();
}

void NewOrLoad::MainUIManagerDoDisappear(eng::Ref<eng::AnimatedPanel> currentInterface) {
  if (eng::AnimatedPanel* panel = currentInterface.get()) panel->Disappear();
}
