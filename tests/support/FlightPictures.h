// Window pictures of a game scene in play: the frame saved and read back, where the flagship's hull
// stands on it, and how much of a box is near white.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/app/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Rect.h"
#include "support/Screenshots.h"

namespace test_scene {

// The next frame saved as `file` in the build tree, and read back.
inline eng::test::Picture Take(const std::string& file) {
  const std::string path = eng::test::ScreenshotPath(file);
  eng::Screenshot::Capture(path);
  eng::Application::RunFrame(1.0f / 60);
  eng::Application::RunFrame(1.0f / 60);
  eng::test::Picture pic;
  EXPECT_TRUE(std::filesystem::exists(path) && pic.Load(path)) << path;
  return pic;
}

// The screen box of a ship's hull parts (its shield left out) under the main camera, clipped to the
// window.
inline eng::Rect ShipBox(eng::GameObject* ship) {
  eng::Camera* cam = eng::Camera::main();
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (auto* r : ship->GetComponentsInChildren<eng::MeshRenderer>()) {
    auto* f = r->GetComponent<eng::MeshFilter>();
    if (!f || !f->sharedMesh || !cam->Sees(r->gameObject()->layer) || r->gameObject()->name == "shield") continue;
    const eng::Matrix4x4 m = r->transform()->localToWorldMatrix();
    for (const eng::Vector3& v : f->sharedMesh->vertices()) {
      const eng::Vector3 p = cam->WorldToScreenPoint(m.MultiplyPoint3x4(v));
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
  }
  x0 = std::max(x0, 0.0f), y0 = std::max(y0, 0.0f);
  return {x0, y0, std::min(x1, (float)eng::Screen::width()) - x0, std::min(y1, (float)eng::Screen::height()) - y0};
}

// The share of a screen rectangle's pixels that are near white (every channel above 0.9).
inline float WhiteShare(const eng::test::Picture& pic, const eng::Rect& r) {
  int white = 0, all = 0;
  for (int y = (int)r.yMin(); y < (int)r.yMax(); ++y)
    for (int x = (int)r.xMin(); x < (int)r.xMax(); ++x, ++all) {
      const eng::Color c = pic.AtScreen(x, y);
      white += std::min({c.r, c.g, c.b}) > 0.9f;
    }
  return all ? (float)white / all : 0;
}

}  // namespace test_scene
