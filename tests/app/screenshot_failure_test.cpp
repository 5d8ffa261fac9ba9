#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/screenshot.h"

namespace {

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

// The disk fills up while the picture is written: no file may grow past 32 KB (a file size
// limit, whose signal stays ignored, so the write fails as on a full disk).
TEST(ScreenshotOnAFullDisk, LeavesTheOldPictureSaysWhyAndExitsWithTheOutputCode) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("chroma-shot-full-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto prefs = dir / "prefs.sqlite";
  const auto picture = dir / "stage.png";
  const auto log = dir / "run.log";
  // A store of an earlier run, so the run itself writes nothing there.
  const std::string first =
      std::string(CHROMA_GAME) + " --headless --frames 1 --prefs " + prefs.string() + " >/dev/null";
  ASSERT_EQ(std::system(first.c_str()), 0);
  std::ofstream(picture, std::ios::binary) << "the old picture";

  // The game's own exit code, apart from xvfb-run's (which may report its own clean-up).
  const auto code = dir / "exit-code";
  const std::string game = "sh -c \"trap '' XFSZ; ulimit -f 64; " + std::string(CHROMA_GAME) +
                           " --stage 1 --screenshot " + picture.string() + " --frames 3 --prefs " +
                           prefs.string() + "; echo \\$? > " + code.string() + "\"";
  ASSERT_FALSE(testing_support::XvfbRun().empty())
      << "no xvfb-run was found when the build was configured (scripts/setup installs xvfb)";
  testing_support::RunUnderVirtualDisplay(game, log.string());
  EXPECT_EQ(ReadBytes(code), "6\n") << ReadBytes(log);
  EXPECT_NE(ReadBytes(log).find("cannot write '" + picture.string() + "': File too large"),
            std::string::npos)
      << ReadBytes(log);
  EXPECT_EQ(ReadBytes(picture), "the old picture");
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename().string().find(".partial-"), std::string::npos)
        << entry.path();
  std::filesystem::remove_all(dir);
}
