/*
 * Covers templates: JSON objects loaded by path, cached, kept out of the world and copied by
 * Resources::Instantiate. The tests write small files through the fixture, load them, and then
 * follow pointers to see whether references stay inside the right copy, instance or shared
 * template. They also cover overrides on nested instances, each kind of field value, shared
 * assets, and the project settings that give layers and tags their names. Faulty files are checked
 * through the null or false result and the text in Assets::lastError.
 */
#include <gtest/gtest.h>

#include "assets_fixture.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"

using namespace eng;
using namespace assets_test;

namespace {

// A crate whose root refers to its own child and to itself.
const char* kCrate = R"json({
  "name": "crate (2)",
  "components": [{"type": "Holder", "fields": {
    "label": "crate", "target": {"ref": ""}, "spot": {"ref": "body/wheel"},
    "peers": [{"ref": "body/wheel"}, {"ref": ""}]}}],
  "children": [{"name": "body", "children": [
    {"name": "wheel", "transform": {"localPosition": [0, 2, 0]},
     "components": [{"type": "Holder", "fields": {"label": "wheel"}}]}]}]
})json";

// An empty path means the root itself, as {"ref": ""} does in the files. A path that matches
// nothing gives null.
Holder* HolderAt(GameObject* root, const std::string& path) {
  if (path.empty()) return root->GetComponent<Holder>();
  Transform* t = root->transform()->Find(path);
  return t ? t->gameObject()->GetComponent<Holder>() : nullptr;
}

}  // namespace

class Templates : public ContentTest {};

TEST_F(Templates, LoadByPathKeepsTemplateOutOfTheWorldAndAsleep) {
  WriteResource("Init/AllCrates", kCrate);
  // Taken before the load, so that any object the template adds to the world would show as a
  // difference.
  size_t live = World::objects().size();
  GameObject* t = Resources::Load("Init/AllCrates");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(Resources::Load("Init/AllCrates"), t);  // cached
  EXPECT_TRUE(t->isTemplate());
  EXPECT_TRUE(t->transform()->Find("body/wheel")->gameObject()->isTemplate());
  // The typed form returns the component on the same cached template, not on a second load.
  EXPECT_EQ(Resources::Load<Holder>("Init/AllCrates"), t->GetComponent<Holder>());
  // Gives a pending Awake two frames in which to show up in the journal.
  Frames(2);
  EXPECT_EQ(World::objects().size(), live);
  EXPECT_EQ(GameObject::Find("crate (2)"), nullptr);
  EXPECT_TRUE(Holder::journal.empty());
}

TEST_F(Templates, EachCopyRefersToItsOwnChildren) {
  WriteResource("props/crate (2)", kCrate);
  GameObject* a = Resources::Instantiate("props/crate (2)");
  GameObject* b = Resources::Instantiate("props/crate (2)");
  ASSERT_TRUE(a && b);
  GameObject* tmpl = Resources::Load("props/crate (2)");
  for (GameObject* copy : {a, b}) {
    SCOPED_TRACE(copy == a ? "first copy" : "second copy");
    Holder* h = copy->GetComponent<Holder>();
    Transform* wheel = copy->transform()->Find("body/wheel");
    ASSERT_TRUE(h && wheel);
    // A copy that kept the template's pointers would pass a null check but point at the template's
    // wheel, so the test compares with the wheel found below this very copy.
    EXPECT_EQ(h->spot.get(), wheel);
    EXPECT_EQ(h->target.get(), copy);
    ASSERT_EQ(h->peers.size(), 2u);
    EXPECT_EQ(h->peers[0].get(), wheel->gameObject()->GetComponent<Holder>());
    // Peers are components: the reference names an object, and the field gets the Holder on it.
    // The empty path leads back to this same Holder.
    EXPECT_EQ(h->peers[1].get(), h);
    EXPECT_FALSE(copy->isTemplate());
  }
  // Copying must not turn the template's own references towards a copy.
  EXPECT_EQ(HolderAt(tmpl, "")->spot.get(), tmpl->transform()->Find("body/wheel"));
  // The "(2)" belongs to the name in the file and stays; the suffix is added behind it.
  EXPECT_EQ(a->name, "crate (2)(Clone)");
  // Both copies woke; the template did not.
  EXPECT_EQ(std::count(Holder::journal.begin(), Holder::journal.end(), "crate.Awake"), 2);
  EXPECT_EQ(std::count(Holder::journal.begin(), Holder::journal.end(), "wheel.Awake"), 2);
}

