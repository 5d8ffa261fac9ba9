/*
 * Runs the game on missing stages, bad files, unwritable places and bad options, and checks
 * stdout, stderr and the exit code separately. The fixture lays out a scratch folder with a
 * two-stage file and an empty "disk" subfolder; each test adds what it needs and passes quoted
 * paths to the command. Some tests take rights away from the folder, so the cleanup depends on
 * giving them back first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/headless_run/game_run.h"
#include "tests/support/scratch_folder.h"

// A headless run that could not do what it was asked says why on stderr and ends with the
// exit code of its kind, listed by --help.

namespace fs = std::filesystem;
using testing_support::AsUnprivileged;
using testing_support::GameCommand;
using testing_support::GameRun;
using testing_support::RunGame;
using testing_support::RunShell;

namespace {

// Two stages; stage 2 is the shipped stage 1's first block, with its element rows.
constexpr const char* kTwoStages =
    "TotalStage,2\n"
    "StageNumber,2\n"
    "EnterTimeInterval,2\n"
    "EnterPeopleMax,3\n"
    "EnterPeopleColor,4,4,4\n"
    "StageStarPeople,1,2,3\n"
    "EntrancePosition,-4.2,-0.8,0\n"
    "GoalPosition,4.6,-1,0\n"
    "InitBGColor,9\n"
    "StageDataCount,1\n"
    "Cube,Untagged,True,0.2,-2,0,0,0,0,11.2,1,1\n";

class RunFailures : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testing_support::ScratchFolderPath("chroma-failures");
    fs::create_directories(dir_ / "disk");
    // Open to every user, so that what stops a command under AsUnprivileged is a right the test
    // took away and not the folder's defaults.
    fs::permissions(dir_, fs::perms::all);
    fs::permissions(dir_ / "disk", fs::perms::all);
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before a game reads it.
    std::ofstream(dir_ / "two.csv") << kTwoStages;
  }
  void TearDown() override {
    // Deleting entries needs the write right on the folder, which a test may have removed, so it
    // is restored first. The error_code overloads report a failure there instead of throwing.
    std::error_code ignored;
    fs::permissions(dir_, fs::perms::all, ignored);
    fs::remove_all(dir_, ignored);
  }
  // Quoted for the shell, so spaces in the path are fine but a single quote is not. An empty name
  // gives the folder itself with a trailing slash, as the cd commands use it.
  std::string In(const std::string& inputName) const {
    return "'" + (dir_ / inputName).string() + "'";
  }
  fs::path dir_;
};

}  // namespace

TEST_F(RunFailures, AStageTheFileDoesNotHoldEndsAtOnceWithTheStageCode) {
  for (const std::string& how :
       {std::string("--frames 100"),
        "--replay " + std::string(CHROMA_SOURCE_DIR) + "/data/replays/stage01.replay"}) {
    SCOPED_TRACE(how);
    const GameRun run = RunGame("--headless --stage-file " + In("two.csv") + " --stage 3 " + how);
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.out, "") << "no summary of a stage that was not there";
    // The message holds the bare path, so it is built from dir_ and not from In(), which adds
    // quotes.
    EXPECT_EQ(run.err, "chromawalk: stage 3 could not be loaded: " + (dir_ / "two.csv").string() +
                           ": stage 3 is not in the file (it holds 2)\n");
  }
  // The same file with a stage it does hold: the failures above come from the stage number, not
  // from the file.
  const GameRun built =
      RunGame("--headless --stage-file " + In("two.csv") + " --stage 2 --frames 5");
  EXPECT_EQ(built.exitCode, 0) << built.err;
  EXPECT_EQ(built.out, "scene=Stage2 state=PRE_START2 stage=2 stars=0 frames=5\n");
}

TEST_F(RunFailures, ARejectedStageFileNamesItsLine) {
  std::ofstream(dir_ / "bad.csv") << "TotalStage,2\nEnterPeopleMax,-1\n";
  const GameRun run = RunGame("--headless --stage-file " + In("bad.csv") + " --stage 1");
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_NE(run.err.find("stage 1 could not be loaded: " + (dir_ / "bad.csv").string() +
                         ": line 2: \"EnterPeopleMax\" count -1 is negative"),
            std::string::npos)
      << run.err;
}

TEST_F(RunFailures, ExportingAStageThatDidNotLoadWritesNothing) {
  // The export goes to the current folder under the stage's name, hence the cd: a stray Stage3.csv
  // would appear where the last check looks.
  const GameRun run =
      RunShell("cd " + In("") + " && " +
               GameCommand("--stage-file " + In("two.csv") + " --stage 3 --export"));
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_NE(run.err.find("not exported: stage 3 could not be loaded"), std::string::npos)
      << run.err;
  EXPECT_FALSE(fs::exists(dir_ / "Stage3.csv"));
}

TEST_F(RunFailures, AnExportThatCannotBeWrittenGivesTheSystemsReason) {
  std::ofstream(dir_ / "Stage2.csv") << "an older export";
  // Reading and entering stay allowed, so the cd still works and only the write fails. Root is not
  // held back by these bits, which is why the game runs through AsUnprivileged.
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                            fs::perms::group_exec | fs::perms::others_read |
                            fs::perms::others_exec);
  const GameRun run = RunShell(
      "cd " + In("") + " && " +
      AsUnprivileged(GameCommand("--stage-file " + In("two.csv") + " --stage 2 --export")));
  EXPECT_EQ(run.exitCode, 6);
  EXPECT_NE(run.err.find("not exported: cannot write 'Stage2.csv': Permission denied"),
            std::string::npos)
      << run.err;
  // The failed export must not have truncated or replaced the file that was there.
  std::ifstream in(dir_ / "Stage2.csv");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "an older export");
}

TEST_F(RunFailures, AStageClearThatCannotBeSavedIsNotReportedAsSaved) {
  // A full first start on the disk before it fills, so only the clear itself is unsaved.
  ASSERT_EQ(RunGame("--headless --frames 1 --prefs " + In("prefs.sqlite")).exitCode, 0);
  const std::string game =
      GameCommand("--headless --stage 1 --replay '" + std::string(CHROMA_SOURCE_DIR) +
                  "/data/replays/stage01.replay' --prefs " + In("disk/prefs.sqlite"));
  const GameRun run =
      RunShell(testing_support::OnAFullDisk(dir_ / "prefs.sqlite", dir_ / "disk", game));
  // The clear itself counts in the summary; only the exit code and stderr tell that it was not
  // stored.
  EXPECT_NE(run.out.find(" stars=3 "), std::string::npos) << run.out;
  EXPECT_EQ(run.exitCode, 5) << run.err;
  EXPECT_NE(run.err.find("chromawalk: progress of this run was not saved"), std::string::npos)
      << run.err;
}

TEST_F(RunFailures, OptionsOutOfRangeAreRefusedInAFewWords) {
  // One value below the range, one with trailing letters, a zero size and a stage too high. Stage
  // 80 is refused as an option with code 2, while stage 3 of the two-stage file passes that check
  // and fails on loading with code 3.
  for (const char* options : {"--frames -5", "--frames 12x", "--width 0", "--stage 80"}) {
    SCOPED_TRACE(options);
    const GameRun run = RunGame(std::string("--headless ") + options);
    EXPECT_EQ(run.exitCode, 2);
    // The limit keeps the whole option list out of the message: the text for -5 checked below has
    // 76 characters.
    EXPECT_LT(run.err.size(), 120u) << run.err;
  }
  EXPECT_EQ(RunGame("--headless --frames -5").err,
            "--frames: -5 is outside 0..2147483647\nRun with --help for more information.\n");
}

TEST_F(RunFailures, HelpListsTheExitCodes) {
  const GameRun run = RunGame("--help");
  EXPECT_EQ(run.exitCode, 0);
  for (const char* line :
       {"Exit codes:", "  3  the stage was not loaded", "  4  the --prefs file cannot be used",
        "  5  progress of the run was not saved",
        "  6  the screenshot or the exported stage file was not written"})
    EXPECT_NE(run.out.find(line), std::string::npos) << line;
}
