/*
 * Checks the loaded design data and solar systems against the ranges and cross-references the game
 * relies on, and returns the faults as text without changing anything. DesignDataFaults first
 * gathers the ids of designs, items and camps, then walks each table against them. Each check
 * builds an Entry per row, whose helpers word a fault and pass it to Faults, which finds its line
 * in the parsed content. SolarFaults works alone on one system and leaves placing the fault to its
 * caller.
 */
#include "core/ContentLimits.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>

#include "core/GameDateManager.h"
#include "core/SolarM.h"
#include "engine/log/Log.h"

namespace content_limits {

namespace {

// The item_type text that marks a ship blueprint. It is compared exactly, so it has to match the
// content character for character.
constexpr const char* kBlueprint = "设计图";

// Collects faults of table entries as "file:line: record R, field "table[i].field[k]": what".
class Faults {
 public:
  // Keeps references only, so the content tree and the place have to outlive this object.
  Faults(const eng::ContentNode& root, const eng::ContentPlace& place) : root_(root), place_(place) {}

  // `k` >= 0: entry k of a list field.
  void Add(const std::string& table, size_t i, const std::string& field, long k, const std::string& what) {
    // Stays 0 when the content has no node for the field, for example because the entry leaves it
    // out and the default was checked.
    int line = 0;
    const eng::ContentNode* node = root_.Find(table);
    // Narrows from the table to the entry's field and then, for a list, to element k. If k lies
    // past the end of the list, the line of the field itself is used.
    if (node && i < node->items.size()) node = node->items[i].Find(field);
    if (node && k >= 0 && (size_t)k < node->items.size()) node = &node->items[(size_t)k];
    if (node) line = node->line;
    // The path is a chain of stack objects, each pointing to its parent, so it is valid only until
    // this call returns. The max keeps a k of -1 from turning into a huge index; that element is
    // then not used.
    const eng::FieldPath t{nullptr, &table, 0}, entry{&t, nullptr, i}, f{&entry, &field, 0},
        element{&f, nullptr, (size_t)std::max(k, 0L)};
    out.push_back(place_.Describe(line, k >= 0 ? &element : &f, what));
  }

  std::vector<std::string> out;

 private:
  const eng::ContentNode& root_;
  const eng::ContentPlace& place_;
};

// %g keeps six significant digits, so 0.5 prints as 0.5 and 1234567 as 1.23457e+06.
std::string Num(double v) { return eng::Format("%g", v); }

// The largest finite double, so no finite value is above it and the upper test drops out.
constexpr double kNoTop = std::numeric_limits<double>::max();

// One entry of a table: its faults name the entry ("design 2 "暴雨-I": ...").
struct Entry {
  Faults& faults;
  // A reference, so the string has to outlive the Entry. A temporary made from a literal at the
  // call lasts until the check returns, which is long enough.
  const std::string& table;
  size_t index;
  std::string who;