TEST_F(Templates, NestedInstancesAreCopiesWithOverridesAndReachableByPath) {
  WriteResource("parts/Axle", R"json({
    "name": "Axle",
    "components": [{"type": "Holder", "fields": {"label": "axle", "speed": 5, "spot": {"ref": "barrel"},
      "parts": [{"name": "x", "ids": [1]}]}}],
    "children": [{"name": "barrel"}]
  })json");
  // wheel0 overrides a number, a reference, a list and, with the key barrel:Transform, a component
  // on a child. wheel1 overrides no component, so it shows what the plain Axle gives in the same
  // place.
  WriteResource("props/cart", R"json({
    "name": "cart",
    "components": [{"type": "Holder", "fields": {
      "label": "cart", "spot": {"ref": "body/wheel1/barrel"}, "peers": [{"ref": "body/wheel0"}, {"ref": "body/wheel1"}]}}],
    "children": [{"name": "body", "children": [
      {"instance": "parts/Axle", "name": "wheel0", "transform": {"localPosition": [1, 0, 0]},
       "overrides": {"Holder": {"speed": 9, "peer": {"ref": ""}, "parts": [{"ids": [2]}]},
                     "barrel:Transform": {"localScale": [2, 2, 2]}}},
      {"instance": "parts/Axle", "name": "wheel1", "active": false}]}]
  })json");
  // The cart is loaded before anything asks for parts/Axle, so its instance entries have to bring
  // that template in.
  GameObject* cart = Resources::Load("props/cart");
  ASSERT_NE(cart, nullptr) << Assets::lastError();
  GameObject* axle = Resources::Load("parts/Axle");
  ASSERT_NE(axle, nullptr);

  // Runs on the template and then on a live copy, because both must have the same values and keep
  // their references inside their own tree. A failed ASSERT in a lambda leaves only the lambda, so
  // the test body carries on after it.
  auto check = [](GameObject* root) {
    Holder* cartH = HolderAt(root, "");
    Holder* wheel0 = HolderAt(root, "body/wheel0");
    Holder* wheel1 = HolderAt(root, "body/wheel1");
    ASSERT_TRUE(cartH && wheel0 && wheel1);
    // Axle sets speed 5; the override makes it 9 for wheel0 alone.
    EXPECT_EQ(wheel0->speed, 9);
    EXPECT_EQ(wheel1->speed, 5);
    // An overridden list is the override's alone: its elements start from defaults.
    ASSERT_EQ(wheel0->parts.size(), 1u);
    // Axle's own element is named "x" and the override gives only ids. Merging the two lists
    // element by element would leave "x" here.
    EXPECT_EQ(wheel0->parts[0].name, "");
    EXPECT_EQ(wheel0->parts[0].ids, std::vector<int>{2});
    ASSERT_EQ(wheel1->parts.size(), 1u);
    EXPECT_EQ(wheel1->parts[0].name, "x");
    // A reference inside an override starts from the file that holds the instance, so the empty
    // path is the cart's root and not the wheel. wheel1 has no such override, and its peer stays
    // null.
    EXPECT_EQ(wheel0->peer.get(), cartH);
    EXPECT_EQ(wheel1->peer.get(), nullptr);
    // The instance's own references point into that instance.
    EXPECT_EQ(wheel0->spot.get(), root->transform()->Find("body/wheel0/barrel"));
    EXPECT_EQ(wheel1->spot.get(), root->transform()->Find("body/wheel1/barrel"));
    // The cart's path runs through the instance, by the name given there, to a child that exists
    // only in Axle's file.
    EXPECT_EQ(cartH->spot.get(), root->transform()->Find("body/wheel1/barrel"));
    EXPECT_EQ(cartH->peers[0].get(), wheel0);
    EXPECT_EQ(cartH->peers[1].get(), wheel1);
    EXPECT_EQ(wheel0->transform()->localPosition(), Vector3(1, 0, 0));
    EXPECT_EQ(root->transform()->Find("body/wheel0/barrel")->localScale(), Vector3(2, 2, 2));
    // Only wheel0 scales its barrel, so wheel1's barrel keeps the scale of 1.
    EXPECT_EQ(root->transform()->Find("body/wheel1/barrel")->localScale(), Vector3(1, 1, 1));
    EXPECT_FALSE(wheel1->gameObject()->activeSelf());
  };
  check(cart);
  // The nested template itself is untouched by the overrides.
  EXPECT_EQ(HolderAt(axle, "")->speed, 5);
  EXPECT_EQ(HolderAt(axle, "")->peer.get(), nullptr);
  EXPECT_EQ(axle->transform()->Find("barrel")->localScale(), Vector3(1, 1, 1));

  // Checks that the overrides and references survive a copy of the whole cart, nested instances
  // included.
  GameObject* live = Resources::Instantiate("props/cart");
  ASSERT_NE(live, nullptr);
  check(live);
}

