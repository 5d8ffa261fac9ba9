/*
 * Runs the audio service in a headless game and judges it by what the recording null backend
 * noted: the events in order, the voices audible now and the gain of each mixer group. A test
 * starts the service through a scene, calls it by source or clip number, moves time on with Step
 * or RunFor, then compares Sounding (what is heard now) with History (what happened so far). The
 * service instance and the two volume settings are static and outlive a test, so the fixture
 * resets them on both sides.
 */
#include "game/services/audio_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/world.h"
#include "game/services/audio_clips.h"
#include "game/services/stage_manager.h"
#include "tests/support/headless_game.h"

namespace game {
namespace {

using engine::audio::AudioSource;
using engine::audio::AudioSystem;
using engine::audio::MixerGroup;
using engine::audio::NullAudioBackend;
using Kind = NullAudioBackend::EventKind;

class AudioManagerTest : public ::testing::Test {
 protected:
  AudioManagerTest() {
    AudioManager::instance.Reset();
    StageManager::BGMEnable = 0;
    StageManager::SEEnable = 0;
    // "First" and "Later" both build a service object, but "Later" also keeps it in `built`, so a
    // test can inspect the second copy. "Empty" builds none, to show the service outliving a scene
    // that lacks it.
    game.RegisterScene("First", [](engine::World& w) { CreateAudioManagerObject(w); });
    game.RegisterScene("Later", [this](engine::World& w) { built = CreateAudioManagerObject(w); });
    game.RegisterScene("Empty", [](engine::World&) {});
  }
  ~AudioManagerTest() override {
    AudioManager::instance.Reset();
    StageManager::BGMEnable = 0;
    StageManager::SEEnable = 0;
  }

  // The step after the load is needed because the service sets the mixer volumes when its scene
  // starts, not when the object is created. The result comes from the static instance, so it is
  // the surviving service even if the scene built another.
  AudioManager& Start(const std::string& scene = "First") {
    game.Load(scene);
    game.Step();
    return *AudioManager::instance;
  }
  NullAudioBackend& Recorder() { return *game.Audio().Recorder(); }
  double Now() { return game.Audio().Now().time; }
  // Looks the service up afresh on each call and does not check the number, so it needs a started
  // service and a number from 0 to 16.
  AudioSource& SourceOf(int number) {
    return *AudioManager::instance->soundSources[size_t(number)];
  }
  engine::audio::SourceKey KeyOf(int number) { return AudioSystem::KeyOf(SourceOf(number)); }

  // The clips source `number` is sounding now, oldest first.
  std::vector<std::string> Sounding(int number) {
    // Asks for the voices at the current audio time, so a sound that has run out is missing here
    // while its "shot" entry stays in History.
    std::vector<std::string> names;
    for (const auto& v : Recorder().AudibleVoices(KeyOf(number), Now()))
      names.push_back(v.clip->name);
    return names;
  }
  // What happened on source `number`, in order: "play:<clip>", "shot:<clip>", "stop".
  std::vector<std::string> History(int number) {
    std::vector<std::string> out;
    for (const auto& e : Recorder().Events()) {
      // Filtering by source key keeps the sounds of other sources out, so tests can compare the
      // whole list exactly.
      if (e.source != KeyOf(number)) continue;
      if (e.kind == Kind::PLAY) out.push_back("play:" + e.clip);
      if (e.kind == Kind::PLAY_ONE_SHOT) out.push_back("shot:" + e.clip);
      if (e.kind == Kind::STOP) out.push_back("stop");
    }
    return out;
  }
  float Decibels(const char* parameter) {
    // 123 is a value no test expects, so a read that left it untouched would show up in the
    // comparison.
    float value = 123.0f;
    EXPECT_TRUE(game.Audio().Mixer().GetFloat(parameter, value));
    return value;
  }
  int LogLines(const std::string& line) {
    const auto& lines = game.World().GetLog().Lines();
    return int(std::count(lines.begin(), lines.end(), line));
  }
  const std::string& ClipName(const engine::audio::ClipPtr& clip) { return clip->name; }

