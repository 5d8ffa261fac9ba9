#include "engine/store/sqlite_store.h"

#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>
#include <limits>
#include <system_error>
#include <utility>

namespace engine::store {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kErase = "DELETE FROM prefs WHERE key = ?1";
// Another copy of the game may hold the file for a moment while it commits.
constexpr int kBusyMilliseconds = 250;
// How many unreadable keys one report line names.
constexpr size_t kKeysNamed = 4;

// SQLite's memory for a store of a few pages, set before its first connection (later it
// can no longer be changed, and the defaults stay). By default each connection takes a
// page cache of twenty pages and a lookaside of tens of kilobytes at once, and SQLite
// writes through them before the first statement: more memory touched than the whole
// store ever holds, at every start. Here pages are taken one at a time as they are read,
// and the lookaside holds a few small blocks.
void ConfigureSqliteMemory() {
  static const bool configured = [] {
    sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
    sqlite3_config(SQLITE_CONFIG_LOOKASIDE, 128, 32);
    return true;
  }();
  (void)configured;
}

// Codes that say the bytes themselves are bad, as opposed to the file being out of reach.
bool IsDamage(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &utc);
  return buffer;
}

fs::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return fs::current_path();
}

// Why the path cannot hold the store; empty when it is a regular file or nothing yet.
// SQLite would otherwise open a device or a FIFO and put "-journal" files beside it.
std::string PathProblem(const fs::path& inputFile) {
  struct stat info {};
  if (::stat(inputFile.c_str(), &info) != 0) return {};  // absent, or out of reach: SQLite says
  if (S_ISREG(info.st_mode)) return {};
  if (S_ISDIR(info.st_mode)) return "it is a folder, not a file";
  return "it is not a regular file";
}

bool Exists(const fs::path& inputFile) {
  struct stat info {};
  return ::stat(inputFile.c_str(), &info) == 0;
}

// A key as a log line may show it: printable, and not too long.
std::string Printable(const std::string& inputText) {
  constexpr size_t kMaxShown = 40;
  std::string shown;
  for (char c : inputText) {
    if (shown.size() >= kMaxShown) {
      shown += "...";
      break;
    }
    shown += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
  }
  return shown;
}

// "file:" URI of a path for SQLite's URI parameters: every byte outside the unreserved
// set and "/" percent-encoded.
std::string FileUri(const fs::path& inputFile) {
  static const char* kHex = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : fs::absolute(inputFile).string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += char(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 0xf];
    }
  }
  return uri;
}

std::string ColumnText(sqlite3_stmt* inputStatement, int inputColumn) {
  auto* text = reinterpret_cast<const char*>(sqlite3_column_text(inputStatement, inputColumn));
  return text ? std::string(text, size_t(sqlite3_column_bytes(inputStatement, inputColumn)))
              : std::string();
}

// A row of "prefs" as a value, or why it is not one.
struct Row {
  std::optional<std::string> key;
  std::optional<int> value;
  std::string fault;  // set when the row is not a text key with a 32-bit integer
};

Row ReadRow(sqlite3_stmt* inputStatement) {
  Row row;
  if (sqlite3_column_type(inputStatement, 0) != SQLITE_TEXT) {
    row.fault = "a row without a text key";
    return row;
  }
  row.key = ColumnText(inputStatement, 0);
  switch (sqlite3_column_type(inputStatement, 1)) {
    case SQLITE_INTEGER: {
      const sqlite3_int64 value = sqlite3_column_int64(inputStatement, 1);
      if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        row.fault = "'" + Printable(*row.key) + "' (beyond 32 bits)";
        return row;
      }
      row.value = int(value);
      return row;
    }
    case SQLITE_TEXT:
      row.fault = "'" + Printable(*row.key) + "' (text)";
      return row;
    case SQLITE_FLOAT:
      row.fault = "'" + Printable(*row.key) + "' (not a whole number)";
      return row;
    case SQLITE_NULL:
      row.fault = "'" + Printable(*row.key) + "' (empty)";
      return row;
    default:
      row.fault = "'" + Printable(*row.key) + "' (bytes)";
      return row;
  }
}

// What one look at a database file found.
struct FileRead {
  enum class Outcome { OK, DAMAGED, FOREIGN, UNAVAILABLE };
  Outcome outcome = Outcome::OK;
  std::string reason;
  bool hasTable = false;
  std::map<std::string, int> values;
  std::vector<std::string> faults;  // one entry per row that is no value
};

