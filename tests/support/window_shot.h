#pragma once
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
  // When set (above 0), the window is resized to resizeWidth x resizeHeight before frame
  // resizeFrame, and the device told its new size, as the game's desktop runner does.
  int resizeFrame = 0;
  int resizeWidth = 0;
  int resizeHeight = 0;
};

// Opens the window, plays the frames, writes the last presented one. 0 when the picture
// was written; otherwise says why on stderr. The world's log goes to stderr too.
int RunWindowShot(const WindowShot& shot);

}  // namespace testing_support