  void Fault(const std::string& field, const std::string& what, long k = -1) const {
    faults.Add(table, index, field, k, who + ": " + what);
  }
  // A count: 0 or more.
  void Count(const std::string& field, long v, long k = -1) const {
    // Zero passes; k names the list element, or -1 when the field is a single value.
    if (v < 0) Fault(field, eng::Format("%ld is not a count (0 or more)", v), k);
  }
  // A maximum: above 0 (or, `zeroMeansNone`, 0 for none) and at most `top`.
  void Maximum(const std::string& field, double v, double top = kNoTop, bool zeroMeansNone = false) const {
    // Written as !(v > 0) so that NaN, which fails each comparison, is a fault too. A value gets
    // at most one of the two messages.
    if (zeroMeansNone ? v < 0 : !(v > 0)) Fault(field, Num(v) + (zeroMeansNone ? " is below 0" : " is not above 0"));
    else if (v > top) Fault(field, Num(v) + " is above " + Num(top) + ", the most the game holds");
  }
  // A current value: from 0 to its maximum.
  void UpTo(const std::string& field, double v, double max) const {
    // Both ends are allowed: with a maximum of 100, 0 and 100 pass and 120 is a fault. A maximum
    // of 0 leaves 0 as the only valid value.
    if (v < 0 || v > max) Fault(field, Num(v) + " is outside 0 to the maximum " + Num(max));
  }
  void Rank(const std::string& field, int v) const {
    if (v < 0 || v > kTopRank) Fault(field, eng::Format("%d is not a rank (0 to %d)", v, kTopRank));
  }
};

template <class T, class IdOf>
void UniqueIds(Faults& faults, const std::string& table, const std::vector<T>& rows, const char* field, IdOf id) {
  // Maps each id to the entry that used it first. For the ids 3, 7, 3 the fault falls on entry 2
  // and names entry 0; a further 3 would name entry 0 again.
  std::map<int, size_t> seen;
  for (size_t i = 0; i < rows.size(); ++i) {
    auto [at, fresh] = seen.emplace(id(rows[i]), i);
    if (!fresh)
      faults.Add(table, i, field, -1,
                 eng::Format("id %d is also the id of entry %zu; ids are unique", id(rows[i]), at->second));
  }
}

// The ship table is read by index (pursuit attackers) and by id (everything else), the drone table
// by drone type - 1: entry i must carry id i + first.
void IndexedIds(Faults& faults, const std::string& table, const std::vector<ShipM>& rows, int first) {
  // Counts the faults so far, so that only those UniqueIds adds now stop the position check.
  // Otherwise one repeated id would bring a second message about its position.
  const size_t before = faults.out.size();
  UniqueIds(faults, table, rows, "ShipM_ShipID", [](const ShipM& s) { return s.ShipM_ShipID; });
  if (faults.out.size() != before) return;
  // With first = 1, entry 0 needs id 1 and entry 1 needs id 2, so the ids 1, 3 give a fault on
  // entry 1.
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].ShipM_ShipID != (int)i + first)
      faults.Add(table, i, "ShipM_ShipID", -1,
                 eng::Format("entry %zu has id %d; entry i of this table has id i%s (it is read by position too)", i,
                             rows[i].ShipM_ShipID, first ? " + 1" : ""));
}

// The targets that other tables refer to, gathered before any check because the tables point at
// each other: designs name items, and blueprint items name designs.
struct Ids {
  std::set<int> designs, items, camps;
  // A count that also serves as the highest type number, since IndexedIds requires the drone ids
  // to run from 1 without gaps.
  int droneTypes = 0;
};

