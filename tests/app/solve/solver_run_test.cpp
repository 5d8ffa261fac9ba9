/*
 * Runs the solver and the game as child processes and compares the fields they print. The solver
 * writes a replay into a scratch folder and the game then plays that file headless, so a solve has
 * to succeed before its game run means anything. Further tests give the solver stage files written
 * on the spot, one cut from the shipped file and one with blocks left out. The last two call the
 * summary and replay text functions directly, without a process.
 */
#include "app/solve/solver_run.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/scratch_folder.h"

namespace {

// exitCode stays -1 when the command could not be started, a value that no exit status from 0 to
// 255 can be mistaken for.
struct ProcessRun {
  int exitCode = -1;
  std::string output;
};

ProcessRun Execute(const std::string& command) {
  ProcessRun run;
  // Standard error is folded into the pipe, so error messages can be searched in output and a
  // stray warning breaks the one-line check.
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return run;
  char buffer[512];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
  // pclose waits for the command and returns a wait status, not an exit code, so the macros have
  // to unpack it.
  const int status = ::pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// The value of `name=` in a line of fields, empty when there is none.
std::string Field(const std::string& line, const std::string& name) {
  std::istringstream words(line);
  std::string word;
  // The match is anchored at the start of the word and includes the equals sign, so asking for out
  // passes over noinput_out=0 and takes 4 from out=4.
  while (words >> word)
    if (word.rfind(name + "=", 0) == 0) return word.substr(name.size() + 1);
  return "";
}

// The names of a line's fields, in order.
std::vector<std::string> FieldNames(const std::string& line) {
  std::vector<std::string> names;
  std::istringstream words(line);
  std::string word;
  while (words >> word) names.push_back(word.substr(0, word.find('=')));
  return names;
}

bool Whole(const std::string& text) {
  // Digits only: an empty field, a sign, a decimal point or the word none all fail.
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

class SolverRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testing_support::ScratchFolderPath("chroma-solve");
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(SolverRun, ItsReplayPlaysBitForBitThroughTheGame) {
  const auto replay = dir_ / "stage04.replay";
  const ProcessRun solve = Execute(
      std::string(CHROMA_SOLVE) + " --stage 4 --jobs 2 --evaluations 500 --out " + replay.string());
  ASSERT_EQ(solve.exitCode, 0) << solve.output;
  // One line, its fields in the order given, each a number where a number is meant.
  EXPECT_EQ(solve.output.find('\n'), solve.output.size() - 1) << solve.output;
  EXPECT_EQ(FieldNames(solve.output),
            (std::vector<std::string>{"stage", "stars", "out", "lost", "changes", "frames",
                                      "evaluated", "seconds", "noinput_out", "min_changes_3"}));
  EXPECT_EQ(Field(solve.output, "stage"), "4");
  EXPECT_EQ(Field(solve.output, "stars"), "3");
  EXPECT_EQ(Field(solve.output, "noinput_out"), "0");
  for (const char* name : {"out", "lost", "changes", "frames", "evaluated", "min_changes_3"})
    EXPECT_TRUE(Whole(Field(solve.output, name))) << name << ": " << solve.output;
  const std::string seconds = Field(solve.output, "seconds");
  // The shortest form with two decimals has four characters, such as 1.26, where index 4 - 3 = 1
  // is the point. Checking the length first keeps the unsigned size() - 3 from wrapping round.
  ASSERT_GE(seconds.size(), 4u) << solve.output;
  EXPECT_EQ(seconds[seconds.size() - 3], '.') << seconds;

  const ProcessRun game =
      Execute(std::string(CHROMA_GAME) + " --headless --stage 4 --replay " + replay.string());
  ASSERT_EQ(game.exitCode, 0) << game.output;
  for (const char* name : {"stars", "out", "lost", "frames"})
    EXPECT_EQ(Field(game.output, name), Field(solve.output, name)) << name << "\n" << game.output;
  EXPECT_EQ(Field(solve.output, "changes"), Field(solve.output, "min_changes_3"));
}

TEST_F(SolverRun, AStageOfAnotherStageFileIsSolvedToo) {
  // Stage 1 of a file of one stage: the shipped stage 3.
  std::ifstream shipped(std::filesystem::path(CHROMA_SOURCE_DIR) / "data/stages/stages.csv");
  std::string line;
  std::string block;
  bool inThree = false;
  while (std::getline(shipped, line)) {
    // Each stage header sets or clears the flag, and the whole line is compared, so a header such
    // as StageNumber,30 would not start the copy.
    if (line.rfind("StageNumber,", 0) == 0) inThree = line == "StageNumber,3";
    if (inThree) block += (line.rfind("StageNumber,", 0) == 0 ? "StageNumber,1" : line) + "\n";
  }
  const auto file = dir_ / "one.csv";
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before the solver opens it.
  std::ofstream(file) << "TotalStage,1\n" << block;
  const auto replay = dir_ / "one.replay";
  const ProcessRun solve =
      Execute(std::string(CHROMA_SOLVE) + " --stage-file " + file.string() +
              " --stage 1 --jobs 1 --evaluations 100 --out " + replay.string());
  ASSERT_EQ(solve.exitCode, 0) << solve.output;
  EXPECT_EQ(Field(solve.output, "stars"), "3");
  EXPECT_EQ(Field(solve.output, "out"), "2");  // the stage's three stars want two walkers
  const ProcessRun game = Execute(std::string(CHROMA_GAME) + " --headless --stage-file " +
                                  file.string() + " --stage 1 --replay " + replay.string());
  EXPECT_EQ(Field(game.output, "stars"), "3") << game.output;
}

TEST_F(SolverRun, AStageTheFileDoesNotHoldIsAClearError) {
  // A file of three stages of which only the first is written yet.
  const auto file = dir_ / "stages.csv";
  std::ofstream(file) << "TotalStage,3\nStageNumber,1\nEnterTimeInterval,2\nEnterPeopleMax,1\n"
                         "EnterPeopleColor,4\nStageStarPeople,1,1,1\nEntrancePosition,-4,-0.8,0\n"
                         "GoalPosition,4,-1,0\nInitBGColor,9\nStageDataCount,1\n"
                         "Cube,Untagged,True,0,-2,0,0,0,0,10,1,1\n";
  // Stage 40 lies beyond the declared total of 3, while stage 2 lies within it but has no block,
  // so the two fail with different messages.
  const struct {
    int stage;
    const char* says;
  } cases[] = {{40, "has no stage 40"}, {2, "has no block for stage 2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    const ProcessRun run =
        Execute(std::string(CHROMA_SOLVE) + " --stage-file " + file.string() + " --stage " +
                std::to_string(c.stage) + " --jobs 1 --out " + (dir_ / "x.replay").string());
    EXPECT_EQ(run.exitCode, solve::kStageNotLoaded);
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(dir_ / "x.replay"));
  }
}

TEST(SolverSummary, NamesEveryFieldInItsPlace) {
  solve::SearchResult result;
  result.best.replay.actions = {{120, 1}, {300, 0}};
  result.evaluated = 321;
  result.seconds = 1.256;
  result.noInput.evaluation.out = 1;
  result.minChangesThreeStar = 2;
  game::StageOutcome played;
  played.stars = 3;
  played.out = 4;
  played.lost = 1;
  played.frames = 987;
  EXPECT_EQ(solve::SummaryLine(7, played, result),
            "stage=7 stars=3 out=4 lost=1 changes=2 frames=987 evaluated=321 seconds=1.26 "
            "noinput_out=1 min_changes_3=2");
  // Without a three-star solution the optional is empty and the field reads none instead of a
  // number.
  result.minChangesThreeStar.reset();
  EXPECT_NE(solve::SummaryLine(7, played, result).find(" min_changes_3=none"), std::string::npos);
}

TEST(SolverSummary, TheReplayFileSaysWhatItDoesAndReadsBack) {
  game::Replay replay;
  replay.actions = {{175, 6}, {608, 1}};
  game::StageOutcome played;
  played.stars = 3;
  played.out = 6;
  const std::string text = solve::ReplayText(12, replay, played);
  EXPECT_NE(text.find("# Stage 12: 3 stars, 6 out, 0 lost"), std::string::npos) << text;
  EXPECT_NE(text.find("# Blue, then Red."), std::string::npos) << text;
  // The text still holds the lines starting with #, so the reader has to pass over them to arrive
  // at the same two actions.
  const game::ReplayReadResult read = game::ReadReplay(text);
  ASSERT_TRUE(read.Ok());
  EXPECT_EQ(read.replay, replay);
}

}  // namespace
