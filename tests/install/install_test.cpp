#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>

#include "engine/render/png_image.h"
#include "game/colorlayers/color_model.h"
#include "tests/headless_run/game_run.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::GameRun;
using testing_support::RunShell;

std::string Quoted(const fs::path& inputPath) {
  return "'" + inputPath.string() + "'";
}

std::string ReadFile(const fs::path& inputFile) {
  std::ifstream in(inputFile, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A fresh install of the build tree into a prefix of its own, and a folder elsewhere to
// run it from; every test gets both.
class InstalledGame : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = testing_support::ScratchFolderPath("chroma-install");
    fs::remove_all(root_);
    prefix_ = root_ / "prefix";
    elsewhere_ = root_ / "elsewhere";
    fs::create_directories(elsewhere_);
    const GameRun install = RunShell(std::string("'") + CHROMA_CMAKE + "' --install '" +
                                     CHROMA_BUILD_DIR + "' --prefix " + Quoted(prefix_));
    ASSERT_EQ(install.exitCode, 0) << install.out << install.err;
  }
  void TearDown() override { fs::remove_all(root_); }

  // The installed game, started in the other folder, without a data folder named in the
  // environment.
  GameRun RunInstalled(const std::string& inputArguments) const {
    return RunShell("cd " + Quoted(elsewhere_) + " && env -u CHROMA_DATA_DIR " +
                    Quoted(prefix_ / "bin" / "chromawalk") + " " + inputArguments);
  }
  fs::path Data() const { return prefix_ / "share" / "chromawalk"; }
  fs::path Shared(const std::string& inputRelative) const {
    return prefix_ / "share" / inputRelative;
  }

  fs::path root_, prefix_, elsewhere_;
};

TEST_F(InstalledGame, PlaysAStageFromAnotherFolderWithItsInstalledData) {
  const std::string replay =
      "--headless --stage 1 --replay " + Quoted(Data() / "replays" / "stage01.replay");
  const GameRun played = RunInstalled(replay);
  EXPECT_EQ(played.exitCode, 0) << played.err;
  EXPECT_NE(played.out.find(" stars=3 "), std::string::npos) << played.out;

  // It is the installed stage file it reads, not the sources': one without the stage
  // leaves it unloaded.
  std::ofstream(Data() / "stages" / "stages.csv", std::ios::trunc) << "TotalStage,0\n";
  const GameRun emptied = RunInstalled(replay);
  EXPECT_EQ(emptied.exitCode, 3) << emptied.out << emptied.err;

  // --data-dir names another folder, which wins.
  const GameRun named =
      RunInstalled("--data-dir " + Quoted(fs::path(CHROMA_SOURCE_DIR) / "data") + " " + replay);
  EXPECT_EQ(named.exitCode, 0) << named.err;
  EXPECT_NE(named.out.find(" stars=3 "), std::string::npos) << named.out;
  EXPECT_EQ(RunInstalled("--data-dir " + Quoted(root_ / "missing") + " --headless").exitCode, 2);
}

TEST_F(InstalledGame, TellsItsVersionAndTheRevisionItWasBuiltFrom) {
  const GameRun version = RunInstalled("--version");
  EXPECT_EQ(version.exitCode, 0);
  // "chromawalk <version>\n", or "chromawalk <version> (git <revision>[-dirty])\n".
  const std::string name = std::string("chromawalk ") + CHROMA_PROJECT_VERSION;
  ASSERT_EQ(version.out.rfind(name, 0), 0u) << version.out;
  std::string rest = version.out.substr(name.size());
  std::string revision;
  if (rest != "\n") {
    const std::string open = " (git ", close = ")\n";
    ASSERT_TRUE(rest.size() > open.size() + close.size() && rest.rfind(open, 0) == 0 &&
                rest.substr(rest.size() - close.size()) == close)
        << version.out;
    revision = rest.substr(open.size(), rest.size() - open.size() - close.size());
    if (revision.size() > 6 && revision.substr(revision.size() - 6) == "-dirty")
      revision.resize(revision.size() - 6);
    EXPECT_GE(revision.size(), 7u) << version.out;
    EXPECT_EQ(revision.find_first_not_of("0123456789abcdef"), std::string::npos) << version.out;
  }
  // Built from a git checkout: the revision is that of its HEAD.
  const GameRun head = RunShell("git -C " + Quoted(CHROMA_SOURCE_DIR) + " rev-parse HEAD");
  if (head.exitCode == 0 && fs::exists(fs::path(CHROMA_SOURCE_DIR) / ".git")) {
    ASSERT_FALSE(revision.empty()) << version.out;
    EXPECT_EQ(head.out.rfind(revision, 0), 0u) << version.out << " HEAD " << head.out;
  }
}

