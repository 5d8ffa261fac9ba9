#pragma once
#include <functional>
#include <string>

namespace engine::store {

// Where a store reports trouble (a file it cannot open, a damaged file set aside).
using LogFn = std::function<void(const std::string&)>;

// What a store can tell about keeping its values.
struct StoreStatus {
  // The values kept from earlier runs were read (or there were none yet). False when the
  // file could not be read at all or is not the game's: the run starts from defaults.
  bool opened = true;
  // Changes reach the file now. False while they cannot (a read-only file or folder, a
  // full disk, a file that is not the game's); they stay in memory, and unless the file
  // is not the game's, saving is tried again at the next flush.
  bool saving = true;
  // Some accepted change has not reached the file.
  bool unsaved = false;
  // One line naming the file and the reason when something is wrong; empty otherwise.
  std::string problem;
};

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

  // Between BeginBatch and the matching EndBatch, flushes make nothing durable yet; the
  // EndBatch of the outermost pair writes everything in one go, so a crash keeps all of
  // it or none. Callers still flush after every write, as they always do.
  virtual void BeginBatch() {}
  virtual void EndBatch() {}

  virtual StoreStatus Status() const { return {}; }
};

// Begins a batch for the life of the scope.
class StoreBatch {
 public:
  explicit StoreBatch(PreferenceStore& store) : store_(store) { store_.BeginBatch(); }
  ~StoreBatch() { store_.EndBatch(); }
  StoreBatch(const StoreBatch&) = delete;
  StoreBatch& operator=(const StoreBatch&) = delete;

 private:
  PreferenceStore& store_;
};

}  // namespace engine::store
