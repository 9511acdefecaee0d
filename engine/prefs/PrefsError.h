// PrefsError: what the preference store throws when a write, a transaction or a flush fails, or when
// a test's injected write failure fires. Reads never throw: they log and give the caller's default.
#pragma once
#include <stdexcept>

namespace eng {

class PrefsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace eng
