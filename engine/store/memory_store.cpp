/*
 * Writes and deletions change values_ at once and are logged in events_, while flushed_ catches up
 * only through MakeDurable, which a flush outside a batch or the end of the outermost batch calls.
 */
#include "engine/store/memory_store.h"

#include <algorithm>
#include <utility>

namespace engine::store {

// flushed_ copies values_, not the moved-from initial, so values_ must stay declared before it.
MemoryStore::MemoryStore(std::map<std::string, int> initial)
    : values_(std::move(initial)), flushed_(values_) {}

int MemoryStore::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

void MemoryStore::SetInt(const std::string& key, int value) {
  values_[key] = value;
  unsavedStale_ = true;
  events_.push_back({Kind::SET_INT, key, value});
}

bool MemoryStore::HasKey(const std::string& key) const {
  return values_.count(key) != 0;
}

void MemoryStore::DeleteKey(const std::string& key) {
  values_.erase(key);
  unsavedStale_ = true;
  events_.push_back({Kind::DELETE_KEY, key, 0});
}

void MemoryStore::Flush() {
  events_.push_back({Kind::FLUSH, {}, 0});
  if (batchDepth_ == 0) MakeDurable();
}

void MemoryStore::BeginBatch() {
  events_.push_back({Kind::BEGIN_BATCH, {}, 0});
  ++batchDepth_;
}

void MemoryStore::EndBatch() {
  events_.push_back({Kind::END_BATCH, {}, 0});
  // The depth test keeps an unmatched EndBatch from going below zero; with two open batches, the
  // first end leaves depth 1 and copies nothing.
  if (batchDepth_ > 0 && --batchDepth_ == 0) MakeDurable();
}

void MemoryStore::MakeDurable() {
  if (!writesFail_) flushed_ = values_;
  unsavedStale_ = true;
}

StoreStatus MemoryStore::Status() const {
  StoreStatus status;
  status.saving = !writesFail_;
  if (unsavedStale_) {
    // Compares contents, so setting a flushed 1 to 2 and back to 1 counts as saved.
    unsaved_ = flushed_ != values_;
    unsavedStale_ = false;
  }
  status.unsaved = unsaved_;
  if (writesFail_) status.problem = "the memory store refuses writes";
  return status;
}

int MemoryStore::SetCount() const {
  return int(std::count_if(events_.begin(), events_.end(),
                           [](const Event& e) { return e.kind == Kind::SET_INT; }));
}

// Counts calls, including flushes held back by a batch or refused.
int MemoryStore::FlushCount() const {
  return int(std::count_if(events_.begin(), events_.end(),
                           [](const Event& e) { return e.kind == Kind::FLUSH; }));
}

bool MemoryStore::EveryWriteFlushed() const {
  for (size_t i = 0; i < events_.size(); ++i) {
    if (events_[i].kind != Kind::SET_INT) continue;
    // Any event in between fails the check, even END_BATCH, as does a final SET_INT; a log without
    // writes passes.
    if (i + 1 >= events_.size() || events_[i + 1].kind != Kind::FLUSH) return false;
  }
  return true;
}

}  // namespace engine::store