TEST_F(Templates, AnOverrideSwitchesTheCopysComponentOnOrOff) {
  // The component is off in the template, so the instance driven has to switch it on, while idle
  // shows the value passed on unchanged.
  WriteResource("parts/Axle", R"json({"name": "Axle", "components": [
    {"type": "Holder", "enabled": false, "fields": {"speed": 5}}]})json");
  WriteResource("props/cart", R"json({"name": "cart", "children": [
    {"instance": "parts/Axle", "name": "driven", "overrides": {"Holder": {"enabled": true, "speed": 9}}},
    {"instance": "parts/Axle", "name": "idle"}]})json");
  GameObject* cart = Resources::Instantiate("props/cart");
  ASSERT_NE(cart, nullptr) << Assets::lastError();
  Holder* driven = HolderAt(cart, "driven");
  Holder* idle = HolderAt(cart, "idle");
  ASSERT_TRUE(driven && idle);
  EXPECT_TRUE(driven->enabled());
  EXPECT_EQ(driven->speed, 9) << "the fields beside the switch are set as well";
  EXPECT_FALSE(idle->enabled());
  EXPECT_FALSE(HolderAt(Resources::Load("parts/Axle"), "")->enabled()) << "the template keeps its own";

  // A number is not taken for a boolean, even 1. The faulty override stands on the second line of
  // the text, which gives the 2 in the expected position.
  WriteResource("props/wagon", R"json({"name": "wagon", "children": [
    {"instance": "parts/Axle", "overrides": {"Holder": {"enabled": 1}}}]})json");
  LogCapture log;
  EXPECT_EQ(Resources::Load("props/wagon"), nullptr);
  EXPECT_NE(Assets::lastError().find("wagon.json:2:"), std::string::npos) << Assets::lastError();
  EXPECT_NE(Assets::lastError().find("\"enabled\" is true or false, got a number"), std::string::npos)
      << Assets::lastError();
}

