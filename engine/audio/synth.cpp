#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine::audio::synth {

namespace {

constexpr float kSilent = 1e-3f;  // -60 dB of the note's peak: the note has ended
constexpr int kBlock = 16;        // samples per envelope and pitch update
constexpr int kRenormBlocks = 64;

// Four consecutive samples side by side: the oscillators run four independent chains
// instead of one serial one, which is what keeps synthesis quick.
typedef float V4 __attribute__((vector_size(16)));
constexpr V4 kLaneIndex = {0.0f, 1.0f, 2.0f, 3.0f};

struct Mix {
  std::vector<float> left, right;
  size_t frames = 0;
  bool wrap = false;
  void Add(size_t index, float l, float r) {
    if (index >= frames) {
      if (!wrap) return;
      index %= frames;
    }
    left[index] += l;
    right[index] += r;
  }
};

// One sine partial as rotating unit vectors (a complex multiply per step instead of a
// sine call); lane k is k samples ahead of lane 0.
struct Rotor {
  V4 re, im;
  float stepRe = 1.0f, stepIm = 0.0f;  // rotation by four samples
  V4 amplitude;
  float decay4 = 1.0f;                 // amplitude factor per four samples
  float ratio = 1.0f;

  // Starts at phase 0 (sin = 0, so no click) at `hz`.
  void Start(double hz, int sampleRate) {
    re = V4{1.0f, 1.0f, 1.0f, 1.0f};
    im = V4{0.0f, 0.0f, 0.0f, 0.0f};
    SetFrequency(hz, sampleRate);
  }
  // Keeps lane 0's phase and spreads the lanes for the new frequency.
  void SetFrequency(double hz, int sampleRate) {
    const double w = 2.0 * std::numbers::pi * hz / sampleRate;
    const double phase = std::atan2(double(im[0]), double(re[0]));
    for (int k = 0; k < 4; ++k) {
      re[k] = float(std::cos(phase + k * w));
      im[k] = float(std::sin(phase + k * w));
    }
    stepRe = float(std::cos(4.0 * w));
    stepIm = float(std::sin(4.0 * w));
  }
  V4 Next() {
    const V4 r = re * stepRe - im * stepIm;
    im = re * stepIm + im * stepRe;
    re = r;
    const V4 out = im * amplitude;
    amplitude *= decay4;
    return out;
  }
  void Renormalize() {
    for (int k = 0; k < 4; ++k) {
      const float m = 1.0f / std::sqrt(re[k] * re[k] + im[k] * im[k]);
      re[k] *= m;
      im[k] *= m;
    }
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
  float At(float i) const {
    float level;
    if (i < attack) {
      const float x = std::max(0.0f, i / attack);
      level = x * x * (3.0f - 2.0f * x);
    } else {
      level = sustain + (1.0f - sustain) * (decay > 0.0f ? std::exp(-(i - attack) / decay) : 0.0f);
    }
    if (i > gate) level *= std::exp(-(i - gate) / release);
    return level;
  }
};

void RenderNote(const Instrument& ins, const Note& note, int sampleRate, uint32_t& noiseState,
                Mix& mix) {
  const double nyquist = 0.5 * sampleRate;
  const double f0 = MidiToFrequency(note.pitch);
  const double f1 = note.glideTo != 0.0 ? MidiToFrequency(note.glideTo) : f0;
  const bool gliding = f1 != f0;
  const double highest = std::max(f0, f1);

  std::vector<Rotor> rotors;
  for (const Partial& p : ins.partials) {
    if (highest * p.ratio >= nyquist * 0.95 || p.amplitude == 0.0f) continue;
    Rotor r;
    r.ratio = p.ratio;
    const float d = p.decay > 0.0f ? PerSamples(p.decay, sampleRate, 1) : 1.0f;
    r.amplitude = V4{1.0f, d, d * d, d * d * d} * p.amplitude;
    r.decay4 = d * d * d * d;
    r.Start(f0 * p.ratio, sampleRate);
    rotors.push_back(r);
  }

  const float panAngle = (std::clamp(note.pan, -1.0f, 1.0f) + 1.0f) * float(std::numbers::pi) / 4.0f;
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
  // Never longer than the release needs to reach silence, whatever the envelope.
  const int64_t limit = int64_t(env.gate + env.release * std::log(1.0f / kSilent)) + kBlock;

  const size_t start = size_t(std::max(0.0, std::round(note.start * sampleRate)));
  const float noiseCoeff = 1.0f - std::exp(-2.0f * float(std::numbers::pi) * ins.noiseTone / sr);
  const float noiseDecay = PerSamples(ins.noiseDecay, sampleRate, 1);
  float noiseLevel = ins.noise;
  float noiseFiltered = 0.0f;

  float block[kBlock];
  for (int64_t b = 0; b < limit; b += kBlock) {
    const float e0 = env.At(float(b));
    const float e1 = env.At(float(b + kBlock));
    const bool noisy = noiseLevel >= kSilent * 0.1f;
    if (float(b) > env.attack && e0 < kSilent && e1 < kSilent && !noisy) break;

    if (gliding && b > 0) {
      const double t = std::min(1.0, double(b) / (std::max(note.glideTime, 1e-3) * sampleRate));
      const double f = f0 * std::pow(f1 / f0, t);
      for (Rotor& r : rotors) r.SetFrequency(f * r.ratio, sampleRate);
    } else if ((b / kBlock) % kRenormBlocks == kRenormBlocks - 1) {
      for (Rotor& r : rotors) r.Renormalize();
    }

    // The level moves in a straight line across the block.
    const float slope = (e1 - e0) / float(kBlock);
    for (int g = 0; g < kBlock; g += 4) {
      V4 sum = {0.0f, 0.0f, 0.0f, 0.0f};
      for (Rotor& r : rotors) sum += r.Next();
      const V4 level = e0 + slope * (kLaneIndex + float(g));
      sum *= level;
      for (int k = 0; k < 4; ++k) block[g + k] = sum[k];
    }

    if (noisy) {
      for (int j = 0; j < kBlock; ++j) {
        noiseState ^= noiseState << 13;
        noiseState ^= noiseState >> 17;
        noiseState ^= noiseState << 5;
        const float white = float(int32_t(noiseState)) * (1.0f / 2147483648.0f);
        noiseFiltered += noiseCoeff * (white - noiseFiltered);
        const float i = float(b + j);
        const float shape = i < env.attack ? env.At(i) : (i > env.gate ? std::exp(-(i - env.gate) / env.release) : 1.0f);
        block[j] += noiseFiltered * noiseLevel * shape;
        noiseLevel *= noiseDecay;
      }
    }

    const size_t at = start + size_t(b);
    for (int j = 0; j < kBlock; ++j) mix.Add(at + size_t(j), block[j] * gainLeft, block[j] * gainRight);
  }
}

// Runs `process` over the mix once, or for a loop twice round, so that filter and echo
// state at the start of the loop is what its end left behind.
template <class Process>
void OverMix(Mix& mix, Process&& process) {
  const int passes = mix.wrap ? 2 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    const bool write = pass == passes - 1;
    for (size_t i = 0; i < mix.frames; ++i) process(mix.left[i], mix.right[i], write);
  }
}

void ApplyLowpass(Mix& mix, float hz, int sampleRate) {
  const float a = 1.0f - std::exp(-2.0f * float(std::numbers::pi) * hz / float(sampleRate));
  float l = 0.0f, r = 0.0f;
  OverMix(mix, [&](float& left, float& right, bool write) {
    l += a * (left - l);
    r += a * (right - r);
    if (write) {
      left = l;
      right = r;
    }
  });
}

void ApplyEcho(Mix& mix, const Effects& fx, int sampleRate) {
  const size_t delay = std::max<size_t>(1, size_t(fx.echoSeconds * float(sampleRate)));
  std::vector<float> lineLeft(delay, 0.0f), lineRight(delay, 0.0f);
  size_t pos = 0;
  const float fb = std::clamp(fx.echoFeedback, 0.0f, 0.95f);
  OverMix(mix, [&](float& left, float& right, bool write) {
    const float dl = lineLeft[pos];
    const float dr = lineRight[pos];
    // Cross-fed: each echo answers from the other side.
    lineLeft[pos] = left + fb * dr;
    lineRight[pos] = right + fb * dl;
    pos = (pos + 1) % delay;
    if (write) {
      left += fx.echoMix * dr;
      right += fx.echoMix * dl;
    }
  });
}

}  // namespace

