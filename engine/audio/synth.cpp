#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <future>
#include <numbers>

namespace engine::audio::synth {

namespace {

constexpr float kSilent = 2e-3f;  // -54 dB of a full-level note: below this a note has ended
constexpr int kBlock = 64;        // samples per envelope and pitch update
constexpr int kRenormBlocks = 16;
constexpr int kParts = 4;
constexpr size_t kNotesForParts = 48;

// Four consecutive samples side by side: each oscillator runs as four independent chains
// instead of one serial one, and four oscillators at a time stay in registers.
typedef float V4 __attribute__((vector_size(16)));
constexpr V4 kLaneIndex = {0.0f, 1.0f, 2.0f, 3.0f};

inline V4 Load(const float* p) {
  V4 v;
  __builtin_memcpy(&v, p, sizeof v);
  return v;
}
inline void Store(float* p, V4 v) {
  __builtin_memcpy(p, &v, sizeof v);
}
inline V4 Splat(float x) {
  return V4{x, x, x, x};
}

// The clip's two channels (held by the caller), as one part of the rendering writes them:
// only the frames in [begin, end) belong to it, so parts working side by side share them.
struct Mix {
  float* left = nullptr;
  float* right = nullptr;
  size_t frames = 0;
  bool wrap = false;
  size_t begin = 0, end = SIZE_MAX;

  void AddBlock(size_t at, const float* block, int count, float gainLeft, float gainRight) {
    const size_t last = at + size_t(count);
    if (last <= frames && (last <= begin || at >= end)) return;
    if (at >= begin && at + size_t(count) <= std::min(frames, end) && count % 4 == 0) {
      float* l = left + at;
      float* r = right + at;
      const V4 gl = Splat(gainLeft), gr = Splat(gainRight);
      for (int j = 0; j < count; j += 4) {
        const V4 x = Load(block + j);
        Store(l + j, Load(l + j) + x * gl);
        Store(r + j, Load(r + j) + x * gr);
      }
      return;
    }
    for (int j = 0; j < count; ++j) {
      size_t index = at + size_t(j);
      if (index >= frames) {
        if (!wrap) return;
        index %= frames;
      }
      if (index < begin || index >= end) continue;
      left[index] += block[j] * gainLeft;
      right[index] += block[j] * gainRight;
    }
  }
};

// Four sine partials as rotating unit vectors (a complex multiply per step instead of a
// sine call). In each vector, lane k is k samples ahead of lane 0.
struct RotorBank {
  V4 re[4], im[4], amplitude[4];
  V4 stepRe[4], stepIm[4];  // rotation by four samples, the same in every lane
  V4 decay4[4];             // amplitude factor per four samples
  float ratio[4];

