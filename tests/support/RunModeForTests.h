// Tests play a run mode without starting the platform (a phone without a touch screen, the player's
// controls of a windowed run in a headless world); the mode before comes back with the scope.
#pragma once
#include "engine/platform/RunMode.h"

namespace eng::test {

class ScopedRunMode {
 public:
  ScopedRunMode(bool headless, bool phone) : headless_(RunMode::headless_), phone_(RunMode::phone_) {
    RunMode::headless_ = headless;
    RunMode::phone_ = phone;
  }
  ~ScopedRunMode() {
    RunMode::headless_ = headless_;
    RunMode::phone_ = phone_;
  }
  ScopedRunMode(const ScopedRunMode&) = delete;
  ScopedRunMode& operator=(const ScopedRunMode&) = delete;

 private:
  bool headless_, phone_;
};

}  // namespace eng::test