// Serves ships and drones alike, as both tables hold ShipM rows; kind only changes the wording.
// Checks go on after a fault, so one pass can report several for the same row.
void CheckDesigns(Faults& faults, const std::string& table, const std::vector<ShipM>& rows, const Ids& ids,
                  const char* kind) {
  for (size_t i = 0; i < rows.size(); ++i) {
    const ShipM& s = rows[i];
    const Entry e{faults, table, i, eng::Format("%s %d \"%s\"", kind, s.ShipM_ShipID, s.ShipM_name.c_str())};
    e.Rank("ShipM_NeedLv", s.ShipM_NeedLv);
    e.Maximum("ShipM_MaxHP", s.ShipM_MaxHP, kMaxStrength);
    e.Maximum("ShipM_MaxEnergy", s.ShipM_MaxEnergy, kMaxStrength);
    e.Maximum("ShipM_shieldMaxNum", s.ShipM_shieldMaxNum, kMaxStrength, true);  // 0: no shield (drones)
    e.Maximum("ShipM_Maxvolme", s.ShipM_Maxvolme, kNoTop, true);                // 0: no hold
    // Each current value is held against its own maximum, so a design with no shield has to have a
    // current shield of 0 as well.
    e.UpTo("ShipM_NowHP", s.ShipM_NowHP, s.ShipM_MaxHP);
    e.UpTo("ShipM_NowEnergy", s.ShipM_NowEnergy, s.ShipM_MaxEnergy);
    e.UpTo("ShipM_shieldNowNum", s.ShipM_shieldNowNum, s.ShipM_shieldMaxNum);
    e.UpTo("ShipM_Nowvolme", s.ShipM_Nowvolme, s.ShipM_Maxvolme);
    // The flight model divides by the climb and turn maxima.
    e.Maximum("ShipM_maxUpSpeed", s.ShipM_maxUpSpeed);
    e.Maximum("ShipM_maxRotateSpeed", s.ShipM_maxRotateSpeed);
    e.Maximum("ShipM_maxForwardSpeed", s.ShipM_maxForwardSpeed, kNoTop, true);  // 0: stations
    e.Count("ShipM_WeaponNum", s.ShipM_WeaponNum);
    // Each of the five materials has to be an id in the item table. Unlike in CheckItems, 0 is not
    // taken as none here.
    const int materials[] = {s.ShipM_materailA, s.ShipM_materailB, s.ShipM_materailC, s.ShipM_materailD,
                             s.ShipM_materailE};
    const int amounts[] = {s.ShipM_materailANum, s.ShipM_materailBNum, s.ShipM_materailCNum, s.ShipM_materailDNum,
                           s.ShipM_materailENum};
    for (int m = 0; m < 5; ++m) {
      // Builds the field name from the position, so m = 2 gives ShipM_materailC and
      // ShipM_materailCNum. The arrays above therefore have to stay in order from A to E.
      const std::string letter(1, (char)('A' + m));
      if (!ids.items.count(materials[m]))
        e.Fault("ShipM_materail" + letter, eng::Format("item %d is not in itemDataArray", materials[m]));
      e.Count("ShipM_materail" + letter + "Num", amounts[m]);
    }
    const size_t bays = s.ShipM_fighterIDList.size();
    // The loop below reads all three lists with one index, so lists of unequal length end this
    // row's check here instead of being read past their end.
    if (s.ShipM_fighterNumList.size() != bays || s.ShipM_fighterMaxNumList.size() != bays) {
      e.Fault("ShipM_fighterNumList",
              eng::Format("the three bay lists hold %zu, %zu and %zu entries; one entry per bay in each", bays,
                          s.ShipM_fighterNumList.size(), s.ShipM_fighterMaxNumList.size()));
      continue;
    }
    for (size_t b = 0; b < bays; ++b) {
      const int type = s.ShipM_fighterIDList[b], stock = s.ShipM_fighterNumList[b],
                capacity = s.ShipM_fighterMaxNumList[b];
      // The upper bound is inclusive because drone types start at 1; type 0 marks a bay with no
      // drone type.
      if (type < 0 || type > ids.droneTypes)
        e.Fault("ShipM_fighterIDList",
                eng::Format("drone type %d is not in fighterDataArray (1 to %d, or 0 for none)", type, ids.droneTypes),
                (long)b);
      // The stock is compared only once the capacity is a known one, so a wrong capacity brings
      // one fault and not two. In a bay of 5, a stock of 7 is a fault.
      if (std::find(std::begin(kBayCapacities), std::end(kBayCapacities), capacity) == std::end(kBayCapacities))
        e.Fault("ShipM_fighterMaxNumList",
                eng::Format("a bay holds 0 (not built), 5 (type A) or 10 (type B) drones, not %d", capacity), (long)b);
      else if (stock < 0 || stock > capacity)
        e.Fault("ShipM_fighterNumList", eng::Format("%d drones is outside 0 to the bay's %d", stock, capacity),
                (long)b);
    }
  }
}

