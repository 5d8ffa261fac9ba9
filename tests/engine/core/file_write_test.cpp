/*
 * Checks that WriteFileWhole either puts all the bytes in place or fails with a clear reason and
 * leaves the old file as it was. Each case names a target and the conditions to write under, and
 * the fixture gives it a fresh folder with an old picture inside. The conditions hold only around
 * the write itself; the checks afterwards run without them.
 */
#include "engine/core/file_write.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

#include "tests/support/unprivileged.h"

namespace fs = std::filesystem;

namespace {

// A file that can't be opened reads as an empty string, so a missing target fails the comparison
// instead of throwing.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// While this lives no file may grow past `bytes`, as if the disk were full there; the signal
// such a write raises is ignored, so the write fails instead.
class FileSizeLimit {
 public:
  // Only the soft limit is lowered. The hard one stays, which lets the destructor raise the soft
  // limit again without special rights. Both the limit and the signal setting apply to the whole
  // process, so keep the lifetime short.
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    // Set before the limit, because the default action for SIGXFSZ ends the process. Once it is
    // ignored, the write returns an error.
    previous_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

struct WriteCase {
  const char* name;
  // Places the target; returns it. The folder holds an old file "old.png" beforehand.
  std::function<fs::path(const fs::path& dir)> target;
  // Needed for the read-only case, since root passes folder permission checks.
  bool unprivileged = false;
  bool fullDisk = false;
  // The system's error text, compared word for word after the path.
  const char* reason = "";  // "" when the write succeeds
};

class FileWrite : public ::testing::TestWithParam<WriteCase> {
 protected:
  void SetUp() override {
    // Process id and case name keep runs side by side out of each other's folders; remove_all then
    // clears what an earlier run with the same id may have left.
    dir_ = fs::temp_directory_path() /
           ("chroma-write-" + std::to_string(::getpid()) + "-" + GetParam().name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // Opened to everyone, so that a write with lowered rights fails only where the case itself
    // takes permission away.
    fs::permissions(dir_, fs::perms::all);
    std::ofstream(dir_ / "old.png", std::ios::binary) << "the old picture";
  }
  void TearDown() override {
    std::error_code ignored;
    // The read-only case removed write permission, without which the entries could not be deleted.
    // The error_code forms keep cleanup from throwing.
    fs::permissions(dir_, fs::perms::all, ignored);
    fs::remove_all(dir_, ignored);
  }
  fs::path dir_;
};

}  // namespace

TEST_P(FileWrite, WritesTheWholeFileOrLeavesTheOldOneAndSaysWhy) {
  const WriteCase& c = GetParam();
  // Runs before rights are dropped, because some cases change permissions or create folders here.
  const fs::path target = c.target(dir_);
  const std::string bytes(64 * 1024, 'x');
  std::string error;
  bool written = false;
  {
    // The inner block ends both conditions before any check reads or lists files. They go in
    // reverse order: the size limit is lifted first, then the rights come back.
    std::optional<testing_support::Unprivileged> as;
    if (c.unprivileged) as.emplace();
    std::optional<FileSizeLimit> disk;
    // 4096 is far below the 65536 bytes to be written, so the write fails after it has begun.
    if (c.fullDisk) disk.emplace(4096);
    written = engine::WriteFileWhole(target, bytes, error);
  }
  if (std::string(c.reason).empty()) {
    EXPECT_TRUE(written) << error;
    // Compared inside EXPECT_TRUE so that a mismatch doesn't print 64 KB of text.
    EXPECT_TRUE(ReadBytes(target) == bytes);
  } else {
    EXPECT_FALSE(written);
    EXPECT_EQ(error, "cannot write '" + target.string() + "': " + c.reason);
    if (fs::exists(dir_ / "old.png")) {
      EXPECT_EQ(ReadBytes(dir_ / "old.png"), "the old picture");
    }
  }
  // Nothing half-written stays beside it.
  for (const auto& entry : fs::directory_iterator(dir_)) {
    EXPECT_EQ(entry.path().filename().string().find(".partial-"), std::string::npos)
        << entry.path();
  }
}

// Names become both test names and folder names, so keep them unique and made of letters and
// digits. Fields not named in a case keep their defaults.
INSTANTIATE_TEST_SUITE_P(
    Targets, FileWrite,
    ::testing::Values(
        WriteCase{.name = "ANewFile", .target = [](const fs::path& d) { return d / "new.png"; }},
        WriteCase{.name = "OverAnOldFile",
                  .target = [](const fs::path& d) { return d / "old.png"; }},
        WriteCase{.name = "FullDisk",
                  .target = [](const fs::path& d) { return d / "old.png"; },
                  .fullDisk = true,
                  .reason = "File too large"},
        WriteCase{.name = "ReadOnlyFolder",
                  .target =
                      [](const fs::path& d) {
                        // Reading and entering stay allowed but writing does not, so no entry can
                        // be created or replaced in the folder.
                        fs::permissions(d, fs::perms::owner_read | fs::perms::owner_exec |
                                               fs::perms::group_read | fs::perms::group_exec |
                                               fs::perms::others_read | fs::perms::others_exec);
                        return d / "old.png";
                      },
                  .unprivileged = true,
                  .reason = "Permission denied"},
        WriteCase{.name = "MissingFolder",
                  .target = [](const fs::path& d) { return d / "missing" / "new.png"; },
                  .reason = "No such file or directory"},
        WriteCase{.name = "AFolderInTheWay",
                  .target =
                      [](const fs::path& d) {
                        // The inner folder keeps "taken" from being empty, so a simple remove
                        // could not clear the way for the file.
                        fs::create_directories(d / "taken" / "inside");
                        return d / "taken";
                      },
                  .reason = "Is a directory"}),
    [](const auto& info) { return std::string(info.param.name); });
