/*
 * Exercises the static event hub through its two channels: one carries a single std::any per
 * event, the other a typed argument list that an event's handlers must share. Listeners register
 * bound handlers, a broadcast runs them in registration order, and removal finds them by identity,
 * not by being the same callback value. The channels differ once the last handler goes: the
 * one-payload entry stays behind empty, while the typed entry is deleted, so a further typed
 * removal throws. Registrations are static, so the fixture clears them around each test and
 * table-driven tests clear them again for each case.
 */
#include "core/EventCenter.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace {

using eng::Color;
using eng::Vector3;

// Stand-ins for the game's captain template and interface icon.
struct FakeCaptain {
  int id = 0;
};
// Travels by pointer, whereas FakeCaptain travels by value, so the typed channel is tested with
// both kinds of argument.
struct Icon {
  int id = 0;
};

using CreateCaptainCallBack = EventCallBack<int, int, FakeCaptain, Vector3>;
using WarTipsCallBack = EventCallBack<Icon*, std::string, Color>;

constexpr auto kCreateCaptain = MoreEventType::Event_gameWarType_CreateCaptain;
constexpr auto kWarTips = MoreEventType::Event_UI_PlayerWarTips;

// The message of what `action` throws, or "" when it throws nothing.
std::string ThrownMessage(const std::function<void()>& action) {
  // Only std::runtime_error is caught. Another exception type escapes and fails the test, so
  // comparing the message also checks the type.
  try {
    action();
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  return "";
}

// A component-like listener that records what reaches it.
struct Listener {
  std::string name;
  // Borrowed from the fixture and shared by its listeners, so one list shows the order across
  // objects. The handlers use it unchecked, so it must be set before an event arrives.
  std::vector<std::string>* calls = nullptr;
  // Copies of what was received, kept so that a test can cast them after the broadcast has ended.
  std::vector<std::any> payloads;

  void OnEvent(const std::any& data) {
    calls->push_back(name);
    payloads.push_back(data);
  }
  void OnOtherEvent(const std::any&) { calls->push_back(name + ".other"); }
  // Reads icon->id, so a broadcast that reaches this handler must carry a real icon.
  // std::to_string prints six decimals, which is why green shows up as 1.000000.
  void OnTip(Icon* const& icon, const std::string& text, const Color& color) {
    calls->push_back(name + ":" + std::to_string(icon->id) + ":" + text + ":" + std::to_string(color.g));
  }
  void OnCreate(const int& level, const int& count, const FakeCaptain& captain, const Vector3& at) {
    calls->push_back(eng::Format("%s:%d:%d:%d:%g", name.c_str(), level, count, captain.id, at.x));
  }

  // Each call builds a new callback value. Removal with a fresh one still works because object and
  // method are compared, so the listener must stay at the same address while it is registered.
  OneCallBack Handler() { return OneCallBack::Bind(this, &Listener::OnEvent); }
  WarTipsCallBack TipHandler() { return WarTipsCallBack::Bind(this, &Listener::OnTip); }
  CreateCaptainCallBack CreateHandler() { return CreateCaptainCallBack::Bind(this, &Listener::OnCreate); }
};

// A weak handle in the manner of the engine's Ref: empty once its object is gone.
struct FakeHandle {
  // Points to the test's own pointer variable. Setting that variable to null empties the copies of
  // the handle already stored in callbacks too.
  Listener** slot = nullptr;
  Listener* get() const { return *slot; }
};

class EventCenterTest : public ::testing::Test {
 protected:
  // Clearing before and after keeps handlers bound to a finished test's local objects from being
  // called by the next test.
  void SetUp() override { EventCenter::ResetForTests(); }
  void TearDown() override { EventCenter::ResetForTests(); }

  Listener Make(const std::string& name) { return Listener{name, &calls, {}}; }

  std::vector<std::string> calls;
};

// These add nothing to the fixture; they group the tests by topic in the test names.
class HandlerIdentityTest : public EventCenterTest {};
class OnePayloadChannelTest : public EventCenterTest {};
class TypedChannelTest : public EventCenterTest {};
class ListenerLifecycleTest : public EventCenterTest {};

// ---- Handler identity

TEST_F(HandlerIdentityTest, RemovalMatchesOnlySameObjectAndSameMethod) {
  Listener a = Make("a");
  Listener b = Make("b");
  // Used by the last two cases: a handle and a plain pointer to the same object count as one
  // identity, so a handler may be added through one and removed through the other.
  Listener* aSlot = &a;
  int owner = 0;
  // The same lambda goes into each keyed case, so owner and name alone decide whether two of them
  // are equal.
  auto keyed = [](const std::any&) {};
  struct Case {
    const char* what;
    OneCallBack added;
    OneCallBack removed;
    // Listeners left after one add and one removal: 0 if the two callbacks count as equal, 1 if
    // not.
    size_t left;
  };
  const std::vector<Case> cases = {
      {"same object, same method", a.Handler(), a.Handler(), 0},
      {"other object, same method", a.Handler(), b.Handler(), 1},
      {"same object, other method", a.Handler(), OneCallBack::Bind(&a, &Listener::OnOtherEvent), 1},
      {"same key", OneCallBack::Bind(&owner, "tick", keyed), OneCallBack::Bind(&owner, "tick", keyed), 0},
      {"same owner, other name", OneCallBack::Bind(&owner, "tick", keyed), OneCallBack::Bind(&owner, "tock", keyed), 1},
      {"same name, other owner", OneCallBack::Bind(&owner, "tick", keyed), OneCallBack::Bind(&a, "tick", keyed), 1},
      {"pointer added, handle removed", a.Handler(), OneCallBack::Bind(FakeHandle{&aSlot}, &Listener::OnEvent), 0},
      {"handle added, pointer removed", OneCallBack::Bind(FakeHandle{&aSlot}, &Listener::OnEvent), a.Handler(), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A case without a match leaves its handler registered. Without the reset the third case would
    // count 2 instead of 1.
    EventCenter::ResetForTests();
    EventCenter::AddListener(OneEventType::Event_Fighter_Endwar, c.added);
    EventCenter::RemoveListener(OneEventType::Event_Fighter_Endwar, c.removed);
    EXPECT_EQ(EventCenter::ListenerCount(OneEventType::Event_Fighter_Endwar), c.left);
  }
}

TEST_F(HandlerIdentityTest, BindingThroughABasePointerGivesTheSameIdentity) {
  struct Base {
    virtual ~Base() = default;
    int calls = 0;
    void Hit(const std::any&) { ++calls; }
  };
  struct Other {
    virtual ~Other() = default;
    int padding = 0;
  };
  // Base comes second, behind a base with data of its own, so a Derived* and a Base* to this
  // object hold different addresses. Bind has to bring both to one identity, or the removal below
  // would find nothing.
  struct Derived : Other, Base {};
  Derived object;
  EventCenter::AddListener(OneEventType::Event_Ship_Die, OneCallBack::Bind(&object, &Base::Hit));
  EventCenter::RemoveListener(OneEventType::Event_Ship_Die,
                              OneCallBack::Bind(static_cast<Base*>(&object), &Base::Hit));
  EXPECT_EQ(EventCenter::ListenerCount(OneEventType::Event_Ship_Die), 0u);
}

TEST_F(HandlerIdentityTest, RemovalTakesOutTheMostRecentEqualRegistration) {
  Listener a = Make("a");
  Listener b = Make("b");
  EventCenter::AddListener(OneEventType::Event_Fighter_StartCreate, a.Handler());
  EventCenter::AddListener(OneEventType::Event_Fighter_StartCreate, b.Handler());
  EventCenter::AddListener(OneEventType::Event_Fighter_StartCreate, a.Handler());
  // The list is a, b, a. Searching from the back leaves a, b, while searching from the front would
  // leave b, a, so the order of calls tells the two apart.
  EventCenter::RemoveListener(OneEventType::Event_Fighter_StartCreate, a.Handler());
  EventCenter::BroadWarcast(OneEventType::Event_Fighter_StartCreate, "");
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

TEST_F(HandlerIdentityTest, BindRefusesANullObject) {
  Listener* none = nullptr;
  // The null object is refused when the handler is bound, so the error shows where the
  // registration is written and not at some later broadcast.
  EXPECT_THROW(OneCallBack::Bind(none, &Listener::OnEvent), std::invalid_argument);
}

TEST_F(HandlerIdentityTest, TypeNamesReadAsInMessages) {
  // Names appear bare, without eng::, std:: or the unnamed namespace, and without a space after
  // the comma. The error texts expected further down contain names in this form.
  EXPECT_EQ(CreateCaptainCallBack::TypeName(), "EventCallBack<int,int,FakeCaptain,Vector3>");
  EXPECT_EQ(WarTipsCallBack::TypeName(), "EventCallBack<Icon*,string,Color>");
  EXPECT_EQ((EventCallBack<float, bool>::TypeName()), "EventCallBack<float,bool>");
}

// ---- One-payload channel

TEST_F(OnePayloadChannelTest, BroadcastWithoutListenerDoesNothing) {
  EXPECT_NO_THROW(EventCenter::BroadWarcast(OneEventType::Event_Invade_AicampAttack, std::any()));
  // A broadcast must only look the event up. Creating an entry on the way would make HasEntry true
  // here.
  EXPECT_FALSE(EventCenter::HasEntry(OneEventType::Event_Invade_AicampAttack));
}

TEST_F(OnePayloadChannelTest, HandlersRunInRegistrationOrderWithTheSamePayload) {
  Listener first = Make("first");
  Listener second = Make("second");
  int destination = 7;  // stands for the destination's transform
  EventCenter::AddListener(OneEventType::Event_gameWarType_LeaveStation, first.Handler());
  EventCenter::AddListener(OneEventType::Event_gameWarType_LeaveStation, second.Handler());

  EventCenter::BroadWarcast(OneEventType::Event_gameWarType_LeaveStation, &destination);

  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  // The sizes are asserted first because indexing an empty payload list would be undefined
  // behaviour.
  ASSERT_EQ(first.payloads.size(), 1u);
  ASSERT_EQ(second.payloads.size(), 1u);
  // std::any_cast needs the exact stored type. The sender passed an int*, so asking for const int*
  // or int would throw std::bad_any_cast.
  EXPECT_EQ(std::any_cast<int*>(first.payloads[0]), &destination);
  EXPECT_EQ(std::any_cast<int*>(second.payloads[0]), &destination);
}

TEST_F(OnePayloadChannelTest, PayloadsArriveUnchanged) {
  Listener l = Make("l");
  EventCenter::AddListener(OneEventType::Event_UI_Joystickmove, l.Handler());
  // Nothing ties an event on this channel to one payload type: the same event carries a bool, a
  // float and a string in turn, and the receiver has to know which cast to use.
  EventCenter::BroadWarcast(OneEventType::Event_UI_Joystickmove, true);
  EventCenter::BroadWarcast(OneEventType::Event_UI_Joystickmove, 2.5f);
  // Put into a std::any directly, the literal would be stored as const char* and the cast to
  // std::string below would throw.
  EventCenter::BroadWarcast(OneEventType::Event_UI_Joystickmove, "playerDie");
  ASSERT_EQ(l.payloads.size(), 3u);
  EXPECT_TRUE(std::any_cast<bool>(l.payloads[0]));
  EXPECT_EQ(std::any_cast<float>(l.payloads[1]), 2.5f);
  EXPECT_EQ(std::any_cast<std::string>(l.payloads[2]), "playerDie");  // a literal still arrives as string
}

TEST_F(OnePayloadChannelTest, RemovingTheOnlyHandlerKeepsAnEmptyEntry) {
  Listener l = Make("l");
  EventCenter::AddListener(OneEventType::Event_palyerLV_up, l.Handler());
  EventCenter::RemoveListener(OneEventType::Event_palyerLV_up, l.Handler());

  // HasEntry and ListenerCount are both needed to tell an emptied event (true, 0) from one that
  // was never used (false).
  EXPECT_TRUE(EventCenter::HasEntry(OneEventType::Event_palyerLV_up));
  EXPECT_EQ(EventCenter::ListenerCount(OneEventType::Event_palyerLV_up), 0u);
  EventCenter::BroadWarcast(OneEventType::Event_palyerLV_up, "玩家晋级等级");
  EXPECT_TRUE(calls.empty());
  // Removing again, and adding back, work on the kept entry.
  EXPECT_NO_THROW(EventCenter::RemoveListener(OneEventType::Event_palyerLV_up, l.Handler()));
  EventCenter::AddListener(OneEventType::Event_palyerLV_up, l.Handler());
  EventCenter::BroadWarcast(OneEventType::Event_palyerLV_up, "玩家晋级等级");
  // A single call shows that the broadcast to the empty entry was not kept for later and that
  // adding back registered the handler once.
  EXPECT_EQ(calls, (std::vector<std::string>{"l"}));
}

TEST_F(OnePayloadChannelTest, RemovingWhatWasNeverAddedDoesNothing) {
  Listener kept = Make("kept");
  Listener stranger = Make("stranger");
  struct Case {
    const char* what;
    // Runs inside the loop after the reset, not while the table is built, so each case starts from
    // its own state.
    std::function<void()> arrange;
    size_t left;
  };
  const std::vector<Case> cases = {
      {"no entry", [] {}, 0},
      {"emptied entry",
       [&] {
         EventCenter::AddListener(OneEventType::Event_Station_wujiaPrice, kept.Handler());
         EventCenter::RemoveListener(OneEventType::Event_Station_wujiaPrice, kept.Handler());
       },
       0},
      {"other handler registered",
       [&] { EventCenter::AddListener(OneEventType::Event_Station_wujiaPrice, kept.Handler()); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EventCenter::ResetForTests();
    c.arrange();
    // This channel takes a needless removal quietly, even without an entry. RemoveListen on the
    // typed channel throws in that situation.
    EXPECT_NO_THROW(EventCenter::RemoveListener(OneEventType::Event_Station_wujiaPrice, stranger.Handler()));
    EXPECT_EQ(EventCenter::ListenerCount(OneEventType::Event_Station_wujiaPrice), c.left);
  }
}

// ---- Typed channel

TEST_F(TypedChannelTest, BroadcastPassesArgumentsInOrder) {
  Listener l = Make("l");
  EventCenter::AddListen(kCreateCaptain, l.CreateHandler());
  EventCenter::BroadCast<int, int, FakeCaptain, Vector3>(kCreateCaptain, 5, 2, FakeCaptain{10}, Vector3(1, 0, 0));

  Icon icon{3};
  EventCenter::AddListen(kWarTips, l.TipHandler());
  // The argument types are spelled out because they must equal the handler's. Left to deduction,
  // the literal would not give std::string.
  EventCenter::BroadCast<Icon*, std::string, Color>(kWarTips, &icon, "第 1 次追击", Color::green());

  std::vector<std::string> pairs;
  // The address of pairs and the name form the identity here; the lambda does the work. Keyed
  // handlers thus serve the typed channel as well.
  EventCenter::AddListen(MoreEventType::Event_SolarEvent,
                         EventCallBack<int, std::string>::Bind(&pairs, "pair", [&](const int& n, const std::string& s) {
                           pairs.push_back(std::to_string(n) + s);
                         }));
  EventCenter::BroadCast<int, std::string>(MoreEventType::Event_SolarEvent, 4, "x");

  // The numbers differ so that swapped arguments would show: level 5, count 2, captain id 10 and x
  // = 1, which %g prints without decimals.
  EXPECT_EQ(calls, (std::vector<std::string>{"l:5:2:10:1", "l:3:第 1 次追击:1.000000"}));
  EXPECT_EQ(pairs, (std::vector<std::string>{"4x"}));
}

TEST_F(TypedChannelTest, BroadcastWithoutEntryDoesNothing) {
  // The null icon is harmless because no handler is registered that could read it.
  EXPECT_NO_THROW((EventCenter::BroadCast<Icon*, std::string, Color>(kWarTips, nullptr, "", Color::yellow())));
  EXPECT_FALSE(EventCenter::HasEntry(kWarTips));
}

TEST_F(TypedChannelTest, AddingAnotherHandlerTypeThrowsAndKeepsTheFirst) {
  Listener first = Make("first");
  // Takes any argument list, so one lambda can stand behind each of the foreign handler types
  // below.
  auto ignore = [](const auto&...) {};
  struct Case {
    const char* what;
    std::function<void()> addOther;
    const char* otherType;
  };
  const std::vector<Case> cases = {
      {"first argument differs",
       [&] {
         EventCenter::AddListen(kWarTips, EventCallBack<std::string, std::string, Color>::Bind(&first, "s", ignore));
       },
       "EventCallBack<string,string,Color>"},
      {"fewer arguments",
       [&] { EventCenter::AddListen(kWarTips, EventCallBack<Icon*, std::string>::Bind(&first, "s", ignore)); },
       "EventCallBack<Icon*,string>"},
      {"more arguments",
       [&] { EventCenter::AddListen(kWarTips, EventCallBack<Icon*, std::string, Color, int>::Bind(&first, "s", ignore)); },
       "EventCallBack<Icon*,string,Color,int>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EventCenter::ResetForTests();
    // The call list belongs to the fixture and is not touched by ResetForTests, so it has to be
    // emptied separately for each case.
    calls.clear();
    // The first handler settles the type of the event; the add that follows is measured against
    // it.
    EventCenter::AddListen(kWarTips, first.TipHandler());

    // The text names the event, then the type already held, then the refused one, so a mix-up of
    // the two types would fail as well.
    EXPECT_EQ(ThrownMessage(c.addOther),
              std::string("尝试为事件Event_UI_PlayerWarTips添加不同类型的委托，当前事件所对应的委托是"
                          "EventCallBack<Icon*,string,Color>，要添加的委托是") +
                  c.otherType);

    Icon icon{1};
    EventCenter::BroadCast<Icon*, std::string, Color>(kWarTips, &icon, "t", Color::green());
    // The refused add must leave the entry as it was: the first handler still runs, exactly once.
    EXPECT_EQ(calls, (std::vector<std::string>{"first:1:t:1.000000"}));
  }
}

TEST_F(TypedChannelTest, RemovingTheOnlyTypedHandlerDeletesTheEntry) {
  Listener l = Make("l");
  EventCenter::AddListen(kCreateCaptain, l.CreateHandler());
  EventCenter::RemoveListen(kCreateCaptain, l.CreateHandler());

  EXPECT_FALSE(EventCenter::HasEntry(kCreateCaptain));
  EXPECT_NO_THROW(
      (EventCenter::BroadCast<int, int, FakeCaptain, Vector3>(kCreateCaptain, 1, 2, FakeCaptain{}, Vector3())));
  EXPECT_TRUE(calls.empty());
  // With the entry gone, the same removal that worked a moment ago is now an error, while the
  // broadcast above stays silent.
  EXPECT_EQ(ThrownMessage([&] { EventCenter::RemoveListen(kCreateCaptain, l.CreateHandler()); }),
            "移除监听错误：没有事件码Event_gameWarType_CreateCaptain");
}

TEST_F(TypedChannelTest, RemovingOneOfTwoTypedHandlersKeepsTheOther) {
  Listener a = Make("a");
  Listener b = Make("b");
  EventCenter::AddListen(kCreateCaptain, a.CreateHandler());
  EventCenter::AddListen(kCreateCaptain, b.CreateHandler());
  EventCenter::RemoveListen(kCreateCaptain, a.CreateHandler());
  // A handler of the right type that was never added changes nothing.
  Listener stranger = Make("stranger");
  EventCenter::RemoveListen(kCreateCaptain, stranger.CreateHandler());

  EventCenter::BroadCast<int, int, FakeCaptain, Vector3>(kCreateCaptain, 0, 2, FakeCaptain{10}, Vector3());
  EXPECT_EQ(calls, (std::vector<std::string>{"b:0:2:10:0"}));
}

TEST_F(TypedChannelTest, RemovalErrors) {
  Listener l = Make("l");
  struct Case {
    const char* what;
    std::function<void()> arrange;
    std::string message;
  };
  // RemoveListen tells three failures apart, each with its own text: no entry at all, an entry
  // made by adding a default-constructed callback, and an entry whose handler has another argument
  // list.
  const std::vector<Case> cases = {
      {"no entry", [] {}, "移除监听错误：没有事件码Event_UI_PlayerWarTips"},
      {"entry holding an empty handler", [] { EventCenter::AddListen(kWarTips, WarTipsCallBack()); },
       "移除监听错误：事件Event_UI_PlayerWarTips没有对应的委托"},
      {"handler of another type",
       [&] {
         EventCenter::AddListen(kWarTips, EventCallBack<std::string, std::string, Color>::Bind(
                                              &l, "s", [](const auto&...) {}));
       },
       "移除监听错误：尝试为事件Event_UI_PlayerWarTips移除不同的类型的委托，当前委托类型为"
       "EventCallBack<string,string,Color>，要移除的对象为EventCallBack<Icon*,string,Color>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EventCenter::ResetForTests();
    c.arrange();
    EXPECT_EQ(ThrownMessage([&] { EventCenter::RemoveListen(kWarTips, l.TipHandler()); }), c.message);
  }
}

TEST_F(TypedChannelTest, BroadcastErrors) {
  Listener l = Make("l");
  struct Case {
    const char* what;
    std::function<void()> arrange;
  };
  // In the second case the argument types agree with the broadcast, so the empty handler alone
  // causes the throw. Both cases give the same message, so a caller can't tell them apart by the
  // text.
  const std::vector<Case> cases = {
      {"handler of another type", [&] { EventCenter::AddListen(kWarTips, l.TipHandler()); }},
      {"entry holding an empty handler",
       [] { EventCenter::AddListen(kWarTips, EventCallBack<std::string, std::string, Color>()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EventCenter::ResetForTests();
    c.arrange();
    EXPECT_EQ(ThrownMessage([] {
                EventCenter::BroadCast<std::string, std::string, Color>(kWarTips, "icon", "t", Color::green());
              }),
              "广播事件错误：事件Event_UI_PlayerWarTips对应委托具有不同的类型");
  }
  // The type check comes before any call, so the Icon* handler is never run with strings.
  EXPECT_TRUE(calls.empty());
}

// ---- Listener lifecycle and re-entry

// Registers in OnEnable, removes in OnDestroy, as the game's components do.
struct LifecycleListener {
  int oneCalls = 0;
  int typedCalls = 0;
  void Hit(const std::any&) { ++oneCalls; }
  void Tip(Icon* const&, const std::string&, const Color&) { ++typedCalls; }
  // Adds to both channels without looking for an earlier registration, so calling it twice
  // registers the object twice.
  void OnEnable() {
    EventCenter::AddListener(OneEventType::Event_ship_SolarIner, OneCallBack::Bind(this, &LifecycleListener::Hit));
    EventCenter::AddListen(kWarTips, WarTipsCallBack::Bind(this, &LifecycleListener::Tip));
  }
  // Takes out one registration per channel, however many there are. RemoveListen throws when the
  // event has no entry, so this must not run before OnEnable unless another listener holds the
  // entry.
  void OnDestroy() {
    EventCenter::RemoveListener(OneEventType::Event_ship_SolarIner, OneCallBack::Bind(this, &LifecycleListener::Hit));
    EventCenter::RemoveListen(kWarTips, WarTipsCallBack::Bind(this, &LifecycleListener::Tip));
  }
};

TEST_F(ListenerLifecycleTest, ObjectEnabledTwiceIsCalledTwiceUntilOneRemoval) {
  LifecycleListener ship;
  ship.OnEnable();
  ship.OnEnable();  // disabled and enabled again: nothing was undone in between
  EventCenter::BroadWarcast(OneEventType::Event_ship_SolarIner, std::any());
  EventCenter::BroadCast<Icon*, std::string, Color>(kWarTips, nullptr, "", Color::green());
  EXPECT_EQ(ship.oneCalls, 2);
  EXPECT_EQ(ship.typedCalls, 2);

  // Two registrations become one on each channel, so the next broadcast raises the counts from 2
  // to 3, not to 4.
  ship.OnDestroy();
  EventCenter::BroadWarcast(OneEventType::Event_ship_SolarIner, std::any());
  EventCenter::BroadCast<Icon*, std::string, Color>(kWarTips, nullptr, "", Color::green());
  EXPECT_EQ(ship.oneCalls, 3);
  EXPECT_EQ(ship.typedCalls, 3);
  EXPECT_EQ(EventCenter::ListenerCount(OneEventType::Event_ship_SolarIner), 1u);
  EXPECT_EQ(EventCenter::ListenerCount(kWarTips), 1u);
}

TEST_F(ListenerLifecycleTest, ForgottenRegistrationOfADestroyedObjectIsSkipped) {
  auto doomed = std::make_unique<Listener>(Make("doomed"));
  Listener survivor = Make("survivor");
  Listener* doomedSlot = doomed.get();
  const auto event = OneEventType::Event_ship_SolarIner;
  // Bound through the handle, which can be seen to be empty later. A plain pointer would still
  // hold the old address after the object is freed.
  EventCenter::AddListener(event, OneCallBack::Bind(FakeHandle{&doomedSlot}, &Listener::OnEvent));
  EventCenter::AddListener(event, survivor.Handler());

  doomed.reset();  // destroyed without removing its handler
  // Has to happen before the broadcast, because the handle reads the object's address through this
  // variable.
  doomedSlot = nullptr;
  EventCenter::BroadWarcast(event, std::any());

  EXPECT_EQ(calls, (std::vector<std::string>{"survivor"}));
}

TEST_F(ListenerLifecycleTest, ThrowingHandlerStopsItsChainAndReachesTheSender) {
  int owner = 0;
  std::vector<std::string> order;
  // name is captured by value since the parameter is gone once record returns; order outlives the
  // callbacks' use and is captured by reference.
  auto record = [&](const char* name) { return [&order, name](const auto&...) { order.push_back(name); }; };
  auto fail = [](const auto&...) { throw std::runtime_error("boom"); };

  EventCenter::AddListener(OneEventType::Event_Fighter_mshipDie, OneCallBack::Bind(&owner, "a", record("a")));
  EventCenter::AddListener(OneEventType::Event_Fighter_mshipDie, OneCallBack::Bind(&owner, "f", fail));
  EventCenter::AddListener(OneEventType::Event_Fighter_mshipDie, OneCallBack::Bind(&owner, "c", record("c")));
  // The exception passes through the broadcast to the caller. Handler a has already run and is not
  // undone, and c is never reached.
  EXPECT_EQ(ThrownMessage([] { EventCenter::BroadWarcast(OneEventType::Event_Fighter_mshipDie, ""); }), "boom");

  using Pair = EventCallBack<int, int>;
  EventCenter::AddListen(MoreEventType::Event_SolarEvent, Pair::Bind(&owner, "f", fail));
  EventCenter::AddListen(MoreEventType::Event_SolarEvent, Pair::Bind(&owner, "d", record("d")));
  EXPECT_EQ(ThrownMessage([] { EventCenter::BroadCast<int, int>(MoreEventType::Event_SolarEvent, 1, 2); }), "boom");

  // One list serves both channels: c is missing from the first and d from the second, where the
  // failing handler comes first.
  EXPECT_EQ(order, (std::vector<std::string>{"a"}));
}

TEST_F(ListenerLifecycleTest, HandlersChangingListenersMidBroadcastTakeEffectNextTime) {
  // A drone that removes itself when its mother ship dies, and one that brings a late listener.
  int owner = 0;
  std::vector<std::string> order;
  const auto event = OneEventType::Event_Fighter_mshipDie;
  OneCallBack late = OneCallBack::Bind(&owner, "late", [&](const std::any&) { order.push_back("late"); });
  // Declared before it is assigned because the lambda refers to self by reference in order to
  // remove itself. It must be assigned before it is passed to AddListener.
  OneCallBack self;
  self = OneCallBack::Bind(&owner, "self", [&](const std::any&) {
    order.push_back("self");
    EventCenter::RemoveListener(event, self);
    EventCenter::AddListener(event, late);
  });
  EventCenter::AddListener(event, self);
  EventCenter::AddListener(event, OneCallBack::Bind(&owner, "next", [&](const std::any&) { order.push_back("next"); }));

  EventCenter::BroadWarcast(event, "");
  EventCenter::BroadWarcast(event, "");
  // The first broadcast goes through the list as it stood at the start, self and next, though self
  // has been removed and late added meanwhile. The second sees the changed list, next and late.
  EXPECT_EQ(order, (std::vector<std::string>{"self", "next", "next", "late"}));

  // The typed channel: the only handler removes itself, which deletes the entry mid-call.
  using Pair = EventCallBack<int, int>;
  int typedCalls = 0;
  Pair only;
  only = Pair::Bind(&owner, "only", [&](const int&, const int&) {
    ++typedCalls;
    // The entry disappears while its handler is still running, so the broadcast may not rely on it
    // afterwards. The second broadcast then finds nothing to call and the count stays at 1.
    EventCenter::RemoveListen(MoreEventType::Event_SolarEvent, only);
  });
  EventCenter::AddListen(MoreEventType::Event_SolarEvent, only);
  EventCenter::BroadCast<int, int>(MoreEventType::Event_SolarEvent, 1, 2);
  EventCenter::BroadCast<int, int>(MoreEventType::Event_SolarEvent, 1, 2);
  EXPECT_EQ(typedCalls, 1);
  EXPECT_FALSE(EventCenter::HasEntry(MoreEventType::Event_SolarEvent));
}

}  // namespace