  // Keeps lane 0's phase of partial p and spreads its lanes for the new frequency.
  void SetFrequency(int p, double hz, int sampleRate) {
    const double w = 2.0 * std::numbers::pi * hz / sampleRate;
    const double phase = std::atan2(double(im[p][0]), double(re[p][0]));
    for (int k = 0; k < 4; ++k) {
      re[p][k] = float(std::cos(phase + k * w));
      im[p][k] = float(std::sin(phase + k * w));
    }
    const float c = float(std::cos(4.0 * w)), s = float(std::sin(4.0 * w));
    stepRe[p] = V4{c, c, c, c};
    stepIm[p] = V4{s, s, s, s};
  }
  void Renormalize() {
    for (int p = 0; p < 4; ++p)
      for (int k = 0; k < 4; ++k) {
        const float m = 1.0f / std::sqrt(re[p][k] * re[p][k] + im[p][k] * im[p][k]);
        re[p][k] *= m;
        im[p][k] *= m;
      }
  }
  // Adds `groups` x 4 samples of the four partials to `out`.
  void Run(float* out, int groups) {
    V4 r0 = re[0], r1 = re[1], r2 = re[2], r3 = re[3];
    V4 i0 = im[0], i1 = im[1], i2 = im[2], i3 = im[3];
    V4 a0 = amplitude[0], a1 = amplitude[1], a2 = amplitude[2], a3 = amplitude[3];
    for (int g = 0; g < groups; ++g) {
      V4 t;
      t = r0 * stepRe[0] - i0 * stepIm[0];
      i0 = r0 * stepIm[0] + i0 * stepRe[0];
      r0 = t;
      t = r1 * stepRe[1] - i1 * stepIm[1];
      i1 = r1 * stepIm[1] + i1 * stepRe[1];
      r1 = t;
      t = r2 * stepRe[2] - i2 * stepIm[2];
      i2 = r2 * stepIm[2] + i2 * stepRe[2];
      r2 = t;
      t = r3 * stepRe[3] - i3 * stepIm[3];
      i3 = r3 * stepIm[3] + i3 * stepRe[3];
      r3 = t;
      V4 sum = i0 * a0 + i1 * a1 + i2 * a2 + i3 * a3;
      a0 *= decay4[0];
      a1 *= decay4[1];
      a2 *= decay4[2];
      a3 *= decay4[3];
      Store(out + 4 * g, Load(out + 4 * g) + sum);
    }
    re[0] = r0;
    re[1] = r1;
    re[2] = r2;
    re[3] = r3;
    im[0] = i0;
    im[1] = i1;
    im[2] = i2;
    im[3] = i3;
    amplitude[0] = a0;
    amplitude[1] = a1;
    amplitude[2] = a2;
    amplitude[3] = a3;
  }
};

float PerSamples(float timeConstant, int sampleRate, int samples) {
  return timeConstant > 0.0f ? std::exp(-float(samples) / (timeConstant * float(sampleRate)))
                             : 0.0f;
}

// The note's level at sample i, in closed form so it can be taken at block edges.
struct Envelope {
  float attack, decay, sustain, release;  // samples, samples, level, samples
  float gate;
  float Release(float i) const { return i > gate ? std::exp(-(i - gate) / release) : 1.0f; }
  float At(float i) const {
    float level;
    if (i < attack) {
      const float x = std::max(0.0f, i / attack);
      level = x * x * (3.0f - 2.0f * x);
    } else {
      level = sustain + (1.0f - sustain) * (decay > 0.0f ? std::exp(-(i - attack) / decay) : 0.0f);
    }
    return level * Release(i);
  }
};

// Where a note starts in the clip and how many frames it may reach at most.
struct NoteSpan {
  size_t start = 0;
  int64_t limit = 0;
};

NoteSpan SpanOf(const Instrument& ins, const Note& note, int sampleRate) {
  const float sr = float(sampleRate);
  const float attack = std::max(1.0f, ins.attack * sr);
  const float release = std::max(ins.release, 0.002f) * sr;
  const float gate = std::max(attack, float(note.duration) * sr);
  const float gain = ins.gain * note.velocity;
  // A quiet note may stop sooner: what counts is its level in the mix.
  const float silent = std::min(0.5f, kSilent / std::max(gain, 1e-6f));
  NoteSpan span;
  span.start = size_t(std::max(0.0, std::round(note.start * sampleRate)));
  // Never longer than the release needs to reach silence, whatever the envelope.
  span.limit = int64_t(gate + release * std::log(1.0f / silent)) + kBlock;
  return span;
}

// Whether any frame the note may reach lies in the mix's part of the clip.
bool Reaches(const NoteSpan& span, const Mix& mix) {
  if (mix.begin == 0 && mix.end >= mix.frames) return true;
  const size_t length = size_t(std::max<int64_t>(span.limit, 0));
  auto overlaps = [&](size_t from, size_t to) { return from < mix.end && to > mix.begin; };
  if (!mix.wrap) return overlaps(span.start, span.start + length);
  if (length >= mix.frames) return true;
  const size_t from = span.start % mix.frames;
  const size_t to = from + length;
  return overlaps(from, to) || (to > mix.frames && overlaps(0, to - mix.frames));
}

void RenderNote(const Instrument& ins, const Note& note, int sampleRate, uint32_t& noiseState,
                Mix& mix) {
  const NoteSpan span = SpanOf(ins, note, sampleRate);
  if (!Reaches(span, mix)) return;
  const double nyquist = 0.5 * sampleRate;
  const double f0 = MidiToFrequency(note.pitch);
  const double f1 = note.glideTo != 0.0 ? MidiToFrequency(note.glideTo) : f0;
  const bool gliding = f1 != f0;
  const double highest = std::max(f0, f1);

  std::vector<RotorBank> banks;
  int count = 0;
  for (const Partial& p : ins.partials) {
    if (highest * p.ratio >= nyquist * 0.95 || p.amplitude == 0.0f) continue;
    if (count % 4 == 0) {
      RotorBank bank{};
      for (int q = 0; q < 4; ++q) {
        bank.re[q] = V4{1.0f, 1.0f, 1.0f, 1.0f};
        bank.stepRe[q] = V4{1.0f, 1.0f, 1.0f, 1.0f};
        bank.decay4[q] = V4{1.0f, 1.0f, 1.0f, 1.0f};
        bank.ratio[q] = 1.0f;
      }
      banks.push_back(bank);
    }
    RotorBank& bank = banks.back();
    const int q = count % 4;
    const float d = p.decay > 0.0f ? PerSamples(p.decay, sampleRate, 1) : 1.0f;
    bank.ratio[q] = p.ratio;
    bank.amplitude[q] = V4{1.0f, d, d * d, d * d * d} * p.amplitude;
    const float d4 = d * d * d * d;
    bank.decay4[q] = V4{d4, d4, d4, d4};
    bank.SetFrequency(q, f0 * p.ratio, sampleRate);  // from phase 0: sin = 0, no click
    ++count;
  }

  const float panAngle =
      (std::clamp(note.pan, -1.0f, 1.0f) + 1.0f) * float(std::numbers::pi) / 4.0f;
  const float gain = ins.gain * note.velocity;
  const float gainLeft = std::cos(panAngle) * gain;
  const float gainRight = std::sin(panAngle) * gain;

  const float sr = float(sampleRate);
  Envelope env;
  env.attack = std::max(1.0f, ins.attack * sr);
  env.decay = ins.decay * sr;
  env.sustain = ins.sustain;
  env.release = std::max(ins.release, 0.002f) * sr;
  env.gate = std::max(env.attack, float(note.duration) * sr);
  const float silent = std::min(0.5f, kSilent / std::max(gain, 1e-6f));
  const int64_t limit = span.limit;
  const size_t start = span.start;
  const float noiseCoeff = 1.0f - std::exp(-2.0f * float(std::numbers::pi) * ins.noiseTone / sr);
  const float noiseDecay = PerSamples(ins.noiseDecay, sampleRate, 1);
  float noiseLevel = ins.noise;
  float noiseFiltered = 0.0f;

  alignas(16) float partials[kBlock];
  alignas(16) float block[kBlock];
  for (int64_t b = 0; b < limit; b += kBlock) {
    const float e0 = env.At(float(b));
    const float e1 = env.At(float(b + kBlock));
    const bool noisy = noiseLevel >= silent * 0.1f;
    if (float(b) > env.attack && e0 < silent && e1 < silent && !noisy) break;

    const int64_t blockIndex = b / kBlock;
    if (gliding && b > 0) {
      const double t = std::min(1.0, double(b) / (std::max(note.glideTime, 1e-3) * sampleRate));
      const double f = f0 * std::pow(f1 / f0, t);
      for (RotorBank& bank : banks)
        for (int q = 0; q < 4; ++q) bank.SetFrequency(q, f * bank.ratio[q], sampleRate);
    } else if (blockIndex % kRenormBlocks == kRenormBlocks - 1) {
      for (RotorBank& bank : banks) bank.Renormalize();
    }

    std::fill(partials, partials + kBlock, 0.0f);
    for (RotorBank& bank : banks) bank.Run(partials, kBlock / 4);
    // The level moves in a straight line across the block.
    const float slope = (e1 - e0) / float(kBlock);
    for (int j = 0; j < kBlock; j += 4)
      Store(block + j, Load(partials + j) * (e0 + slope * (kLaneIndex + float(j))));

    if (noisy) {
      const float r0 = env.Release(float(b));
      const float rSlope = (env.Release(float(b + kBlock)) - r0) / float(kBlock);
      for (int j = 0; j < kBlock; ++j) {
        noiseState ^= noiseState << 13;
        noiseState ^= noiseState >> 17;
        noiseState ^= noiseState << 5;
        const float white = float(int32_t(noiseState)) * (1.0f / 2147483648.0f);
        noiseFiltered += noiseCoeff * (white - noiseFiltered);
        const float i = float(b + j);
        const float shape = i < env.attack ? env.At(i) : r0 + rSlope * float(j);
        block[j] += noiseFiltered * noiseLevel * shape;
        noiseLevel *= noiseDecay;
      }
    }
    mix.AddBlock(start + size_t(b), block, kBlock, gainLeft, gainRight);
  }
}

// The low-pass and the echo, in that order, one sample at a time.
struct EffectChain {
  bool lowpass = false, echo = false;
  float a = 1.0f, l = 0.0f, r = 0.0f;
  std::vector<float> lineLeft, lineRight;
  size_t pos = 0;
  float feedback = 0.0f, mixLevel = 0.0f;

