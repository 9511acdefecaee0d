/*
 * Turns the game's own command-line words into a GameOptions. Parse walks the words once from left
 * to right, writes each option it knows into the caller's struct, and stops at the first bad one
 * with false and a message in error. main calls AsksForHelp on the full list first, then gives
 * Parse only what the platform layer's parser left over, so a platform option that reached Parse
 * would be refused as unknown. Usage describes the options of both parsers.
 */
#include "app/GameOptions.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>

bool GameOptions::AsksForHelp(const std::vector<std::string>& args) {
  // The words match at any position, even where another option expects its value: "--scene --help"
  // asks for help.
  return std::any_of(args.begin(), args.end(), [](const std::string& a) { return a == "--help" || a == "-h"; });
}

const char* GameOptions::Usage() {
  // The bound 100000 is also spelled out in Parse's --seconds message, apart from kMaxSeconds, so
  // changing it means changing all three. The default of 600 is applied in main.
  return "usage: ./play [options]\n"
         "  --headless          no window, no GL, no sound device; frames run as fast as they can\n"
         "  --screenshot FILE   save the window as a PNG after the last frame, then quit\n"
         "  --frames N          run N frames, then quit (5 with --screenshot alone)\n"
         "  --phone             play as on a phone: the left mouse button is finger 0\n"
         "  --fullscreen        start full screen at the desktop's resolution\n"
         "  --size WxH          window size (default 1280x720)\n"
         "  --no-vsync          do not wait for the display between frames\n"
         "  --scene NAME        the first scene (content/scenes/NAME.json; letters, digits and _)\n"
         "  --seconds N         with --headless: stop after N seconds of game time (default 600, at most 100000)\n"
         "  --seed S            the random seed (a whole number; by default from the clock)\n"
         "  --content DIR       another content root instead of the build's content/\n"
         "  --dev               the developers' panel in the game scenes (F10 six times opens it)\n"
         "  --help, -h          print these options and exit\n"
         "More in docs/command-line.md.\n";
}

namespace {

// Digits with at most one decimal point between digits: no sign, exponent, hex or spaces.
bool PlainDecimal(const std::string& v) {
  size_t digits = 0, points = 0;
  for (size_t i = 0; i < v.size(); ++i) {
    // The cast matters because isdigit is undefined for negative char values. A point needs a
    // neighbour on both sides: "1.5" passes, while ".5", "5." and "1.2.3" fail.
    if (std::isdigit((unsigned char)v[i])) ++digits;
    else if (v[i] == '.' && i > 0 && i + 1 < v.size() && points++ == 0) continue;
    else return false;
  }
  return digits > 0;
}

}  // namespace

// On failure, fields set by earlier words keep their new values, so out is only fit for use after
// true. A repeated option overwrites the earlier one.
bool GameOptions::Parse(const std::vector<std::string>& args, GameOptions& out, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next word, whatever it looks like, and moves i past it so the loop does not read
    // it as an option: "--scene --dev" names a scene "--dev".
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
      // Without a name the title would open, as if the option had not been given.
      if (out.scene.empty()) {
        error = "--scene needs a scene name (letters, digits and _), not ''";
        return false;
      }
    } else if (a == "--seconds") {
      if (!value(v)) return false;
      // Past the bound a run would take days, and the game's float clock stops telling frames apart
      // a little later.
      const double seconds = PlainDecimal(v) ? std::strtod(v.c_str(), nullptr) : 0;
      if (!(seconds > 0) || seconds > kMaxSeconds) {
        error = "--seconds needs a positive number, not '" + v + "' (plain decimal digits, at most 100000)";
        return false;
      }
      out.seconds = (float)seconds;
    } else if (a == "--seed") {
      if (!value(v)) return false;
      char* end = nullptr;
      // strtoull sets errno on overflow but never clears it, so a stale ERANGE would refuse a good
      // seed.
      errno = 0;
      out.seed = std::strtoull(v.c_str(), &end, 10);
      // strtoull takes "-1" as its largest value, and saturates past it.
      if (v.empty() || !std::isdigit((unsigned char)v[0]) || !end || *end || errno == ERANGE) {
        error = "--seed needs a whole number from 0 to 18446744073709551615, not '" + v + "'";
        return false;
      }
      // A separate flag, because 0 is a valid seed and cannot stand for "not given".
      out.seedGiven = true;
    } else if (a == "--content") {
      if (!value(out.content)) return false;
      // Named as given: the game's messages show content paths relative to the root's parent.
      std::error_code ec;
      // With ec these checks report a file system error as false instead of throwing.
      if (!std::filesystem::is_directory(out.content, ec)) {
        error = "--content needs a content folder; '" + out.content + "' " +
                (std::filesystem::exists(out.content, ec) ? "is not a folder" : "does not exist");
        return false;
      }
      if (!std::filesystem::is_regular_file(std::filesystem::path(out.content) / "project.json", ec)) {
        error = "--content needs a content folder; '" + out.content + "' holds no project.json";
        return false;
      }
    } else if (a == "--dev") {
      out.dev = true;
    } else {
      // Stray words without dashes end here too.
      error = "unknown option '" + a + "' (see docs/command-line.md)";
      return false;
    }
  }
  return true;
}
