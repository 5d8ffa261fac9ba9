#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/render/png_image.h"

namespace testing_support {

// A picture drawn by a program (a shot program or the game) under a virtual display.
struct Screenshot {
  std::string path;  // the PNG
  std::string log;   // where the program's output went
  int status = -1;   // as std::system reports it
  engine::render::RgbaImage image;
  std::string problem;  // why there is no picture of the asked size; empty when there is
  explicit operator bool() const { return problem.empty(); }
};

// The xvfb-run the build found; empty when it found none, and then every screenshot fails
// saying so (a screenshot suite must not pass by looking at nothing).
const std::string& XvfbRun();

// Runs `inputCommand` under a virtual display of its own of `inputWidth` x `inputHeight`,
// in which "{png}" stands for the picture's path and "{dir}" for the folder it is in (a
// folder of this test process, the picture named after `inputName`), then reads the
// picture back.
Screenshot TakeScreenshot(const std::string& inputName, const std::string& inputCommand,
                          int inputWidth = 1280, int inputHeight = 720);

// Runs `inputCommand` under a virtual display, its output in `inputLogFile`; the status of
// std::system, or -1 when there is no xvfb-run. Tests run side by side, so each starts
// its search for a free display elsewhere.
int RunUnderVirtualDisplay(const std::string& inputCommand, const std::string& inputLogFile,
                           int inputWidth = 1280, int inputHeight = 720);

// What the child of RunUnderVirtualDisplay runs with in a sanitizer build: leak reports
// stay on (the system libraries' own leaks are suppressed by tests/lsan.supp), and Mesa's
// software GL driver is loaded from the start so that it stays loaded to the end: what it
// holds is not orphaned when the display closes and the driver is unloaded, which would make
// it look leaked from a module nobody can name. Without that driver, the child makes no leak
// report. Empty in other builds.
std::string SanitizedChildEnvironment();

// A suite that looks at one picture, taken once for all its tests by `Suite::Take()`
// (which returns a Screenshot). Every test of the suite fails, with the reason, when the
// picture could not be taken.
template <class Suite>
class ScreenshotSuite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { shot_ = Suite::Take(); }
  void SetUp() override { ASSERT_TRUE(shot_) << shot_.problem << "; see " << shot_.log; }

  static inline Screenshot shot_;
  static inline engine::render::RgbaImage& image_ = shot_.image;
  static inline std::string& path_ = shot_.path;
};

}  // namespace testing_support