TEST_F(Templates, FieldValuesByKind) {
  // One object carries a value for each kind of field. An enum may be given by name or by index,
  // so "Broken" and 2 mean the same and 1 is Busy. The integer field count takes 3.0, which has no
  // fraction.
  WriteResource("kinds", R"json({
    "name": "kinds", "tag": "Player", "layer": 5, "active": true,
    "transform": {"localPosition": [1, 2, 3], "localEulerAngles": [0, 90, 0], "localScale": [2, 2, 2]},
    "components": [
      {"type": "Holder", "enabled": false, "fields": {
        "label": "舰船 α", "speed": 2.5, "count": 3.0, "flag": true, "mode": "Broken",
        "v2": [1, 2], "v3": [1, 2, 3], "v4": [1, 2, 3, 4], "rot": [90, 0, 0],
        "tint": "#FF8000", "tints": [[1, 0, 0], [0, 1, 0, 0.5]], "numbers": [4, 5, 6],
        "part": {"name": "p", "ids": [7], "mode": 1},
        "parts": [{"name": "a"}, {"name": "b", "tint": [0, 0, 1]}]}},
      {"type": "Holder", "fields": {"mode": 2}}]
  })json");
  GameObject* g = Resources::Load("kinds");
  ASSERT_NE(g, nullptr) << Assets::lastError();
  EXPECT_EQ(g->tag, "Player");
  EXPECT_EQ(g->layer, 5);
  EXPECT_EQ(g->transform()->localPosition(), Vector3(1, 2, 3));
  // Angles are compared with a tolerance because they are read back from a rotation and may differ
  // in the last digits.
  EXPECT_NEAR(g->transform()->localEulerAngles().y, 90, 1e-3);
  EXPECT_EQ(g->transform()->localScale(), Vector3(2, 2, 2));
  // Both components are Holders, and the list keeps the order of the file.
  auto hs = g->GetComponents<Holder>();
  ASSERT_EQ(hs.size(), 2u);
  Holder* h = hs[0];
  EXPECT_FALSE(h->enabled());
  EXPECT_TRUE(hs[1]->enabled());
  EXPECT_EQ(h->label, "舰船 α");
  EXPECT_FLOAT_EQ(h->speed, 2.5f);
  EXPECT_EQ(h->count, 3);
  EXPECT_TRUE(h->flag);
  EXPECT_EQ(h->mode, Mode::Broken);
  EXPECT_EQ(hs[1]->mode, Mode::Broken);
  EXPECT_EQ(h->v2, Vector2(1, 2));
  EXPECT_EQ(h->v3, Vector3(1, 2, 3));
  EXPECT_EQ(h->v4, Vector4(1, 2, 3, 4));
  // The file gives three angles in degrees, and the field turns them into a rotation.
  EXPECT_NEAR(h->rot.eulerAngles().x, 90, 1e-3);
  // The green byte of #FF8000 is 80 hex, or 128, and 128 / 255 is about 0.502. With no alpha
  // digits, alpha is 1.
  EXPECT_NEAR(h->tint.g, 128 / 255.0f, 1e-3);
  EXPECT_EQ(h->tint.a, 1);
  ASSERT_EQ(h->tints.size(), 2u);
  // A colour array may have three or four numbers. With three, alpha becomes 1; the next one sets
  // it to 0.5.
  EXPECT_EQ(h->tints[0], Color(1, 0, 0, 1));
  EXPECT_EQ(h->tints[1], Color(0, 1, 0, 0.5f));
  EXPECT_EQ(h->numbers, (std::vector<int>{4, 5, 6}));
  EXPECT_EQ(h->part.name, "p");
  EXPECT_EQ(h->part.ids, std::vector<int>{7});
  EXPECT_EQ(h->part.mode, Mode::Busy);
  ASSERT_EQ(h->parts.size(), 2u);
  EXPECT_EQ(h->parts[0].tint, Color::white());  // left out: the record's default
  EXPECT_EQ(h->parts[1].tint, Color(0, 0, 1, 1));
}

