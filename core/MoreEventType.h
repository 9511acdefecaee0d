// The typed events of the event bus, each carrying two to four arguments of fixed types.
// Event_SolarEvent is unused but keeps its value.
#pragma once
#include <array>
#include <cstdint>
#include <string>

enum class MoreEventType : int32_t {
  Event_gameWarType_CreateCaptain = 0,
  Event_SolarEvent = 1,
  Event_UI_PlayerWarTips = 2,
};

inline constexpr int MoreEventTypeCount = 3;

// The member's name as written above; the number for a value outside the enumeration.
inline std::string ToString(MoreEventType type) {
  static constexpr std::array<const char*, MoreEventTypeCount> names = {
      "Event_gameWarType_CreateCaptain", "Event_SolarEvent", "Event_UI_PlayerWarTips"};
  const auto index = static_cast<int32_t>(type);
  if (index < 0 || index >= MoreEventTypeCount) return std::to_string(index);
  return names[static_cast<size_t>(index)];
}
