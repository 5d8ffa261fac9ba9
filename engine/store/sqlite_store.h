#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/preference_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine::store {

// $XDG_DATA_HOME/chromawalk/prefs.sqlite, else ~/.local/share/chromawalk/prefs.sqlite.
// Creates the folder; if that fails the store reports it when it tries to open the file.
std::filesystem::path DefaultStorePath();

// The desktop store: one SQLite file with a table "prefs" (key TEXT PRIMARY KEY, value
// INTEGER). Every value is read at open; writes are buffered and each Flush writes them in
// one transaction (a batch: once, at its end). Pending writes are flushed on close.
//
// What was stored is never hidden or thrown away, and trouble never stops the game:
//  - a path that is not a regular file (a folder, /dev/null, a FIFO) is not touched;
//  - a database of another program (tables, but no preferences table of this shape) is
//    read nothing from and never written;
//  - a readable file is always read, even when it cannot be written (a read-only file or
//    folder, a full disk); changes then stay in memory and every later flush tries to
//    save them again;
//  - a row that is not a text key with a 32-bit integer value reads as missing and the
//    other rows count;
//  - only a file SQLite itself cannot read (not a database, failing its integrity check)
//    is renamed aside to "<file>.damaged-<UTC timestamp>"; the rows still readable in it
//    are carried over into the fresh store that takes its place;
//  - a file that exists but cannot be read at all (no permission, held by another copy of
//    the game) is left as it is, and this run's changes stay in memory.
// Each is reported once, in one line naming the file; Status() tells the same.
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
  void BeginBatch() override;
  void EndBatch() override;
  StoreStatus Status() const override;

  // Runs after every flush that committed writes to the file: where the file lives in
  // memory (a browser page), the hook copies it to lasting storage.
  void SetCommitHook(std::function<void()> hook) { commitHook_ = std::move(hook); }

  const std::filesystem::path& File() const { return file_; }
  // True while changes reach the file.
  bool IsPersistent() const { return mode_ == Mode::WRITABLE && !flushFailed_; }
  // True when the file is not the game's to use (not a regular file, another program's
  // database) or is damaged and could not be set aside: it is never written this run.
  bool IsRefused() const { return mode_ == Mode::NEVER; }
  // Where a damaged file was set aside at open; empty when nothing was.
  const std::filesystem::path& DamagedCopy() const { return damagedCopy_; }
  // Values carried over from the damaged file.
  int RecoveredCount() const { return recovered_; }
  // The rows that could not be read as a value and count as missing, one entry each: the
  // key and why ("'NowPlayingStage' (text)").
  const std::vector<std::string>& UnreadableRows() const { return unreadableRows_; }

 private:
  enum class Mode {
    WRITABLE,  // a connection that writes
    RETRY,     // no connection now: writes wait in memory, each flush tries to connect
    NEVER,     // not the game's file, or damaged and kept in place: never written
  };
  void Open();
  void OpenDamaged(const std::string& inputReason);
  bool Connect(int inputFlags, bool inputImmutable, std::string& reason);
  bool PrepareForWriting(bool inputHasTable, std::string& reason);
  bool Reconnect(std::string& reason);
  bool SetAside(std::string& reason);
  int WritePending();
  // The values of a file read, and one report line for its rows that are no values.
  void TakeValues(std::map<std::string, int> inputValues,
                  const std::vector<std::string>& inputFaults);
  void Refuse(const std::string& inputLine);
  void CannotSave(const std::string& inputLine);
  void Close();
  void Report(const std::string& line) const;
  std::string Named() const;  // "Preferences file '<path>'"

  std::filesystem::path file_;
  LogFn log_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  Mode mode_ = Mode::RETRY;
  std::map<std::string, int> values_;
  std::map<std::string, std::optional<int>> pending_;  // nullopt: delete the key
  // The file holds none of values_ (it did not exist, or is a fresh one after damage):
  // the next write that lands writes them all.
  bool writeAll_ = false;
  bool opened_ = true;
  bool flushFailed_ = false;
  bool cannotSaveReported_ = false;
  int batchDepth_ = 0;
  int recovered_ = 0;
  std::vector<std::string> unreadableRows_;
  std::filesystem::path damagedCopy_;
  std::string problem_;
  std::function<void()> commitHook_;
};

}  // namespace engine::store