TEST_F(InstalledGame, HoldsItsProgramsDesktopEntryMetadataAndManPage) {
  EXPECT_TRUE(fs::is_regular_file(prefix_ / "bin" / "chromawalk"));
#ifdef CHROMA_INSTALLS_SOLVER
  EXPECT_TRUE(fs::is_regular_file(prefix_ / "bin" / "chromawalk-solve"));
  const GameRun solver = RunShell("cd " + Quoted(elsewhere_) + " && " +
                                  Quoted(prefix_ / "bin" / "chromawalk-solve") + " --help");
  EXPECT_EQ(solver.exitCode, 0) << solver.err;
#endif
  for (const char* file : {"stages/stages.csv", "strings/strings.json", "replays/stage01.replay"})
    EXPECT_TRUE(fs::is_regular_file(Data() / file)) << file;

  const fs::path desktop = Shared(std::string("applications/") + CHROMA_APP_ID + ".desktop");
  const std::string entry = ReadFile(desktop);
  for (const char* line : {"\nExec=chromawalk\n", "\nCategories=Game;LogicGame;\n", "\nKeywords=",
                           "\nKeywords[ja]=", "\nName[ja]=", "\nIcon=" CHROMA_APP_ID "\n"})
    EXPECT_NE(entry.find(line), std::string::npos) << line << " in\n" << entry;

  const fs::path metainfo = Shared(std::string("metainfo/") + CHROMA_APP_ID + ".metainfo.xml");
  const std::string metadata = ReadFile(metainfo);
  for (const char* part : {"<id>" CHROMA_APP_ID "</id>", "<name xml:lang=\"ja\">",
                           "<summary xml:lang=\"ja\">", "<p xml:lang=\"ja\">", "<screenshot ",
                           "<content_rating type=\"oars-1.1\"", "<metadata_license>"})
    EXPECT_NE(metadata.find(part), std::string::npos) << part;

  const std::string man = ReadFile(Shared("man/man6/chromawalk.6"));
  EXPECT_EQ(man.find(".TH CHROMAWALK \"6\""), man.find(".TH")) << man.substr(0, 400);
  EXPECT_NE(man.find("\\-\\-data\\-dir"), std::string::npos);
}

TEST_F(InstalledGame, DesktopEntryAndMetadataPassTheirValidators) {
  ASSERT_NE(std::string(CHROMA_DESKTOP_FILE_VALIDATE), "")
      << "desktop-file-validate is missing: scripts/setup installs desktop-file-utils";
  ASSERT_NE(std::string(CHROMA_APPSTREAMCLI), "")
      << "appstreamcli is missing: scripts/setup installs appstream";
  const fs::path desktop = Shared(std::string("applications/") + CHROMA_APP_ID + ".desktop");
  const GameRun entry = RunShell(std::string(CHROMA_DESKTOP_FILE_VALIDATE) + " " + Quoted(desktop));
  EXPECT_EQ(entry.exitCode, 0) << entry.out << entry.err;
  // Warnings fail as errors do; with no network the screenshots' addresses are not fetched.
  const fs::path metainfo = Shared(std::string("metainfo/") + CHROMA_APP_ID + ".metainfo.xml");
  const GameRun metadata = RunShell(std::string(CHROMA_APPSTREAMCLI) +
                                    " validate --no-net --explain " + Quoted(metainfo));
  EXPECT_EQ(metadata.exitCode, 0) << metadata.out << metadata.err;
  // The whole tree: the metadata with the desktop entry it launches and its icons.
  const GameRun tree =
      RunShell(std::string(CHROMA_APPSTREAMCLI) + " validate-tree --no-net " + Quoted(prefix_));
  EXPECT_EQ(tree.exitCode, 0) << tree.out << tree.err;
}

// The icons at every size the desktop asks for: a walker in front of the colour ring on a
// transparent ground.
TEST_F(InstalledGame, IconsAreTheRingAndAWalkerAtEverySize) {
  for (int size : {48, 64, 128, 256, 512}) {
    SCOPED_TRACE(size);
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    engine::render::RgbaImage icon;
    std::string error;
    ASSERT_TRUE(engine::render::ReadPng(
        Shared("icons/hicolor/" + folder + "/apps/" + CHROMA_APP_ID + ".png").string(), icon,
        error))
        << error;
    ASSERT_EQ(icon.width, size);
    ASSERT_EQ(icon.height, size);
    // Nothing in the corners; the middle, where the walker is, covered.
    for (glm::ivec2 corner : {glm::ivec2(0, 0), glm::ivec2(size - 1, 0), glm::ivec2(0, size - 1),
                              glm::ivec2(size - 1, size - 1)})
      EXPECT_EQ(icon.At(corner.x, corner.y)[3], 0);
    EXPECT_EQ(icon.At(size / 2, size / 2)[3], 255);
    // The ring's sectors in their colours, clockwise from the one centred at the top; the
    // walker may stand in front of one or two of them.
    int sectorsSeen = 0;
    for (int i = 0; i < game::RING_COLOR_COUNT; ++i) {
      const double angle = std::numbers::pi / 2 - i * std::numbers::pi / 4;
      const double radius = 0.36 * size;
      const uint8_t* pixel = icon.At(int(size / 2.0 + radius * std::cos(angle)),
                                     int(size / 2.0 + radius * std::sin(angle)));
      const glm::vec4 expected = game::ColorValue(i);
      bool same = pixel[3] == 255;
      for (int c = 0; c < 3; ++c)
        same = same && std::abs(int(pixel[c]) - int(std::lround(expected[c] * 255.0f))) <= 3;
      sectorsSeen += same;
    }
    EXPECT_GE(sectorsSeen, 6);
  }
}

}  // namespace
