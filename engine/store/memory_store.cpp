#include "engine/store/memory_store.h"

#include <algorithm>
#include <utility>

namespace engine::store {

MemoryStore::MemoryStore(std::map<std::string, int> initial)
    : values_(std::move(initial)), flushed_(values_) {}

int MemoryStore::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

void MemoryStore::SetInt(const std::string& key, int value) {
  values_[key] = value;
  events_.push_back({Kind::SET_INT, key, value});
}

bool MemoryStore::HasKey(const std::string& key) const {
  return values_.count(key) != 0;
}

void MemoryStore::DeleteKey(const std::string& key) {
  values_.erase(key);
  events_.push_back({Kind::DELETE_KEY, key, 0});
}

void MemoryStore::Flush() {
  flushed_ = values_;
  events_.push_back({Kind::FLUSH, {}, 0});
}

int MemoryStore::SetCount() const {
  return int(std::count_if(events_.begin(), events_.end(),
                           [](const Event& e) { return e.kind == Kind::SET_INT; }));
}

int MemoryStore::FlushCount() const {
  return int(std::count_if(events_.begin(), events_.end(),
                           [](const Event& e) { return e.kind == Kind::FLUSH; }));
}

bool MemoryStore::EveryWriteFlushed() const {
  for (size_t i = 0; i < events_.size(); ++i) {
    if (events_[i].kind != Kind::SET_INT) continue;
    if (i + 1 >= events_.size() || events_[i + 1].kind != Kind::FLUSH) return false;
  }
  return true;
}

}  // namespace engine::store
