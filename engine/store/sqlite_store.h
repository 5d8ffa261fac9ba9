#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/store/preference_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine::store {

// $XDG_DATA_HOME/chromawalk/prefs.sqlite, else ~/.local/share/chromawalk/prefs.sqlite.
// Creates the folder; if that fails the store reports it when it tries to open the file.
std::filesystem::path DefaultStorePath();

// The desktop store: one SQLite file. Every value is read at open; writes are buffered
// and each Flush writes them in one transaction. Pending writes are flushed on close.
//
// Trouble never stops the game:
//  - a file that is not a database, is corrupt or holds foreign tables is renamed aside
//    to "<file>.damaged-<UTC timestamp>" and a fresh store takes its place;
//  - a file that cannot be opened (no permission, locked by another copy of the game, a
//    folder that cannot be created) is left untouched and the run keeps its values in
//    memory only;
//  - a read-only file is read, and changes stay in memory;
//  - a flush that cannot write (another writer holds the file) keeps its values for the
//    next flush;
// each reported in one line naming the file.
class SqliteStore final : public PreferenceStore {
 public:
  SqliteStore(std::filesystem::path file, LogFn log);
  // Reports into the game's log (the caller links the core, which it has anyway).
  SqliteStore(std::filesystem::path file, engine::Log& log)
      : SqliteStore(std::move(file), [&log](const std::string& line) { log.Write(line); }) {}
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  int GetInt(const std::string& key, int defaultValue = 0) const override;
  void SetInt(const std::string& key, int value) override;
  bool HasKey(const std::string& key) const override;
  void DeleteKey(const std::string& key) override;
  void Flush() override;

  const std::filesystem::path& File() const { return file_; }
  // False when the file could not be used and values live only as long as this run.
  bool IsPersistent() const { return db_ != nullptr && !readOnly_; }
  // Where a damaged file was set aside at open; empty when nothing was.
  const std::filesystem::path& DamagedCopy() const { return damagedCopy_; }

 private:
  enum class OpenResult { OK, DAMAGED, UNAVAILABLE };
  OpenResult OpenAndLoad(std::string& reason);
  bool SetAside(std::string& reason);
  void Close();
  void Report(const std::string& line) const;

  std::filesystem::path file_;
  LogFn log_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  std::map<std::string, int> values_;
  std::map<std::string, std::optional<int>> pending_;  // nullopt: delete the key
  std::filesystem::path damagedCopy_;
  bool readOnly_ = false;  // said so at open; every flush would only fail again
  bool flushFailureReported_ = false;
};

}  // namespace engine::store