TEST_F(Templates, TemplateReferencesPointAtTheCachedTemplate) {
  WriteResource("others/Bezier", R"json({"name": "Bezier", "children": [{"name": "tip",
    "components": [{"type": "Holder", "fields": {"label": "tip"}}]}]})json");
  // A template reference names another file, and "child" picks an object inside it. The target
  // field takes the object, while peer takes the Holder found there.
  WriteResource("UI/holder", R"json({"name": "holder", "components": [{"type": "Holder", "fields": {
    "target": {"template": "others/Bezier"},
    "peer": {"template": "others/Bezier", "child": "tip"}}}]})json");
  Holder* h = Resources::Load<Holder>("UI/holder");
  ASSERT_NE(h, nullptr) << Assets::lastError();
  GameObject* bezier = Resources::Load("others/Bezier");
  EXPECT_EQ(h->target.get(), bezier);
  EXPECT_EQ(h->peer.get(), HolderAt(bezier, "tip"));
  // Copies share the template reference rather than copying the template.
  GameObject* copy = Resources::Instantiate("UI/holder");
  // Contrast with a "ref" path, which is turned to the copy's own children.
  EXPECT_EQ(copy->GetComponent<Holder>()->target.get(), bezier);
}

TEST_F(Templates, AssetsAreSharedAndMissingOnesLeaveTheFieldEmpty) {
  int calls = 0;
  // The path audio/none returns before the counter moves, so calls counts the clips actually made.
  // A final value of 1 means that two components naming audio/boom cost one load.
  Assets::RegisterLoader("TestClip", [&calls](const std::string& path) -> std::shared_ptr<Asset> {
    if (path == "audio/none") return nullptr;
    auto c = std::make_shared<Clip>();
    c->serial = ++calls;
    return c;
  });
  // Both components repeat the missing clip, but their unowned paths differ. One warning for x/y
  // and x/z together shows that it is given per type and not per path.
  WriteResource("sounds", R"json({"name": "sounds", "components": [
    {"type": "Holder", "fields": {"clip": "audio/boom", "clip2": "audio/none", "unowned": "x/y"}},
    {"type": "Holder", "fields": {"clip": "audio/boom", "clip2": "audio/none", "unowned": "x/z"}}]})json");
  LogCapture log;
  GameObject* g = Resources::Load("sounds");
  // Missing assets do not fail the template; its fields are just left empty.
  ASSERT_NE(g, nullptr) << Assets::lastError();
  auto hs = g->GetComponents<Holder>();
  ASSERT_EQ(hs.size(), 2u);
  ASSERT_TRUE(hs[0]->clip);
  EXPECT_EQ(hs[0]->clip, hs[1]->clip);
  EXPECT_EQ(hs[0]->clip->assetPath, "audio/boom");
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(hs[0]->clip2);
  EXPECT_FALSE(hs[1]->unowned);
  // A missing asset once by its name; a type nobody loads once by the type's name.
  EXPECT_EQ(log.count(LogLevel::Error), 1);
  EXPECT_TRUE(log.contains("audio/none", LogLevel::Error));
  EXPECT_EQ(log.count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.contains("no loader for TestUnowned", LogLevel::Warning));
  // Asking by path later gives the same shared object that the fields hold.
  EXPECT_EQ(Resources::Load<Clip>("audio/boom"), hs[0]->clip);
}

TEST_F(Templates, ProjectSettingsNameLayersAndTags) {
  Write("project.json", R"json({
    "layers": {"0": "Default", "5": "UI", "8": "Props", "10": "LayerA"},
    "tags": ["Chief"]
  })json");
  // Layers are written by name here and stored as numbers: Props becomes 8 and LayerA becomes 10.
  WriteResource("chief", R"json({"name": "chief", "tag": "Chief", "layer": "Props",
    "children": [{"name": "hull", "layer": "LayerA", "tag": "Untagged"}]})json");
  GameObject* g = Resources::Load("chief");
  ASSERT_NE(g, nullptr) << Assets::lastError();
  EXPECT_EQ(g->layer, 8);
  EXPECT_EQ(g->transform()->Find("hull")->gameObject()->layer, 10);
  EXPECT_EQ(LayerMask::NameToLayer("LayerA"), 10);
  EXPECT_EQ(LayerMask::LayerToName(5), "UI");

  // Untagged was accepted above without being listed in "tags", but Nobody is not known, and that
  // refuses the whole template.
  WriteResource("stranger", R"json({"name": "stranger", "tag": "Nobody"})json");
  EXPECT_EQ(Resources::Load("stranger"), nullptr);
  EXPECT_NE(Assets::lastError().find("unknown tag \"Nobody\""), std::string::npos) << Assets::lastError();
}

