// Games longer than a few minutes of game time take minutes each under the sanitizers; they run
// whole in the Release pass (./test --release). The sanitizer build (LONG_GAMES_IN_RELEASE_ONLY,
// set in CMakeLists) skips them or plays their first minutes.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>

#ifdef LONG_GAMES_IN_RELEASE_ONLY
#define SKIP_UNDER_SANITIZERS() GTEST_SKIP() << "a long game: it runs in the Release pass (./test --release)"
#else
#define SKIP_UNDER_SANITIZERS() (void)0
#endif

namespace long_games {

// The game time a test plays: all of `seconds` in the Release pass, at most the first three
// minutes under the sanitizers. A test that plays this checks what happens in those minutes.
inline float GameTime(float seconds) {
#ifdef LONG_GAMES_IN_RELEASE_ONLY
  return std::min(seconds, 180.0f);
#else
  return seconds;
#endif
}

}  // namespace long_games
