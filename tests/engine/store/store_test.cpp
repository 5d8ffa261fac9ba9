/*
 * Checks that values set or deleted in a store can be seen at once by its own caller and by later
 * readers only after a flush. SQLite tests share a fixture with an emptied folder and one list of
 * log lines, so they can judge both the values and what was reported. A table of prepared paths
 * goes through one common sequence: make the path, open it, read, write twice, close, look at the
 * file again. Results are mostly read through a second store on the same path, because the writing
 * store also answers from values it has not saved.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/memory_store.h"
#include "engine/store/sqlite_store.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/sqlite_fault_vfs.h"
#include "tests/support/unprivileged.h"

namespace fs = std::filesystem;
using engine::store::MemoryStore;
using engine::store::SqliteStore;
using testing_support::Unprivileged;

namespace {

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces whatever the file held. The stream is a temporary, so the file is closed before this
// returns and a store can open it at once.
void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Makes the file when it is missing and runs every statement in `sql`. A failed ASSERT leaves only
// this function; the caller goes on, with the test marked as failed.
void Exec(const fs::path& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  sqlite3_close(db);
}

// A store file of an earlier run: stage 5 is the current one, with two stars.
void WriteProgress(const fs::path& file) {
  // The log lines are dropped here, so what a test finds in its own list does not come from this
  // preparation.
  SqliteStore store(file, [](const std::string&) {});
  store.SetInt("NowPlayingStage", 5);
  store.SetInt("StageGetStar5", 2);
  store.Flush();
}

// Gives each test a folder and a store path inside it. No file is made there, so a test that opens
// `file` without preparing it starts from nothing.
class StoreFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = testing_support::ScratchFolderPath("chroma-store");
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Writable for whoever opens the store, "nobody" included.
    fs::permissions(dir, fs::perms::all);
    file = dir / "prefs.sqlite";
  }
  void TearDown() override {
    std::error_code ignored;
    // Some cases take write permission from the folder or all permissions from a file. The owner's
    // rights are added back first, since remove_all needs them on a folder to delete what lies
    // inside it.
    for (auto& entry : fs::recursive_directory_iterator(dir, ignored))
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(dir, ignored);
  }

  // Finds the files a store has put aside, by the start of their name: rfind from position 0 can
  // match only there. SQLite's journals beside such copies are not counted. The order is whatever
  // the folder gives, so the result suits tests that expect one copy.
  std::vector<fs::path> DamagedCopies() const {
    std::vector<fs::path> out;
    for (auto& entry : fs::directory_iterator(dir)) {
      std::string name = entry.path().filename().string();
      if (name.rfind("prefs.sqlite.damaged-", 0) == 0 && name.find("-journal") == std::string::npos)
        out.push_back(entry.path());
    }
    return out;
  }

  // The function keeps a pointer to the fixture, and each store given one adds to the same
  // `lines`. A reader opened with it therefore counts too when a test checks how many lines there
  // are.
  engine::store::LogFn Logger() {
    return [this](const std::string& line) { lines.push_back(line); };
  }

  fs::path dir;
  fs::path file;
  std::vector<std::string> lines;
};

}  // namespace

// The live values and the flushed ones are two states. After the flush, B and the deletion of
// "Kept" exist only in the live one, so the flushed one still holds A = 1 and Kept = 7. Values
// given to the constructor count as flushed already.
TEST(MemoryStore, RecordsWritesAndFlushesInOrderAndKeepsWhatWasFlushed) {
  MemoryStore store({{"Kept", 7}});
  store.SetInt("A", 1);
  store.Flush();
  store.SetInt("B", -1);
  EXPECT_FALSE(store.EveryWriteFlushed());
  store.DeleteKey("Kept");

  EXPECT_EQ(store.GetInt("A", 5), 1);
  EXPECT_EQ(store.GetInt("Missing", 5), 5);
  EXPECT_FALSE(store.HasKey("Kept"));
  // What a crash now would keep: the state of the last flush.
  EXPECT_EQ(store.FlushedValues(), (std::map<std::string, int>{{"A", 1}, {"Kept", 7}}));
  EXPECT_TRUE(store.Status().unsaved);

  using K = MemoryStore::Kind;
  // The constructor's value leaves no event, and a deletion is an event of its own: these four
  // entries give two sets and one flush in the counts below.
  std::vector<MemoryStore::Event> expected{
      {K::SET_INT, "A", 1}, {K::FLUSH, "", 0}, {K::SET_INT, "B", -1}, {K::DELETE_KEY, "Kept", 0}};
  EXPECT_EQ(store.Events(), expected);
  EXPECT_EQ(store.SetCount(), 2);
  EXPECT_EQ(store.FlushCount(), 1);

  store.ClearEvents();
  store.SetInt("C", 3);
  // Nothing is unsaved after this flush, the earlier set of B and the deletion of "Kept" included,
  // although their events were cleared.
  store.Flush();
  EXPECT_TRUE(store.EveryWriteFlushed());
  EXPECT_FALSE(store.Status().unsaved);
}

TEST(MemoryStore, ABatchMakesItsFlushesDurableAtItsEndAndFailingWritesKeepNothing) {
  MemoryStore store;
  {
    // The batch ends with this block, when its destructor runs. The braces therefore decide when
    // the flush inside becomes durable.
    engine::store::StoreBatch batch(store);
    store.SetInt("A", 1);
    store.Flush();
    EXPECT_TRUE(store.FlushedValues().empty()) << "a crash inside the batch keeps none of it";
  }
  EXPECT_EQ(store.FlushedValues(), (std::map<std::string, int>{{"A", 1}}));

  store.SetWritesFail(true);
  store.SetInt("A", 2);
  // The failed flush leaves 1 as the flushed value while 2 stays pending. Once writes work again,
  // a flush alone is enough to save the 2; it needs no new SetInt.
  store.Flush();
  EXPECT_EQ(store.FlushedValues().at("A"), 1);
  EXPECT_FALSE(store.Status().saving);
  EXPECT_TRUE(store.Status().unsaved);
  store.SetWritesFail(false);
  store.Flush();
  EXPECT_EQ(store.FlushedValues().at("A"), 2);
  EXPECT_TRUE(store.Status().saving);
}

TEST_F(StoreFile, ValuesSurviveCloseAndReopen) {
  {
    SqliteStore store(file, Logger());
    EXPECT_TRUE(store.IsPersistent());
    store.SetInt("NowPlayingStage", 12);
    // The two ends of the int range show that a value comes back from the file neither cut nor
    // with its sign changed.
    store.SetInt("Low", std::numeric_limits<int>::min());
    store.SetInt("High", std::numeric_limits<int>::max());
    store.SetInt("Gone", 4);
    store.Flush();
    // "Gone" is already in the file from the first flush, so the second one has to remove a stored
    // row and not merely forget a pending value.
    store.DeleteKey("Gone");
    store.SetInt("NowPlayingStage", 13);
    store.Flush();
  }
  SqliteStore again(file, Logger());
  EXPECT_EQ(again.GetInt("NowPlayingStage", -1), 13);
  EXPECT_EQ(again.GetInt("Low"), std::numeric_limits<int>::min());
  EXPECT_EQ(again.GetInt("High"), std::numeric_limits<int>::max());
  EXPECT_FALSE(again.HasKey("Gone"));
  EXPECT_EQ(again.GetInt("Gone", -1), -1);
  // The text after << is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(lines.empty()) << lines.front();
  EXPECT_TRUE(again.Status().opened && again.Status().saving && !again.Status().unsaved);
}

TEST_F(StoreFile, WritesReachTheFileAtFlushAndPendingOnesAtClose) {
  SqliteStore writer(file, Logger());
  writer.SetInt("A", 1);
  EXPECT_EQ(writer.GetInt("A"), 1);
  EXPECT_TRUE(writer.Status().unsaved);
  // The temporary store knows only what is in the file, and it is closed again at the end of the
  // statement. It finds no "A" although `writer` already answers 1.
  EXPECT_FALSE(SqliteStore(file, Logger()).HasKey("A"));
  writer.Flush();
  EXPECT_FALSE(writer.Status().unsaved);
  EXPECT_EQ(SqliteStore(file, Logger()).GetInt("A"), 1);

  {
    // There is no Flush here: the destructor has to write the pending value. `writer` is still
    // open on the same file, so it must not hold a lock between its flushes.
    SqliteStore closing(file, Logger());
    closing.SetInt("B", 2);
  }
  EXPECT_EQ(SqliteStore(file, Logger()).GetInt("B"), 2);
}

TEST_F(StoreFile, ABatchWritesNothingUntilItsEndAndThenEverythingInOneTransaction) {
  SqliteStore store(file, Logger());
  testing_support::SqliteFaultVfs disk;
  {
    engine::store::StoreBatch batch(store);
    // Sets Key0 to Key87, each to its own number, with a flush after every one. Inside the batch
    // those flushes must not touch the disk.
    for (int n = 0; n < 88; ++n) {
      store.SetInt("Key" + std::to_string(n), n);
      store.Flush();
    }
    // Checked before the second store opens the file, so that the reader's own work cannot enter
    // the count.
    EXPECT_EQ(disk.WritingOperations(), 0);
    EXPECT_FALSE(SqliteStore(file, Logger()).HasKey("Key0"));
  }
  // One commit: the journal is made, synced, the file written, synced, the journal deleted.
  // Eighty-eight commits would take eighty-eight times as many.
  EXPECT_LT(disk.WritingOperations(), 20);
  SqliteStore reader(file, Logger());
  EXPECT_EQ(reader.GetInt("Key87", -1), 87);
}

TEST_F(StoreFile, TheCommitHookRunsAfterEachFlushThatWroteAndOnlyThen) {
  SqliteStore store(file, Logger());
  std::vector<int> seen;  // the value of "A" in the file each time the hook runs
  // The hook reads through a store of its own, so it sees the new value only if the commit has
  // ended before the hook runs. Called any earlier, it would record the value from before.
  store.SetCommitHook([&] { seen.push_back(SqliteStore(file, Logger()).GetInt("A")); });
  store.Flush();  // nothing to write
  store.SetInt("A", 1);
  store.Flush();
  // Nothing has changed since the flush above, so the hook must stay silent; otherwise `seen`
  // would hold 1 twice.
  store.Flush();
  store.SetInt("A", 2);
  store.Flush();
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));

  // A flush that cannot write commits nothing.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // BEGIN EXCLUSIVE takes the lock at once, without waiting for a first write, so the flush below
  // is certain to find the file locked.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  store.SetInt("A", 3);
  store.Flush();
  EXPECT_EQ(seen.size(), 2u);
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // The 3 is still pending from the failed flush. This one writes it without a new SetInt and runs
  // the hook for it.
  store.Flush();
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

TEST_F(StoreFile, AFlushThatCannotWriteKeepsTheValuesAndSaysSoOnce) {
  SqliteStore store(file, Logger());
  store.SetInt("A", 1);
  store.Flush();

  // Another connection holds the write lock, as a second copy of the game might.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  store.SetInt("A", 2);
  store.Flush();
  store.SetInt("B", 3);
  store.Flush();
  // Two flushes have failed by now, one with A = 2 and one with B = 3, but only the first is
  // reported.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(file.string()), std::string::npos) << lines[0];
  EXPECT_EQ(store.GetInt("A"), 2);
  EXPECT_FALSE(store.Status().saving);

  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  store.Flush();
  EXPECT_TRUE(store.Status().saving);
  SqliteStore reader(file, Logger());
  EXPECT_EQ(reader.GetInt("A"), 2);
  EXPECT_EQ(reader.GetInt("B"), 3);
  // The second line is the news that saving works again. The reader logs to the same list, so this
  // count also shows that it opened without a report.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[1].find("saving works again"), std::string::npos) << lines[1];
}

// ---- the table of store files the game may meet

namespace {

// One row of the table: how to make the path and what the store must then do. The defaults
// describe a store that opens, saves and reports nothing, so a row names only what differs.
// Designated initialisers must follow the order of declaration, so moving a field here means
// moving it in the rows as well.
struct StoreCase {
  const char* name;
  // Makes what lies at the store's place and returns the path the store is given.
  std::function<fs::path(const fs::path& dir, const fs::path& file)> make;
  bool unprivileged = false;  // opened as a user whom permissions stop
  // Read with -1 as the fallback, so a key that is absent fails the check.
  std::map<std::string, int> read = {};
  std::vector<std::string> missing = {};
  bool opened = true;
  // What the store says before any write. ReadOnlyFolder and FullDisk are true here and still
  // cannot save, because their trouble shows only at the first write.
  bool savingAtOpen = true;
  // True asks for exactly one damaged copy, false for none.
  bool keptAside = false;
  bool refused = false;
  const char* message = "";  // in the one report line; "" for none
  // A write then: saved, or kept in memory with the file left as it was.
  bool saves = true;
  // When this is empty, the writes must add no line, even in a case that cannot save: its report
  // came at the open.
  const char* flushMessage = "";  // the report line of that write, when there is one
  // The file is opened and read under normal conditions; the disk turns full just before the first
  // write.
  bool diskFillsAfterOpen = false;
};

// The name becomes part of the test's name, so it has to be unique in the table and made of
// letters, digits or underscores.
std::string CaseName(const ::testing::TestParamInfo<StoreCase>& info) {
  return info.param.name;
}

// GoogleTest finds this by its name and prints the case's name with it, in place of the raw bytes
// of the struct.
void PrintTo(const StoreCase& inputCase, std::ostream* output) {
  *output << inputCase.name;
}

class StoreCases : public StoreFile, public ::testing::WithParamInterface<StoreCase> {};

}  // namespace

TEST_P(StoreCases, ReadWhatIsReadableKeepAsideOnlyWhatSqliteCannotReadAndSaySo) {
  const StoreCase& c = GetParam();
  testing_support::SqliteFaultVfs disk;
  // The path is made before any change of user, because the case needs its full rights to write
  // files and set permissions.
  const fs::path path = c.make(dir, file);
  // False for the device, the FIFO, the folder and the missing path. This also keeps ReadBytes
  // away from the FIFO, where a read would wait for a writer.
  const bool isFile = fs::is_regular_file(path);
  const std::string before = isFile ? ReadBytes(path) : std::string();
  bool stillNotSaving = false;
  {
    // Declared before the store, so it is destroyed after it: the store also closes as the
    // restricted user. In the other order, the close could write pending values with rights the
    // case means to withhold.
    std::optional<Unprivileged> as;
    if (c.unprivileged) as.emplace();
    SqliteStore store(path, Logger());
    for (const auto& [key, value] : c.read) EXPECT_EQ(store.GetInt(key, -1), value) << key;
    for (const std::string& key : c.missing) EXPECT_FALSE(store.HasKey(key)) << key;
    EXPECT_EQ(store.Status().opened, c.opened);
    EXPECT_EQ(store.Status().saving, c.savingAtOpen);
    EXPECT_EQ(store.IsRefused(), c.refused);
    EXPECT_EQ(DamagedCopies().size(), c.keptAside ? 1u : 0u);
    if (std::string(c.message).empty()) {
      EXPECT_TRUE(lines.empty()) << lines.front();
    } else {
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_NE(lines[0].find(c.message), std::string::npos) << lines[0];
      EXPECT_NE(lines[0].find(path.string()), std::string::npos) << lines[0];
      EXPECT_EQ(lines[0].find('\n'), std::string::npos) << lines[0];
      // A report is not always a problem. OneTextValue and RandomBytes log a line but can save, so
      // `problem` stays empty; ReadOnlyFile cannot save, so it must hold a text.
      EXPECT_EQ(store.Status().problem.empty(), c.savingAtOpen && !c.refused);
    }
    if (c.keptAside) {
      EXPECT_EQ(store.DamagedCopy(), DamagedCopies().front());
    }

    disk.SetDiskFull(c.diskFillsAfterOpen);
    const size_t linesBefore = lines.size();
    // Two writes, so that a report repeated at each failure would show: a case with a flush
    // message must end with one more line than before, not two.
    store.SetInt("NowPlayingStage", 9);
    store.Flush();
    store.SetInt("NowPlayingStage", 10);
    store.Flush();
    EXPECT_EQ(store.GetInt("NowPlayingStage"), 10) << "the run goes on with what it wrote";
    EXPECT_EQ(store.Status().unsaved, !c.saves);
    if (std::string(c.flushMessage).empty()) {
      EXPECT_EQ(lines.size(), linesBefore) << "said once, at the open";
    } else {
      ASSERT_EQ(lines.size(), linesBefore + 1) << "said once, at the first failed write";
      EXPECT_NE(lines.back().find(c.flushMessage), std::string::npos) << lines.back();
    }
    // With room on the disk again, this flush can save what FullDisk left pending. Permissions
    // have not changed, so the read-only cases still fail.
    disk.SetDiskFull(false);
    store.Flush();
    // Noted while the store is alive, for the check of the file's bytes after it has closed.
    stillNotSaving = !store.Status().saving;
  }
  // Nothing reached a file the game could not read or write.
  if (!c.saves && isFile && stillNotSaving) {
    EXPECT_TRUE(ReadBytes(path) == before) << "the file changed";
  }
  if (c.saves) {
    // Opened after the first store has closed and the user is restored, so the 10 comes from the
    // file.
    EXPECT_EQ(SqliteStore(path, [](const std::string&) {}).GetInt("NowPlayingStage"), 10);
  }
  // SQLite never made its side files beside something that is not a store.
  if (c.refused) {
    fs::path journal = path;
    // += joins the text without a separator, which gives SQLite's journal name: "prefs.sqlite"
    // becomes "prefs.sqlite-journal".
    journal += "-journal";
    EXPECT_FALSE(fs::exists(journal));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, StoreCases,
    ::testing::Values(
        StoreCase{.name = "ReadOnlyFolder",
                  .make =
                      [](const fs::path& dir, const fs::path& file) {
                        WriteProgress(file);
                        // The file stays writable for everyone, so only the folder stands in the
                        // way. SQLite has to create its journal there, which makes the first write
                        // fail and not the open.
                        fs::permissions(file, fs::perms::all & ~fs::perms::owner_exec);
                        fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec |
                                                 fs::perms::others_read | fs::perms::others_exec);
                        return file;
                      },
                  .unprivileged = true,
                  .read = {{"NowPlayingStage", 5}, {"StageGetStar5", 2}},
                  .savingAtOpen = true,
                  .message = "",
                  .saves = false,
                  .flushMessage = "progress cannot be saved now"},
        StoreCase{.name = "ReadOnlyFolderAndAWriteAheadLogFile",
                  .make =
                      [](const fs::path& dir, const fs::path& file) {
                        // The journal mode stays with the file. Opening a file in this mode needs
                        // a shared-memory file beside it, which the folder cannot take, so the
                        // store already knows at the open that it cannot save, and the later
                        // writes add no line.
                        Exec(file,
                             "PRAGMA journal_mode=WAL;"
                             "CREATE TABLE prefs (key TEXT PRIMARY KEY, value INTEGER);"
                             "INSERT INTO prefs VALUES ('NowPlayingStage', 5), "
                             "('StageGetStar5', 2)");
                        fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec |
                                                 fs::perms::others_read | fs::perms::others_exec);
                        return file;
                      },
                  .unprivileged = true,
                  .read = {{"NowPlayingStage", 5}, {"StageGetStar5", 2}},
                  .savingAtOpen = false,
                  .message = "is read, but progress cannot be saved now",
                  .saves = false},
        StoreCase{.name = "ReadOnlyFile",
                  .make =
                      [](const fs::path&, const fs::path& file) {
                        WriteProgress(file);
                        // The reverse of ReadOnlyFolder: the folder would take a journal, but the
                        // file itself refuses writes, and the report at the open gives that
                        // reason.
                        fs::permissions(file, fs::perms::owner_read | fs::perms::others_read);
                        return file;
                      },
                  .unprivileged = true,
                  .read = {{"NowPlayingStage", 5}, {"StageGetStar5", 2}},
                  .savingAtOpen = false,
                  .message = "is read, but progress cannot be saved now (the file is read-only)",
                  .saves = false},
        StoreCase{.name = "FullDisk",
                  .make =
                      [](const fs::path&, const fs::path& file) {
                        WriteProgress(file);
                        return file;
                      },
                  .read = {{"NowPlayingStage", 5}, {"StageGetStar5", 2}},
                  .saves = false,
                  .flushMessage = "progress cannot be saved now (database or disk is full)",
                  .diskFillsAfterOpen = true},
        StoreCase{.name = "OneTextValue",
                  .make =
                      [](const fs::path&, const fs::path& file) {
                        WriteProgress(file);
                        // An INTEGER column in SQLite still accepts text that is not a number.
                        // Only this row may count as missing; the star count beside it is read,
                        // and the writes later replace the text with 9 and then 10.
                        Exec(file,
                             "UPDATE prefs SET value = 'seven' WHERE key = 'NowPlayingStage'");
                        return file;
                      },
                  .read = {{"StageGetStar5", 2}},
                  .missing = {"NowPlayingStage"},
                  .message = "1 stored value cannot be read and counts as missing: "
                             "'NowPlayingStage' (text)"},
        StoreCase{.name = "OneHugeValue",
                  .make =
                      [](const fs::path&, const fs::path& file) {
                        WriteProgress(file);
                        // 1099511627776 is 2 to the power of 40. Cut to its low 32 bits it would
                        // read as 0, a believable star count, so it has to count as missing.
                        Exec(file,
                             "UPDATE prefs SET value = 1099511627776 WHERE key = 'StageGetStar5'");
                        return file;
                      },
                  .read = {{"NowPlayingStage", 5}},
                  .missing = {"StageGetStar5"},
                  .message = "'StageGetStar5' (beyond 32 bits)"},
        StoreCase{.name = "RandomBytes",
                  .make =
                      [](const fs::path&, const fs::path& file) {
                        std::string bytes(8192, '\0');
                        // The fixed seed gives the same bytes on every run. The unsigned product
                        // wraps around by rule, and each byte is taken from bits 16 to 23 of the
                        // result.
                        unsigned seed = 12345;
                        for (char& b : bytes) b = char((seed = seed * 1103515245u + 12345u) >> 16);
                        WriteBytes(file, bytes);
                        return file;
                      },
                  .missing = {"NowPlayingStage"},
                  .keptAside = true,
                  .message = "is damaged (file is not a database); kept it as"},
        StoreCase{.name = "ForeignSchema",
                  .make =
                      [](const fs::path&, const fs::path& file) {
                        // The foreign table holds a row named like one of the game's keys with the
                        // value 5, and that must not be taken for progress.
                        Exec(file,
                             "CREATE TABLE scores (name TEXT, points REAL);"
                             "INSERT INTO scores VALUES ('NowPlayingStage', 5)");
                        return file;
                      },
                  .missing = {"NowPlayingStage"},
                  .opened = false,
                  .savingAtOpen = false,
                  .refused = true,
                  .message = "is not used: it is another program's database (tables: scores)",
                  .saves = false},
        StoreCase{.name = "PrefsTableOfAnotherShape",
                  .make =
                      [](const fs::path&, const fs::path& file) {
                        // The table's name and columns match, but `key` is not a primary key as it
                        // is in the write-ahead log case above. That alone must be enough for a
                        // refusal.
                        Exec(file, "CREATE TABLE prefs (key TEXT, value INTEGER)");
                        return file;
                      },
                  .opened = false,
                  .savingAtOpen = false,
                  .refused = true,
                  .message = "its table \"prefs\" is not a preferences table",
                  .saves = false},
        StoreCase{.name = "DevNull",
                  .make = [](const fs::path&, const fs::path&) { return fs::path("/dev/null"); },
                  .opened = false,
                  .savingAtOpen = false,
                  .refused = true,
                  .message = "is not used: it is not a regular file",
                  .saves = false},
        StoreCase{.name = "Fifo",
                  .make =
                      [](const fs::path& dir, const fs::path&) {
                        fs::path fifo = dir / "fifo";
                        // EXPECT and not ASSERT, because this function returns a value and ASSERT
                        // can be used only where nothing is returned.
                        EXPECT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
                        return fifo;
                      },
                  .opened = false,
                  .savingAtOpen = false,
                  .refused = true,
                  .message = "is not used: it is not a regular file",
                  .saves = false},
        StoreCase{.name = "AFolder",
                  .make =
                      [](const fs::path&, const fs::path& file) {
                        fs::create_directories(file / "inside");
                        return file;
                      },
                  .opened = false,
                  .savingAtOpen = false,
                  .refused = true,
                  .message = "is not used: it is a folder, not a file",
                  .saves = false},
        StoreCase{.name = "UnreadableFile",
                  .make =
                      [](const fs::path&, const fs::path& file) {
                        WriteProgress(file);
                        // The folder is still writable, so the file could be moved away; the case
                        // expects it to be left in place, with no damaged copy made. Root could
                        // read it in spite of these permissions, hence the restricted user.
                        fs::permissions(file, fs::perms::none);
                        return file;
                      },
                  .unprivileged = true,
                  .missing = {"NowPlayingStage"},
                  .opened = false,
                  .savingAtOpen = false,
                  .refused = true,
                  .message = "cannot be read (unable to open database file); it is left as it is",
                  .saves = false},
        StoreCase{.name = "MissingFolder",
                  .make = [](const fs::path& dir,
                             const fs::path&) { return dir / "missing" / "prefs.sqlite"; },
                  .missing = {"NowPlayingStage"},
                  .savingAtOpen = false,
                  .message = "cannot be created now (unable to open database file)",
                  .saves = false}),
    CaseName);

TEST_F(StoreFile, AReadOnlyFolderThatBecomesWritableGetsEverythingWrittenSinceTheStart) {
  WriteProgress(file);
  fs::permissions(file, fs::perms::all & ~fs::perms::owner_exec);
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                           fs::perms::others_exec);
  // Held outside the blocks so that one store lives through both: it must carry StageGetStar6 from
  // the time it could not save to the time it can.
  std::optional<SqliteStore> store;
  {
    Unprivileged as;
    store.emplace(file, Logger());
    store->SetInt("StageGetStar6", 3);
    store->Flush();
    EXPECT_FALSE(store->Status().saving);
  }
  // Done between the two restricted blocks, with the test's own rights, since only a folder's
  // owner or root may change its permissions.
  fs::permissions(dir, fs::perms::all);
  {
    Unprivileged as;
    store->SetInt("NowPlayingStage", 7);
    store->Flush();
    EXPECT_TRUE(store->Status().saving);
    EXPECT_FALSE(store->Status().unsaved);
  }
  SqliteStore reader(file, {});
  EXPECT_EQ(reader.GetInt("StageGetStar6"), 3);
  EXPECT_EQ(reader.GetInt("NowPlayingStage"), 7);
  // Written before this store was opened and never set by it: the late save must add to the file
  // and not replace it.
  EXPECT_EQ(reader.GetInt("StageGetStar5"), 2);
}

TEST_F(StoreFile, AFolderThatAppearsLaterGetsEveryValueOfTheRun) {
  // Neither the folder nor the file exists yet, so the first two flushes have nowhere to write and
  // A and B stay pending.
  const fs::path later = dir / "later" / "prefs.sqlite";
  SqliteStore store(later, Logger());
  store.SetInt("A", 1);
  store.Flush();
  store.SetInt("B", 2);
  store.Flush();
  EXPECT_TRUE(store.Status().unsaved);
  fs::create_directories(later.parent_path());
  store.SetInt("C", 3);
  // This flush has to try the path again and then write all three values, not only the C set since
  // the folder appeared.
  store.Flush();
  EXPECT_FALSE(store.Status().unsaved);
  SqliteStore reader(later, {});
  EXPECT_EQ(reader.GetInt("A"), 1);
  EXPECT_EQ(reader.GetInt("B"), 2);
  EXPECT_EQ(reader.GetInt("C"), 3);
}

TEST_F(StoreFile, AFullDiskThatFreesUpSavesAtTheNextWrite) {
  testing_support::SqliteFaultVfs disk;
  SqliteStore store(file, Logger());
  // The disk fills after the open, so the failure belongs to the flush and the star count stays
  // pending until the next one.
  disk.SetDiskFull(true);
  store.SetInt("StageGetStar1", 3);
  store.Flush();
  EXPECT_FALSE(store.Status().saving);
  disk.SetDiskFull(false);
  store.SetInt("NowPlayingStage", 2);
  store.Flush();
  EXPECT_TRUE(store.Status().saving);
  SqliteStore reader(file, {});
  EXPECT_EQ(reader.GetInt("StageGetStar1"), 3);
  EXPECT_EQ(reader.GetInt("NowPlayingStage"), 2);
}

TEST_F(StoreFile, ADamagedFileIsKeptAsideAndItsReadableRowsCarryOver) {
  {
    SqliteStore store(file, {});
    for (int i = 0; i < 1000; ++i) store.SetInt("Key" + std::to_string(i), i);
    store.Flush();
  }
  std::string bytes = ReadBytes(file);
  // A leaf page of the table between its first and its last (flag 13, holding neither the
  // first key nor the last) is overwritten.
  constexpr size_t kPage = 4096;
  size_t damaged = 0;
  // Starts at page 1 because page 0 holds the database header. That also leaves 0 free to mean
  // that no page was found.
  for (size_t page = 1; (page + 1) * kPage <= bytes.size(); ++page) {
    const std::string content = bytes.substr(page * kPage, kPage);
    // Key numbers have no leading zeros, so "Key0" can match only that one key. Sparing the pages
    // with the first and last keys lets the test ask for both later, which shows that recovery
    // goes on past the damage.
    if (content[0] == 13 && content.find("Key0") == std::string::npos &&
        content.find("Key999") == std::string::npos) {
      damaged = page;
      break;
    }
  }
  ASSERT_NE(damaged, 0u);
  // The whole page is overwritten, its type byte included, so SQLite can no longer take it for a
  // leaf.
  for (size_t i = damaged * kPage; i < (damaged + 1) * kPage; ++i) bytes[i] = char(0xA5);
  WriteBytes(file, bytes);
  const std::string original = bytes;

  {
    SqliteStore store(file, Logger());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("is damaged"), std::string::npos) << lines[0];
    ASSERT_EQ(DamagedCopies().size(), 1u);
    EXPECT_TRUE(ReadBytes(DamagedCopies()[0]) == original) << "the copy differs";
    // The rows of one page are lost and the others have to come back, so the count lies below 1000
    // but well above half.
    EXPECT_GT(store.RecoveredCount(), 500);
    EXPECT_LT(store.RecoveredCount(), 1000);
    EXPECT_NE(lines[0].find("recovered " + std::to_string(store.RecoveredCount()) + " values"),
              std::string::npos)
        << lines[0];
    EXPECT_EQ(store.GetInt("Key0", -1), 0);
    EXPECT_EQ(store.GetInt("Key999", -1), 999);
    for (int i = 0; i < 1000; ++i) {
      const std::string key = "Key" + std::to_string(i);
      // A key from the damaged page may be missing, but a key that is present must have its own
      // number: Key42 may be absent, never 41.
      if (store.HasKey(key)) {
        EXPECT_EQ(store.GetInt(key), i) << key;
      }
    }
    EXPECT_TRUE(store.Status().saving);
    EXPECT_FALSE(store.Status().unsaved) << "the recovered values are in the fresh store";
  }
  SqliteStore reopened(file, Logger());
  EXPECT_EQ(reopened.GetInt("Key999", -1), 999);
  // Still the one line from the damaged open, since both stores log to the same list.
  EXPECT_EQ(lines.size(), 1u) << "the fresh store opens quietly";
}

TEST_F(StoreFile, DefaultPathFollowsXdgDataHomeElseHomeAndCreatesTheFolder) {
  // Copied into strings because setenv may make the pointers from getenv invalid. An unset
  // variable becomes an empty string, as a string cannot be built from null.
  std::string savedXdg = getenv("XDG_DATA_HOME") ? getenv("XDG_DATA_HOME") : "";
  std::string savedHome = getenv("HOME") ? getenv("HOME") : "";

  setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
  EXPECT_EQ(engine::store::DefaultStorePath(), dir / "xdg" / "chromawalk" / "prefs.sqlite");
  EXPECT_TRUE(fs::is_directory(dir / "xdg" / "chromawalk"));

  unsetenv("XDG_DATA_HOME");
  setenv("HOME", (dir / "home").c_str(), 1);
  EXPECT_EQ(engine::store::DefaultStorePath(),
            dir / "home" / ".local" / "share" / "chromawalk" / "prefs.sqlite");
  EXPECT_TRUE(fs::is_directory(dir / "home" / ".local" / "share" / "chromawalk"));

  // A relative path does not count, so the result must again lie under HOME, which still points to
  // the test's folder.
  setenv("XDG_DATA_HOME", "relative/ignored", 1);
  EXPECT_EQ(engine::store::DefaultStorePath().parent_path(),
            dir / "home" / ".local" / "share" / "chromawalk");

  // The environment belongs to the whole process, so later tests would see these changes. The
  // checks above are all EXPECT, so a failed one still reaches this point.
  if (savedXdg.empty())
    unsetenv("XDG_DATA_HOME");
  else
    setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  setenv("HOME", savedHome.c_str(), 1);
}
