// Short, readable type names for the event bus's error messages: "int", "string", "Vector3",
// "EventCallBack<int,int,CaptainM,Vector3>" rather than mangled or namespace-laden names.
// Any type falls back to its demangled name with our own namespaces stripped; specialise
// ReadableTypeName<T> for a type whose fallback still reads badly.
#pragma once
#include <cxxabi.h>

#include <any>
#include <cstdlib>
#include <string>
#include <string_view>
#include <typeinfo>

inline std::string DemangledTypeName(const std::type_info& type) {
  int status = 0;
  char* raw = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = (status == 0 && raw != nullptr) ? raw : type.name();
  std::free(raw);
  // The engine's namespace and test-local types only add noise to a message meant for people.
  for (std::string_view noise : {"eng::", "(anonymous namespace)::"}) {
    for (size_t at = name.find(noise); at != std::string::npos; at = name.find(noise, at)) {
      name.erase(at, noise.size());
    }
  }
  return name;
}

template <typename T>
struct ReadableTypeName {
  static std::string Get() { return DemangledTypeName(typeid(T)); }
};

template <>
struct ReadableTypeName<std::string> {
  static std::string Get() { return "string"; }
};

template <>
struct ReadableTypeName<std::any> {
  static std::string Get() { return "object"; }
};
