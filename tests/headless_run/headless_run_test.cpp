#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/store/sqlite_store.h"

namespace {

struct GameRun {
  int exitCode = -1;
  std::string output;
};

GameRun RunGame(const std::string& arguments) {
  GameRun run;
  const std::string command = std::string(CHROMA_GAME) + " " + arguments + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[512];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
  const int status = ::pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

class HeadlessRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("chroma-headless-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(HeadlessRun, AStagePrintsItsSummaryAndExitsCleanly) {
  const GameRun run = RunGame("--headless --stage 1 --frames 120");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output, "scene=Stage1 state=INGAME stage=1 stars=0 frames=120\n");
}

TEST_F(HeadlessRun, OpensTheTitleByDefault) {
  const GameRun run = RunGame("--headless --frames 5");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("scene=TitleScene "), std::string::npos) << run.output;
}

TEST_F(HeadlessRun, ProgressAndStarsComeFromThePrefsFile) {
  const auto prefs = dir_ / "prefs.sqlite";
  {
    engine::store::SqliteStore store(prefs, [](const std::string&) {});
    store.SetInt("NowPlayingStage", 5);
    store.SetInt("StageGetStar5", 2);
    store.Flush();
  }
  const GameRun title = RunGame("--headless --frames 5 --prefs " + prefs.string());
  EXPECT_EQ(title.exitCode, 0) << title.output;
  EXPECT_EQ(title.output, "scene=TitleScene state=PRE_START stage=5 stars=2 frames=5\n");

  // The title's tap path is not scripted here: open the stage directly.
  const GameRun stage = RunGame("--headless --stage 5 --frames 3 --prefs " + prefs.string());
  EXPECT_EQ(stage.output, "scene=Stage5 state=PRE_START2 stage=5 stars=2 frames=3\n");
}

// --stage opens a stage as the stage select does: it becomes the current stage, so its
// clear goes on to the next one whatever the current stage was before.
TEST_F(HeadlessRun, AStageOpenedWithStageIsTheCurrentOneAndItsClearMovesOnToTheNext) {
  const auto prefs = dir_ / "prefs.sqlite";
  {
    engine::store::SqliteStore store(prefs, [](const std::string&) {});
    store.SetInt("NowPlayingStage", 2);
    store.Flush();
  }
  const std::string replay = std::string(CHROMA_SOURCE_DIR) + "/data/replays/stage05.replay";
  const GameRun run =
      RunGame("--headless --stage 5 --replay " + replay + " --prefs " + prefs.string());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("scene=Stage5 state=NEXT_STAGE stage=5 stars=3 "), std::string::npos)
      << run.output;
  engine::store::SqliteStore store(prefs, [](const std::string&) {});
  EXPECT_EQ(store.GetInt("NowPlayingStage", -1), 6);
  EXPECT_EQ(store.GetInt("StageGetStar5", -1), 3);

  // Opened and left unplayed, it is still the current stage.
  const GameRun unplayed = RunGame("--headless --stage 9 --frames 2 --prefs " + prefs.string());
  EXPECT_EQ(unplayed.exitCode, 0) << unplayed.output;
  engine::store::SqliteStore after(prefs, [](const std::string&) {});
  EXPECT_EQ(after.GetInt("NowPlayingStage", -1), 9);
}

TEST_F(HeadlessRun, ADamagedPrefsFileStartsTheGame) {
  const auto prefs = dir_ / "prefs.sqlite";
  {
    std::ofstream out(prefs, std::ios::binary);
    for (int i = 0; i < 8192; ++i) out.put(char((i * 197 + 11) & 0xff));
  }
  const GameRun run = RunGame("--headless --stage 2 --frames 30 --prefs " + prefs.string());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("scene=Stage2 "), std::string::npos) << run.output;
}

TEST_F(HeadlessRun, RejectsAStageThatDoesNotExist) {
  const GameRun run = RunGame("--headless --stage 80 --frames 2");
  EXPECT_NE(run.exitCode, 0);
  EXPECT_EQ(run.output.find("scene="), std::string::npos) << run.output;
}

}  // namespace

namespace {

TEST(HeadlessDiagnostics, TheReadOutsRideAlongAndAnUnknownCameraMoverIsRefused) {
  const GameRun run = RunGame(
      "--headless --stage 1 --frames 120 --diagnostics "
      "--diagnostics-camera move");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output, "scene=Stage1 state=INGAME stage=1 stars=0 frames=120\n");
  const GameRun refused = RunGame("--headless --frames 5 --diagnostics-camera spin");
  EXPECT_NE(refused.exitCode, 0);
  EXPECT_NE(refused.output.find("--diagnostics-camera"), std::string::npos) << refused.output;
}

}  // namespace