  testing_support::HeadlessGame game;
  engine::GameObject* built = nullptr;  // the service object of the last "Later" scene
  const AudioClipSet& clips = BuiltInAudioClips();
};

TEST_F(AudioManagerTest, CollectsItsSeventeenSourcesInOrderWithMusicOnItsOwnGroup) {
  AudioManager& manager = Start();
  ASSERT_EQ(manager.soundSources.size(), 17u);
  const std::vector<AudioSource*> onObject = manager.Object().GetComponents<AudioSource>();
  ASSERT_EQ(onObject.size(), 17u);
  for (int i = 0; i < 17; ++i) {
    // A sound number is the position of its AudioSource among the object's components, so adding
    // or reordering components would shift the numbers callers use.
    EXPECT_EQ(manager.soundSources[size_t(i)].Get(), onObject[size_t(i)]) << i;
    EXPECT_EQ(onObject[size_t(i)]->group, i == 14 ? MixerGroup::MUSIC : MixerGroup::EFFECTS) << i;
  }
  EXPECT_EQ(manager.BGMSourceNo, 14);
  EXPECT_EQ(manager.ButtonSESourceNo, 15);
  EXPECT_TRUE(manager.Object().SurvivesLoads());
  EXPECT_EQ(SourceOf(16).clip, clips.sources[16]);
}

// One pair of settings and its outcome. `logged` follows the music setting alone: {0, 1} silences
// the effects and logs nothing, {1, 0} silences the music and logs the line once.
struct VolumeCase {
  int bgmEnable, seEnable;
  float bgmDb, seDb;
  bool logged;
};

TEST_F(AudioManagerTest, StartSetsTheMixerFromTheSettings) {
  const VolumeCase cases[] = {
      {0, 0, 0.0f, 0.0f, false},    {1, 0, -80.0f, 0.0f, true},    {0, 1, 0.0f, -80.0f, false},
      {1, 1, -80.0f, -80.0f, true}, {7, -1, -80.0f, -80.0f, true},  // any value but 0 means off
  };
  for (const VolumeCase& c : cases) {
    SCOPED_TRACE("BGMEnable " + std::to_string(c.bgmEnable) + ", SEEnable " +
                 std::to_string(c.seEnable));
    // The settings are read when the service starts, so each case needs a world of its own, a
    // cleared instance and the settings in place before the step.
    testing_support::HeadlessGame fresh;
    AudioManager::instance.Reset();
    StageManager::BGMEnable = c.bgmEnable;
    StageManager::SEEnable = c.seEnable;
    CreateAudioManagerObject(fresh.World());
    EXPECT_TRUE(fresh.World().GetLog().Lines().empty());  // not before the scene starts
    fresh.Step();

    // Both start at 1, which is neither of the expected 0 and -80, so a value that was not filled
    // in fails.
    float bgm = 1.0f, se = 1.0f;
    ASSERT_TRUE(fresh.Audio().Mixer().GetFloat("BGMVol", bgm));
    ASSERT_TRUE(fresh.Audio().Mixer().GetFloat("SEVol", se));
    EXPECT_EQ(bgm, c.bgmDb);
    EXPECT_EQ(se, c.seDb);
    const auto& lines = fresh.World().GetLog().Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "BGM OFF IN SM"), c.logged ? 1 : 0);
    // The backend got the same volumes, as gains: -80 dB is silence.
    NullAudioBackend& rec = *fresh.Audio().Recorder();
    EXPECT_EQ(rec.GroupGain(MixerGroup::MUSIC), c.bgmDb == 0.0f ? 1.0f : 0.0f);
    EXPECT_EQ(rec.GroupGain(MixerGroup::EFFECTS), c.seDb == 0.0f ? 1.0f : 0.0f);
    // Exactly two events, music volume first. An extra volume change or a sound at start would
    // break the count.
    ASSERT_EQ(rec.Events().size(), 2u);
    EXPECT_EQ(rec.Events()[0].parameter, "BGMVol");
    EXPECT_EQ(rec.Events()[1].parameter, "SEVol");
    // Recorded in frame 0: the settings take effect in the scene's first frame.
    EXPECT_EQ(rec.Events()[0].frame, 0u);
  }
}

TEST_F(AudioManagerTest, QuickPlaySoundsOverlap) {
  AudioManager& manager = Start();
  manager.PlaySound(10);
  game.Step(2);
  manager.PlaySound(10);
  EXPECT_EQ(Sounding(10), (std::vector<std::string>{"se_walker_goal", "se_walker_goal"}));
  EXPECT_EQ(History(10), (std::vector<std::string>{"shot:se_walker_goal", "shot:se_walker_goal"}));
  // Each ends on its own time: the first one finishes two frames before the second.
  const double length = clips.sources[10]->Length();
  // The second sound began two frames after the first. Running for the length less one frame puts
  // the first one frame past its end and the second one frame before its own, so one is left; two
  // more frames end that one too.
  game.RunFor(length - 1.0 / 60.0);
  EXPECT_EQ(Sounding(10).size(), 1u);
  game.Step(2);
  EXPECT_TRUE(Sounding(10).empty());
}

