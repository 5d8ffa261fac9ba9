#pragma once
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine::audio::synth {

// A small additive synthesizer that renders scores into clips at start-up, so no audio
// files need shipping. Deterministic: the same score gives the same samples.

double MidiToFrequency(double midiNote);

struct Partial {
  float ratio = 1.0f;  // frequency as a multiple of the note's
  float amplitude = 1.0f;
  float decay = 0.0f;  // extra fall-off of this partial, time constant in seconds (0: none)
};

// A timbre and its envelope. The attack rises smoothly from silence and every sound ends
// in an exponential release, so notes never click.
struct Instrument {
  std::vector<Partial> partials{Partial{}};
  float attack = 0.005f;      // seconds from silence to the peak
  float decay = 0.4f;         // time constant of the fall from the peak towards `sustain`
  float sustain = 0.0f;       // level held while the note is down (peak = 1)
  float release = 0.08f;      // time constant of the fall once the note is let go
  float noise = 0.0f;         // level of a filtered noise part (breath, thump)
  float noiseTone = 2000.0f;  // low-pass corner of the noise in Hz
  float noiseDecay = 0.05f;   // time constant of the noise part
  float gain = 1.0f;
};

struct Note {
  double start = 0.0;      // seconds from the start of the clip
  double duration = 0.1;   // how long the note is held
  double pitch = 69.0;     // MIDI note number (69 = A 440 Hz); fractions allowed
  double glideTo = 0.0;    // if not 0: the pitch slides to this MIDI note ...
  double glideTime = 0.1;  // ... over this many seconds
  float velocity = 1.0f;
  float pan = 0.0f;  // -1 left, 0 centre, 1 right
  int instrument = 0;
};

struct Effects {
  float lowpassHz = 0.0f;    // gentle one-pole low-pass on the mix (0: none)
  float echoSeconds = 0.0f;  // ping-pong echo delay (0: none)
  float echoFeedback = 0.3f;
  float echoMix = 0.25f;
};

struct Score {
  std::vector<Instrument> instruments;
  std::vector<Note> notes;
  double length = 1.0;  // seconds; for a loop, its period
  // A loop's tails (release, echo) wrap round to its start, so the last sample joins the
  // first without a seam.
  bool loop = false;
  float peak = 0.6f;  // the loudest sample after normalising, of full scale
  Effects effects;
};

// Long scores are rendered in a few parts on worker threads and summed; the parts are
// fixed by note order, so the result does not depend on the machine.
std::vector<int16_t> RenderSamples(const Score& score,
                                   int sampleRate = AudioClip::kDefaultSampleRate);
// Frames of the rendered score: its length at that rate.
size_t FrameCount(const Score& score, int sampleRate = AudioClip::kDefaultSampleRate);

// A stereo clip of the score, rendered now.
ClipPtr Render(const std::string& name, const Score& score,
               int sampleRate = AudioClip::kDefaultSampleRate);
// A stereo clip of the score whose samples are rendered when first asked for.
ClipPtr RenderDeferred(const std::string& name, Score score,
                       int sampleRate = AudioClip::kDefaultSampleRate);

}  // namespace engine::audio::synth
