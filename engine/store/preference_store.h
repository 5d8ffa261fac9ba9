#pragma once
#include <functional>
#include <string>

namespace engine::store {

// Where a store reports trouble (a file it cannot open, a damaged file set aside).
using LogFn = std::function<void(const std::string&)>;

// Integers by key, kept across runs. Writes may be buffered until Flush. Components reach
// it through world.Get<engine::store::PreferenceStore>() once the app (or a test) has
// registered one with world.Provide<engine::store::PreferenceStore>(&store).
class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;
  virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual bool HasKey(const std::string& key) const = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void Flush() = 0;
};

}  // namespace engine::store
