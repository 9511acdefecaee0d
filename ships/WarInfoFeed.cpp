/*
 * Hands each battle report to a process-wide list of callbacks. A floating message is drawn first
 * and then sent down the same path, so its listeners hear it even when the scene has no panel to
 * draw it on.
 */
#include "ships/WarInfoFeed.h"

#include <utility>
#include <vector>

#include "core/Singleton.h"
#include "core/UIManager.h"
#include "engine/assets/Resources.h"
#include "interface/GameUI.h"
#include "engine/ui/Text.h"
#include "interface/FighterCotrlUI.h"
#include "interface/UIdestroy.h"

namespace {
struct Entry {
  int id;
  WarInfoFeed::Listener fn;
};
// Built at first use, so the list exists even for a listener added during static initialisation.
std::vector<Entry>& Listeners() {
  static std::vector<Entry> list;
  return list;
}
// Ids keep rising from 1 across Clear, so an id kept from before it does not hit a later listener.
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

// Because the loop walks a copy, a listener removed during a send still gets that report, and one
// added waits for the next.
void WarInfoFeed::Send(Kind kind, const std::string& text) {
  const std::vector<Entry> copy = Listeners();  // a listener may add or remove listeners
  for (const Entry& e : copy) e.fn(kind, text);
}

namespace {

// A null colour keeps the template's own.
void ShowMessage(const std::string& text, const eng::Color* color = nullptr) {
  UIManager* ui = Singleton::uIManager.get();
  GameUI* gameUI = ui ? ui->gameUI.get() : nullptr;
  FighterCotrlUI* panel = gameUI ? gameUI->fighterCotrlUI.get() : nullptr;
  eng::Transform* parent = panel ? panel->warInfoFathterT.get() : nullptr;
  if (!parent) return;
  eng::GameObject* ob = eng::Resources::Instantiate(UIdestroy::kTemplate, parent);
  auto* message = ob ? ob->GetComponent<UIdestroy>() : nullptr;
  if (!message || !message->destroyText) return;
  message->destroyText->text = text;
  if (color) message->destroyText->color = *color;
}

}  // namespace

void WarInfoFeed::FloatingMessage(const std::string& text, Kind kind) {
  ShowMessage(text);
  Send(kind, text);
}

void WarInfoFeed::FloatingMessage(const std::string& text, const eng::Color& color, Kind kind) {
  ShowMessage(text, &color);
  Send(kind, text);
}

void WarInfoFeed::Clear() { Listeners().clear(); }
