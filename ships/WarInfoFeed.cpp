#include "ships/WarInfoFeed.h"

#include <utility>
#include <vector>

#include "core/Singleton.h"
#include "core/UIManager.h"
#include "engine/assets/Resources.h"
#include "interface/GameUI.h"
#if __has_include("interface/FighterCotrlUI.h") && __has_include("interface/UIdestroy.h")
#include "engine/ui/Text.h"
#include "interface/FighterCotrlUI.h"
#include "interface/UIdestroy.h"
#define WARINFO_HAS_MESSAGES 1
#endif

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

namespace {

// The battle panel's parent of floating messages, once the interface declares it.
template <class G>
eng::Transform* MessageParent(G* gameUI) {
  if constexpr (requires { gameUI->fighterCotrlUI->warInfoFathterT.get(); }) {
    if (auto* panel = gameUI->fighterCotrlUI.get()) return panel->warInfoFathterT.get();
  }
  return nullptr;
}

template <class D>
void SetMessageText(D* message, const std::string& text) {
  if constexpr (requires { message->destroyText->text = text; }) {
    if (message->destroyText) message->destroyText->text = text;
  }
}

void ShowMessage([[maybe_unused]] const std::string& text) {
#ifdef WARINFO_HAS_MESSAGES
  UIManager* ui = Singleton::uIManager.get();
  GameUI* gameUI = ui ? ui->gameUI.get() : nullptr;
  eng::Transform* parent = gameUI ? MessageParent(gameUI) : nullptr;
  if (!parent) return;
  eng::GameObject* ob = eng::Resources::Instantiate("UI/warinfoText", parent);
  if (auto* message = ob ? ob->GetComponent<UIdestroy>() : nullptr) SetMessageText(message, text);
#endif
}

}  // namespace

void WarInfoFeed::FloatingMessage(const std::string& text, Kind kind) {
  ShowMessage(text);
  Send(kind, text);
}

void WarInfoFeed::Clear() { Listeners().clear(); }