  EffectChain(const Effects& fx, int sampleRate) {
    if (fx.lowpassHz > 0.0f) {
      lowpass = true;
      a = 1.0f - std::exp(-2.0f * float(std::numbers::pi) * fx.lowpassHz / float(sampleRate));
    }
    if (fx.echoSeconds > 0.0f) {
      echo = true;
      const size_t delay = std::max<size_t>(1, size_t(fx.echoSeconds * float(sampleRate)));
      lineLeft.assign(delay, 0.0f);
      lineRight.assign(delay, 0.0f);
      feedback = std::clamp(fx.echoFeedback, 0.0f, 0.95f);
      mixLevel = fx.echoMix;
    }
  }
  // Frames it takes for the chain's state to forget where it started (under -100 dB).
  size_t Memory(int sampleRate) const {
    size_t frames = lowpass ? size_t(12.0f / a) : 0;
    if (echo && feedback > 0.0f)
      frames += size_t(std::ceil(std::log(1e-5f) / std::log(feedback))) * lineLeft.size();
    else if (echo)
      frames += lineLeft.size();
    return frames + size_t(sampleRate / 100);
  }
  void Run(float& left, float& right) {
    if (lowpass) {
      l += a * (left - l);
      r += a * (right - r);
      left = l;
      right = r;
    }
    if (echo) {
      const float dl = lineLeft[pos];
      const float dr = lineRight[pos];
      // Cross-fed: each echo answers from the other side.
      lineLeft[pos] = left + feedback * dr;
      lineRight[pos] = right + feedback * dl;
      if (++pos == lineLeft.size()) pos = 0;
      left += mixLevel * dr;
      right += mixLevel * dl;
    }
  }
};

// A loop's chain is first run over the end of the loop (on copies), so the state at its
// start is what its end leaves behind, and the seam does not show.
void ApplyEffects(Mix& mix, const Effects& fx, int sampleRate) {
  EffectChain chain(fx, sampleRate);
  if (!chain.lowpass && !chain.echo) return;
  float* left = mix.left;
  float* right = mix.right;
  if (mix.wrap) {
    // A memory longer than the loop goes round it as often as needed.
    const size_t warm = chain.Memory(sampleRate);
    for (size_t k = 0; k < warm; ++k) {
      const size_t i = (mix.frames - warm % mix.frames + k) % mix.frames;
      float l = left[i], r = right[i];
      chain.Run(l, r);
    }
  }
  for (size_t i = 0; i < mix.frames; ++i) chain.Run(left[i], right[i]);
}

}  // namespace

double MidiToFrequency(double midiNote) {
  return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0);
}

