/*
 * Feeds a table of store files to one parameterized test. A case's make builds the file in a
 * scratch folder of its own, and its optional wrap changes the conditions the game's command runs
 * under. The test then runs two frames and compares the summary, stderr, exit code, copies kept
 * aside and stored rows with the case's fields. A field left at its default is still checked: no
 * message means an empty stderr, for example. The helpers use SQLite directly, so neither the
 * setup nor the checks go through the game's own store code.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/sqlite_store.h"
#include "tests/headless_run/game_run.h"

// The store files a player's game may meet, each given to a headless run with --prefs: what
// the run reads from it, what is kept aside, how the run ends and what it says.

namespace fs = std::filesystem;
using testing_support::AsUnprivileged;
using testing_support::GameCommand;
using testing_support::GameRun;
using testing_support::RunShell;

namespace {

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Creates the file when it does not exist yet, which WriteOldProgress and the ForeignSchema case
// rely on. A failed ASSERT leaves only this function; the calling make goes on.
void Exec(const fs::path& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  sqlite3_close(db);
}

// What the file holds now, read past the game.
std::map<std::string, std::string> Rows(const fs::path& path) {
  // Values come back as text whatever their stored type, so the integer 5 is compared as "5". A
  // file that does not open or has no prefs table gives an empty map, and the test then fails on
  // the first key it expects.
  std::map<std::string, std::string> rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &stmt, nullptr) == SQLITE_OK)
      while (sqlite3_step(stmt) == SQLITE_ROW)
        rows[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] =
            reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
    sqlite3_finalize(stmt);
  }
  // SQLite normally hands out a handle even when opening fails, so the close stands outside the
  // check.
  sqlite3_close(db);
  return rows;
}

// A store of an older run that holds two keys only: stage 5 is the current one, with two
// stars. A start on it writes the defaults of every other key.
void WriteOldProgress(const fs::path& file) {
  Exec(file,
       "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
       "INSERT INTO prefs VALUES ('NowPlayingStage', 5), ('StageGetStar5', 2)");
}

// The cases use designated initializers, which must follow the order of these fields; a new field
// needs a default unless every case sets it.
struct StoreRunCase {
  // Becomes part of the test's name and of its folder, so it has to be unique and made of letters
  // and digits.
  const char* name;
  // Makes what lies at the store's place; returns the path given with --prefs.
  std::function<fs::path(const fs::path& dir)> make;
  // How the game is run: the command line of the game in, the shell command out.
  std::function<std::string(const fs::path& dir, const std::string& game)> wrap = nullptr;
  const char* read = "";  // in the summary line; "" when the run does not start
  int exitCode = 0;
  const char* message = "";  // on stderr
  // When true, exactly one ".damaged-" file must lie in the case's folder; when false, none.
  bool keptAside = false;
  // Rows of the file after the run; empty: the file is as it was before.
  std::map<std::string, std::string> afterwards = {};
};

// GoogleTest finds this by its name and the argument's type, and prints the case's name in place
// of the struct's raw bytes.
void PrintTo(const StoreRunCase& inputCase, std::ostream* output) {
  *output << inputCase.name;
}

class StoreRuns : public ::testing::TestWithParam<StoreRunCase> {
 protected:
  void SetUp() override {
    // The process id and the case name keep tests that run at the same time apart; the removal
    // below clears what an earlier process with the same id may have left.
    dir_ = fs::temp_directory_path() /
           ("chroma-store-run-" + std::to_string(::getpid()) + "-" + GetParam().name);
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "disk");
    fs::permissions(dir_, fs::perms::all);
    fs::permissions(dir_ / "disk", fs::perms::all);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(dir_, fs::perms::all, ignored);
    fs::remove_all(dir_, ignored);
  }
  // Looks at the top level of the folder only: a copy made beside a store in "disk" would not be
  // counted.
  std::vector<std::string> AsideCopies() const {
    std::vector<std::string> copies;
    for (const auto& entry : fs::directory_iterator(dir_))
      if (entry.path().filename().string().find(".damaged-") != std::string::npos)
        copies.push_back(entry.path().filename().string());
    return copies;
  }
  fs::path dir_;
};

}  // namespace

TEST_P(StoreRuns, ReadsWhatIsReadableKeepsAsideWhatIsNotAndEndsWithTheCodeOfItsKind) {
  const StoreRunCase& c = GetParam();
  const fs::path prefs = c.make(dir_);
  // Settled before the run, since the game may create or replace the file. For the FIFO, reading
  // would wait for a writer, and in the FullDisk case nothing lies at the path yet; both skip the
  // comparison of bytes.
  const bool isFile = fs::is_regular_file(prefs);
  const std::string before = isFile ? ReadBytes(prefs) : std::string();

  const std::string game = GameCommand("--headless --frames 2 --prefs '" + prefs.string() + "'");
  const GameRun run = RunShell(c.wrap ? c.wrap(dir_, game) : game);

  EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
  if (std::string(c.read).empty()) {
    EXPECT_EQ(run.out, "") << "a run that cannot keep its progress does not start";
  } else {
    // The spaces on both sides make it match whole words: stars=2 does not pass for stars=20.
    EXPECT_NE(run.out.find(std::string(" ") + c.read + " "), std::string::npos) << run.out;
  }
  if (std::string(c.message).empty()) {
    EXPECT_EQ(run.err, "");
  } else {
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  EXPECT_EQ(AsideCopies().size(), c.keptAside ? 1u : 0u);
  if (c.afterwards.empty()) {
    if (isFile) {
      // Compared inside EXPECT_TRUE so that a failure does not print the whole binary file, as
      // EXPECT_EQ would.
      EXPECT_TRUE(ReadBytes(prefs) == before) << "the file changed";
    }
  } else {
    const std::map<std::string, std::string> rows = Rows(prefs);
    for (const auto& [key, value] : c.afterwards) {
      // Only the listed keys are compared, as a run may add defaults for others. The ASSERT stops
      // the test before at() would throw on a missing key.
      ASSERT_TRUE(rows.count(key)) << key;
      EXPECT_EQ(rows.at(key), value) << key;
    }
  }
  fs::path journal = prefs;
  // += appends to the file name itself, giving prefs.sqlite-journal, the name SQLite uses for its
  // rollback journal; / would name a file inside a folder.
  journal += "-journal";
  EXPECT_FALSE(fs::exists(journal)) << "no side file stays behind";
}

INSTANTIATE_TEST_SUITE_P(
    Files, StoreRuns,
    ::testing::Values(
        StoreRunCase{
            .name = "ReadOnlyFolder",
            .make =
                [](const fs::path& dir) {
                  // The store is made first, while the folder can still be written. The file
                  // itself stays writable, but SQLite cannot create its journal beside it, so
                  // reading works and saving does not.
                  WriteOldProgress(dir / "prefs.sqlite");
                  fs::permissions(dir / "prefs.sqlite", fs::perms::all);
                  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec |
                                           fs::perms::group_read | fs::perms::group_exec |
                                           fs::perms::others_read | fs::perms::others_exec);
                  return dir / "prefs.sqlite";
                },
            .wrap = [](const fs::path&, const std::string& game) { return AsUnprivileged(game); },
            .read = "stage=5 stars=2",
            .exitCode = 5,
            .message = "progress of this run was not saved"},
        StoreRunCase{
            .name = "ReadOnlyFile",
            .make =
                [](const fs::path& dir) {
                  WriteOldProgress(dir / "prefs.sqlite");
                  // Here the folder stays writable and only the file is not, and the message has
                  // to name that reason.
                  fs::permissions(dir / "prefs.sqlite", fs::perms::owner_read |
                                                            fs::perms::group_read |
                                                            fs::perms::others_read);
                  return dir / "prefs.sqlite";
                },
            .wrap = [](const fs::path&, const std::string& game) { return AsUnprivileged(game); },
            .read = "stage=5 stars=2",
            .exitCode = 5,
            .message = "is read, but progress cannot be saved now (the file is read-only)"},
        StoreRunCase{.name = "FullDisk",
                     .make =
                         [](const fs::path& dir) {
                           // The filled store lies outside "disk", and the path returned is the
                           // one inside it that the game is told to use; OnAFullDisk in wrap gets
                           // both places.
                           WriteOldProgress(dir / "prefs.sqlite");
                           return dir / "disk" / "prefs.sqlite";
                         },
                     .wrap =
                         [](const fs::path& dir, const std::string& game) {
                           return testing_support::OnAFullDisk(dir / "prefs.sqlite", dir / "disk",
                                                               game);
                         },
                     .read = "stage=5 stars=2",
                     .exitCode = 5,
                     .message = "progress cannot be saved now"},
        StoreRunCase{.name = "OneTextValue",
                     .make =
                         [](const fs::path& dir) {
                           WriteOldProgress(dir / "prefs.sqlite");
                           // An INTEGER column in SQLite still accepts text that is no number, so
                           // 'seven' is stored as it is. The run falls back to stage 0, and the
                           // three stars added for that stage show in the summary that the other
                           // rows were still read.
                           Exec(dir / "prefs.sqlite",
                                "UPDATE prefs SET value = 'seven' WHERE key = 'NowPlayingStage';"
                                "INSERT INTO prefs VALUES ('StageGetStar0', 3)");
                           return dir / "prefs.sqlite";
                         },
                     .read = "stage=0 stars=3",
                     .message = "'NowPlayingStage' (text)",
                     .afterwards = {{"NowPlayingStage", "0"}, {"StageGetStar5", "2"}}},
        StoreRunCase{.name = "OneHugeValue",
                     .make =
                         [](const fs::path& dir) {
                           WriteOldProgress(dir / "prefs.sqlite");
                           // The value is 2 to the 40th, whose low 32 bits are all zero. Cutting
                           // it short would give the same 0 stars as refusing it, so only the
                           // message tells the two apart.
                           Exec(dir / "prefs.sqlite",
                                "UPDATE prefs SET value = 1099511627776 "
                                "WHERE key = 'StageGetStar5'");
                           return dir / "prefs.sqlite";
                         },
                     .read = "stage=5 stars=0",
                     .message = "'StageGetStar5' (beyond 32 bits)",
                     .afterwards = {{"NowPlayingStage", "5"}, {"StageGetStar5", "0"}}},
        StoreRunCase{.name = "RandomBytes",
                     .make =
                         [](const fs::path& dir) {
                           std::string bytes(8192, '\0');
                           // A fixed seed gives the same bytes on every run; the unsigned
                           // arithmetic wraps at 32 bits. The first step leaves 131874305, which
                           // shifted by 16 is 2012 and as a byte 220, not the 'S' an SQLite file
                           // begins with.
                           unsigned seed = 2024;
                           for (char& b : bytes)
                             b = char((seed = seed * 1103515245u + 12345u) >> 16);
                           std::ofstream(dir / "prefs.sqlite", std::ios::binary) << bytes;
                           return dir / "prefs.sqlite";
                         },
                     .read = "stage=0 stars=0",
                     .message = "is damaged (file is not a database); kept it as",
                     .keptAside = true,
                     .afterwards = {{"NowPlayingStage", "0"}, {"EdgeEnable", "0"}}},
        StoreRunCase{.name = "ForeignSchema",
                     .make =
                         [](const fs::path& dir) {
                           // A sound SQLite file without a prefs table. With no afterwards given,
                           // it must come through the refused run byte for byte unchanged.
                           Exec(dir / "notes.db",
                                "CREATE TABLE notes (title TEXT, body TEXT);"
                                "INSERT INTO notes VALUES ('shopping', 'milk')");
                           return dir / "notes.db";
                         },
                     .exitCode = 4,
                     .message = "is not used: it is another program's database (tables: notes)"},
        StoreRunCase{.name = "DevNull",
                     .make = [](const fs::path&) { return fs::path("/dev/null"); },
                     .exitCode = 4,
                     .message = "'/dev/null' is not used: it is not a regular file"},
        StoreRunCase{.name = "Fifo",
                     .make =
                         [](const fs::path& dir) {
                           // Opening a FIFO for reading waits until someone writes, so the game
                           // has to see what kind of file it is before opening it or the run would
                           // hang. EXPECT is used because ASSERT cannot stand in a lambda that
                           // returns a value.
                           EXPECT_EQ(::mkfifo((dir / "fifo").c_str(), 0666), 0);
                           return dir / "fifo";
                         },
                     .exitCode = 4,
                     .message = "is not used: it is not a regular file"}),
    [](const auto& info) { return std::string(info.param.name); });