using Outcome = FileRead::Outcome;

FileRead Failed(sqlite3* inputDb, int inputCode) {
  FileRead read;
  read.reason = inputDb ? sqlite3_errmsg(inputDb) : sqlite3_errstr(inputCode);
  read.outcome = IsDamage(inputCode) ? Outcome::DAMAGED : Outcome::UNAVAILABLE;
  return read;
}

// Steps through "prefs" with `inputSql`, taking every row that is a value; false at the
// first step that fails (the rows before it are kept).
bool ReadRows(sqlite3* inputDb, const char* inputSql, FileRead& read, int& outputCode) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(inputDb, inputSql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) {
    outputCode = rc;
    return false;
  }
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    Row row = ReadRow(stmt);
    if (row.value)
      read.values.emplace(*row.key, *row.value);
    else
      read.faults.push_back(row.fault);
  }
  sqlite3_finalize(stmt);
  outputCode = rc;
  return rc == SQLITE_DONE;
}

// Reads the whole store: its tables, its integrity, its rows (in one read transaction,
// below).
FileRead ReadDatabaseContents(sqlite3* inputDb) {
  FileRead read;
  std::vector<std::string> tables;
  {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(inputDb, "SELECT name FROM sqlite_master WHERE type = 'table'", -1,
                                &stmt, nullptr);
    if (rc != SQLITE_OK) return Failed(inputDb, rc);
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) tables.push_back(ColumnText(stmt, 0));
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return Failed(inputDb, rc);
  }
  {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(inputDb, "PRAGMA integrity_check(8)", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return Failed(inputDb, rc);
    std::string verdict;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      if (!verdict.empty()) verdict += "; ";
      verdict += ColumnText(stmt, 0);
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return Failed(inputDb, rc);
    if (verdict != "ok") {
      // The check's report runs over several lines; the log gets one.
      for (char& c : verdict)
        if (c == '\n' || c == '\r') c = ' ';
      if (verdict.size() > 120) verdict = verdict.substr(0, 120) + "...";
      read.outcome = Outcome::DAMAGED;
      read.reason = "integrity check failed: " + verdict;
      return read;
    }
  }
  for (const std::string& name : tables)
    if (name == "prefs") read.hasTable = true;
  if (!read.hasTable) {
    if (tables.empty()) return read;  // an empty database: ours to fill
    std::string names;
    for (const std::string& name : tables) {
      if (names.size() > 60) {
        names += ", ...";
        break;
      }
      names += (names.empty() ? "" : ", ") + Printable(name);
    }
    read.outcome = Outcome::FOREIGN;
    read.reason = "it is another program's database (tables: " + names + ")";
    return read;
  }
  {
    // The writes must work on this table: a text key that is unique and a value column.
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(inputDb, kUpsert, -1, &stmt, nullptr);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_OK) {
      if (IsDamage(rc)) return Failed(inputDb, rc);
      read.outcome = Outcome::FOREIGN;
      read.reason = "its table \"prefs\" is not a preferences table (" +
                    std::string(sqlite3_errmsg(inputDb)) + ")";
      return read;
    }
  }
  int rc = SQLITE_OK;
  if (!ReadRows(inputDb, "SELECT key, value FROM prefs", read, rc)) {
    FileRead failed = Failed(inputDb, rc);
    return failed;
  }
  return read;
}

// The whole store read as one view of it: one lock taken and one look for a journal left
// behind, not one for each statement.
FileRead ReadDatabase(sqlite3* inputDb) {
  if (int rc = sqlite3_exec(inputDb, "BEGIN", nullptr, nullptr, nullptr); rc != SQLITE_OK)
    return Failed(inputDb, rc);
  FileRead read = ReadDatabaseContents(inputDb);
  if (!sqlite3_get_autocommit(inputDb)) sqlite3_exec(inputDb, "COMMIT", nullptr, nullptr, nullptr);
  return read;
}

// What can still be read from a damaged file: the rows from the front of the table up to
// the first bad page, and from the back down to the last one.
FileRead ReadWhatIsLeft(const fs::path& inputFile) {
  FileRead read;
  sqlite3* db = nullptr;
  ConfigureSqliteMemory();
  int rc = sqlite3_open_v2(inputFile.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_busy_timeout(db, kBusyMilliseconds);
    if (!ReadRows(db, "SELECT key, value FROM prefs", read, rc)) {
      FileRead fromBack;
      ReadRows(db, "SELECT key, value FROM prefs ORDER BY rowid DESC", fromBack, rc);
      read.values.merge(fromBack.values);
    }
  }
  sqlite3_close_v2(db);
  return read;
}

}  // namespace

