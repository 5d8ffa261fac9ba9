#include "engine/store/sqlite_store.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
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
  std::string reason;
  OpenResult result = OpenAndLoad(reason);
  if (result == OpenResult::DAMAGED) {
    Close();
    values_.clear();
    std::string asideReason;
    if (!SetAside(asideReason)) {
      // The damaged bytes may still be worth something to someone: never overwrite them.
      Report("Preferences file '" + file_.string() + "' is damaged (" + reason +
             ") and could not be set aside (" + asideReason +
             "); settings will not be saved this run");
      return;
    }
    std::string freshReason;
    if (OpenAndLoad(freshReason) != OpenResult::OK) {
      Close();
      values_.clear();
      Report("Preferences file '" + file_.string() + "' is damaged (" + reason + "); kept it as '" +
             damagedCopy_.string() + "' but a fresh store cannot be created (" + freshReason +
             "); settings will not be saved this run");
      return;
    }
    Report("Preferences file '" + file_.string() + "' is damaged (" + reason + "); kept it as '" +
           damagedCopy_.string() + "' and started a fresh store");
  } else if (result == OpenResult::UNAVAILABLE) {
    Close();
    values_.clear();
    Report("Preferences file '" + file_.string() + "' cannot be opened (" + reason +
           "); settings will not be saved this run");
  } else if (sqlite3_db_readonly(db_, "main") == 1) {
    readOnly_ = true;
    Report("Preferences file '" + file_.string() + "' is read-only; changes will not be saved");
  }
}

SqliteStore::~SqliteStore() {
  Flush();
  Close();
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

SqliteStore::OpenResult SqliteStore::OpenAndLoad(std::string& reason) {
  int rc =
      sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  auto fail = [&](int code) {
    reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    return IsDamage(code) ? OpenResult::DAMAGED : OpenResult::UNAVAILABLE;
  };
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_extended_result_codes(db_, 1);
  // Another copy of the game may hold the file for a moment while it commits.
  sqlite3_busy_timeout(db_, 250);

  // The first read of the header is where a file of garbage shows itself.
  int tables = 0;
  bool hasPrefs = false;
  {
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db_, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &stmt,
                            nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      ++tables;
      auto* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      if (name && std::string(name) == "prefs") hasPrefs = true;
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return fail(rc);
  }

  {
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    rc = sqlite3_step(stmt);
    std::string verdict;
    if (rc == SQLITE_ROW) {
      auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      verdict = text ? text : "";
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail(rc);
    if (verdict != "ok") {
      // The check's report runs over several lines; the log gets one.
      for (char& c : verdict)
        if (c == '\n' || c == '\r') c = ' ';
      if (verdict.size() > 120) verdict = verdict.substr(0, 120) + "...";
      reason = "integrity check failed: " + verdict;
      return OpenResult::DAMAGED;
    }
  }

  if (!hasPrefs && tables > 0) {
    // Someone else's database at our path: not ours to write into.
    reason = "it holds other tables but no preferences table";
    return OpenResult::DAMAGED;
  }

  if (hasPrefs) {
    bool hasKey = false, hasValue = false;
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA table_info(prefs)", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
      std::string column = text ? text : "";
      if (column == "key") hasKey = true;
      if (column == "value") hasValue = true;
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return fail(rc);
    if (!hasKey || !hasValue) {
      reason = "the preferences table lacks a key or value column";
      return OpenResult::DAMAGED;
    }

    rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      if (sqlite3_column_type(stmt, 0) != SQLITE_TEXT ||
          sqlite3_column_type(stmt, 1) != SQLITE_INTEGER) {
        sqlite3_finalize(stmt);
        reason = "a row is not a text key with an integer value";
        return OpenResult::DAMAGED;
      }
      sqlite3_int64 value = sqlite3_column_int64(stmt, 1);
      if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        sqlite3_finalize(stmt);
        reason = "a value does not fit a 32-bit integer";
        return OpenResult::DAMAGED;
      }
      values_[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] = int(value);
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
      values_.clear();
      return fail(rc);
    }
  } else if ((rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr)) != SQLITE_OK) {
    return fail(rc);
  }

  // The game flushes after every single write (88 in a row on a first start); with a
  // write-ahead log a commit costs no sync, while a crash still loses at most the last one.
  sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
  sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);

  rc = sqlite3_prepare_v2(db_,
                          "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                          "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                          -1, &upsert_, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &erase_, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  return OpenResult::OK;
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

void SqliteStore::Flush() {
  if (!db_ || readOnly_ || pending_.empty()) return;
  auto run = [&]() -> int {
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return rc;
    for (const auto& [key, value] : pending_) {
      sqlite3_stmt* stmt = value ? upsert_ : erase_;
      sqlite3_reset(stmt);
      sqlite3_bind_text(stmt, 1, key.c_str(), int(key.size()), SQLITE_TRANSIENT);
      if (value) sqlite3_bind_int64(stmt, 2, *value);
      rc = sqlite3_step(stmt);
      sqlite3_reset(stmt);
      if (rc != SQLITE_DONE) return rc;
    }
    return sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  };
  int rc = run();
  if (rc == SQLITE_OK) {
    pending_.clear();
    flushFailureReported_ = false;
    return;
  }
  std::string message = sqlite3_errmsg(db_);
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  // Keep the writes: the next flush tries again. Say so once, not at every flush.
  if (!flushFailureReported_) {
    Report("Preferences file '" + file_.string() + "' could not be written (" + message +
           "); will retry at the next flush");
    flushFailureReported_ = true;
  }
}

}  // namespace engine::store