TEST_F(AudioManagerTest, QuickPlayOneSoundsCutTheFirstOff) {
  AudioManager& manager = Start();
  for (int colour : {0, 3, 7}) {
    SCOPED_TRACE(colour);
    manager.PlayOneSound(colour);
    // Three frames are 0.05 seconds, short enough that the first sound is still going when the
    // second call comes.
    game.Step(3);
    manager.PlayOneSound(colour);
    const std::string name = "se_color_" + std::to_string(colour);
    EXPECT_EQ(Sounding(colour), std::vector<std::string>{name});
    // The stop stands between the two shots: the old sound is cut before the new one begins.
    // History is kept per source, so the colours tried earlier in the loop do not appear.
    EXPECT_EQ(History(colour), (std::vector<std::string>{"shot:" + name, "stop", "shot:" + name}));
  }
  // Another colour's sound is not cut off by this one.
  manager.PlayOneSound(1);
  manager.PlayOneSound(2);
  EXPECT_EQ(Sounding(1).size(), 1u);
  EXPECT_EQ(Sounding(2).size(), 1u);
}

TEST_F(AudioManagerTest, PlayOneSoundAfterTheFirstHasEndedStopsNothing) {
  AudioManager& manager = Start();
  manager.PlayOneSound(13);
  // The extra 0.05 seconds carries the clock clearly past the end, so the result does not hang on
  // rounding at the last frame.
  game.RunFor(clips.sources[13]->Length() + 0.05);
  manager.PlayOneSound(13);
  EXPECT_EQ(History(13), (std::vector<std::string>{"shot:se_landing", "shot:se_landing"}));
}

TEST_F(AudioManagerTest, ASecondButtonSoundStopsTheFirst) {
  AudioManager& manager = Start();
  manager.PlayButtonSE(0);
  game.Step(2);
  // Button sounds share source 15 whatever their number, so button 3 cuts off button 0 although
  // the clips differ.
  manager.PlayButtonSE(3);
  EXPECT_EQ(Sounding(15), std::vector<std::string>{"se_button_3"});
  EXPECT_EQ(History(15),
            (std::vector<std::string>{"shot:se_button_0", "stop", "shot:se_button_3"}));
  // The stop and the new sound come in the same frame.
  const auto& events = Recorder().Events();
  EXPECT_EQ(events[events.size() - 2].frame, events.back().frame);

  // Once it has ended, the next press has nothing to stop.
  game.RunFor(clips.buttons[3]->Length() + 0.05);
  manager.PlayButtonSE(5);
  EXPECT_EQ(History(15).back(), "shot:se_button_5");
  // The two latest entries are both shots, so no stop was recorded between them.
  EXPECT_EQ(History(15)[History(15).size() - 2], "shot:se_button_3");
}

TEST_F(AudioManagerTest, LoopingMusicReplacesTheIntroAtOnce) {
  AudioManager& manager = Start();
  manager.PlayBGM(0, false);
  EXPECT_EQ(manager.CheckPlayingBGMClip(), ClipName(clips.music[0]));
  game.Step(30);
  EXPECT_TRUE(manager.CheckPlayingBGM());
  manager.PlayBGM(1, true);
  EXPECT_EQ(manager.CheckPlayingBGMClip(), ClipName(clips.music[1]));
  EXPECT_EQ(Sounding(14), std::vector<std::string>{ClipName(clips.music[1])});
  EXPECT_TRUE(SourceOf(14).loop);

  // After two and a half lengths a clip played once would have been silent for long; still playing
  // means it wrapped round.
  game.RunFor(clips.music[1]->Length() * 2.5);  // goes round and round
  EXPECT_TRUE(manager.CheckPlayingBGM());
  manager.StopBGM();
  EXPECT_FALSE(manager.CheckPlayingBGM());
  EXPECT_EQ(manager.CheckPlayingBGMClip(), ClipName(clips.music[1]));  // the clip stays set
  // Changing the music shows as two plays in a row with no stop between them. The one stop comes
  // from StopBGM.
  EXPECT_EQ(History(14), (std::vector<std::string>{"play:" + ClipName(clips.music[0]),
                                                   "play:" + ClipName(clips.music[1]), "stop"}));
}

TEST_F(AudioManagerTest, TheIntroEndsByItselfSoTheTitleCanStartTheLoop) {
  // The title plays the intro once and starts the loop in the first frame it hears silence.
  AudioManager& manager = Start();
  manager.PlayBGM(0, false);
  const uint64_t started = game.World().GetTime().frameCount;
  uint64_t loopFrame = 0;
  // The limit of 60 * 20 frames is 20 seconds, so an intro that did not end would fail the checks
  // below instead of hanging the test. A loopFrame of 0 means the loop has not been started yet.
  for (int frame = 0; frame < 60 * 20 && loopFrame == 0; ++frame) {
    game.Step();
    if (!manager.CheckPlayingBGM()) {
      manager.PlayBGM(1, true);
      loopFrame = game.World().GetTime().frameCount;
    }
  }
  const double introSeconds = clips.music[0]->Length();
  EXPECT_GE(introSeconds, 3.0);  // "a few seconds"
  EXPECT_LE(introSeconds, 8.0);
  // The end of the intro is noticed at a frame step, so the loop may start up to one frame after
  // it; the tolerance adds half a frame to that.
  EXPECT_NEAR(double(loopFrame - started) / 60.0, introSeconds, 1.5 / 60.0);
  EXPECT_EQ(manager.CheckPlayingBGMClip(), ClipName(clips.music[1]));
}

