// Interface tests: an empty world on a 1920×1080 screen with a fresh input and event system, plus
// helpers that build canvases and widgets and drive the pointer frame by frame.
#pragma once
#include <functional>
#include <string>

#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "support/EngineFixture.h"

namespace eng::test {

class UiTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // As the app does: pointer events and drawing in the frame.
    RenderSystem::Install();
    UISystem::Install();
    Reset();
  }
  void TearDown() override {
    EngineFixture::TearDown();
    Reset();
  }
  static void Reset() {
    Screen::Reset();
    Input::Reset();
    EventSystem::Reset();
  }

  static GameObject* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0, float scale = 1) {
    GameObject* g = GameObject::Create(name);
    g->AddComponent<RectTransform>();
    g->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    g->AddComponent<CanvasScaler>()->scaleFactor = scale;
    return g;
  }
  // A child with a RectTransform whose anchors meet at the parent's bottom-left corner, so
  // `pos` is its pivot in the parent's units from that corner.
  static GameObject* MakeRect(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size,
                              Vector2 pivot = {0, 0}) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetParent(parent->transform(), false);
    auto* rt = g->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = pivot;
    rt->sizeDelta = size;
    rt->anchoredPosition = pos;
    return g;
  }
  static Image* MakeImage(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size) {
    return MakeRect(parent, name, pos, size)->AddComponent<Image>();
  }

  // One frame: input as `feed` leaves it, then the frame (the event system runs at its start).
  static void Step(const std::function<void()>& feed = {}) {
    Input::BeginFrame();
    if (feed) feed();
    Input::Update(1.0f / 60);
    Frames(1);
  }
  static void MouseTo(Vector2 p) {
    Step([&] { Input::SimulateMouseMove(p); });
  }
  static void MouseDown(int button = 0) {
    Step([&] { Input::SimulateMouseButtonDown(button); });
  }
  static void MouseUp(int button = 0) {
    Step([&] { Input::SimulateMouseButtonUp(button); });
  }
  static void Click(Vector2 p) {
    MouseTo(p);
    MouseDown();
    MouseUp();
  }
  static void Tap(int finger, Vector2 p) {
    Step([&] { Input::SimulateTouchBegin(finger, p); });
    Step([&] { Input::SimulateTouchEnd(finger, p); });
    Step();
  }
};

}  // namespace eng::test
