/*
 * Sorts the arguments in one pass, writing known options into the struct and passing the others
 * on, and stops at the first bad value with the earlier options already written.
 */
#include "engine/platform/PlatformOptions.h"

#include <cstdio>
#include <cstdlib>

namespace eng {

bool PlatformOptions::Parse(const std::vector<std::string>& args, PlatformOptions& o, std::vector<std::string>& rest,
                            std::string& error) {
  bool framesGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves the loop's own index, so the value is not parsed as an option. It is taken whatever it
    // looks like: `--screenshot --headless` names a file "--headless".
    auto value = [&](std::string& v) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      v = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--phone") {
      o.phone = true;
    } else if (a == "--fullscreen") {
      o.fullScreen = true;
    } else if (a == "--no-vsync") {
      o.vsync = false;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return false;
    } else if (a == "--frames") {
      if (!value(v)) return false;
      char* end = nullptr;
      long n = std::strtol(v.c_str(), &end, 10);
      // `*end` refuses trailing text such as "12x"; the upper limit keeps the cast to int in
      // range.
      if (!end || *end || n <= 0 || n > 100000000) {
        error = "--frames needs a positive whole number, not \"" + v + "\"";
        return false;
      }
      o.frames = (int)n;
      framesGiven = true;
    } else if (a == "--size") {
      if (!value(v)) return false;
      int w = 0, h = 0;
      char tail = 0;
      // The %c matches only when something follows the height: "1280x720" converts two items,
      // "1280x720p" three.
      if (std::sscanf(v.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 64 || h < 64 || w > 16384 || h > 16384) {
        error = "--size needs WIDTHxHEIGHT (for example 1280x720), not \"" + v + "\"";
        return false;
      }
      o.width = w;
      o.height = h;
    } else {
      rest.push_back(a);
    }
  }
  if (!o.screenshot.empty() && !framesGiven) o.frames = 5;
  return true;
}

}  // namespace eng
