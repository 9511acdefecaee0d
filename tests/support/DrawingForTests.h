// Tests of what only shows in the picture (particles, markers) play drawn frames without a window
// (or, with false, frames nobody draws); the setting before comes back with the scope.
#pragma once
#include "engine/render/RenderSystem.h"

namespace eng::test {

class ScopedDrawing {
 public:
  explicit ScopedDrawing(bool drawn = true) : was_(RenderSystem::drawingForTests_) {
    RenderSystem::drawingForTests_ = drawn;
  }
  ~ScopedDrawing() { RenderSystem::drawingForTests_ = was_; }
  ScopedDrawing(const ScopedDrawing&) = delete;
  ScopedDrawing& operator=(const ScopedDrawing&) = delete;

 private:
  bool was_;
};

}  // namespace eng::test
