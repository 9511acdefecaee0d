/*
 * Turns a slot's saved header and date into a small summary, and that summary into the caption a
 * screen shows. Read does not pass on standard exceptions: it logs them and returns a damaged,
 * empty slot.
 */
#include "interface/SaveSlots.h"

#include <exception>

#include "core/SaveM.h"
#include "engine/log/Log.h"

namespace saveslots {

using namespace savegame;

Slot Read(int s) {
  Slot out;
  out.date = "0-0-0";
  if (!IsSlot(s)) return out;
  try {
    SlotReader in;
    const std::string scene = in.String(HeaderKey(s)).value_or("");
    // The title itself is no game to go back into, though the core accepts it as a scene name.
    if (!scene.empty() && IsGameScene(scene) && scene != "MainUI") {
      out.scene = scene;
    } else if (!scene.empty()) {
      eng::Log::Error(eng::Format("Saved game: slot %d names the scene \"%s\"; it is shown as empty", s, scene.c_str()));
    }
    // The date keys are built with the scene name, so the header has to be read first. An absent
    // key counts as 0.
    const int year = in.Int(SlotKey(kYear, s, out.scene)).value_or(0);
    const int month = in.Int(SlotKey(kMonth, s, out.scene)).value_or(0);
    const int day = in.Int(SlotKey(kDay, s, out.scene)).value_or(0);
    out.date = std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day);
    // Checked after the last read, because the reader gathers its faults over the header and all
    // three date parts.
    out.damaged = in.bad > 0 || !in.lost.empty();
    if (out.damaged && out.scene.empty()) out.date = "0-0-0";
  } catch (const std::exception& e) {
    eng::Log::Error(eng::Format("Saved game: slot %d cannot be read (%s)", s, e.what()));
    out = Slot{"", "0-0-0", true};
  }
  return out;
}

namespace {
std::string Caption(const Slot& slot, const char* lead) {
  // Damage is tested before length, or a damaged slot dated 0-0-0 would read as empty.
  if (slot.damaged) return kDamaged;
  // "0-0-0" has 5 characters and counts as empty; "10-1-1" has 6 and is shown.
  if (slot.date.size() < 6) return kEmpty;
  return std::string(lead) + slot.date;
}
}  // namespace

std::string TitleCaption(const Slot& slot) { return Caption(slot, "无限战役\n 星际时间 -"); }
std::string PanelCaption(const Slot& slot) { return Caption(slot, "无限战役\n 时间 -"); }

// Slots count from 0 in code and from 1 on screen, so slot 0 is captioned 存档1.
std::string SavedCaption(int s, const std::string& date) {
  return "存档" + std::to_string(s + 1) + "\n 星际时间 -" + date;
}

}  // namespace saveslots
