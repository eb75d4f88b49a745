#include "platform/environment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets a variable, or unsets it, for the object's life.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) saved_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedVariable() {
    if (saved_) {
      setenv(name_, saved_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

}  // namespace

// A folder that is no full path is ignored, as the base-directory rules say:
// it would be taken from wherever the program starts.
TEST(Environment, TheHistoryFileIsInAFolderNamedByAFullPath) {
  const std::optional<std::string> unset;
  struct Case {
    std::optional<std::string> state;
    std::optional<std::string> home;
    std::string path;
    std::string whyNone;
  } cases[] = {
      {"/state", "/home/u", "/state/qelmath/history", ""},
      {"", "/home/u", "/home/u/.local/state/qelmath/history", ""},
      {unset, "/home/u", "/home/u/.local/state/qelmath/history", ""},
      {"relstate", "/home/u", "/home/u/.local/state/qelmath/history", ""},
      {unset, unset, "", "HOME is not set"},
      {"relstate", "", "", "HOME is not set"},
      {unset, "relhome", "", "HOME is not a full path"},
  };
  for (const Case& c : cases) {
    ScopedVariable state("XDG_STATE_HOME", c.state);
    ScopedVariable home("HOME", c.home);
    std::string whyNone = "stale";
    EXPECT_EQ(HistoryFilePath(whyNone), c.path)
        << c.state.value_or("(unset)") << " " << c.home.value_or("(unset)");
    EXPECT_EQ(whyNone, c.whyNone) << c.path;
  }
}
