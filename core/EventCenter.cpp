/*
 * Keeps one table of handler chains per channel and does the work that needs no argument types;
 * the templates in the header do the typed adding, removing and calling. Typed entries hide their
 * handler in a std::any, so the functions here see only whether it has a value, its count and its
 * type name. Removal passes through FindRemovable before the chain is changed and OnListenRemove
 * after it.
 */
#include "core/EventCenter.h"

#include "engine/log/Log.h"

// Never destroyed: components may still remove their handlers while the process shuts down.
std::map<OneEventType, OneCallBack>& EventCenter::m_EventWarDict() {
  static auto* table = new std::map<OneEventType, OneCallBack>();
  return *table;
}

std::map<MoreEventType, EventCenter::TypedEntry>& EventCenter::m_EventTable() {
  static auto* table = new std::map<MoreEventType, TypedEntry>();
  return *table;
}

void EventCenter::AddListener(OneEventType eventType, const OneCallBack& callback) {
  // The first listener of an event creates its entry here. Adding builds a new chain and stores
  // it, so a broadcast already running on a copy does not see the newcomer.
  OneCallBack& chain = m_EventWarDict()[eventType];
  chain += callback;
}

void EventCenter::RemoveListener(OneEventType eventType, const OneCallBack& callback) {
  const auto found = m_EventWarDict().find(eventType);
  if (found == m_EventWarDict().end() || found->second.empty()) return;
  found->second -= callback;  // the entry stays, even when this leaves it empty
}

void EventCenter::BroadWarcast(OneEventType eventType, const std::any& data) {
  const auto found = m_EventWarDict().find(eventType);
  if (found == m_EventWarDict().end() || found->second.empty()) return;
  const OneCallBack chain = found->second;  // handlers may change the table meanwhile
  chain.Invoke(data);
}

void EventCenter::BroadWarcast(OneEventType eventType, const char* text) {
  // Null text arrives as an empty string. The explicit std::any selects the other overload, where
  // the payload's type is std::string.
  BroadWarcast(eventType, std::any(std::string(text != nullptr ? text : "")));
}

bool EventCenter::HasEntry(OneEventType eventType) { return m_EventWarDict().contains(eventType); }

bool EventCenter::HasEntry(MoreEventType eventType) { return m_EventTable().contains(eventType); }

std::size_t EventCenter::ListenerCount(OneEventType eventType) {
  const auto found = m_EventWarDict().find(eventType);
  return found == m_EventWarDict().end() ? 0 : found->second.size();
}

std::size_t EventCenter::ListenerCount(MoreEventType eventType) {
  const auto found = m_EventTable().find(eventType);
  return found == m_EventTable().end() ? 0 : found->second.count;
}

void EventCenter::ResetForTests() {
  m_EventWarDict().clear();
  m_EventTable().clear();
}

void EventCenter::OnListenRemove(MoreEventType eventType) {
  const auto found = m_EventTable().find(eventType);
  // Store clears the std::any when a chain runs empty, so has_value() tells whether listeners
  // remain without knowing their types. With two registrations, the first removal keeps the entry
  // and the second erases it.
  if (found != m_EventTable().end() && !found->second.callBack.has_value()) m_EventTable().erase(found);
}

// The returned pointer goes straight into the table. It holds until the entry is erased, as adding
// other events does not move a map's elements.
const EventCenter::TypedEntry* EventCenter::FindRemovable(MoreEventType eventType) {
  const auto found = m_EventTable().find(eventType);
  if (found == m_EventTable().end()) {
    throw std::runtime_error(eng::Format("移除监听错误：没有事件码%s", ToString(eventType).c_str()));
  }
  // Adding an empty handler to a new event leaves such an entry. It has to be stopped here, before
  // RemovingListen compares types, because its typeName is a null function pointer.
  if (!found->second.callBack.has_value()) {
    throw std::runtime_error(eng::Format("移除监听错误：事件%s没有对应的委托", ToString(eventType).c_str()));
  }
  return &found->second;
}

std::string EventCenter::AddMismatchMessage(MoreEventType eventType, const std::string& stored,
                                            const std::string& given) {
  return eng::Format("尝试为事件%s添加不同类型的委托，当前事件所对应的委托是%s，要添加的委托是%s",
                     ToString(eventType).c_str(), stored.c_str(), given.c_str());
}

std::string EventCenter::RemoveMismatchMessage(MoreEventType eventType, const std::string& stored,
                                               const std::string& given) {
  return eng::Format("移除监听错误：尝试为事件%s移除不同的类型的委托，当前委托类型为%s，要移除的对象为%s",
                     ToString(eventType).c_str(), stored.c_str(), given.c_str());
}

std::string EventCenter::BroadcastMismatchMessage(MoreEventType eventType) {
  return eng::Format("广播事件错误：事件%s对应委托具有不同的类型", ToString(eventType).c_str());
}
