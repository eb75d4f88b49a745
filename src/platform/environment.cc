/*
 * Reads the environment afresh at each call, an unset variable counting the same as an empty one.
 * The history path is only composed here, not looked up on disk.
 */
#include "platform/environment.h"

#include <cstdlib>

namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? "" : value;
}

// A relative folder would be taken from wherever the program starts.
bool IsFullPath(const std::string& path) { return path.starts_with('/'); }

}  // namespace

bool ColorsWanted() { return Variable("NO_COLOR").empty(); }

std::string HistoryFilePath(std::string& whyNone) {
  whyNone.clear();
  std::string state = Variable("XDG_STATE_HOME");
  if (!IsFullPath(state)) {
    std::string home = Variable("HOME");
    if (!IsFullPath(home)) {
      whyNone = home.empty() ? "HOME is not set" : "HOME is not a full path";
      return "";
    }
    // A HOME of /home/u gives /home/u/.local/state/qelmath/history in the end.
    state = home + "/.local/state";
  }
  return state + "/qelmath/history";
}
