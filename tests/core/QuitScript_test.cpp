/*
 * Checks that the application is asked to quit only in the frame where Escape goes down. Input
 * state and the quit flag are static, so the tests reset them around the simulated frames.
 */
#include "core/QuitScript.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "support/EngineFixture.h"

using eng::Application;
using eng::Input;
using eng::KeyCode;

class QuitScriptTest : public eng::test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Input::Reset();
    eng::GameObject::Create("Quit")->AddComponent<QuitScript>();
    Frames(1);
  }
  void TearDown() override {
    Input::Reset();
    EngineFixture::TearDown();
  }
  // One frame with `key` pressed in it (or none).
  static void FrameWith(KeyCode key, bool press) {
    // The press is simulated between BeginFrame and Update, so it counts as new in this frame when
    // the script runs.
    Input::BeginFrame();
    if (press) Input::SimulateKeyDown(key);
    Input::Update(1.0f / 60.0f);
    Frames(1);
  }
};

TEST_F(QuitScriptTest, EscapeDownThisFrameQuits) {
  FrameWith(KeyCode::Escape, true);
  EXPECT_TRUE(Application::quitRequested());
}

TEST_F(QuitScriptTest, OtherKeysAndAHeldEscapeDoNot) {
  FrameWith(KeyCode::Return, true);
  EXPECT_FALSE(Application::quitRequested());
  FrameWith(KeyCode::Escape, true);
  // Clears the request made by the real press, so the last check sees only the held key.
  Application::ResetQuit();
  FrameWith(KeyCode::Escape, false);  // still held, no longer going down
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  EXPECT_FALSE(Application::quitRequested());
}
