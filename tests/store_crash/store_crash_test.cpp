#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>

#include "engine/store/sqlite_store.h"
#include "engine/text/text.h"
#include "game/services/preference_keys.h"
#include "game/stagedata/replay.h"
#include "tests/support/game_fixture.h"
#include "tests/support/sqlite_fault_vfs.h"

// The game killed with SIGKILL at random moments of a first start and of a stage clear: at
// a writing operation of the store's file chosen by a seeded draw, so every kill lands where
// a kill can do harm. After each kill the file passes SQLite's integrity check, every value
// the game had been told was saved is there, and the game starts on it.

namespace fs = std::filesystem;

namespace {

constexpr unsigned kSeed = 20240518;
constexpr int kKillsPerMoment = 25;

// Passes the game's writes through, and after every flush that left nothing unsaved tells
// the parent process the values that became durable, one "key value" line each.
class TellingStore final : public engine::store::PreferenceStore {
 public:
  TellingStore(engine::store::PreferenceStore& inputStore, int inputFd)
      : store_(inputStore), fd_(inputFd) {}
  int GetInt(const std::string& key, int defaultValue) const override {
    return store_.GetInt(key, defaultValue);
  }
  void SetInt(const std::string& key, int value) override {
    store_.SetInt(key, value);
    unsaid_[key] = value;
  }
  bool HasKey(const std::string& key) const override { return store_.HasKey(key); }
  void DeleteKey(const std::string& key) override { store_.DeleteKey(key); }
  void Flush() override {
    store_.Flush();
    Tell();
  }
  void BeginBatch() override { store_.BeginBatch(); }
  void EndBatch() override {
    store_.EndBatch();
    Tell();
  }
  engine::store::StoreStatus Status() const override { return store_.Status(); }

 private:
  void Tell() {
    if (store_.Status().unsaved) return;
    std::string lines;
    for (const auto& [key, value] : unsaid_) lines += key + " " + std::to_string(value) + "\n";
    unsaid_.clear();
    if (!lines.empty() && ::write(fd_, lines.data(), lines.size()) < 0) _exit(3);
  }
  engine::store::PreferenceStore& store_;
  int fd_;
  std::map<std::string, int> unsaid_;
};

enum class Moment { FIRST_START, STAGE_CLEAR };

// In the child: a first start on the title, or stage 1 played to its clear by its replay.
[[noreturn]] void PlayInChild(Moment inputMoment, const fs::path& inputFile, long inputKillAt,
                              int inputFd) {
  testing_support::SqliteFaultVfs disk;
  disk.KillAtWritingOperation(inputKillAt);
  {
    engine::store::SqliteStore store(inputFile, [](const std::string&) {});
    TellingStore telling(store, inputFd);
    testing_support::GameFixture fixture;
    fixture.World().Provide<engine::store::PreferenceStore>(&telling);
    if (inputMoment == Moment::FIRST_START) {
      fixture.Load("TitleScene");
      fixture.Step(2);
    } else {
      const engine::text::TextResult text =
          engine::text::ReadTextResource("replays/stage01.replay");
      const game::ReplayReadResult replay = game::ReadReplay(text.text);
      if (!text || !replay.Ok()) _exit(4);
      fixture.Load("Stage1");
      game::AddReplayPlayer(fixture.World(), replay.replay);
      game::PlayUntilFinished(fixture.World(), game::kReplayFrameLimit);
    }
  }
  // Reached only when the draw fell past the last write: how many there were.
  const std::string count = "ops " + std::to_string(disk.WritingOperations()) + "\n";
  if (::write(inputFd, count.data(), count.size()) < 0) _exit(3);
  _exit(0);
}

struct ChildRun {
  bool killed = false;
  long operations = 0;                 // when it was not killed
  std::map<std::string, int> durable;  // what it was told had been saved
};

ChildRun RunChild(Moment inputMoment, const fs::path& inputFile, long inputKillAt) {
  int fds[2];
  ChildRun run;
  if (::pipe(fds) != 0) return run;
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    PlayInChild(inputMoment, inputFile, inputKillAt, fds[1]);
  }
  ::close(fds[1]);
  std::string said;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) said.append(buffer, size_t(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  EXPECT_TRUE(run.killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << status;
  size_t at = 0;
  while (at < said.size()) {
    const size_t end = said.find('\n', at);
    const std::string line = said.substr(at, end - at);
    at = end + 1;
    const size_t gap = line.find(' ');
    const std::string key = line.substr(0, gap);
    const long value = std::stol(line.substr(gap + 1));
    if (key == "ops")
      run.operations = value;
    else
      run.durable[key] = int(value);
  }
  return run;
}

// The file as SQLite finds it when the game opens it next: a transaction cut short rolls
// back first. "ok" when its integrity check passes.
std::string Check(const fs::path& inputFile, std::map<std::string, int>& outputRows) {
  sqlite3* db = nullptr;
  std::string verdict = "cannot open";
  if (sqlite3_open(inputFile.c_str(), &db) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
      verdict = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &stmt, nullptr) == SQLITE_OK)
      while (sqlite3_step(stmt) == SQLITE_ROW)
        outputRows[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] =
            sqlite3_column_int(stmt, 1);
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return verdict;
}

std::string RunGameOn(const fs::path& inputFile, int& outputExitCode) {
  const std::string command = std::string("'") + CHROMA_GAME + "' --headless --frames 1 --prefs '" +
                              inputFile.string() + "' 2>&1";
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  char buffer[512];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  const int status = ::pclose(pipe);
  outputExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return output;
}

class StoreCrash : public ::testing::TestWithParam<Moment> {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("chroma-crash-" + std::to_string(::getpid()) + "-" + std::to_string(int(GetParam())));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The store the moment starts from: none for a first start, a first start's for a clear.
  void Prepare(const fs::path& inputFile) {
    fs::remove(inputFile);
    fs::remove(fs::path(inputFile.string() + "-journal"));
    if (GetParam() == Moment::STAGE_CLEAR) fs::copy_file(dir_ / "started.sqlite", inputFile);
  }
  fs::path dir_;
};

std::string MomentName(const ::testing::TestParamInfo<Moment>& inputInfo) {
  return inputInfo.param == Moment::FIRST_START ? "FirstStart" : "StageClear";
}

}  // namespace