double MidiToFrequency(double midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0); }

AudioClip Render(const std::string& name, const Score& score, int sampleRate) {
  AudioClip clip;
  clip.name = name;
  clip.sampleRate = sampleRate;
  clip.channels = 2;

  Mix mix;
  mix.frames = size_t(std::max(1.0, std::round(score.length * sampleRate)));
  mix.wrap = score.loop;
  mix.left.assign(mix.frames, 0.0f);
  mix.right.assign(mix.frames, 0.0f);

  uint32_t noiseState = 0x9e3779b9u;
  for (const Note& note : score.notes) {
    if (note.instrument < 0 || note.instrument >= int(score.instruments.size())) continue;
    RenderNote(score.instruments[size_t(note.instrument)], note, sampleRate, noiseState, mix);
  }
  if (score.effects.lowpassHz > 0.0f) ApplyLowpass(mix, score.effects.lowpassHz, sampleRate);
  if (score.effects.echoSeconds > 0.0f) ApplyEcho(mix, score.effects, sampleRate);

  if (!score.loop) {
    // A short fade to silence at the very end, so nothing is cut off hard.
    const size_t fade = std::min(mix.frames, size_t(0.01 * sampleRate));
    for (size_t i = 0; i < fade; ++i) {
      const float g = float(i) / float(fade);
      mix.left[mix.frames - 1 - i] *= g;
      mix.right[mix.frames - 1 - i] *= g;
    }
  }

  float peak = 0.0f;
  for (size_t i = 0; i < mix.frames; ++i)
    peak = std::max(peak, std::max(std::abs(mix.left[i]), std::abs(mix.right[i])));
  const float scale = peak > 0.0f ? std::clamp(score.peak, 0.0f, 1.0f) * 32767.0f / peak : 0.0f;

  clip.samples.resize(mix.frames * 2);
  for (size_t i = 0; i < mix.frames; ++i) {
    clip.samples[2 * i] = int16_t(std::lround(std::clamp(mix.left[i] * scale, -32767.0f, 32767.0f)));
    clip.samples[2 * i + 1] =
        int16_t(std::lround(std::clamp(mix.right[i] * scale, -32767.0f, 32767.0f)));
  }
  return clip;
}

}  // namespace engine::audio::synth
