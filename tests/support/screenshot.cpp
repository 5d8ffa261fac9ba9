#include "tests/support/screenshot.h"

#include <glob.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace testing_support {

namespace {

std::string Replace(std::string inputText, const std::string& inputKey,
                    const std::string& inputValue) {
  for (size_t at = inputText.find(inputKey); at != std::string::npos;
       at = inputText.find(inputKey, at + inputValue.size()))
    inputText.replace(at, inputKey.size(), inputValue);
  return inputText;
}

}  // namespace

const std::string& XvfbRun() {
  static const std::string path = CHROMA_XVFB_RUN;
  return path;
}

std::string SanitizedChildEnvironment() {
#ifdef __SANITIZE_ADDRESS__
  // Without a session bus, SDL's D-Bus library starts one by forking while the program's
  // other threads (the font thread) may hold the sanitizer's allocator lock, which the
  // child then waits on for ever. An address that cannot be reached makes it give up at
  // once; nothing the pictures show needs the bus.
  const std::string noBus = "DBUS_SESSION_BUS_ADDRESS=unix:path=/dev/null ";
  glob_t found{};
  std::string driver;
  if (::glob("/usr/lib/*/dri/swrast_dri.so", 0, nullptr, &found) == 0 && found.gl_pathc > 0)
    driver = found.gl_pathv[0];
  ::globfree(&found);
  if (driver.empty()) return "env " + noBus + "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" ";
  return "env " + noBus + "LD_PRELOAD=" + driver +
         " ASAN_OPTIONS=\"$ASAN_OPTIONS:verify_asan_link_order=0\" ";
#else
  return {};
#endif
}

int RunUnderVirtualDisplay(const std::string& inputCommand, const std::string& inputLogFile,
                           int inputWidth, int inputHeight) {
  if (XvfbRun().empty()) return -1;
  // The command runs from a script of its own that notes its exit code in a file beside the
  // log: xvfb-run answers with codes of its own when it cannot tidy up after itself (a busy
  // parallel run), which must not be taken for the program's.
  const std::string script = inputLogFile + ".sh";
  const std::string statusFile = inputLogFile + ".status";
  std::filesystem::remove(statusFile);
  {
    std::ofstream out(script, std::ios::trunc);
    out << SanitizedChildEnvironment() << inputCommand << " > '" << inputLogFile
        << "' 2>&1\necho $? > '" << statusFile << "'\n";
  }
  const std::string display = std::to_string(100 + ::getpid() % 800);
  const std::string command = XvfbRun() + " -a -n " + display + " -s \"-screen 0 " +
                              std::to_string(inputWidth) + "x" + std::to_string(inputHeight) +
                              "x24\" sh '" + script + "' >> '" + inputLogFile + ".xvfb' 2>&1";
  const int xvfbStatus = std::system(command.c_str());
  std::ifstream in(statusFile);
  int code = 0;
  if (!(in >> code)) return xvfbStatus;  // the program never ran: xvfb-run's own answer
  return code << 8;  // as std::system reports an exit code, for WIFEXITED / WEXITSTATUS
}

Screenshot TakeScreenshot(const std::string& inputName, const std::string& inputCommand,
                          int inputWidth, int inputHeight) {
  Screenshot shot;
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("chroma-shots-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  shot.path = (dir / (inputName + ".png")).string();
  shot.log = (dir / (inputName + ".log")).string();
  std::filesystem::remove(shot.path);
  if (XvfbRun().empty()) {
    shot.problem =
        "no xvfb-run was found when the build was configured (scripts/setup installs xvfb)";
    return shot;
  }
  const std::string command =
      Replace(Replace(inputCommand, "{png}", shot.path), "{dir}", dir.string());
  shot.status = RunUnderVirtualDisplay(command, shot.log, inputWidth, inputHeight);
  std::string error;
  if (shot.status != 0) {
    shot.problem = "the program failed (status " + std::to_string(shot.status) + ")";
  } else if (!engine::render::ReadPng(shot.path, shot.image, error)) {
    shot.problem = "no picture: " + error;
  } else if (shot.image.width != inputWidth || shot.image.height != inputHeight) {
    shot.problem = "the picture is " + std::to_string(shot.image.width) + " x " +
                   std::to_string(shot.image.height) + ", not " + std::to_string(inputWidth) +
                   " x " + std::to_string(inputHeight);
  }
  return shot;
}

}  // namespace testing_support
