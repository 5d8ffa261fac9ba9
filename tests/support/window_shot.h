#pragma once
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class World;
namespace render {
class RenderBackend;
}
}  // namespace engine

namespace testing_support {

// A picture of a scene drawn by the OpenGL backend in a real window, for the screenshot
// programs that the tests run under a virtual display.
struct WindowShot {
  std::string name;  // the program's name, for its messages
  std::string path;  // the PNG to write
  int width = 1280;
  int height = 720;
  int frames = 1;  // the picture is of the last one
  // Adds the subsystems (installing the render system on `backend`), registers and loads
  // the scene. The world has a virtual clock and a null device of the window's size.
  std::function<void(engine::World&, std::shared_ptr<engine::render::RenderBackend> backend)>
      compose;
  // Runs before each frame's step, with the frame's number from 0 (optional).
  std::function<void(engine::World&, int frame)> beforeFrame;
};

// Opens the window, plays the frames, writes the last presented one. 0 when the picture
// was written; otherwise says why on stderr. The world's log goes to stderr too.
int RunWindowShot(const WindowShot& shot);

// Runs `commandLine` (a shot program and its arguments) under a virtual display of its own,
// of `width` x `height`, with its output in `logFile`; the exit status of std::system.
// Tests run side by side, so each starts its search for a free display elsewhere; the
// display and GL libraries hold memory until exit, so the child makes no leak report.
inline int RunUnderVirtualDisplay(const std::string& xvfbRun, const std::string& commandLine,
                                  const std::string& logFile, int width = 1280, int height = 720) {
  const std::string display = std::to_string(100 + ::getpid() % 800);
  const std::string command = "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" " + xvfbRun +
                              " -a -n " + display + " -s \"-screen 0 " + std::to_string(width) +
                              "x" + std::to_string(height) + "x24\" " + commandLine + " > " +
                              logFile + " 2>&1";
  return std::system(command.c_str());
}

}  // namespace testing_support
