// RGBA colour in [0, 1].
#pragma once
#include <cstdint>
#include <string>

namespace eng {

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  // Equal means each channel differs by less than 1e-4, so two colours that both equal a third may
  // still differ from each other.
  bool operator==(const Color& o) const;
  bool operator!=(const Color& o) const { return !(*this == o); }
  // Alpha is scaled too, and neither this nor the sum clamps: white() * 2 holds 2 in each channel
  // until ToRGBA8 clamps it.
  Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  static Color Lerp(const Color& a, const Color& b, float t);
  // "#RRGGBB" or "#RRGGBBAA"; false when the text is not a colour.
  static bool TryParseHtml(const std::string& text, Color& out);
  // Red is in the lowest byte and alpha in the highest, so red() gives 0xFF0000FF; channels round
  // to nearest, 0.5 becoming 128.
  uint32_t ToRGBA8() const;

  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
  static constexpr Color magenta() { return {1, 0, 1, 1}; }
  static constexpr Color cyan() { return {0, 1, 1, 1}; }
};

}  // namespace eng
