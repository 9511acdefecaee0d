/*
 * Polls the keyboard every frame and quits when Escape goes down.
 */
#include "core/QuitScript.h"

#include "engine/app/Application.h"
#include "engine/input/Input.h"

ENG_REGISTER(QuitScript, eng::MonoBehaviour) {}

void QuitScript::Update() {
  if (eng::Input::GetKeyDown(eng::KeyCode::Escape)) eng::Application::Quit();
}
