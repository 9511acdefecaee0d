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

// The game time a test plays: all of `seconds` in the Release pass, at most the first `most`
// (three minutes unless the test's checks hold sooner) under the sanitizers. A test that plays
// this checks what happens in that time.
inline float GameTime(float seconds, [[maybe_unused]] float most = 180) {
#ifdef LONG_GAMES_IN_RELEASE_ONLY
  return std::min(seconds, most);
#else
  return seconds;
#endif
}

}  // namespace long_games
