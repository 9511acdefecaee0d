// Sweeps of float ranges for tests that compare results bit for bit.
#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

// Every `step`th float from 0 up to `top` (by their bits), each with its negative.
inline std::vector<float> EveryNthFloat(float top, uint32_t step) {
  std::vector<float> out;
  uint32_t end;
  std::memcpy(&end, &top, 4);
  for (uint32_t bits = 0; bits < end; bits += step) {
    float a;
    std::memcpy(&a, &bits, 4);
    out.push_back(a);
    out.push_back(-a);
  }
  return out;
}
