#include "game/services/audio_clips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace game {
namespace {

using engine::audio::AudioClip;
using engine::audio::ClipPtr;

int Peak(const AudioClip& clip) {
  int peak = 0;
  for (int16_t s : clip.Samples()) peak = std::max(peak, std::abs(int(s)));
  return peak;
}

// The heard pitch of the left channel in [from, to) seconds: the shortest period whose
// autocorrelation comes near the strongest one (so a soft sub-octave does not halve it),
// searched between 100 Hz and 2.5 kHz.
double Pitch(const AudioClip& clip, double from, double to) {
  const int rate = clip.sampleRate;
  const size_t a = size_t(from * rate), b = size_t(to * rate);
  std::vector<double> scores;
  const int minLag = rate / 2500, maxLag = rate / 100;
  for (int lag = minLag; lag <= maxLag; ++lag) {
    double score = 0.0;
    for (size_t i = a; i + size_t(lag) < b; ++i)
      score += double(clip.Samples()[2 * i]) * double(clip.Samples()[2 * (i + size_t(lag))]);
    scores.push_back(score);
  }
  const double best = *std::max_element(scores.begin(), scores.end());
  for (size_t i = 1; i + 1 < scores.size(); ++i)
    if (scores[i] >= 0.8 * best && scores[i] >= scores[i - 1] && scores[i] >= scores[i + 1])
      return double(rate) / double(minLag + int(i));
  return 0.0;
}

TEST(BuiltInAudioClips, EverySoundHasAWellFormedClip) {
  const AudioClipSet& set = BuiltInAudioClips();
  engine::audio::RenderAll(set.All());  // as a sound device's preload does, several at once
  std::set<std::string> names;
  for (int i = 0; i < AudioClipSet::kSourceCount; ++i) {
    // Music and button sounds bring their own clips to sources 14 and 15.
    EXPECT_EQ(bool(set.sources[size_t(i)]), i != 14 && i != 15) << "source " << i;
  }
  const std::vector<ClipPtr> all = set.All();
  ASSERT_EQ(all.size(), 15u + 3u + 6u);
  for (const ClipPtr& clip : all) {
    SCOPED_TRACE(clip->name);
    names.insert(clip->name);
    EXPECT_EQ(clip->sampleRate, 44100);
    EXPECT_EQ(clip->channels, 2);
    EXPECT_GT(clip->Length(), 0.15);
    const int peak = Peak(*clip);
    EXPECT_GT(peak, 32767 / 4);       // clearly audible
    EXPECT_LT(peak, 32767 * 7 / 10);  // headroom when several overlap
  }
  EXPECT_EQ(names.size(), all.size());
}

TEST(BuiltInAudioClips, EffectsStartAndEndInSilenceAndMusicLoopsWithoutASeam) {
  const AudioClipSet& set = BuiltInAudioClips();
  std::vector<ClipPtr> once = {set.music[0]};
  for (const ClipPtr& c : set.sources)
    if (c) once.push_back(c);
  once.insert(once.end(), set.buttons.begin(), set.buttons.end());
  for (const ClipPtr& clip : once) {
    SCOPED_TRACE(clip->name);
    // Soft starts from silence, and nothing cut off at the end.
    EXPECT_LT(std::abs(clip->Samples()[0]), 200);
    EXPECT_EQ(clip->Samples()[clip->Samples().size() - 1], 0);
    EXPECT_EQ(clip->Samples()[clip->Samples().size() - 2], 0);
  }
  for (int n : {1, 2}) {
    const AudioClip& loop = *set.music[size_t(n)];
    SCOPED_TRACE(loop.name);
    EXPECT_GT(loop.Length(), 10.0);
    // Across the loop point the wave moves no more than it usually does from one sample
    // to the next: no click when it wraps.
    for (int ch = 0; ch < 2; ++ch) {
      std::vector<int> steps;
      for (size_t i = 1; i < loop.FrameCount(); ++i)
        steps.push_back(std::abs(loop.Samples()[2 * i + ch] - loop.Samples()[2 * (i - 1) + ch]));
      std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
      const int usual = steps[steps.size() * 99 / 100];
      const int seam = std::abs(loop.Samples()[size_t(ch)] -
                                loop.Samples()[loop.Samples().size() - 2 + size_t(ch)]);
      EXPECT_LE(seam, usual) << "channel " << ch;
      // And the music is sounding at the seam, not faded out to hide it.
      EXPECT_GT(std::abs(loop.Samples()[size_t(ch)]) + std::abs(loop.Samples()[size_t(2000 + ch)]),
                0);
    }
  }
}

TEST(BuiltInAudioClips, ColourSoundsRunUpAScaleAroundTheRing) {
  const AudioClipSet& set = BuiltInAudioClips();
  std::vector<double> pitches;
  for (int k = 0; k < 8; ++k) pitches.push_back(Pitch(*set.sources[size_t(k)], 0.02, 0.2));
  // C major from C5 (523 Hz) to C6: every step a tone or a semitone up.
  EXPECT_NEAR(pitches.front(), 523.25, 8.0);
  EXPECT_NEAR(pitches.back(), 1046.5, 16.0);
  for (int k = 1; k < 8; ++k) {
    const double ratio = pitches[size_t(k)] / pitches[size_t(k - 1)];
    EXPECT_GT(ratio, 1.04) << "colour " << k;
    EXPECT_LT(ratio, 1.15) << "colour " << k;
  }
}

TEST(BuiltInAudioClips, SynthesisIsRepeatable) {
  const AudioClipSet again = SynthesizeAudioClips();
  const std::vector<ClipPtr> a = BuiltInAudioClips().All(), b = again.All();
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i]->Samples(), b[i]->Samples()) << a[i]->name;
  EXPECT_EQ(&BuiltInAudioClips(), &BuiltInAudioClips());  // made once per process
}

}  // namespace
}  // namespace game
