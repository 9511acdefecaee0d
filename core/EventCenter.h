// The game's event bus: lets one cause reach several listeners without the sender knowing them.
// It owns two static tables of handler chains and nothing else; it holds handlers (and through them
// their objects) until they are removed. Components add a handler in OnEnable and remove the same
// one in OnDestroy; senders are the clock, the battle manager, the interface and the travel screens.
//
// Two channels that behave differently on purpose:
// - One payload (OneEventType, std::any): never throws; removing what was never added does nothing,
//   and an emptied entry stays in the table. Text payloads travel as std::string.
// - Typed (MoreEventType, EventCallBack of two to four arguments): each event takes one handler type,
//   and adding, removing or broadcasting with another type throws std::runtime_error with a Chinese
//   message. An emptied entry is deleted, so a second removal throws too.
//
// Surprising: the tables are created on first use and live until the process ends (never cleared
// between scenes, never destroyed, so a component removing itself late at exit is still safe); a
// registration that is never removed stays. A handler may add or remove listeners while it is being
// called: the running broadcast goes on with the chain it started with.
#pragma once
#include <any>
#include <cstddef>
#include <map>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "core/EventCallBack.h"
#include "core/MoreEventType.h"
#include "core/OneEventType.h"

// The handler of the one-payload channel: takes one object.
using OneCallBack = EventCallBack<std::any>;

template <typename... A>
concept TypedEventArity = sizeof...(A) >= 2 && sizeof...(A) <= 4;

class EventCenter {
 public:
  // One payload.
  static void AddListener(OneEventType eventType, const OneCallBack& callback);
  static void RemoveListener(OneEventType eventType, const OneCallBack& callback);
  static void BroadWarcast(OneEventType eventType, const std::any& data);
  // A literal would otherwise arrive as const char*, which no handler expects.
  static void BroadWarcast(OneEventType eventType, const char* text);

  // Typed: EventCallBack<T,W>, <T,W,E> or <T,W,E,Q>.
  template <typename... A>
    requires TypedEventArity<A...>
  static void AddListen(MoreEventType eventType, const EventCallBack<A...>& callBack) {
    AddingListen(eventType, callBack);
    TypedEntry& entry = m_EventTable().at(eventType);
    const auto* stored = std::any_cast<EventCallBack<A...>>(&entry.callBack);
    Store(entry, stored ? *stored + callBack : callBack);
  }

  template <typename... A>
    requires TypedEventArity<A...>
  static void RemoveListen(MoreEventType eventType, const EventCallBack<A...>& callBack) {
    RemovingListen(eventType, callBack);
    TypedEntry& entry = m_EventTable().at(eventType);
    Store(entry, std::any_cast<const EventCallBack<A...>&>(entry.callBack) - callBack);
    OnListenRemove(eventType);
  }

  // The argument types are named at the call site (BroadCast<int, int, CaptainM, Vector3>(...)) and
  // never deduced: a deduced "text" would be const char* and miss a handler taking string.
  template <typename... A>
    requires TypedEventArity<A...>
  static void BroadCast(MoreEventType eventType, const std::type_identity_t<A>&... args) {
    const auto found = m_EventTable().find(eventType);
    if (found == m_EventTable().end()) return;
    const auto* stored = std::any_cast<EventCallBack<A...>>(&found->second.callBack);
    if (stored == nullptr) throw std::runtime_error(BroadcastMismatchMessage(eventType));
    const EventCallBack<A...> chain = *stored;  // handlers may change the table meanwhile
    chain.Invoke(args...);
  }

  // Read-only views for diagnostics and tests: whether the event has an entry, and how many
  // registrations its chain holds (0 for an entry holding an empty handler).
  static bool HasEntry(OneEventType eventType);
  static bool HasEntry(MoreEventType eventType);
  static std::size_t ListenerCount(OneEventType eventType);
  static std::size_t ListenerCount(MoreEventType eventType);

  // Tests only: empties both tables so that each test starts clean. The game never calls it.
  static void ResetForTests();

 private:
  struct TypedEntry {
    std::any callBack;                    // an EventCallBack<...>, or nothing for an empty handler
    std::string (*typeName)() = nullptr;  // readable name of the stored handler's type
    std::size_t count = 0;                // registrations in the chain, readable without its type
  };

  static std::map<OneEventType, OneCallBack>& m_EventWarDict();
  static std::map<MoreEventType, TypedEntry>& m_EventTable();

  // Creates the entry if needed; throws when it holds a handler of another type.
  template <typename... A>
  static void AddingListen(MoreEventType eventType, const EventCallBack<A...>&) {
    const TypedEntry& entry = m_EventTable()[eventType];
    if (entry.callBack.has_value() && entry.callBack.type() != typeid(EventCallBack<A...>)) {
      throw std::runtime_error(AddMismatchMessage(eventType, entry.typeName(), EventCallBack<A...>::TypeName()));
    }
  }

  // Throws when there is no entry, an empty handler or a handler of another type.
  template <typename... A>
  static void RemovingListen(MoreEventType eventType, const EventCallBack<A...>&) {
    const TypedEntry* entry = FindRemovable(eventType);
    if (entry->callBack.type() != typeid(EventCallBack<A...>)) {
      throw std::runtime_error(RemoveMismatchMessage(eventType, entry->typeName(), EventCallBack<A...>::TypeName()));
    }
  }

  // Deletes the event's entry once its handler is empty.
  static void OnListenRemove(MoreEventType eventType);

  template <typename... A>
  static void Store(TypedEntry& entry, const EventCallBack<A...>& chain) {
    if (chain.empty()) {
      entry = TypedEntry{};
    } else {
      entry = TypedEntry{chain, &EventCallBack<A...>::TypeName, chain.size()};
    }
  }

  // The entry to remove from; throws the no-entry or no-handler message.
  static const TypedEntry* FindRemovable(MoreEventType eventType);
  static std::string AddMismatchMessage(MoreEventType eventType, const std::string& stored, const std::string& given);
  static std::string RemoveMismatchMessage(MoreEventType eventType, const std::string& stored, const std::string& given);
  static std::string BroadcastMismatchMessage(MoreEventType eventType);
};
