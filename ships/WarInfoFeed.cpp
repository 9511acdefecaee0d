#include "ships/WarInfoFeed.h"

#include <utility>
#include <vector>

namespace {
struct Entry {
  int id;
  WarInfoFeed::Listener fn;
};
std::vector<Entry>& Listeners() {
  static std::vector<Entry> list;
  return list;
}
int& NextId() {
  static int id = 1;
  return id;
}
}  // namespace

int WarInfoFeed::Add(Listener listener) {
  const int id = NextId()++;
  Listeners().push_back({id, std::move(listener)});
  return id;
}

void WarInfoFeed::Remove(int id) { std::erase_if(Listeners(), [id](const Entry& e) { return e.id == id; }); }

void WarInfoFeed::Send(Kind kind, const std::string& text) {
  const std::vector<Entry> copy = Listeners();  // a listener may add or remove listeners
  for (const Entry& e : copy) e.fn(kind, text);
}

void WarInfoFeed::FloatingMessage(const std::string& text, Kind kind) {
  // The floating message object itself comes with the flight HUD.
  Send(kind, text);
}

void WarInfoFeed::Clear() { Listeners().clear(); }
