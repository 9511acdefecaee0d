// A multicast handler: an ordered chain of callables taking Args..., called in the order they were
// added. Each link carries an identity (which object, which method) so that a listener can take out
// the very registration it made: build the handler the same way when removing it as when adding it.
//
//   auto h = EventCallBack<int, float>::Bind(this, &StationDateX::OnPrice);       // object + method
//   auto w = EventCallBack<int, float>::Bind(eng::Ref<StationDateX>(this), &StationDateX::OnPrice);
//   auto k = EventCallBack<int, float>::Bind(this, "price", [](int, float) {});   // explicit key
//
// Scene components should bind through a weak handle (the second form): a registration that
// outlives its object is then skipped instead of calling into freed memory. The first two forms
// are equal for the same object and method, so either may remove the other.
//
// Surprising: a value is immutable and copies share its chain, so `a + b` and `a - b` make new
// chains. A chain being called therefore keeps running to its end even when a handler adds or
// removes listeners meanwhile; the change shows from the next call on.
#pragma once
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/ReadableTypeName.h"

// A handle that reads as empty once its object is gone: get() yields the object or null.
template <typename H>
concept WeakObjectHandle = !std::is_pointer_v<H> && std::is_copy_constructible_v<H> && requires(const H& handle) {
  requires std::is_pointer_v<decltype(handle.get())>;
};

template <typename... Args>
class EventCallBack {
 public:
  using Function = std::function<void(const Args&...)>;

  EventCallBack() = default;

  // A handler that calls `method` on `object`. Two handlers bound to the same object and the same
  // method are equal, however often they are made.
  template <typename C, typename M>
    requires std::is_member_function_pointer_v<M> && std::is_invocable_v<M, C*, const Args&...>
  static EventCallBack Bind(C* object, M method) {
    if (object == nullptr || method == nullptr) {
      throw std::invalid_argument("EventCallBack::Bind: null object or method");
    }
    return EventCallBack(Identity{ObjectKey(object), MethodKey(method)},
                         [object, method](const Args&... args) { std::invoke(method, object, args...); });
  }

  // A handler that calls `method` on the object behind a weak handle (anything with get() that
  // yields a pointer, empty once the object is gone, such as eng::Ref). Once the object is gone the
  // link does nothing, so the rest of the chain still hears the event.
  template <typename H, typename M>
    requires WeakObjectHandle<H> && std::is_member_function_pointer_v<M> &&
             std::is_invocable_v<M, decltype(std::declval<const H&>().get()), const Args&...>
  static EventCallBack Bind(H handle, M method) {
    auto* object = handle.get();
    if (object == nullptr || method == nullptr) {
      throw std::invalid_argument("EventCallBack::Bind: empty handle or null method");
    }
    return EventCallBack(Identity{ObjectKey(object), MethodKey(method)},
                         [handle, method](const Args&... args) {
                           if (auto* alive = handle.get()) std::invoke(method, alive, args...);
                         });
  }

  // A handler from any callable, with the identity given explicitly: `owner` and `name` together
  // play the part of "same object, same method".
  template <typename F>
    requires std::is_invocable_v<F&, const Args&...>
  static EventCallBack Bind(const void* owner, std::string_view name, F fn) {
    return EventCallBack(Identity{owner, std::string(name)}, Function(std::move(fn)));
  }

  bool empty() const { return !links_ || links_->empty(); }
  explicit operator bool() const { return !empty(); }
  std::size_t size() const { return links_ ? links_->size() : 0; }

  // This chain followed by the other's.
  friend EventCallBack operator+(const EventCallBack& a, const EventCallBack& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    auto links = std::make_shared<std::vector<Link>>(*a.links_);
    links->insert(links->end(), b.links_->begin(), b.links_->end());
    return EventCallBack(std::move(links));
  }

  // This chain without the last run of links equal to the other's whole chain; unchanged when
  // there is no such run. Taking the most recent one undoes the latest matching registration.
  friend EventCallBack operator-(const EventCallBack& a, const EventCallBack& b) {
    if (a.empty() || b.empty() || b.size() > a.size()) return a;
    const auto& from = *a.links_;
    const auto& what = *b.links_;
    for (std::size_t start = from.size() - what.size() + 1; start-- > 0;) {
      bool match = true;
      for (std::size_t i = 0; i < what.size() && match; ++i) {
        match = from[start + i].identity == what[i].identity;
      }
      if (!match) continue;
      auto links = std::make_shared<std::vector<Link>>();
      links->insert(links->end(), from.begin(), from.begin() + static_cast<std::ptrdiff_t>(start));
      links->insert(links->end(), from.begin() + static_cast<std::ptrdiff_t>(start + what.size()), from.end());
      return EventCallBack(std::move(links));
    }
    return a;
  }

  EventCallBack& operator+=(const EventCallBack& other) { return *this = *this + other; }
  EventCallBack& operator-=(const EventCallBack& other) { return *this = *this - other; }

  // Same identities in the same order.
  friend bool operator==(const EventCallBack& a, const EventCallBack& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (!((*a.links_)[i].identity == (*b.links_)[i].identity)) return false;
    }
    return true;
  }

  // Calls every link in order with the same arguments. An exception from a link stops the chain
  // there and reaches the caller.
  void Invoke(const Args&... args) const {
    const auto links = links_;  // keeps the chain alive whatever the handlers do to this value
    if (!links) return;
    for (const Link& link : *links) link.function(args...);
  }
  void operator()(const Args&... args) const { Invoke(args...); }

  // "EventCallBack<int,string,Color>"
  static std::string TypeName() {
    std::string name = "EventCallBack<";
    bool first = true;
    ((name += (first ? "" : ","), name += ReadableTypeName<Args>::Get(), first = false), ...);
    return name + ">";
  }

 private:
  struct Identity {
    const void* object = nullptr;
    std::string method;
    bool operator==(const Identity&) const = default;
  };
  struct Link {
    Identity identity;
    Function function;
  };

  // Polymorphic objects are keyed by their most derived address, so binding through a base
  // pointer and through the object itself gives the same identity.
  template <typename C>
  static const void* ObjectKey(C* object) {
    if constexpr (std::is_polymorphic_v<C>) {
      return const_cast<const void*>(dynamic_cast<const volatile void*>(object));
    } else {
      return const_cast<const void*>(static_cast<const volatile void*>(object));
    }
  }

  // A member function pointer has no ordering or hash, but its bytes are stable; the leading NUL
  // keeps it apart from any name given to the keyed form.
  template <typename M>
  static std::string MethodKey(M method) {
    std::string id(1, '\0');
    id += typeid(M).name();
    id.append(reinterpret_cast<const char*>(&method), sizeof(M));
    return id;
  }

  EventCallBack(Identity identity, Function function)
      : links_(std::make_shared<std::vector<Link>>(1, Link{std::move(identity), std::move(function)})) {}
  explicit EventCallBack(std::shared_ptr<std::vector<Link>> links) {
    if (!links->empty()) links_ = std::move(links);
  }

  std::shared_ptr<const std::vector<Link>> links_;
};
