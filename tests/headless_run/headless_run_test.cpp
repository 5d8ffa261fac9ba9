/*
 * Starts the game through the shell with --headless and checks its exit code and the one summary
 * line that names scene, state, stage, stars and frames. Tests that need saved progress first
 * write prefs.sqlite in the fixture's scratch folder through SqliteStore, close that store, and
 * hand the path to the game with --prefs. What the run did is then read from the summary or by
 * opening the store again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/store/sqlite_store.h"
#include "tests/headless_run/game_run.h"
#include "tests/support/scratch_folder.h"

namespace {

using testing_support::GameRun;

// What the game printed, its errors among the rest, and how it ended.
GameRun RunGame(const std::string& inputArguments) {
  // Folding stderr into stdout makes the exact comparisons of run.out fail on a stray warning too,
  // and puts the game's error text into the failure message.
  return testing_support::RunShell(testing_support::GameCommand(inputArguments) + " 2>&1");
}

class HeadlessRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testing_support::ScratchFolderPath("chroma-headless");
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(HeadlessRun, AStagePrintsItsSummaryAndExitsCleanly) {
  const GameRun run = RunGame("--headless --stage 1 --frames 120");
  EXPECT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(run.out, "scene=Stage1 state=INGAME stage=1 stars=0 frames=120\n");
}

TEST_F(HeadlessRun, OpensTheTitleByDefault) {
  const GameRun run = RunGame("--headless --frames 5");
  EXPECT_EQ(run.exitCode, 0) << run.out;
  EXPECT_NE(run.out.find("scene=TitleScene "), std::string::npos) << run.out;
}

TEST_F(HeadlessRun, ProgressAndStarsComeFromThePrefsFile) {
  const auto prefs = dir_ / "prefs.sqlite";
  {
    // The braces end this store's life before the game opens the same file.
    engine::store::SqliteStore store(prefs, [](const std::string&) {});
    store.SetInt("NowPlayingStage", 5);
    store.SetInt("StageGetStar5", 2);
    store.Flush();
  }
  const GameRun title = RunGame("--headless --frames 5 --prefs " + prefs.string());
  EXPECT_EQ(title.exitCode, 0) << title.out;
  EXPECT_EQ(title.out, "scene=TitleScene state=PRE_START stage=5 stars=2 frames=5\n");

  // The title's tap path is not scripted here: open the stage directly.
  const GameRun stage = RunGame("--headless --stage 5 --frames 3 --prefs " + prefs.string());
  EXPECT_EQ(stage.out, "scene=Stage5 state=PRE_START2 stage=5 stars=2 frames=3\n");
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
  EXPECT_EQ(run.exitCode, 0) << run.out;
  // The space after stars=3 ends the number, so 30 would not match; the frame count that follows
  // is left open.
  EXPECT_NE(run.out.find("scene=Stage5 state=NEXT_STAGE stage=5 stars=3 "), std::string::npos)
      << run.out;
  engine::store::SqliteStore store(prefs, [](const std::string&) {});
  EXPECT_EQ(store.GetInt("NowPlayingStage", -1), 6);
  EXPECT_EQ(store.GetInt("StageGetStar5", -1), 3);

  // Opened and left unplayed, it is still the current stage.
  const GameRun unplayed = RunGame("--headless --stage 9 --frames 2 --prefs " + prefs.string());
  EXPECT_EQ(unplayed.exitCode, 0) << unplayed.out;
  // Opened after the second run to read what that run left; `store` has been open on the same file
  // since before it.
  engine::store::SqliteStore after(prefs, [](const std::string&) {});
  EXPECT_EQ(after.GetInt("NowPlayingStage", -1), 9);
}

TEST_F(HeadlessRun, ADamagedPrefsFileStartsTheGame) {
  const auto prefs = dir_ / "prefs.sqlite";
  {
    std::ofstream out(prefs, std::ios::binary);
    // The bytes are the same on every run: 11, 208, 149 and so on. An SQLite file begins with 'S'
    // (83), so the header already fails to match.
    for (int i = 0; i < 8192; ++i) out.put(char((i * 197 + 11) & 0xff));
  }
  const GameRun run = RunGame("--headless --stage 2 --frames 30 --prefs " + prefs.string());
  EXPECT_EQ(run.exitCode, 0) << run.out;
  // Only the scene is looked for, because a message about the damaged file may stand in the same
  // merged output.
  EXPECT_NE(run.out.find("scene=Stage2 "), std::string::npos) << run.out;
}

TEST_F(HeadlessRun, RejectsAStageThatDoesNotExist) {
  const GameRun run = RunGame("--headless --stage 80 --frames 2");
  EXPECT_NE(run.exitCode, 0);
  EXPECT_EQ(run.out.find("scene="), std::string::npos) << run.out;
}

}  // namespace

namespace {

TEST(HeadlessDiagnostics, TheReadOutsRideAlongAndAnUnknownCameraMoverIsRefused) {
  const GameRun run = RunGame(
      "--headless --stage 1 --frames 120 --diagnostics "
      "--diagnostics-camera move");
  EXPECT_EQ(run.exitCode, 0) << run.out;
  // This is the very line that the same stage and frame count give without diagnostics, so the
  // read-outs must add nothing to the output.
  EXPECT_EQ(run.out, "scene=Stage1 state=INGAME stage=1 stars=0 frames=120\n");
  const GameRun refused = RunGame("--headless --frames 5 --diagnostics-camera spin");
  EXPECT_NE(refused.exitCode, 0);
  EXPECT_NE(refused.out.find("--diagnostics-camera"), std::string::npos) << refused.out;
}

}  // namespace
