/*
 * Defines and registers the types that the content tests load. Registration ties the field names
 * used in JSON to members, so a file can fill a Part, Design or Book as a record and a Holder as a
 * component. The Holder callbacks write to static lists, from which the tests read who woke and in
 * what order.
 */
#include "engine/scene/World.h"
#include "assets_fixture.h"

namespace assets_test {

// Static, so all Holders add to one list in call order. A test that compares the whole list needs
// it empty at the start.
std::vector<std::string> Holder::journal;
std::vector<std::string> EarlyHolder::seenInAwake;

void Holder::Awake() { journal.push_back(label + ".Awake"); }
void Holder::OnEnable() { journal.push_back(label + ".OnEnable"); }

// Journals itself like any Holder, then notes the names in the world, the active scene and its
// peer's label, which shows what was ready at that moment.
void EarlyHolder::Awake() {
  Holder::Awake();
  for (eng::GameObject* g : eng::World::objects()) seenInAwake.push_back(g->name);
  seenInAwake.push_back("scene=" + eng::World::activeSceneName());
  if (peer) seenInAwake.push_back("peer=" + peer->label);
}

}  // namespace assets_test

using namespace assets_test;

ENG_REGISTER(Part, void) {
  t.field("name", &Part::name).field("ids", &Part::ids).field("tint", &Part::tint);
  // enumNames applies to the field just before it. The names follow the values: 0 is Idle, 1 Busy,
  // 2 Broken.
  t.field("mode", &Part::mode).enumNames({"Idle", "Busy", "Broken"});
}

ENG_REGISTER(Design, void) {
  t.field("id", &Design::id).field("parts", &Design::parts).field("model", &Design::model);
  t.field("clip", &Design::clip).field("limit", &Design::limit);
}

ENG_REGISTER(Book, void) {
  t.field("designs", &Book::designs).field("spare", &Book::spare).field("version", &Book::version);
}

ENG_REGISTER(Holder, eng::MonoBehaviour) {
  t.field("label", &Holder::label).field("speed", &Holder::speed).field("count", &Holder::count);
  t.field("flag", &Holder::flag).field("mode", &Holder::mode).enumNames({"Idle", "Busy", "Broken"});
  t.field("v2", &Holder::v2).field("v3", &Holder::v3).field("v4", &Holder::v4).field("rot", &Holder::rot);
  t.field("tint", &Holder::tint).field("tints", &Holder::tints).field("numbers", &Holder::numbers);
  t.field("target", &Holder::target).field("spot", &Holder::spot).field("peer", &Holder::peer);
  t.field("peers", &Holder::peers).field("part", &Holder::part).field("parts", &Holder::parts);
  t.field("clip", &Holder::clip).field("clip2", &Holder::clip2).field("unowned", &Holder::unowned);
}

// Adds no fields: label and peer come from Holder's registration. The negative order wakes it
// ahead of components with the default order.
ENG_REGISTER(EarlyHolder, Holder) { t.order(-100); }

ENG_REGISTER(Plain, eng::MonoBehaviour) {}
