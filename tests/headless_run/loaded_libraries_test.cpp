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

// A headless run plays no sound and draws no text: the sound mixer and the decoders,
// synthesizers and sound servers it brings, and the font libraries, stay unloaded.
TEST(HeadlessLibraries, ARunWithoutAWindowLoadsNoSoundMixerAndNoFontLibrary) {
  const std::string loaded = LoadedLibraries("--headless --frames 30 --stage 1");
  ASSERT_NE(loaded.find("libbox2d"), std::string::npos) << "the loader's report was read";
  const Library unused[] = {
      {"libSDL2_mixer", "the sound mixer"},
      {"libfluidsynth", "the mixer's MIDI synthesizer"},
      {"libjack", "a sound server the mixer's synthesizer reaches"},
      {"libmodplug", "a decoder of the mixer's"},
      {"libSDL2_ttf", "the text renderer"},
      {"libfreetype", "the font rasterizer under it"},
      {"libharfbuzz", "the text shaper under it"},
  };
  for (const Library& l : unused)
    EXPECT_EQ(loaded.find(l.name), std::string::npos) << l.name << ", " << l.why << ", was loaded";
}
