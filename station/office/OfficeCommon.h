// What the intelligence office's parts share beyond every screen's helpers: numbers as the office
// writes them.
#pragma once
#include <cstdio>
#include <string>

#include "interface/ScreenCommon.h"

namespace office {

using namespace screen;

// A number as the office shows it: whole numbers without a fraction.
inline std::string Num(double v) {
  char buf[64];
  if (v == (double)(long long)v) {
    std::snprintf(buf, sizeof buf, "%lld", (long long)v);
  } else {
    std::snprintf(buf, sizeof buf, "%g", v);
  }
  return buf;
}

}  // namespace office
