/*
 * Checks how DefaultCacheFolder picks its path: an absolute XDG_CACHE_HOME wins, and a relative
 * one falls back to .cache under HOME. ScopedEnv sets the variables for one block each, so neither
 * block sees the other's values.
 */
#include "engine/store/user_folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Sets an environment variable for the length of a scope, then puts it back.
class ScopedEnv {
 public:
  ScopedEnv(const char* inputName, const char* inputValue) : name_(inputName) {
    // The old value is copied because setenv may invalidate getenv's pointer; had_ tells a
    // variable set to empty from an unset one.
    if (const char* old = std::getenv(inputName)) old_ = old, had_ = true;
    if (inputValue)
      setenv(inputName, inputValue, 1);
    else
      unsetenv(inputName);
  }
  ~ScopedEnv() {
    if (had_)
      setenv(name_.c_str(), old_.c_str(), 1);
    else
      unsetenv(name_.c_str());
  }

 private:
  std::string name_, old_;
  bool had_ = false;
};

TEST(DefaultCacheFolder, FollowsXdgCacheHomeElseTheHomeFoldersCache) {
  {
    ScopedEnv cache("XDG_CACHE_HOME", "/var/tmp/cachehome");
    EXPECT_EQ(engine::store::DefaultCacheFolder(), "/var/tmp/cachehome/chromawalk");
  }
  {
    ScopedEnv cache("XDG_CACHE_HOME", "relative/cache");  // ignored, as XDG says
    ScopedEnv home("HOME", "/home/player");
    EXPECT_EQ(engine::store::DefaultCacheFolder(), "/home/player/.cache/chromawalk");
  }
}

}  // namespace
