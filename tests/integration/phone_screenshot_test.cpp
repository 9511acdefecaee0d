// The campaign scene as a phone plays it, in a real window: the climb, descend and rear-view hold
// buttons drawn at the bottom right, the climb button lit while held. The picture is kept in the
// build tree ("phone_screenshot.png"). Skipped, saying why, when no GL context can be made.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/EventCenter.h"
#include "core/NewOrLoad.h"
#include "core/Singleton.h"
#include "core/UIManager.h"
#include "engine/audio/Audio.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/RectTransform.h"
#include "interface/GameUI.h"
#include "interface/LongPressButtons.h"
#include "interface/PhoneUI.h"
#include "support/GameSceneReset.h"
#include "support/Screenshots.h"

namespace {

namespace fs = std::filesystem;

// Pixels inside a widget's rectangle that pass `test`.
template <class F>
int Count(const eng::test::Picture& pic, eng::Component* widget, F test) {
  eng::Vector3 c[4];
  widget->GetComponent<eng::RectTransform>()->GetWorldCorners(c);
  int n = 0;
  for (int y = (int)c[0].y; y < (int)c[1].y; ++y)
    for (int x = (int)c[0].x; x < (int)c[2].x; ++x) n += test(pic.AtScreen(x, y));
  return n;
}

TEST(PhoneScreenshot, TheHoldButtonsAreDrawnAndTheHeldOneLights) {
  const std::string path = eng::test::ScreenshotPath("phone_screenshot.png");
  ENG_START_TEST_WINDOW_OR_SKIP("phone screenshot test");
  test_scene::ResetForGameScene();
  NewOrLoad::phoneOrPc = 1;
  NewOrLoad::newOrloads = 1;
  ASSERT_TRUE(eng::Assets::LoadSceneNow("Solar01")) << eng::Assets::lastError();
  for (int i = 0; i < 8; ++i) eng::Application::RunFrame(0.25f);
  PhoneUI* phone = Singleton::uIManager->gameUI->phoneUI.get();
  ASSERT_TRUE(phone && phone->gameObject()->activeInHierarchy());
  LongPressUPButton* up = phone->joyUpbtn.get();
  LongPressDownButton* down = phone->joyDownbtn.get();
  auto* view = phone->gameObject()->GetComponentInChildren<LongPressViewButton>();
  ASSERT_TRUE(up && down && view);
  up->OnPointerDown(eng::PointerEventData{});
  eng::Screenshot::Capture(path);
  eng::Application::RunFrame(1.0f / 60);
  eng::Application::RunFrame(1.0f / 60);
  ASSERT_TRUE(fs::exists(path));

  eng::test::Picture pic;
  ASSERT_TRUE(pic.Load(path));
  auto white = [](eng::Color c) { return eng::test::Sum(c) > 2.4f; };
  auto lit = [](eng::Color c) { return c.g > 0.45f && c.b > 0.55f && c.r < 0.4f; };
  for (eng::Component* button : {(eng::Component*)up, (eng::Component*)down, (eng::Component*)view})
    EXPECT_GT(Count(pic, button, white), 40) << button->gameObject()->name << ": no label drawn";
  EXPECT_GT(Count(pic, up, lit), 2000) << "the held button is not lit";
  EXPECT_LT(Count(pic, down, lit), 200) << "a button not held is lit";

  up->OnPointerUp(eng::PointerEventData{});
  eng::World::Clear();
  EventCenter::ResetForTests();
  eng::RenderSettings::Reset();
  eng::Physics::Uninstall();
  NewOrLoad::phoneOrPc = 0;
  NewOrLoad::newOrloads = 0;
  eng::Platform::Shutdown();
  eng::Audio::Shutdown();
}

}  // namespace
