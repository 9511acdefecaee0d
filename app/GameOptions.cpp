#include "app/GameOptions.h"

#include <cstdlib>

bool GameOptions::Parse(const std::vector<std::string>& args, GameOptions& out, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& v) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      v = args[++i];
      return true;
    };
    std::string v;
    if (a == "--scene") {
      if (!value(out.scene)) return false;
    } else if (a == "--seconds") {
      if (!value(v)) return false;
      char* end = nullptr;
      out.seconds = std::strtof(v.c_str(), &end);
      if (!end || *end || out.seconds <= 0) {
        error = "--seconds needs a positive number, not '" + v + "'";
        return false;
      }
    } else if (a == "--seed") {
      if (!value(v)) return false;
      char* end = nullptr;
      out.seed = std::strtoull(v.c_str(), &end, 10);
      if (!end || *end) {
        error = "--seed needs a whole number, not '" + v + "'";
        return false;
      }
      out.seedGiven = true;
    } else if (a == "--content") {
      if (!value(out.content)) return false;
    } else {
      error = "unknown option '" + a + "' (see docs/command-line.md)";
      return false;
    }
  }
  return true;
}
