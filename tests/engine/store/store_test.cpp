#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "engine/store/memory_store.h"
#include "engine/store/sqlite_store.h"

namespace fs = std::filesystem;
using engine::store::MemoryStore;
using engine::store::SqliteStore;

namespace {

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

void Exec(const fs::path& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  sqlite3_close(db);
}

class StoreFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name)
      if (c == '/') c = '_';
    dir = fs::temp_directory_path() / ("chroma-store-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    file = dir / "prefs.sqlite";
  }
  void TearDown() override { fs::remove_all(dir); }

  std::vector<fs::path> DamagedCopies() const {
    std::vector<fs::path> out;
    for (auto& entry : fs::directory_iterator(dir)) {
      std::string name = entry.path().filename().string();
      if (name.rfind("prefs.sqlite.damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
          name.find("-shm") == std::string::npos)
        out.push_back(entry.path());
    }
    return out;
  }

  engine::store::LogFn Logger() {
    return [this](const std::string& line) { lines.push_back(line); };
  }

  fs::path dir;
  fs::path file;
  std::vector<std::string> lines;
};

}  // namespace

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

  using K = MemoryStore::Kind;
  std::vector<MemoryStore::Event> expected{
      {K::SET_INT, "A", 1}, {K::FLUSH, "", 0}, {K::SET_INT, "B", -1}, {K::DELETE_KEY, "Kept", 0}};
  EXPECT_EQ(store.Events(), expected);
  EXPECT_EQ(store.SetCount(), 2);
  EXPECT_EQ(store.FlushCount(), 1);

  store.ClearEvents();
  store.SetInt("C", 3);
  store.Flush();
  EXPECT_TRUE(store.EveryWriteFlushed());
}

TEST_F(StoreFile, ValuesSurviveCloseAndReopen) {
  {
    SqliteStore store(file, Logger());
    EXPECT_TRUE(store.IsPersistent());
    store.SetInt("NowPlayingStage", 12);
    store.SetInt("Low", std::numeric_limits<int>::min());
    store.SetInt("High", std::numeric_limits<int>::max());
    store.SetInt("Gone", 4);
    store.Flush();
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
  EXPECT_TRUE(lines.empty()) << lines.front();
}

TEST_F(StoreFile, WritesReachTheFileAtFlushAndPendingOnesAtClose) {
  SqliteStore writer(file, Logger());
  writer.SetInt("A", 1);
  EXPECT_EQ(writer.GetInt("A"), 1);
  EXPECT_FALSE(SqliteStore(file, Logger()).HasKey("A"));
  writer.Flush();
  EXPECT_EQ(SqliteStore(file, Logger()).GetInt("A"), 1);

  {
    SqliteStore closing(file, Logger());
    closing.SetInt("B", 2);
  }
  EXPECT_EQ(SqliteStore(file, Logger()).GetInt("B"), 2);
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
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(file.string()), std::string::npos) << lines[0];
  EXPECT_EQ(store.GetInt("A"), 2);

  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  store.Flush();
  SqliteStore reader(file, Logger());
  EXPECT_EQ(reader.GetInt("A"), 2);
  EXPECT_EQ(reader.GetInt("B"), 3);
  EXPECT_EQ(lines.size(), 1u);
}

struct Damage {
  const char* name;
  void (*make)(const fs::path& file);
};

class DamagedStoreFile : public StoreFile, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedStoreFile, IsReportedKeptAsideAndReplacedByAFreshStore) {
  GetParam().make(file);
  std::string original = ReadBytes(file);
  ASSERT_FALSE(original.empty());
  {
    SqliteStore store(file, Logger());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(file.string()), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("damaged"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find('\n'), std::string::npos) << lines[0];
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_FALSE(store.HasKey("NowPlayingStage"));

    auto copies = DamagedCopies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0], store.DamagedCopy());
    EXPECT_NE(lines[0].find(copies[0].string()), std::string::npos) << lines[0];
    EXPECT_EQ(ReadBytes(copies[0]), original);

    store.SetInt("NowPlayingStage", 3);
    store.Flush();
  }
  SqliteStore reopened(file, Logger());
  EXPECT_EQ(reopened.GetInt("NowPlayingStage"), 3);
  EXPECT_EQ(lines.size(), 1u) << "the fresh store must open quietly";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedStoreFile,
    ::testing::Values(
        Damage{"GarbageBytes",
               [](const fs::path& f) { WriteBytes(f, std::string(3000, '\x5a') + "not sqlite"); }},
        Damage{"ForeignTables",
               [](const fs::path& f) { Exec(f, "CREATE TABLE scores (name TEXT, points REAL)"); }},
        Damage{"TextValue",
               [](const fs::path& f) {
                 Exec(f,
                      "CREATE TABLE prefs (key TEXT PRIMARY KEY, value INTEGER);"
                      "INSERT INTO prefs VALUES ('NowPlayingStage', 'seven')");
               }},
        Damage{"ValueBeyond32Bits",
               [](const fs::path& f) {
                 Exec(f,
                      "CREATE TABLE prefs (key TEXT PRIMARY KEY, value INTEGER);"
                      "INSERT INTO prefs VALUES ('NowPlayingStage', 4294967296)");
               }},
        Damage{"CorruptPages",
               [](const fs::path& f) {
                 {
                   SqliteStore store(f, nullptr);
                   for (int i = 0; i < 400; ++i) store.SetInt("Key" + std::to_string(i), i);
                   store.Flush();
                 }
                 std::string bytes = ReadBytes(f);
                 ASSERT_GT(bytes.size(), 8192u);
                 for (size_t i = 4096; i < 8192; ++i) bytes[i] = char(0xA5);
                 WriteBytes(f, bytes);
               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreFile, UnreachableFileIsReportedAndLeftAloneWhileTheRunGoesOn) {
  // A folder where the file should be: nothing can open it, and nothing may replace it.
  fs::create_directories(file / "inside");
  SqliteStore store(file, Logger());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(file.string()), std::string::npos) << lines[0];
  EXPECT_FALSE(store.IsPersistent());
  EXPECT_TRUE(DamagedCopies().empty());
  EXPECT_TRUE(fs::is_directory(file / "inside"));

  store.SetInt("A", 5);
  store.Flush();
  EXPECT_EQ(store.GetInt("A"), 5);
  EXPECT_EQ(lines.size(), 1u);
}

TEST_F(StoreFile, DefaultPathFollowsXdgDataHomeElseHomeAndCreatesTheFolder) {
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

  setenv("XDG_DATA_HOME", "relative/ignored", 1);
  EXPECT_EQ(engine::store::DefaultStorePath().parent_path(),
            dir / "home" / ".local" / "share" / "chromawalk");

  if (savedXdg.empty())
    unsetenv("XDG_DATA_HOME");
  else
    setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  setenv("HOME", savedHome.c_str(), 1);
}
