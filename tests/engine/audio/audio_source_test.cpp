/*
 * Plays sounds through AudioSource components in a headless game and reads the result from the
 * null backend, which records events and works out audible voices from clip lengths and time. The
 * fixture puts two sources on one object and steps once so that both are started. Tests then move
 * time on with game.Step, at 1/60 s a frame, and compare events, voices and frame numbers. One
 * test uses a bare world to show what a source does with no audio system.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/world.h"
#include "tests/support/headless_game.h"

namespace engine::audio {
namespace {

using Kind = NullAudioBackend::EventKind;

// A deferred silent clip of the given length: the null backend needs only its length,
// and must never make it render.
ClipPtr Clip(const std::string& name, double seconds) {
  const size_t frames = size_t(seconds * AudioClip::kDefaultSampleRate);
  return std::make_shared<AudioClip>(name, frames, [frames] {
    // ADD_FAILURE marks the test as failed but carries on, so a full buffer is still returned,
    // with two samples per frame for stereo.
    ADD_FAILURE() << "a headless run rendered a clip";
    return std::vector<int16_t>(frames * 2, 0);
  });
}

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() {
    GameObject* object = game.World().CreateObject("Speaker");
    source = object->AddComponent<AudioSource>();
    other = object->AddComponent<AudioSource>();
    game.Step();  // awake and started
  }
  NullAudioBackend& Recorder() { return *game.Audio().Recorder(); }
  // Counts the voices of one source that are audible right now; a voice past the end of its clip
  // no longer counts.
  size_t Voices(const AudioSource* s) {
    return Recorder().AudibleVoices(AudioSystem::KeyOf(*s), game.Audio().Now().time).size();
  }
  std::vector<Kind> Kinds() {
    std::vector<Kind> kinds;
    for (const auto& e : Recorder().Events()) kinds.push_back(e.kind);
    return kinds;
  }

  testing_support::HeadlessGame game;
  // Both belong to the object in the game's world, so the fixture never deletes them, and they
  // must not be used once that object is gone.
  AudioSource* source = nullptr;
  AudioSource* other = nullptr;
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthOfFrameTime) {
  source->clip = Clip("half", 0.5);  // 30 frames of 1/60 s
  source->Play();
  // Read before stepping, because the event has to carry the frame in which Play was called.
  const uint64_t started = game.World().GetTime().frameCount;
  EXPECT_TRUE(source->IsPlaying());
  // After 29 frames 0.483 s have passed and the clip still sounds; the 30th brings it to 0.5 s,
  // and the end itself no longer counts as playing.
  game.Step(29);
  EXPECT_TRUE(source->IsPlaying());
  game.Step(1);
  EXPECT_FALSE(source->IsPlaying());

  // A clip that runs out by itself records no STOP, so the play is the only event.
  ASSERT_EQ(Recorder().Events().size(), 1u);
  const auto& e = Recorder().Events()[0];
  EXPECT_EQ(e.kind, Kind::PLAY);
  EXPECT_EQ(e.frame, started);
  EXPECT_EQ(e.clip, "half");
  EXPECT_EQ(e.source, AudioSystem::KeyOf(*source));
}

TEST_F(AudioSourceTest, HeadlessPreloadLeavesClipsUnrendered) {
  const ClipPtr song = Clip("song", 3.0);
  game.Audio().Preload({song});
  source->clip = song;
  source->Play();
  EXPECT_FALSE(song->IsRendered());
  EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, GamePauseDoesNotHoldSoundBack) {
  // Sound runs on real time: a paused game (time scale 0) still hears its clip end.
  source->clip = Clip("half", 0.5);
  game.World().SetTimeScale(0.0f);
  source->Play();
  // 31 frames are 0.517 s of real time, just past the clip's 0.5 s.
  game.Step(31);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndStopSilencesThemAll) {
  const ClipPtr ping = Clip("ping", 1.0);
  source->PlayOneShot(ping);
  // Three frames are 0.05 s, so the first one-second ping still sounds when the second begins.
  game.Step(3);
  source->PlayOneShot(ping);
  EXPECT_EQ(Voices(source), 2u);
  EXPECT_EQ(Voices(other), 0u);  // sources on one object are still separate

  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(Voices(source), 0u);
  // One STOP covers both one-shots.
  EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::PLAY_ONE_SHOT, Kind::PLAY_ONE_SHOT, Kind::STOP}));
  EXPECT_EQ(Recorder().Events()[1].frame, Recorder().Events()[0].frame + 3);
}

TEST_F(AudioSourceTest, PlayReplacesTheMainSoundAndLeavesOneShots) {
  source->PlayOneShot(Clip("chime", 2.0));
  source->clip = Clip("intro", 2.0);
  source->Play();
  source->clip = Clip("loop", 1.0);
  source->loop = true;
  // The second Play drops the intro and starts the loop. The chime is a one-shot and lasts two
  // seconds, so it stays listed first, in order of playing.
  source->Play();

  std::vector<std::string> names;
  for (const auto& v :
       Recorder().AudibleVoices(AudioSystem::KeyOf(*source), game.Audio().Now().time))
    names.push_back(v.clip->name);
  EXPECT_EQ(names, (std::vector<std::string>{"chime", "loop"}));
  EXPECT_EQ(source->ClipName(), "loop");

  // 600 frames are 10 s: the chime has long ended and the one-second loop has gone round many
  // times, which leaves one voice.
  game.Step(60 * 10);  // a loop goes on until stopped
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(Voices(source), 1u);
}

TEST_F(AudioSourceTest, DisabledSourceStopsAndStaysSilent) {
  source->clip = Clip("song", 5.0);
  source->Play();
  source->SetEnabled(false);
  EXPECT_FALSE(source->IsPlaying());
  source->Play();
  source->PlayOneShot(source->clip);
  EXPECT_FALSE(source->IsPlaying());
  // Disabling sends the STOP. The Play and PlayOneShot made while disabled leave no event at all,
  // rather than being recorded and then silenced.
  EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::PLAY, Kind::STOP}));
}

TEST_F(AudioSourceTest, RemovedObjectTakesItsSoundWithIt) {
  source->clip = Clip("song", 5.0);
  source->Play();
  // Taken before Destroy, since the component is gone after the next step and only its key can
  // still be used.
  const SourceKey key = AudioSystem::KeyOf(*source);
  source->Object().Destroy();
  game.Step();
  EXPECT_FALSE(Recorder().IsPlaying(key, game.Audio().Now()));
  EXPECT_EQ(Recorder().Events().back().kind, Kind::STOP);
}

TEST(AudioSourceWithoutSystem, IsSilentAndHarmless) {
  // A World built directly, without the headless game, so there is no audio system for the source
  // to find.
  World world(std::make_unique<VirtualClock>());
  auto* source = world.CreateObject("Speaker")->AddComponent<AudioSource>();
  world.Step();
  source->clip = Clip("song", 1.0);
  source->Play();
  source->PlayOneShot(source->clip);
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(source->ClipName(), "song");
}

TEST_F(AudioSourceTest, MixerChangesAreRecordedWithTheirFrame) {
  AudioMixer& mixer = game.Audio().Mixer();
  mixer.ExposeParameter("Music", MixerGroup::MUSIC);
  // Moves off the setup frame, so an event stamped with a fixed or stale frame number would be
  // caught.
  game.Step(4);
  mixer.SetFloat("Music", -80.0f);
  // Exposing the parameter recorded nothing; only the set did.
  ASSERT_EQ(Recorder().Events().size(), 1u);
  const auto& e = Recorder().Events()[0];
  EXPECT_EQ(e.kind, Kind::VOLUME);
  EXPECT_EQ(e.frame, game.World().GetTime().frameCount);
  EXPECT_EQ(e.parameter, "Music");
  EXPECT_EQ(e.group, MixerGroup::MUSIC);
  EXPECT_EQ(e.decibels, -80.0f);
  EXPECT_EQ(e.gain, 0.0f);
  EXPECT_EQ(Recorder().GroupGain(MixerGroup::MUSIC), 0.0f);
  EXPECT_EQ(Recorder().GroupGain(MixerGroup::EFFECTS), 1.0f);
}

}  // namespace
}  // namespace engine::audio
