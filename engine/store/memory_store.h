#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/store/preference_store.h"

namespace engine::store {

// An in-memory store for tests and headless runs. It records every write, deletion, flush
// and batch in order, and keeps what the last effective flush made durable, so a test can
// check both the sequence of calls and what would survive a crash.
class MemoryStore final : public PreferenceStore {
 public:
  enum class Kind { SET_INT, DELETE_KEY, FLUSH, BEGIN_BATCH, END_BATCH };
  struct Event {
    Kind kind;
    std::string key;  // SET_INT and DELETE_KEY only
    int value = 0;    // SET_INT only
    friend bool operator==(const Event&, const Event&) = default;
  };

  MemoryStore() = default;
  // Starts with values already durable, as if read from an earlier run.
  explicit MemoryStore(std::map<std::string, int> initial);

  int GetInt(const std::string& key, int defaultValue = 0) const override;
  void SetInt(const std::string& key, int value) override;
  bool HasKey(const std::string& key) const override;
  void DeleteKey(const std::string& key) override;
  void Flush() override;
  void BeginBatch() override;
  void EndBatch() override;
  StoreStatus Status() const override;

  // While set, flushes make nothing durable, as on a full disk; the next flush after it is
  // cleared saves everything again.
  void SetWritesFail(bool fail) { writesFail_ = fail; }

  const std::map<std::string, int>& Values() const { return values_; }
  const std::map<std::string, int>& FlushedValues() const { return flushed_; }
  const std::vector<Event>& Events() const { return events_; }
  int SetCount() const;
  int FlushCount() const;
  // True when every SET_INT is directly followed by a FLUSH.
  bool EveryWriteFlushed() const;
  void ClearEvents() { events_.clear(); }

 private:
  void MakeDurable();

  std::map<std::string, int> values_;
  std::map<std::string, int> flushed_;
  // Whether values_ differ from flushed_: asked every frame, so worked out again only
  // after a write, a deletion or a flush.
  mutable bool unsaved_ = false;
  mutable bool unsavedStale_ = false;
  std::vector<Event> events_;
  int batchDepth_ = 0;
  bool writesFail_ = false;
};

}  // namespace engine::store