void CheckCaptains(Faults& faults, const std::string& table, const std::vector<CaptainM>& rows, const Ids& ids) {
  // Called once per captain list, so ids have to be unique within a list; the same id in two
  // different lists is not reported here.
  UniqueIds(faults, table, rows, "captainM_Id", [](const CaptainM& c) { return c.captainM_Id; });
  for (size_t i = 0; i < rows.size(); ++i) {
    const CaptainM& c = rows[i];
    const Entry e{faults, table, i, eng::Format("captain %d \"%s\"", c.captainM_Id, c.captainM_name.c_str())};
    if (!ids.designs.count(c.captianM_shipId))
      e.Fault("captianM_shipId", eng::Format("ship design %d is not in shiptDataArray", c.captianM_shipId));
    e.Rank("captianM_shipLevel", c.captianM_shipLevel);
    // The independents have no row in the camp table, so their number is accepted separately.
    if (!ids.camps.count(c.captianM_CampId) && c.captianM_CampId != kIndependentCamp)
      e.Fault("captianM_CampId", eng::Format("camp %d is not in campDataArray (nor %d, the independents)",
                                             c.captianM_CampId, kIndependentCamp));
    // Unequal lengths are reported but do not end the check: each loop below walks one list by
    // that list's own size and never pairs the two.
    if (c.captainM_StoreItemNum.size() != c.captainM_StoreItemId.size())
      e.Fault("captainM_StoreItemNum", eng::Format("%zu counts for %zu goods slots; one count per slot",
                                                   c.captainM_StoreItemNum.size(), c.captainM_StoreItemId.size()));
    if (c.captainM_StoreweaponNum.size() != c.captainM_StoreweaponOB.size())
      e.Fault("captainM_StoreweaponNum",
              eng::Format("%zu counts for %zu weapon slots; one count per slot", c.captainM_StoreweaponNum.size(),
                          c.captainM_StoreweaponOB.size()));
    for (size_t k = 0; k < c.captainM_StoreItemId.size(); ++k)
      if (c.captainM_StoreItemId[k] != 0 && !ids.items.count(c.captainM_StoreItemId[k]))
        e.Fault("captainM_StoreItemId",
                eng::Format("item %d is not in itemDataArray (0 for an empty slot)", c.captainM_StoreItemId[k]),
                (long)k);
    for (size_t k = 0; k < c.captainM_StoreItemNum.size(); ++k)
      e.Count("captainM_StoreItemNum", c.captainM_StoreItemNum[k], (long)k);
    for (size_t k = 0; k < c.captainM_StoreweaponNum.size(); ++k)
      e.Count("captainM_StoreweaponNum", c.captainM_StoreweaponNum[k], (long)k);
  }
}

// Takes the ids of the whole item table, so an item may name a material that is listed after it.
void CheckItems(Faults& faults, const std::vector<ItemM>& rows, const Ids& ids) {
  // Static, because the table name is passed on by reference and Entry keeps that reference.
  static const std::string table = "itemDataArray";
  UniqueIds(faults, table, rows, "item_id", [](const ItemM& it) { return it.item_id; });
  for (size_t i = 0; i < rows.size(); ++i) {
    const ItemM& it = rows[i];
    const Entry e{faults, table, i, eng::Format("item %d \"%s\"", it.item_id, it.item_cn_name.c_str())};
    // The design id is read only for blueprints; on an item of another type it may hold any value.
    if (it.item_type == kBlueprint && !ids.designs.count(it.item_DesignShipId))
      e.Fault("item_DesignShipId", eng::Format("ship design %d is not in shiptDataArray", it.item_DesignShipId));
    if (it.item_DesignShipIdRungs < 0 || it.item_DesignShipIdRungs > 100)
      e.Fault("item_DesignShipIdRungs", eng::Format("%d is not a percentage (0 to 100)", it.item_DesignShipIdRungs));
    // Zero means no material here, so an item may use fewer than three; any other id has to exist.
    const int materials[] = {it.item_materailA, it.item_materailB, it.item_materailC};
    for (int m = 0; m < 3; ++m)
      if (materials[m] != 0 && !ids.items.count(materials[m]))
        e.Fault(std::string("item_materail") + (char)('A' + m),
                eng::Format("item %d is not in itemDataArray (0 for none)", materials[m]));
    e.Count("item_turret_missileNum", it.item_turret_missileNum);
  }
}

}  // namespace

