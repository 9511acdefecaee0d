// A player for "Solar01" that goes through the real screens: from the title's new campaign it
// trades, arms, repairs, takes missions, leaves by the star map or the warp service, fights what it
// meets, docks, saves and loads, all by pressing the screens' own buttons and toggles, its choices
// drawn from a seeded random. It watches for states that last too long and reports each with one
// line saying what was going on; after a report it goes back to its last save (through the title's
// load button) and plays on.
//
// What counts as too long:
// - a fight (an attacker on the pursuit list or the flagship at war) over `fight` seconds;
// - a move (leaving the station, the flight to a system, the docking approach, the return to the
//   station) that gets no nearer its goal for `move` seconds of flight, or, without a goal, that
//   takes longer; time spent fighting is not counted (a long flight is fought through every few
//   seconds and still arrives); an idle flagship that the HUD offers no way on (no star map, no
//   warp toggle) for as long counts as a move too; a return that the HUD refuses, or that a fight
//   overtakes inside its fade (the fleet is not set down at an arrival point), is over there;
// - a jump (from buying it at the warp service to its end) over `jump` seconds more than its cruise
//   at warp speed takes;
// - a parked fleet: the flagship outside any station, not at war, with no autopilot target and the
//   pursuit countdown parked, for `parked` seconds: nothing would ever happen to it again (it takes
//   precedence over a move that is stuck the same way);
// - a screen that does not answer its button or toggle;
// - a weapon the driver mounted that has not fired after `silentWeapon` seconds of fighting with a
//   foe within its range, and a hostile station whose batteries have not fired after `silentBattery`
//   seconds of turning them on the flagship within their range.
//
// It plays as a new captain: the rank and funds are the game's, the rank rises only by the game's
// promotion for the experience of kills, and the star map takes it only to systems its rank admits
// (now and then it presses one above its rank, which must be refused and send nobody). A fight the
// fleet cannot win ends with the flagship's loss and the return home, as in the game.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace campaign {

struct Limits {
  float fight = 300;
  float move = 120;
  float jump = 120;
  float parked = 120;
  float silentWeapon = 300;
  float silentBattery = 60;
};

struct Stuck {
  std::string kind;  // fight, move, parked, jump, screen, weapon, battery
  float at = 0;      // game time the state began
  float lasted = 0;  // how long it had lasted when reported
  std::string line;  // what was going on
};

struct Report {
  uint64_t seed = 0;
  float seconds = 0;  // game time played
  int fights = 0;
  float longestFight = 0;
  int moves = 0;
  float longestMove = 0;
  int jumps = 0;
  float longestJump = 0;
  int saves = 0, loads = 0;
  int trades = 0, missions = 0;
  int weaponsBought = 0, upgrades = 0, repairs = 0, docks = 0, losses = 0;
  int rank = 0;        // the highest rank the captain reached
  int promotions = 0;  // ranks gained in play
  int refusals = 0;    // systems above the rank that the star map refused
  int parked = 0;      // parked states reported (they count among `stuck` too)
  std::vector<Stuck> stuck;
  std::vector<std::string> events;  // what the driver did, stamped with the game time
};

// Plays `seconds` of game time from a fresh engine seeded with `seed`.
Report Play(uint64_t seed, float seconds, const Limits& limits = {});

// "campaign seed=3 seconds=3600 fights=41 ..." and one "stuck ..." line per stuck state.
std::vector<std::string> Summary(const Report& report);

}  // namespace campaign