TEST_F(AudioManagerTest, ALaterCopyRemovesItsOwnObjectAndCallersKeepTheFirst) {
  AudioManager& first = Start("First");
  StageManager::BGMEnable = 1;  // the copy must not set the volumes again
  game.Load("Later");
  ASSERT_NE(built, nullptr);
  // This must be read before the next Step: until then the copy is marked as removed but its
  // components can still be reached.
  AudioManager* copy = built->GetComponent<AudioManager>();
  ASSERT_NE(copy, &first);
  EXPECT_TRUE(built->IsRemoved());
  EXPECT_EQ(AudioManager::instance.Get(), &first);
  // The copy still filled its own sources before going.
  ASSERT_EQ(copy->soundSources.size(), 17u);
  EXPECT_EQ(copy->soundSources[16]->Object().GetHandle(), copy->Object().GetHandle());
  // The reference empties itself once the component is gone, which the raw pointer `copy` would
  // not show.
  engine::Ref<AudioManager> copyRef = copy;

  game.Step();
  EXPECT_FALSE(copyRef);
  EXPECT_EQ(AudioManager::instance.Get(), &first);
  int services = 0;
  for (engine::GameObject* root : game.World().RootObjects())
    if (root->GetComponent<AudioManager>()) ++services;
  EXPECT_EQ(services, 1);
  // With BGMEnable now 1, a copy that had run its start would have logged this line and set the
  // music to -80 dB. No line and 0 dB mean that it did not.
  EXPECT_EQ(LogLines("BGM OFF IN SM"), 0);
  EXPECT_EQ(Decibels("BGMVol"), 0.0f);

  AudioManager::instance->PlaySound(12);
  EXPECT_EQ(Sounding(12), std::vector<std::string>{"se_stage_clear"});
  // The sound ran on the first service's own object, not on a source of the removed copy.
  EXPECT_EQ(SourceOf(12).Object().GetHandle(), first.Object().GetHandle());

  // And it survives further loads, to a scene without a service too.
  game.Load("Empty");
  game.Step();
  EXPECT_EQ(AudioManager::instance.Get(), &first);
}

TEST_F(AudioManagerTest, MutedGroupsStillRunTheirSounds) {
  // Muting is a volume, not a refusal: music muted at start still plays, so turning it
  // on later is heard at once, and the title's wait for the intro still ends.
  StageManager::BGMEnable = 1;
  StageManager::SEEnable = 1;
  AudioManager& manager = Start();
  manager.PlayBGM(0, false);
  manager.PlaySound(8);
  EXPECT_TRUE(manager.CheckPlayingBGM());
  EXPECT_EQ(Sounding(8).size(), 1u);
  // Only the group's volume changes here; the music is not played again, since it has been running
  // silently all along.
  game.Audio().Mixer().SetFloat("BGMVol", 0.0f);
  EXPECT_EQ(Recorder().GroupGain(MixerGroup::MUSIC), 1.0f);
}

TEST_F(AudioManagerTest, NumbersWithoutASourceOrClipAreIgnored) {
  AudioManager& manager = Start();
  manager.PlayBGM(1, true);
  manager.PlayButtonSE(2);
  const size_t before = Recorder().Events().size();
  // Each call misses by its number: sources end at 16, music clips at 2 and button clips at 5. The
  // event count shows that none of them played, stopped or changed a volume.
  manager.PlaySound(17);
  manager.PlaySound(-1);
  manager.PlayOneSound(40);
  manager.PlayBGM(3, false);
  manager.PlayButtonSE(6);
  EXPECT_EQ(Recorder().Events().size(), before);
  // What was playing goes on untouched.
  EXPECT_EQ(manager.CheckPlayingBGMClip(), ClipName(clips.music[1]));
  // The refused PlayBGM(3, false) must not change the loop flag either, or the music now playing
  // would end after its current round.
  EXPECT_TRUE(SourceOf(14).loop);
  EXPECT_EQ(Sounding(15), std::vector<std::string>{"se_button_2"});
}

}  // namespace
}  // namespace game