TEST_F(Templates, ProjectSettingsKeepLayerPairsApart) {
  // A pair may name one layer twice, which keeps that layer from colliding with itself. UI is not
  // in this file's list and still has to resolve.
  Write("project.json", R"json({
    "layers": {"8": "Props", "10": "LayerA"},
    "ignoreLayerCollisions": [["Props", "LayerA"], ["LayerA", "LayerA"], ["UI", "Props"]]
  })json");
  Physics::IgnoreLayerCollision(0, 0);  // left from before: the file's matrix starts from everything colliding
  ASSERT_TRUE(Assets::LoadProjectSettings()) << Assets::lastError();
  // The file gives Props first, 8 then 10, and the query asks 10 then 8: a pair holds in both
  // directions.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(10, 8));
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(10, 10));
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(5, 8));  // a built-in name
  // No pair names these combinations, so they collide. Layer 8 appears in two pairs, but never
  // with itself.
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 8));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, 0));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, 10));

  struct Case {
    const char* pairs;
    const char* fragment;
  };
  // The pairs go on the third line of the file put together below, which is where the 3 in the
  // first two messages comes from.
  const Case cases[] = {
      {R"([["Props", "Sheep"]])", "project.json:3: ignoreLayerCollisions: no layer is named \"Sheep\""},
      {R"([["Props"]])", "project.json:3: ignoreLayerCollisions: a pair is an array of two layer names"},
      {R"([["Props", 10]])", "a pair is an array of two layer names"},
      {R"({"Props": "LayerA"})", "\"ignoreLayerCollisions\" is an array of pairs of layer names"},
  };
  for (const Case& c : cases) {
    // The file adds Fresh and drops LayerA, and its layers are valid. If they were applied before
    // the pairs are checked, Fresh would give 12 and LayerA would be lost.
    Write("project.json", std::string(R"json({
    "layers": {"8": "Props", "12": "Fresh"},
    "ignoreLayerCollisions": )json") +
                              c.pairs + "\n}");
    EXPECT_FALSE(Assets::LoadProjectSettings()) << c.pairs;
    EXPECT_NE(Assets::lastError().find(c.fragment), std::string::npos) << Assets::lastError();
    // A refused file changes nothing: the names and the matrix of the last good one stay.
    EXPECT_EQ(LayerMask::NameToLayer("LayerA"), 10) << c.pairs;
    // -1 is the answer for a name that no layer has.
    EXPECT_EQ(LayerMask::NameToLayer("Fresh"), -1) << c.pairs;
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(10, 8)) << c.pairs;
  }
  // The matrix belongs to Physics and not to this test, so the ignored pairs would otherwise reach
  // tests that run later.
  Physics::ResetLayerCollisionMatrix();
}

TEST_F(Templates, ContentRootDefaultsToTheBuildsContentFolder) {
  EXPECT_EQ(Resources::FilePath("Init/AllCrates"), root_ + "/content/resources/Init/AllCrates.json");
  // Clears the fixture's root, so the paths below start from the folder fixed at build time.
  Resources::SetContentRoot("");
  EXPECT_EQ(Resources::FilePath("Init/AllCrates"), std::string(ENG_CONTENT_DIR) + "/resources/Init/AllCrates.json");
  // The display form drops the machine's own directories and starts at content/, as error messages
  // do.
  EXPECT_EQ(Resources::DisplayPath(Resources::FilePath("props/crate (2)")), "content/resources/props/crate (2).json");
}
