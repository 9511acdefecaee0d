// What the game can hold of the authored numbers: counts, maxima, ranks and the ids one record
// names of another. A value outside these passes every reader and fails only in play (a pursuit
// that never ends making its attackers, a hull that is lost at once, an id no table has), so the
// design data is refused as it loads and a game scene's systems as it starts
// (docs/content-format.md, "At start-up").
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/ContentNode.h"
#include "engine/assets/ContentPlace.h"

class GameDateManager;
class SolarM;

namespace content_limits {

constexpr int kTopRank = 33;         // ranks are 0 to 33
constexpr int kMaxAttackers = 1000;  // a pursuit's attackers (solarEnemyNum)
constexpr int kMaxCaptureFactor = 1000;
// Hull, shield and energy maxima; with a system's factor of at most kMaxFactor, salvage counts
// (a thousandth of the hull) stay whole numbers the game can hold.
constexpr float kMaxStrength = 1e10f;
constexpr float kMaxFactor = 100;     // a system's hull and shield factors
constexpr int kIndependentCamp = 99;  // captains of no faction of the table
// The capacities a hangar bay can have: not built, type A, type B.
constexpr int kBayCapacities[] = {0, 5, 10};

// Every value of the design data the game cannot hold, one message each, naming the file, the
// line, the table entry and the field. `root` is the parsed file the asset was read from.
std::vector<std::string> DesignDataFaults(const eng::ContentNode& root, const GameDateManager& data,
                                          const eng::ContentPlace& place);

// The values of one system the game cannot hold: (field of SolarM, what is wrong).
std::vector<std::pair<std::string, std::string>> SolarFaults(const SolarM& system);

}  // namespace content_limits