TEST_P(StoreCrash, AKilledGameLeavesAStoreThatPassesItsCheckKeepsWhatWasSavedAndStarts) {
  const Moment moment = GetParam();
  // A whole first start, the clear's starting point.
  ASSERT_FALSE(RunChild(Moment::FIRST_START, dir_ / "started.sqlite", 0).killed);

  // The run without a kill: how many writing operations there are to land in, and what it
  // saves in all.
  const fs::path file = dir_ / "prefs.sqlite";
  Prepare(file);
  const ChildRun whole = RunChild(moment, file, 0);
  ASSERT_FALSE(whole.killed);
  ASSERT_GT(whole.operations, 0);
  ASSERT_FALSE(whole.durable.empty());
  if (moment == Moment::STAGE_CLEAR) {
    EXPECT_EQ(whole.durable.at(game::prefs::StageGetStarKey(1)), 3);
  }

  std::mt19937 draw(kSeed + unsigned(moment));
  std::uniform_int_distribution<long> at(1, whole.operations);
  int killed = 0;
  for (int k = 0; k < kKillsPerMoment; ++k) {
    const long killAt = at(draw);
    SCOPED_TRACE("killed at writing operation " + std::to_string(killAt) + " of " +
                 std::to_string(whole.operations));
    Prepare(file);
    const ChildRun run = RunChild(moment, file, killAt);
    killed += run.killed ? 1 : 0;

    std::map<std::string, int> rows;
    if (fs::exists(file)) {
      EXPECT_EQ(Check(file, rows), "ok");
    }
    for (const auto& [key, value] : run.durable) {
      ASSERT_TRUE(rows.count(key)) << key << " was saved and is gone";
      EXPECT_EQ(rows.at(key), value) << key;
    }
    // A first start lands whole or not at all.
    if (moment == Moment::FIRST_START) {
      EXPECT_TRUE(rows.empty() || rows.size() == whole.durable.size()) << rows.size();
    }

    int exitCode = -1;
    const std::string output = RunGameOn(file, exitCode);
    EXPECT_EQ(exitCode, 0) << output;
    const int stage =
        rows.count(game::prefs::kNowPlayingStage) ? rows.at(game::prefs::kNowPlayingStage) : 0;
    EXPECT_NE(output.find(" stage=" + std::to_string(stage) + " "), std::string::npos) << output;
  }
  EXPECT_EQ(killed, kKillsPerMoment) << "every draw lands on a writing operation";
}

INSTANTIATE_TEST_SUITE_P(Moments, StoreCrash,
                         ::testing::Values(Moment::FIRST_START, Moment::STAGE_CLEAR), MomentName);

// A first start writes every default and flushes each, yet the file sees one transaction:
// a journal of a few pages for a file of three (one commit per key took some 700 KB of
// write-ahead log).
TEST(FirstStart, IsOneTransactionWithAJournalOfAFewPages) {
  const fs::path dir = fs::temp_directory_path() / ("chroma-first-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  testing_support::SqliteFaultVfs disk;
  {
    engine::store::SqliteStore store(dir / "prefs.sqlite", [](const std::string&) {});
    testing_support::GameFixture fixture;
    fixture.World().Provide<engine::store::PreferenceStore>(&store);
    fixture.Load("TitleScene");
    fixture.Step();
    EXPECT_FALSE(store.Status().unsaved);
    EXPECT_EQ(store.GetInt(game::prefs::StageGetStarKey(79), -1), 0);
  }
  EXPECT_LT(disk.JournalBytes(), 16 * 1024);
  std::printf("journal bytes of a first start: %ld\n", disk.JournalBytes());
  fs::remove_all(dir);
}
