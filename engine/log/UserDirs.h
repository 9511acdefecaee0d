// Where the user's files go, as the XDG base-directory rules say: the variable's value when it is an
// absolute path, otherwise (unset, empty or relative) the default under the home directory ($HOME,
// or the password entry's home when HOME is unset or empty, or /tmp).
#pragma once
#include <filesystem>

namespace eng {

// UserDir("XDG_STATE_HOME", ".local/state"), UserDir("XDG_DATA_HOME", ".local/share").
std::filesystem::path UserDir(const char* variable, const char* underHome);

}  // namespace eng