fs::path DefaultStorePath() {
  fs::path base;
  // Relative values are to be ignored, as for every XDG variable.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
    base = xdg;
  else
    base = HomeFolder() / ".local" / "share";
  fs::path folder = base / "chromawalk";
  std::error_code ignored;
  fs::create_directories(folder, ignored);
  return folder / "prefs.sqlite";
}

SqliteStore::SqliteStore(fs::path file, LogFn log) : file_(std::move(file)), log_(std::move(log)) {
  Open();
}

SqliteStore::~SqliteStore() {
  batchDepth_ = 0;
  Flush();
  Close();
}

std::string SqliteStore::Named() const {
  return "Preferences file '" + file_.string() + "'";
}

void SqliteStore::Report(const std::string& line) const {
  if (log_)
    log_(line);
  else
    std::cerr << line << '\n';
}

void SqliteStore::Close() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(erase_);
  upsert_ = erase_ = nullptr;
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool SqliteStore::Connect(int inputFlags, bool inputImmutable, std::string& reason) {
  Close();
  ConfigureSqliteMemory();
  int rc = SQLITE_OK;
  if (inputImmutable) {
    // For a file whose folder takes no lock files: no locking, and a write-ahead log
    // beside it is not looked at.
    const std::string uri = FileUri(file_) + "?immutable=1";
    rc = sqlite3_open_v2(uri.c_str(), &db_, inputFlags | SQLITE_OPEN_URI, nullptr);
  } else {
    rc = sqlite3_open_v2(file_.c_str(), &db_, inputFlags, nullptr);
  }
  if (rc != SQLITE_OK) {
    reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    Close();
    return false;
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyMilliseconds);
  return true;
}

void SqliteStore::TakeValues(std::map<std::string, int> inputValues,
                             const std::vector<std::string>& inputFaults) {
  values_ = std::move(inputValues);
  unreadableRows_ = inputFaults;
  if (inputFaults.empty()) return;
  std::string named;
  for (size_t i = 0; i < inputFaults.size() && i < kKeysNamed; ++i)
    named += (i ? ", " : "") + inputFaults[i];
  if (inputFaults.size() > kKeysNamed) named += ", ...";
  const size_t n = inputFaults.size();
  Report(Named() + ": " + std::to_string(n) + (n == 1 ? " stored value" : " stored values") +
         " cannot be read and " + (n == 1 ? "counts" : "count") + " as missing: " + named);
}

void SqliteStore::Open() {
  if (std::string problem = PathProblem(file_); !problem.empty()) {
    opened_ = false;
    Refuse(Named() + " is not used: " + problem);
    return;
  }
  const bool existed = Exists(file_);
  std::string reason;
  FileRead read;
  if (Connect(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, false, reason))
    read = ReadDatabase(db_);
  else
    read = {Outcome::UNAVAILABLE, reason, false, {}, {}};

  if (read.outcome == Outcome::UNAVAILABLE && existed) {
    // Not writable is no reason not to read: a read-only file or folder, a full disk. The
    // plain read-only open is tried first; the immutable one serves a folder where no
    // lock file can be made for a database in write-ahead-log mode.
    const std::string writeReason = read.reason;
    for (bool immutable : {false, true}) {
      std::string ignored;
      if (!Connect(SQLITE_OPEN_READONLY, immutable, ignored)) continue;
      read = ReadDatabase(db_);
      if (read.outcome != Outcome::UNAVAILABLE) break;
    }
    Close();
    if (read.outcome == Outcome::OK) {
      TakeValues(read.values, read.faults);
      mode_ = Mode::RETRY;
      CannotSave(Named() + " is read, but progress cannot be saved now (" + writeReason +
                 "); changes stay in memory and saving is tried again at the next change");
      return;
    }
    if (read.outcome == Outcome::UNAVAILABLE) {
      // What cannot be read must not be overwritten by defaults later in the run.
      opened_ = false;
      Refuse(Named() + " cannot be read (" + writeReason +
             "); it is left as it is, and progress of this run is not saved");
      return;
    }
  }

  switch (read.outcome) {
    case Outcome::OK:
      TakeValues(read.values, read.faults);
      if (sqlite3_db_readonly(db_, "main") == 1) {
        Close();
        mode_ = Mode::RETRY;
        CannotSave(Named() +
                   " is read, but progress cannot be saved now (the file is read-only); "
                   "changes stay in memory and saving is tried again at the next change");
        return;
      }
      if (!PrepareForWriting(read.hasTable, reason)) {
        Close();
        mode_ = Mode::RETRY;
        writeAll_ = !read.hasTable;
        CannotSave(Named() + " is read, but progress cannot be saved now (" + reason +
                   "); changes stay in memory and saving is tried again at the next change");
        return;
      }
      mode_ = Mode::WRITABLE;
      return;
    case Outcome::FOREIGN:
      Close();
      opened_ = false;
      Refuse(Named() + " is not used: " + read.reason);
      return;
    case Outcome::DAMAGED:
      Close();
      OpenDamaged(read.reason);
      return;
    case Outcome::UNAVAILABLE:
      // Nothing there yet, and it cannot be made now (a missing or read-only folder).
      Close();
      mode_ = Mode::RETRY;
      writeAll_ = true;
      CannotSave(Named() + " cannot be created now (" + read.reason +
                 "); progress stays in memory and saving is tried again at the next change");
      return;
  }
}

