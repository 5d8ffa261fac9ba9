/*
 * Runs the SDL backend on channels that need no hardware, and checks which sounds play, wait or
 * are dropped. A play whose clip is not rendered is held until a background render ends and a
 * later Update starts it. Gated clips let a test decide when that render may finish, so the usual
 * order is Open, FinishPreparing, then Update. The last test covers the fallback to the null
 * backend when no device opens.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/null_audio_backend.h"
#include "engine/audio/sdl_audio_backend.h"
#include "engine/core/log.h"

namespace engine::audio {
namespace {

// Builds a 440 Hz sine with its samples already made, so a play of it has no render to wait for.
// Each value is pushed twice, for left and right: 2.0 seconds gives 2 * rate frames and 4 * rate
// samples.
ClipPtr Tone(const std::string& name, double seconds) {
  const int rate = AudioClip::kDefaultSampleRate;
  const size_t frames = size_t(seconds * rate);
  std::vector<int16_t> samples;
  for (size_t i = 0; i < frames; ++i) {
    const auto s = int16_t(8000.0 * std::sin(2.0 * 3.14159265 * 440.0 * double(i) / rate));
    samples.push_back(s);
    samples.push_back(s);
  }
  return std::make_shared<AudioClip>(name, std::move(samples));
}

// With oneShot false the request is for the source's main sound, of which it has one at a time;
// one-shots pile up beside it.
PlayRequest Request(SourceKey source, const ClipPtr& clip, bool oneShot, bool loop = false) {
  PlayRequest r;
  r.source = source;
  r.clip = clip;
  r.oneShot = oneShot;
  r.loop = loop;
  return r;
}

// SDL's dummy driver: a real mixer with its real channels, and no sound card needed.
class SdlBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before Open, since SDL picks its driver from this variable when audio starts. The
    // last argument overwrites any value already set.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    backend = SdlAudioBackend::Open(error);
    ASSERT_TRUE(backend) << error;
  }
  void TearDown() override { backend.reset(); }
  std::unique_ptr<SdlAudioBackend> backend;
  // Never advanced, so the calls of a test all share one moment.
  AudioMoment now;
};

TEST_F(SdlBackendTest, OneShotsTakeTheirOwnChannelsAndStopHaltsAll) {
  const ClipPtr ping = Tone("ping", 2.0);
  backend->Play(Request(1, ping, true), now);
  backend->Play(Request(1, ping, true), now);
  backend->Play(Request(2, ping, true), now);
  EXPECT_EQ(backend->ChannelsPlaying(1), 2);
  EXPECT_EQ(backend->ChannelsPlaying(2), 1);

  backend->Stop(1, now);
  EXPECT_FALSE(backend->IsPlaying(1, now));
  EXPECT_TRUE(backend->IsPlaying(2, now));  // another source is left alone
}

TEST_F(SdlBackendTest, PlayReplacesOnlyTheMainSound) {
  backend->Play(Request(7, Tone("chime", 2.0), true), now);
  backend->Play(Request(7, Tone("intro", 2.0), false), now);
  backend->Play(Request(7, Tone("loop", 0.5), false, true), now);
  // Three plays leave two channels: the loop took the place of the intro, while the one-shot chime
  // was not touched.
  EXPECT_EQ(backend->ChannelsPlaying(7), 2);  // the chime and the loop
}

TEST_F(SdlBackendTest, ManySoundsAtOnceGetMoreChannels) {
  const ClipPtr ping = Tone("ping", 2.0);
  // No play may be refused or take over a busy channel, so the channels have to grow with demand.
  for (int i = 0; i < 40; ++i) backend->Play(Request(3, ping, true), now);
  EXPECT_EQ(backend->ChannelsPlaying(3), 40);
}

// A clip made in code whose rendering waits until the test opens the gate.
struct GatedClip {
  // Declared before the clip because the constructor takes the future from it. A gate destroyed
  // unopened also ends the wait, as the broken promise makes its future ready.
  std::shared_ptr<std::promise<void>> gate = std::make_shared<std::promise<void>>();
  ClipPtr clip;
  explicit GatedClip(const ClipPtr& inputSound) {
    // Shared because a plain future can only be moved, which would make the lambda that captures
    // it impossible to copy.
    std::shared_future<void> opened = gate->get_future().share();
    // A render that ran where it must not (on the caller's thread) fails the test rather
    // than hanging it.
    clip = std::make_shared<AudioClip>("gated", inputSound->FrameCount(), [inputSound, opened] {
      opened.wait_for(std::chrono::seconds(5));
      return inputSound->Samples();
    });
  }
  // Call it once per clip: a second set_value on the same promise throws.
  void Open() { gate->set_value(); }
};

TEST_F(SdlBackendTest, PrepareRendersInTheBackgroundAndAPlayWaitsForItsClip) {
  GatedClip later(Tone("tone", 0.5));
  // The null entry checks that Prepare copes with an empty slot in its list.
  backend->Prepare({later.clip, nullptr});
  EXPECT_FALSE(later.clip->IsRendered()) << "Prepare does not wait for the rendering";
  backend->Play(Request(4, later.clip, false), now);
  EXPECT_TRUE(backend->IsPlaying(4, now)) << "a waiting play counts as playing";
  EXPECT_EQ(backend->ChannelsPlaying(4), 0);
  // The gate is still shut, so this Update finds nothing to start and must keep the play in the
  // queue.
  backend->Update(now);
  EXPECT_EQ(backend->WaitingPlays(), 1u) << "still rendering: it waits on";
  // Open comes before FinishPreparing, which would otherwise wait on a render held at the gate
  // until its five second limit.
  later.Open();
  backend->FinishPreparing();
  backend->Update(now);
  EXPECT_EQ(backend->WaitingPlays(), 0u);
  EXPECT_EQ(backend->ChannelsPlaying(4), 1) << "started in the first frame its clip is ready";
}

TEST_F(SdlBackendTest, AClipNobodyPreparedIsRenderedInTheBackgroundWhenFirstPlayed) {
  GatedClip music(Tone("music", 0.5));
  backend->Play(Request(8, music.clip, false, true), now);
  EXPECT_FALSE(music.clip->IsRendered()) << "the play does not render on the caller's thread";
  EXPECT_TRUE(backend->IsPlaying(8, now));
  music.Open();
  backend->FinishPreparing();
  backend->Update(now);
  EXPECT_EQ(backend->ChannelsPlaying(8), 1);

  // Played while another preparation runs: it waits for that one, then gets its own.
  GatedClip effect(Tone("effect", 0.5)), tune(Tone("tune", 0.5));
  backend->Prepare({effect.clip});
  backend->Play(Request(9, tune.clip, false), now);
  // Only the first clip's gate opens. The Update after it can hand the tune over for rendering but
  // not start it, so the play is still waiting and a second round of the same three calls is
  // needed.
  effect.Open();
  backend->FinishPreparing();
  backend->Update(now);
  EXPECT_FALSE(tune.clip->IsRendered()) << "not rendered on the caller's thread either";
  EXPECT_EQ(backend->WaitingPlays(), 1u);
  tune.Open();
  backend->FinishPreparing();
  backend->Update(now);
  EXPECT_EQ(backend->WaitingPlays(), 0u);
  EXPECT_EQ(backend->ChannelsPlaying(9), 1);
}

TEST_F(SdlBackendTest, AStopOrANewMainSoundDropsAWaitingPlay) {
  GatedClip later(Tone("tone", 0.5));
  const ClipPtr ready = Tone("ready", 0.5);
  backend->Prepare({later.clip});
  backend->Play(Request(5, later.clip, false), now);
  backend->Stop(5, now);
  EXPECT_FALSE(backend->IsPlaying(5, now));
  backend->Play(Request(6, later.clip, false), now);
  backend->Play(Request(6, ready, false), now);
  EXPECT_EQ(backend->WaitingPlays(), 0u) << "the new main sound replaces the waiting one";
  EXPECT_EQ(backend->ChannelsPlaying(6), 1);
  later.Open();
  backend->FinishPreparing();
  // A render that finishes late must not bring back dropped plays: source 5 stays at 0 channels
  // and source 6 at 1, not 2.
  backend->Update(now);
  EXPECT_EQ(backend->ChannelsPlaying(5), 0);
  EXPECT_EQ(backend->ChannelsPlaying(6), 1);
}

TEST(AudioBackendChoice, NoDeviceMeansSilentNullBackendAndOneLogLine) {
  // An unknown driver name makes opening the device fail, which forces the fallback. The variable
  // belongs to the whole process, so it is set back to the dummy driver right after the backend is
  // created.
  SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  Log log;
  // The empty sink swallows the message, while Lines() still holds it for the checks below.
  log.SetSink([](const std::string&) {});
  std::unique_ptr<AudioBackend> backend = CreateAudioBackend(log);
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_TRUE(backend);
  EXPECT_STREQ(backend->Name(), "null");
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("runs silently"), std::string::npos);

  // It still answers for the sounds it was given.
  AudioMoment now;
  backend->Play(Request(1, Tone("ping", 0.1), true), now);
  EXPECT_TRUE(backend->IsPlaying(1, now));
}

}  // namespace
}  // namespace engine::audio
