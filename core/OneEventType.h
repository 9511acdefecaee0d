// The one-payload events of the event bus. Values are fixed (0 to 33): several members have no
// sender or no handler in the game, but they keep their slot so that the numbering never moves.
#pragma once
#include <array>
#include <cstdint>
#include <string>

// The values run from 0 without gaps because ToString uses them directly as positions in its name
// table. A new member goes at the end, together with a higher count and a new name. The fixed
// underlying type lets any 32-bit number be cast to this enum, which is why ToString checks the
// range.
enum class OneEventType : int32_t {
  Event_gameWarType_endWar = 0,
  Event_gameWarType_LeaveStation = 1,
  Event_Boss_StartFire = 2,
  Event_Invade_AicampAttack = 3,
  Event_Planet_sunDistance = 4,
  Event_buissnessUI_item = 5,
  Event_UI_addMission = 6,
  Event_UI_Joystickmove = 7,
  Event_Rubish_create = 8,
  Event_palyerLV_up = 9,
  Event_shopEquip_refesh = 10,
  Event_buissnessShopUI_Playeritem = 11,
  Event_Fighter_StartCreate = 12,
  Event_Fighter_ChangerAtcShip = 13,
  Event_Fighter_Endwar = 14,
  Event_Fighter_mshipDie = 15,
  Event_Station_Playerinner = 16,
  Event_Station_Playerleave = 17,
  Event_Station_addMission = 18,
  Event_Station_wujiaPrice = 19,
  Event_Station_itemAddNum = 20,
  Event_Station_weaponAddNum = 21,
  Event_Station_fighterAddNum = 22,
  Event_Player_Fight = 23,
  Event_Player_distance = 24,
  Event_ShipAI_smallFight = 25,
  Event_ShipAI_AicampsmallFight = 26,
  Event_ShipAI_Move = 27,
  Event_ShipAI_MoveStates = 28,
  Event_ShipAI_leaveStates = 29,
  Event_Ship_StopFight = 30,
  Event_Ship_playerTeamfollow = 31,
  Event_Ship_Die = 32,
  Event_ship_SolarIner = 33,
};

// The last value plus one, 33 + 1 = 34; it sizes the name table and bounds the lookup.
inline constexpr int OneEventTypeCount = 34;

// The member's name as written above; the number for a value outside the enumeration.
inline std::string ToString(OneEventType type) {
  // The names follow the values, two to a row, so Event_Ship_Die (32) opens the last row. Too many
  // names would not compile, but too few would leave null pointers at the end, from which no
  // string may be built.
  static constexpr std::array<const char*, OneEventTypeCount> names = {
      "Event_gameWarType_endWar",         "Event_gameWarType_LeaveStation",
      "Event_Boss_StartFire",             "Event_Invade_AicampAttack",
      "Event_Planet_sunDistance",         "Event_buissnessUI_item",
      "Event_UI_addMission",              "Event_UI_Joystickmove",
      "Event_Rubish_create",              "Event_palyerLV_up",
      "Event_shopEquip_refesh",           "Event_buissnessShopUI_Playeritem",
      "Event_Fighter_StartCreate",        "Event_Fighter_ChangerAtcShip",
      "Event_Fighter_Endwar",             "Event_Fighter_mshipDie",
      "Event_Station_Playerinner",        "Event_Station_Playerleave",
      "Event_Station_addMission",         "Event_Station_wujiaPrice",
      "Event_Station_itemAddNum",         "Event_Station_weaponAddNum",
      "Event_Station_fighterAddNum",      "Event_Player_Fight",
      "Event_Player_distance",            "Event_ShipAI_smallFight",
      "Event_ShipAI_AicampsmallFight",    "Event_ShipAI_Move",
      "Event_ShipAI_MoveStates",          "Event_ShipAI_leaveStates",
      "Event_Ship_StopFight",             "Event_Ship_playerTeamfollow",
      "Event_Ship_Die",                   "Event_ship_SolarIner",
  };
  const auto index = static_cast<int32_t>(type);
  // Both ends are tested because the index is signed: -1 gives "-1" and 34 gives "34", while 33 is
  // still a name.
  if (index < 0 || index >= OneEventTypeCount) return std::to_string(index);
  return names[static_cast<size_t>(index)];
}