void SqliteStore::OpenDamaged(const std::string& inputReason) {
  std::string asideReason;
  if (!SetAside(asideReason)) {
    // The damaged bytes may still be worth something to someone: never overwrite them,
    // but play on with what can be read from them.
    FileRead left = ReadWhatIsLeft(file_);
    recovered_ = int(left.values.size());
    TakeValues(left.values, left.faults);
    Refuse(Named() + " is damaged (" + inputReason + ") and could not be set aside (" +
           asideReason + "); read " + std::to_string(recovered_) +
           " values from it, and progress of this run is not saved");
    return;
  }
  FileRead left = ReadWhatIsLeft(damagedCopy_);
  recovered_ = int(left.values.size());
  TakeValues(left.values, left.faults);
  writeAll_ = true;
  const std::string kept = Named() + " is damaged (" + inputReason + "); kept it as '" +
                           damagedCopy_.string() + "', recovered " + std::to_string(recovered_) +
                           (recovered_ == 1 ? " value" : " values");
  std::string reason;
  if (Connect(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, false, reason)) {
    FileRead fresh = ReadDatabase(db_);
    if (fresh.outcome == Outcome::OK && PrepareForWriting(fresh.hasTable, reason)) {
      mode_ = Mode::WRITABLE;
      Report(kept + " and started a fresh store");
      Flush();  // the recovered values, in one transaction
      return;
    }
    if (fresh.outcome != Outcome::OK) reason = fresh.reason;
  }
  Close();
  mode_ = Mode::RETRY;
  CannotSave(kept + ", but a fresh store cannot be created now (" + reason +
             "); progress stays in memory and saving is tried again at the next change");
}

bool SqliteStore::PrepareForWriting(bool inputHasTable, std::string& reason) {
  if (!inputHasTable) {
    if (sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK) {
      reason = sqlite3_errmsg(db_);
      return false;
    }
  }
  // A rollback journal, not a write-ahead log: a file in a folder that takes no new files
  // stays readable without the log's lock file. Files of older runs are converted here.
  sqlite3_exec(db_, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
  sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  if (sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db_, kErase, -1, &erase_, nullptr) != SQLITE_OK) {
    reason = sqlite3_errmsg(db_);
    return false;
  }
  return true;
}

bool SqliteStore::Reconnect(std::string& reason) {
  if (std::string problem = PathProblem(file_); !problem.empty()) {
    reason = problem;
    Refuse(Named() + " is not used: " + problem);
    return false;
  }
  if (!writeAll_ && !Exists(file_)) {
    // The file that was read went away: what it held lives on in memory only.
    writeAll_ = true;
  }
  if (!Connect(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, false, reason)) return false;
  FileRead read = ReadDatabase(db_);
  if (read.outcome == Outcome::FOREIGN || read.outcome == Outcome::DAMAGED) {
    // Changed under the game since it was read: the next start deals with it.
    Close();
    reason = read.reason;
    Refuse(Named() + " is not written: " + read.reason);
    return false;
  }
  if (read.outcome != Outcome::OK) {
    reason = read.reason;
    Close();
    return false;
  }
  if (sqlite3_db_readonly(db_, "main") == 1) {
    reason = "the file is read-only";
    Close();
    return false;
  }
  if (!PrepareForWriting(read.hasTable, reason)) {
    Close();
    return false;
  }
  mode_ = Mode::WRITABLE;
  return true;
}

