/*
 * Reads environment variables through a helper that turns an unset one into an empty string, so
 * that callers handle unset and empty alike.
 */
#include "platform/environment.h"

#include <cstdlib>

namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? "" : value;
}

}  // namespace

bool ColorsWanted() { return Variable("NO_COLOR").empty(); }

std::string HistoryFilePath() {
  std::string state = Variable("XDG_STATE_HOME");
  if (state.empty()) {
    std::string home = Variable("HOME");
    if (home.empty()) return "";
    state = home + "/.local/state";
  }
  return state + "/qelmath/history";
}
