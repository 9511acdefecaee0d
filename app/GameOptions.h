// The game's own command-line options (docs/command-line.md); the platform layer takes its
// options (--headless, --screenshot, --frames, --phone, --size...) first.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct GameOptions {
  static constexpr double kMaxSeconds = 100000;  // --seconds at most: about 28 hours of game time

  std::string scene;        // --scene NAME: first scene (default: the title screen)
  float seconds = 0;        // --seconds N: headless runs stop after N s of game time (0: 600)
  uint64_t seed = 0;        // --seed S: random seed
  bool seedGiven = false;   // without --seed the seed comes from the clock
  std::string content;      // --content DIR: another content root
  bool dev = false;         // --dev: the developers' panel (a cheat console) in the game scenes

  static bool Parse(const std::vector<std::string>& args, GameOptions& out, std::string& error);
  // Whether --help or -h is among the arguments: then the usage is printed and nothing else is done.
  static bool AsksForHelp(const std::vector<std::string>& args);
  // Every option of the game and of the platform layer, one line each.
  static const char* Usage();
};
