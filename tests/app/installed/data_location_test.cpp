#include "app/data_location.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// A folder laid out as an install prefix: bin/ and, when asked, share/chromawalk/ with
// the files the game reads.
class InstalledLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    prefix_ = testing_support::ScratchFolderPath("chroma-layout");
    fs::remove_all(prefix_);
    fs::create_directories(prefix_ / "bin");
  }
  void TearDown() override { fs::remove_all(prefix_); }

  void Write(const fs::path& relative) {
    fs::create_directories((prefix_ / relative).parent_path());
    std::ofstream(prefix_ / relative) << "x";
  }
  fs::path Executable() const { return prefix_ / "bin" / "chromawalk"; }

  fs::path prefix_;
};

TEST_F(InstalledLayout, TheDataBesideTheExecutableIsFoundWhenItHoldsTextsAndStages) {
  Write("share/chromawalk/strings/strings.json");
  Write("share/chromawalk/stages/stages.csv");
  EXPECT_EQ(app::InstalledDataDirectory(Executable(), "../share/chromawalk"),
            prefix_ / "share" / "chromawalk");
  // Whatever way the folder is spelled, the result is plain.
  EXPECT_EQ(
      app::InstalledDataDirectory(prefix_ / "bin" / "." / "chromawalk", "../share/./chromawalk"),
      prefix_ / "share" / "chromawalk");
}

TEST_F(InstalledLayout, NothingIsFoundWithoutTheWholeData) {
  // A build tree or a copied executable: no data beside it, or only part of it.
  EXPECT_EQ(app::InstalledDataDirectory(Executable(), "../share/chromawalk"), fs::path());
  Write("share/chromawalk/strings/strings.json");
  EXPECT_EQ(app::InstalledDataDirectory(Executable(), "../share/chromawalk"), fs::path());
  // A folder where the stage file should be is not a stage file.
  fs::create_directories(prefix_ / "share/chromawalk/stages/stages.csv");
  EXPECT_EQ(app::InstalledDataDirectory(Executable(), "../share/chromawalk"), fs::path());
  EXPECT_EQ(app::InstalledDataDirectory({}, "../share/chromawalk"), fs::path());
}

}  // namespace