size_t FrameCount(const Score& score, int sampleRate) {
  return size_t(std::max(1.0, std::round(score.length * sampleRate)));
}

ClipPtr Render(const std::string& name, const Score& score, int sampleRate) {
  return std::make_shared<const AudioClip>(name, RenderSamples(score, sampleRate), sampleRate, 2);
}

ClipPtr RenderDeferred(const std::string& name, Score score, int sampleRate) {
  const size_t frames = FrameCount(score, sampleRate);
  return std::make_shared<const AudioClip>(
      name, frames,
      [score = std::move(score), sampleRate] { return RenderSamples(score, sampleRate); },
      sampleRate, 2);
}

std::vector<int16_t> RenderSamples(const Score& score, int sampleRate) {
  Mix mix;
  mix.frames = FrameCount(score, sampleRate);
  mix.wrap = score.loop;
  std::vector<float> leftChannel(mix.frames, 0.0f), rightChannel(mix.frames, 0.0f);
  mix.left = leftChannel.data();
  mix.right = rightChannel.data();

  // Long scores render in a fixed number of parts side by side, each a stretch of the
  // one mix: a part renders every note that reaches its stretch and keeps only what falls
  // in it. Every frame sums its notes in the score's order and a note's noise depends only
  // on its index, so the samples are the same whether the parts run on threads or not,
  // and the parts need no mix of their own.
  auto renderPart = [&](Mix& into) {
    for (size_t i = 0; i < score.notes.size(); ++i) {
      const Note& note = score.notes[i];
      if (note.instrument < 0 || note.instrument >= int(score.instruments.size())) continue;
      uint32_t noiseState = 0x9e3779b9u ^ uint32_t(i * 0x85ebca6bu);
      if (noiseState == 0) noiseState = 1;
      RenderNote(score.instruments[size_t(note.instrument)], note, sampleRate, noiseState, into);
    }
  };
  const int parts = score.notes.size() >= kNotesForParts ? kParts : 1;
  std::vector<Mix> stretches(size_t(parts), mix);
  for (int k = 0; k < parts; ++k) {
    Mix& m = stretches[size_t(k)];
    m.begin = mix.frames * size_t(k) / size_t(parts);
    m.end = k + 1 == parts ? SIZE_MAX : mix.frames * size_t(k + 1) / size_t(parts);
  }
  std::vector<std::future<void>> running;
  for (int k = 1; k < parts; ++k) {
#ifdef __EMSCRIPTEN__
    // A page without cross-origin isolation cannot start threads: the parts run here.
    renderPart(stretches[size_t(k)]);
#else
    running.push_back(std::async(std::launch::async, [&, k] { renderPart(stretches[size_t(k)]); }));
#endif
  }
  renderPart(stretches[0]);
  for (auto& r : running) r.get();
  ApplyEffects(mix, score.effects, sampleRate);

  if (!score.loop) {
    // A short fade to silence at the very end, so nothing is cut off hard.
    const size_t fade = std::min(mix.frames, size_t(0.01 * sampleRate));
    for (size_t i = 0; i < fade; ++i) {
      const float g = float(i) / float(fade);
      mix.left[mix.frames - 1 - i] *= g;
      mix.right[mix.frames - 1 - i] *= g;
    }
  }

  V4 peaks = Splat(0.0f);
  size_t vectorFrames = mix.frames - mix.frames % 4;
  for (const float* channel : {mix.left, mix.right}) {
    for (size_t i = 0; i < vectorFrames; i += 4) {
      const V4 x = Load(channel + i);
      const V4 m = x < 0.0f ? -x : x;
      peaks = m > peaks ? m : peaks;
    }
    for (size_t i = vectorFrames; i < mix.frames; ++i)
      peaks[0] = std::max(peaks[0], std::abs(channel[i]));
  }
  const float peak = std::max(std::max(peaks[0], peaks[1]), std::max(peaks[2], peaks[3]));
  const float scale = peak > 0.0f ? std::clamp(score.peak, 0.0f, 1.0f) * 32767.0f / peak : 0.0f;

  std::vector<int16_t> samples(mix.frames * 2);
  int16_t* out = samples.data();
  const float* left = mix.left;
  const float* right = mix.right;
  auto toPcm = [scale](float x) {
    float v = x * scale;
    v = v > 32767.0f ? 32767.0f : (v < -32767.0f ? -32767.0f : v);
    return int16_t(v < 0.0f ? v - 0.5f : v + 0.5f);  // rounded half away from zero
  };
  for (size_t i = 0; i < mix.frames; ++i) {
    out[2 * i] = toPcm(left[i]);
    out[2 * i + 1] = toPcm(right[i]);
  }
  return samples;
}

}  // namespace engine::audio::synth