// root has to be the parsed content that d was loaded from, because entry i of a table is looked
// up as item i of the node with the same name.
std::vector<std::string> DesignDataFaults(const eng::ContentNode& root, const GameDateManager& d,
                                          const eng::ContentPlace& place) {
  Faults faults(root, place);
  Ids ids;
  for (const ShipM& s : d.shiptDataArray) ids.designs.insert(s.ShipM_ShipID);
  for (const ItemM& it : d.itemDataArray) ids.items.insert(it.item_id);
  for (const CampM& c : d.campDataArray) ids.camps.insert(c.camp_id);
  ids.droneTypes = (int)d.fighterDataArray.size();

  // Ship ids start at 0 and drone ids at 1, which is what the last argument says. Running this
  // before CheckDesigns puts id faults ahead of the faults in the rows.
  IndexedIds(faults, "shiptDataArray", d.shiptDataArray, 0);
  IndexedIds(faults, "fighterDataArray", d.fighterDataArray, 1);
  CheckDesigns(faults, "shiptDataArray", d.shiptDataArray, ids, "design");
  CheckDesigns(faults, "fighterDataArray", d.fighterDataArray, ids, "drone type");
  // The list's own name goes along with it, so a fault points to the captain list it came from.
  for (const auto& [name, list] : d.CaptainLists()) CheckCaptains(faults, name, *list, ids);
  CheckItems(faults, d.itemDataArray, ids);
  UniqueIds(faults, "campDataArray", d.campDataArray, "camp_id", [](const CampM& c) { return c.camp_id; });
  UniqueIds(faults, "solarSystem01", d.solarSystem01, "PlanetM_Id", [](const PlanetM& p) { return p.PlanetM_Id; });
  // The result is a member of a local object and not a local itself, so without the move it would
  // be copied.
  return std::move(faults.out);
}

// Returns pairs of field name and message with no line number, as it has no content tree to
// search. An empty result means that no limit was broken.
std::vector<std::pair<std::string, std::string>> SolarFaults(const SolarM& s) {
  std::vector<std::pair<std::string, std::string>> out;
  auto fault = [&](const char* field, const std::string& what) {
    out.push_back({field, eng::Format("system %d: ", s.solarMID) + what});
  };
  if (s.solarMID < 0) fault("solarMID", eng::Format("%d is not a system id (0 or more)", s.solarMID));
  // Zero is within the range although it does not mean no attackers, as the message explains.
  if (s.solarEnemyNum < 0 || s.solarEnemyNum > kMaxAttackers)
    fault("solarEnemyNum",
          eng::Format("%d attackers is outside 0 to %d (0 sends one)", s.solarEnemyNum, kMaxAttackers));
  if (s.solarInerLv < 0 || s.solarInerLv > kTopRank)
    fault("solarInerLv", eng::Format("%d is not a rank (0 to %d)", s.solarInerLv, kTopRank));
  // Both factors follow the same rule, so they share one loop that carries the field name for the
  // message.
  for (const auto& [field, v] :
       {std::pair<const char*, float>{"solarShieldLv", s.solarShieldLv}, {"solarHpLv", s.solarHpLv}}) {
    // A factor of exactly 0 is a fault, and so is NaN, because the test asks whether the value is
    // above 0 and then negates the answer.
    if (!(v > 0)) fault(field, eng::Format("factor %g is not above 0", v));
    else if (v > kMaxFactor) fault(field, eng::Format("factor %g is above %g, the most the game holds", v, kMaxFactor));
  }
  // Both limits are allowed values, as with the rank above.
  if (s.solarCatchShipLv < 0 || s.solarCatchShipLv > kMaxCaptureFactor)
    fault("solarCatchShipLv", eng::Format("%d is outside 0 to %d", s.solarCatchShipLv, kMaxCaptureFactor));
  return out;
}

}  // namespace content_limits
