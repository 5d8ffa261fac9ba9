#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth.h"

namespace engine::audio {
namespace {

// Upward zero crossings of the left channel per second, within [from, to) seconds.
double Frequency(const AudioClip& clip, double from, double to) {
  const size_t a = size_t(from * clip.sampleRate), b = size_t(to * clip.sampleRate);
  int crossings = 0;
  for (size_t i = a + 1; i < b; ++i)
    if (clip.Samples()[2 * (i - 1)] < 0 && clip.Samples()[2 * i] >= 0) ++crossings;
  return crossings / (to - from);
}

int Peak(const AudioClip& clip) {
  int peak = 0;
  for (int16_t s : clip.Samples()) peak = std::max(peak, std::abs(int(s)));
  return peak;
}

synth::Score OneNote(double pitch, double start, double duration, double length) {
  synth::Score score;
  score.instruments.resize(1);
  score.instruments[0].sustain = 1.0f;
  score.instruments[0].release = 0.05f;
  synth::Note note;
  note.pitch = pitch;
  note.start = start;
  note.duration = duration;
  score.notes.push_back(note);
  score.length = length;
  return score;
}

TEST(Synth, NoteSoundsAtItsPitchAndPeak) {
  synth::Score score = OneNote(69.0, 0.0, 0.8, 1.0);
  score.peak = 0.5f;
  const ClipPtr rendered = synth::Render("a440", score);
  const AudioClip& clip = *rendered;
  EXPECT_EQ(clip.name, "a440");
  EXPECT_EQ(clip.channels, 2);
  EXPECT_EQ(clip.FrameCount(), 44100u);
  EXPECT_NEAR(Frequency(clip, 0.1, 0.7), 440.0, 3.0);
  EXPECT_NEAR(Peak(clip), 0.5 * 32767, 2);
}

TEST(Synth, GlideMovesThePitch) {
  synth::Score score = OneNote(69.0, 0.0, 1.0, 1.2);
  score.notes[0].glideTo = 81.0;  // an octave up
  score.notes[0].glideTime = 0.3;
  const ClipPtr rendered = synth::Render("glide", score);
  const AudioClip& clip = *rendered;
  EXPECT_NEAR(Frequency(clip, 0.02, 0.06), 440.0, 60.0);
  EXPECT_NEAR(Frequency(clip, 0.5, 0.9), 880.0, 5.0);
}

TEST(Synth, EveryClipStartsAndEndsInSilence) {
  // A note held past the end of a one-shot clip is faded out, not cut off.
  const ClipPtr rendered = synth::Render("held", OneNote(72.0, 0.0, 2.0, 0.5));
  const AudioClip& clip = *rendered;
  EXPECT_EQ(clip.Samples().front(), 0);
  EXPECT_EQ(clip.Samples()[clip.Samples().size() - 1], 0);
  EXPECT_EQ(clip.Samples()[clip.Samples().size() - 2], 0);
}

TEST(Synth, LoopTailsWrapRoundToTheStart) {
  // A note that rings across the loop point goes on at the start, so the seam is smooth:
  // the step across it is no larger than the steps inside the clip.
  synth::Score score = OneNote(69.0, 0.6, 0.35, 1.0);
  score.loop = true;
  const ClipPtr loopClip = synth::Render("loop", score);
  const AudioClip& loop = *loopClip;
  int largestStep = 0;
  for (size_t i = 1; i < loop.FrameCount(); ++i)
    largestStep =
        std::max(largestStep, std::abs(loop.Samples()[2 * i] - loop.Samples()[2 * (i - 1)]));
  const int seam = std::abs(loop.Samples()[0] - loop.Samples()[loop.Samples().size() - 2]);
  EXPECT_GT(std::abs(loop.Samples()[2 * 100]), 0);  // the tail is heard at the start
  EXPECT_LE(seam, largestStep);

  score.loop = false;
  const ClipPtr onceClip = synth::Render("once", score);
  const AudioClip& once = *onceClip;
  EXPECT_EQ(once.Samples()[2 * 100], 0);
}

TEST(Synth, SameScoreSameSamplesWithEffectsAndManyNotes) {
  synth::Score score;
  score.instruments.resize(1);
  score.instruments[0].noise = 0.3f;  // noise is seeded, not random
  for (int i = 0; i < 80; ++i) {      // enough notes to be rendered in parts
    synth::Note n;
    n.start = 0.02 * i;
    n.pitch = 60 + i % 12;
    n.pan = (i % 3) - 1.0f;
    score.notes.push_back(n);
  }
  score.length = 2.0;
  score.loop = true;
  score.effects.lowpassHz = 4000.0f;
  score.effects.echoSeconds = 0.2f;
  const ClipPtr firstClip = synth::Render("a", score);
  const ClipPtr secondClip = synth::Render("a", score);
  const AudioClip& first = *firstClip;
  const AudioClip& second = *secondClip;
  EXPECT_EQ(first.Samples(), second.Samples());
  EXPECT_GT(Peak(first), 0);
}

TEST(Synth, AScoreRenderedInPartsSoundsAsItWouldInOnePiece) {
  // Silent notes add nothing, but enough of them make the score render in parts: its
  // sound notes must cross the parts' borders whole, and a loop's tail must wrap round.
  struct Case {
    const char* what;
    bool loop;
    double start, duration;
    float release;
  };
  const Case cases[] = {
      {"a note held across the whole clip", false, 0.05, 1.8, 0.3f},
      {"a loop's last note ringing on past its end", true, 1.4, 0.55, 0.05f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    synth::Score alone = OneNote(64.0, c.start, c.duration, 2.0);
    alone.loop = c.loop;
    alone.instruments[0].noise = 0.2f;
    alone.instruments[0].noiseDecay = 2.0f;
    alone.instruments[0].release = c.release;
    alone.effects.echoSeconds = 0.15f;
    synth::Score padded = alone;
    for (int i = 0; i < 60; ++i) {
      synth::Note quiet;
      quiet.start = 0.03 * i;
      quiet.velocity = 0.0f;
      padded.notes.push_back(quiet);
    }
    const ClipPtr one = synth::Render("one", alone);
    const ClipPtr parts = synth::Render("parts", padded);
    ASSERT_GT(Peak(*one), 0);
    EXPECT_TRUE(one->Samples() == parts->Samples());
  }
}

TEST(Synth, DeferredClipRendersOnceOnFirstUseWithTheSameSamples) {
  const synth::Score score = OneNote(64.0, 0.0, 0.3, 0.6);
  const ClipPtr now = synth::Render("now", score);
  const ClipPtr later = synth::RenderDeferred("later", score);
  EXPECT_FALSE(later->IsRendered());
  EXPECT_EQ(later->FrameCount(), now->FrameCount());  // known before rendering
  EXPECT_DOUBLE_EQ(later->Length(), 0.6);
  RenderAll({later, now});
  EXPECT_TRUE(later->IsRendered());
  EXPECT_EQ(later->Samples(), now->Samples());
  EXPECT_EQ(&later->Samples(), &later->Samples());
}

TEST(AudioClip, DeferredClipHoldsToItsPromisedLength) {
  // A renderer that gives too few frames is padded with silence, too many are dropped:
  // what plays always matches the length told before.
  for (size_t given : {10u, 500u}) {
    const AudioClip clip("odd", 100, [given] { return std::vector<int16_t>(given * 2, 5); });
    EXPECT_EQ(clip.Samples().size(), 200u);
    EXPECT_EQ(clip.Samples()[2 * std::min<size_t>(given, 100) - 1], 5);
    EXPECT_EQ(clip.Samples().back(), given < 100 ? 0 : 5);
  }
}

TEST(Wav, EncodesA16BitPcmFile) {
  const std::vector<int16_t> samples = {0, -1, 32767, -32768, 258, 7};
  const AudioClip clip("short", samples, 22050, 2);
  const std::vector<uint8_t> wav = EncodeWav(clip);
  ASSERT_EQ(wav.size(), 44u + 12u);
  auto u32 = [&](size_t at) {
    return uint32_t(wav[at]) | uint32_t(wav[at + 1]) << 8 | uint32_t(wav[at + 2]) << 16 |
           uint32_t(wav[at + 3]) << 24;
  };
  auto u16 = [&](size_t at) { return uint16_t(wav[at] | wav[at + 1] << 8); };
  EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
  EXPECT_EQ(u32(4), 36u + 12u);
  EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(u16(20), 1);  // PCM
  EXPECT_EQ(u16(22), 2);  // channels
  EXPECT_EQ(u32(24), 22050u);
  EXPECT_EQ(u32(28), 22050u * 4);
  EXPECT_EQ(u16(32), 4);  // bytes per frame
  EXPECT_EQ(u16(34), 16);
  EXPECT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data");
  EXPECT_EQ(u32(40), 12u);
  for (size_t i = 0; i < samples.size(); ++i) EXPECT_EQ(int16_t(u16(44 + 2 * i)), samples[i]) << i;
}

TEST(Wav, UnwritablePathIsReportedNotThrown) {
  const AudioClip clip("empty", std::vector<int16_t>{});
  EXPECT_FALSE(WriteWavFile(clip, "/nonexistent-dir/clip.wav"));
}

}  // namespace
}  // namespace engine::audio