bool SqliteStore::SetAside(std::string& reason) {
  fs::path base = file_;
  base += ".damaged-" + UtcStamp();
  fs::path aside = base;
  std::error_code ec;
  for (int n = 2; fs::exists(aside, ec); ++n) {
    aside = base;
    aside += "-" + std::to_string(n);
  }
  fs::rename(file_, aside, ec);
  if (ec) {
    reason = ec.message();
    return false;
  }
  damagedCopy_ = aside;
  // A journal left beside the old file belongs to it; next to a fresh file SQLite would
  // try to replay it.
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    fs::path from = file_;
    from += suffix;
    if (!fs::exists(from, ec)) continue;
    fs::path to = aside;
    to += suffix;
    fs::rename(from, to, ec);
    if (ec) fs::remove(from, ec);
  }
  return true;
}

void SqliteStore::Refuse(const std::string& inputLine) {
  Close();
  mode_ = Mode::NEVER;
  problem_ = inputLine;
  Report(inputLine);
}

void SqliteStore::CannotSave(const std::string& inputLine) {
  flushFailed_ = true;
  problem_ = inputLine;
  // Once while the trouble lasts, not at every flush.
  if (cannotSaveReported_) return;
  cannotSaveReported_ = true;
  Report(inputLine);
}

int SqliteStore::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

void SqliteStore::SetInt(const std::string& key, int value) {
  values_[key] = value;
  pending_[key] = value;
}

bool SqliteStore::HasKey(const std::string& key) const {
  return values_.count(key) != 0;
}

void SqliteStore::DeleteKey(const std::string& key) {
  values_.erase(key);
  pending_[key] = std::nullopt;
}

void SqliteStore::BeginBatch() {
  ++batchDepth_;
}

void SqliteStore::EndBatch() {
  if (batchDepth_ > 0 && --batchDepth_ == 0) Flush();
}

StoreStatus SqliteStore::Status() const {
  StoreStatus status;
  status.opened = opened_;
  status.saving = IsPersistent();
  status.unsaved = !pending_.empty() || (writeAll_ && !values_.empty());
  status.problem = problem_;
  return status;
}

int SqliteStore::WritePending() {
  int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return rc;
  auto write = [&](const std::string& key, const std::optional<int>& value) {
    sqlite3_stmt* stmt = value ? upsert_ : erase_;
    sqlite3_reset(stmt);
    sqlite3_bind_text(stmt, 1, key.c_str(), int(key.size()), SQLITE_TRANSIENT);
    if (value) sqlite3_bind_int64(stmt, 2, *value);
    const int stepped = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    return stepped == SQLITE_DONE ? SQLITE_OK : stepped;
  };
  if (writeAll_) {
    for (const auto& [key, value] : values_)
      if ((rc = write(key, value)) != SQLITE_OK) return rc;
  }
  for (const auto& [key, value] : pending_)
    if ((rc = write(key, value)) != SQLITE_OK) return rc;
  return sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
}

void SqliteStore::Flush() {
  if (batchDepth_ > 0 || mode_ == Mode::NEVER) return;
  if (pending_.empty() && !writeAll_) return;
  std::string reason;
  if (mode_ == Mode::RETRY && !Reconnect(reason)) {
    if (mode_ != Mode::NEVER)
      CannotSave(Named() + ": progress cannot be saved now (" + reason +
                 "); changes stay in memory and saving is tried again at the next change");
    return;
  }
  const int rc = WritePending();
  if (rc == SQLITE_OK) {
    pending_.clear();
    writeAll_ = false;
    if (cannotSaveReported_) Report(Named() + ": saving works again");
    cannotSaveReported_ = false;
    flushFailed_ = false;
    problem_.clear();
    if (commitHook_) commitHook_();
    return;
  }
  reason = sqlite3_errmsg(db_);
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  // Keep the writes: the next flush tries again.
  CannotSave(Named() + ": progress cannot be saved now (" + reason +
             "); changes stay in memory and saving is tried again at the next change");
}

}  // namespace engine::store
