/*
 * Checks how the mixer turns decibels into linear gain and how a named parameter drives the gain
 * of one group. Names are exposed first, then set, while a listener lambda records what the mixer
 * reports. An accepted value reaches the listener after clamping; an unknown name leaves the gain,
 * the caller's variable and the listener untouched.
 */
#include "engine/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace engine::audio {
namespace {

struct GainCase {
  float decibels;
  float gain;
};

TEST(AudioMixer, DecibelsBecomeGainWithMinus80AsSilence) {
  const GainCase cases[] = {
      {0.0f, 1.0f},         {-6.0206f, 0.5f}, {-20.0f, 0.1f},  {-40.0f, 0.01f},
      {-79.9f, 1.0116e-4f}, {-80.0f, 0.0f},   {-120.0f, 0.0f}, {6.0206f, 2.0f},
  };
  for (const GainCase& c : cases) {
    // The tolerance is 0.1% of the gain, so 0.5 may be off by 0.0005. The added 1e-9 keeps it
    // above zero where the expected gain is 0.
    EXPECT_NEAR(AudioMixer::DecibelsToGain(c.decibels), c.gain, c.gain * 1e-3f + 1e-9f)
        << c.decibels << " dB";
  }
  EXPECT_EQ(AudioMixer::DecibelsToGain(-80.0f), 0.0f);  // exactly silent, not merely quiet
  // NaN fails every ordered comparison, so a plain "at or below -80" test would let it through.
  EXPECT_EQ(AudioMixer::DecibelsToGain(std::nanf("")), 0.0f);
}

TEST(AudioMixer, ExposedParametersSetTheirGroupOnly) {
  AudioMixer mixer;
  mixer.ExposeParameter("Music", MixerGroup::MUSIC);
  mixer.ExposeParameter("Effects", MixerGroup::EFFECTS);
  std::vector<std::string> heard;
  mixer.SetListener([&](const std::string& name, MixerGroup group, float db) {
    heard.push_back(name + ":" + MixerGroupName(group) + ":" + std::to_string(int(db)));
  });

  EXPECT_TRUE(mixer.SetFloat("Music", -80.0f));
  float value = 1.0f;
  ASSERT_TRUE(mixer.GetFloat("Music", value));
  EXPECT_EQ(value, -80.0f);
  EXPECT_EQ(mixer.GroupGain(MixerGroup::MUSIC), 0.0f);
  EXPECT_EQ(mixer.GroupGain(MixerGroup::EFFECTS), 1.0f);

  // Out of range values are held at the ends of the scale.
  EXPECT_TRUE(mixer.SetFloat("Effects", -500.0f));
  ASSERT_TRUE(mixer.GetFloat("Effects", value));
  EXPECT_EQ(value, AudioMixer::kSilenceDecibels);
  EXPECT_TRUE(mixer.SetFloat("Effects", 0.0f));

  // The middle entry shows -80, not the -500 that was asked for: listeners hear the clamped value.
  EXPECT_EQ(heard, (std::vector<std::string>{"Music:music:-80", "Effects:effects:-80",
                                             "Effects:effects:0"}));
}

TEST(AudioMixer, UnknownParameterChangesNothing) {
  AudioMixer mixer;
  mixer.ExposeParameter("Music", MixerGroup::MUSIC);
  int calls = 0;
  mixer.SetListener([&](const std::string&, MixerGroup, float) { ++calls; });
  EXPECT_FALSE(mixer.SetFloat("music", -80.0f));  // names are exact
  // A failed read must leave the caller's variable alone, which 12 makes visible.
  float value = 12.0f;
  EXPECT_FALSE(mixer.GetFloat("Volume", value));
  EXPECT_EQ(value, 12.0f);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(mixer.GroupGain(MixerGroup::MUSIC), 1.0f);
}

}  // namespace
}  // namespace engine::audio
