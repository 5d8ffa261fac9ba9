#include <gtest/gtest.h>

#include <string>

#include "tests/headless_run/game_run.h"

namespace {

// The shared libraries the dynamic loader opened for a run, as it reports them (LD_DEBUG).
std::string LoadedLibraries(const std::string& inputArguments) {
  const testing_support::GameRun run =
      testing_support::RunShell("LD_DEBUG=libs " + testing_support::GameCommand(inputArguments));
  EXPECT_EQ(run.exitCode, 0) << run.err;
  return run.err;
}

struct Library {
  const char* name;
  const char* why;
};

}  // namespace

// A headless run opens no window, plays no sound and draws no text: SDL and the window
// systems and sound servers it brings, the OpenGL backend and its function loader, the
// sound mixer with its decoders and synthesizers, and the font libraries stay unloaded.
TEST(HeadlessLibraries, ARunWithoutAWindowLoadsNoWindowSoundOrFontLibrary) {
  const std::string loaded = LoadedLibraries("--headless --frames 30 --stage 1");
  ASSERT_NE(loaded.find("libc.so"), std::string::npos) << "the loader's report was read";
  const Library unused[] = {
      {"libSDL2-2.0", "SDL"},
      {"libX11", "a window system's client"},
      {"libwayland-client", "a window system's client"},
      {"chromawalk-gl", "the game's OpenGL module"},
      {"libepoxy", "the OpenGL function loader"},
      {"libGL", "an OpenGL driver's library"},
      {"libpulse", "a sound server's client"},
      {"libSDL2_mixer", "the sound mixer"},
      {"libfluidsynth", "the mixer's MIDI synthesizer"},
      {"libjack", "a sound server's client"},
      {"libmodplug", "a decoder of the mixer's"},
      {"libSDL2_ttf", "the text renderer"},
      {"libfreetype", "the font rasterizer under it"},
      {"libharfbuzz", "the text shaper under it"},
  };
  for (const Library& l : unused)
    EXPECT_EQ(loaded.find(l.name), std::string::npos) << l.name << ", " << l.why << ", was loaded";
}
