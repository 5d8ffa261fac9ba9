/*
 * Composes the game's sounds and tunes as lists of notes for the synth. Each sound function fills
 * a Sheet, through At in seconds or Note in beats, and Make turns the finished score into a
 * deferred clip, so building the set renders no samples. Pitches are note numbers in semitones,
 * which Pitch reads from names. SynthesizeAudioClips files the clips under the numbers they are
 * played by, and BuiltInAudioClips keeps one such set for the process.
 */
#include "game/services/audio_clips.h"

#include <cctype>
#include <memory>
#include <string>
#include <utility>

#include "engine/audio/synth.h"

namespace game {

namespace synth = engine::audio::synth;
using engine::audio::AudioClip;
using engine::audio::ClipPtr;

namespace {

// "C4" is MIDI 60, "Bb3" 58, "F#5" 78.
double Pitch(const char* name) {
  // Semitones above C, indexed by letter, so the name must begin with A to G in either case;
  // nothing checks it.
  static constexpr int kSteps[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  int semis = kSteps[std::toupper(name[0]) - 'A'];
  const char* p = name + 1;
  if (*p == '#') {
    ++semis;
    ++p;
  } else if (*p == 'b') {
    // Only the second character is tested for an accidental, so a leading 'b' is still the note B.
    // A flat may cross the octave: Cb4 gives 60 - 1 = 59, the same as B3.
    --semis;
    ++p;
  }
  // The + 1 puts C4 at 12 * 5 = 60; for Bb3 it is 12 * 4 + 11 - 1 = 58. std::stoi throws if no
  // octave number follows.
  return 12.0 * (std::stoi(p) + 1) + semis;
}

// ---- timbres
enum Timbre { MALLET, BELL, PLUCK, PAD, BASS, LEAD, BLIP, THUMP, BRASS, SHAKER, TIMBRE_COUNT };

std::vector<synth::Instrument> Instruments() {
  // One slot per Timbre, found by the enum's value, which is also what a note carries as its
  // instrument. TIMBRE_COUNT must stay last in the enum, or the vector comes out too short.
  std::vector<synth::Instrument> all(TIMBRE_COUNT);
  // Wooden and round, the upper partials fading first.
  all[MALLET].partials = {{1.0f, 1.0f, 0.0f},
                          {2.0f, 0.28f, 0.15f},
                          {3.0f, 0.09f, 0.08f},
                          {4.2f, 0.05f, 0.04f},
                          {0.5f, 0.12f, 0.0f}};
  all[MALLET].attack = 0.004f;
  all[MALLET].decay = 0.32f;
  all[MALLET].release = 0.12f;

  // The top partial lies slightly off the fifth harmonic, for a metallic edge that whole multiples
  // lack.
  all[BELL].partials = {
      {1.0f, 1.0f, 0.0f}, {2.0f, 0.38f, 0.5f}, {3.0f, 0.14f, 0.25f}, {5.04f, 0.05f, 0.12f}};
  all[BELL].attack = 0.003f;
  all[BELL].decay = 0.8f;
  all[BELL].release = 0.3f;

  all[PLUCK].partials = {
      {1.0f, 1.0f, 0.0f}, {2.0f, 0.45f, 0.2f}, {3.0f, 0.18f, 0.1f}, {4.0f, 0.08f, 0.06f}};
  all[PLUCK].attack = 0.005f;
  all[PLUCK].decay = 0.45f;
  all[PLUCK].release = 0.12f;

  // Two slightly detuned voices drift against each other: a soft chorus.
  all[PAD].partials = {
      {1.0f, 1.0f, 0.0f}, {1.004f, 0.8f, 0.0f}, {2.0f, 0.3f, 0.0f}, {3.0f, 0.06f, 0.0f}};
  all[PAD].attack = 0.35f;
  all[PAD].decay = 1.5f;
  all[PAD].sustain = 0.7f;
  // TitleLoop holds its pads 3.9 of 4 beats, so at 0.6 s a beat they let go 0.06 s before the next
  // chord. This release carries them about 0.29 s into it, and with the slow attack the chords
  // blend.
  all[PAD].release = 0.35f;
  all[PAD].gain = 0.3f;

  all[BASS].partials = {{1.0f, 1.0f, 0.0f}, {2.0f, 0.35f, 0.3f}, {3.0f, 0.1f, 0.15f}};
  all[BASS].attack = 0.012f;
  all[BASS].decay = 0.6f;
  all[BASS].sustain = 0.45f;
  all[BASS].release = 0.08f;
  all[BASS].gain = 0.8f;

  all[LEAD].partials = {{1.0f, 1.0f, 0.0f}, {2.0f, 0.16f, 0.0f}, {3.0f, 0.06f, 0.0f}};
  all[LEAD].attack = 0.03f;
  all[LEAD].decay = 0.7f;
  all[LEAD].sustain = 0.55f;
  all[LEAD].release = 0.1f;
  all[LEAD].noise = 0.03f;  // a little breath at the start of each note
  all[LEAD].noiseTone = 3000.0f;
  all[LEAD].noiseDecay = 0.04f;

  all[BLIP].partials = {{1.0f, 1.0f, 0.0f}, {2.0f, 0.15f, 0.03f}};
  all[BLIP].attack = 0.002f;
  all[BLIP].decay = 0.06f;
  all[BLIP].release = 0.03f;

  all[THUMP].partials = {{1.0f, 1.0f, 0.0f}, {2.0f, 0.2f, 0.03f}};
  all[THUMP].attack = 0.002f;
  all[THUMP].decay = 0.09f;
  all[THUMP].release = 0.05f;
  all[THUMP].noise = 0.5f;
  all[THUMP].noiseTone = 600.0f;
  all[THUMP].noiseDecay = 0.03f;

  all[BRASS].partials = {{1.0f, 1.0f, 0.0f},  {2.0f, 0.5f, 0.0f}, {3.0f, 0.3f, 0.0f},
                         {4.0f, 0.18f, 0.0f}, {5.0f, 0.1f, 0.0f}, {6.0f, 0.06f, 0.0f}};
  all[BRASS].attack = 0.04f;
  all[BRASS].decay = 0.8f;
  all[BRASS].sustain = 0.5f;
  all[BRASS].release = 0.3f;
  all[BRASS].gain = 0.6f;

  // Without partials the shaker is noise alone, so a note's pitch has no tone to tune.
  all[SHAKER].partials = {};
  all[SHAKER].attack = 0.002f;
  all[SHAKER].decay = 0.02f;
  all[SHAKER].release = 0.02f;
  all[SHAKER].noise = 1.0f;
  all[SHAKER].noiseTone = 7000.0f;
  all[SHAKER].noiseDecay = 0.022f;
  return all;
}

// Writes notes on a beat grid.
struct Sheet {
  synth::Score score;
  double beat = 0.6;  // seconds per beat

  explicit Sheet(double secondsPerBeat = 0.6) : beat(secondsPerBeat) {
    // Each sheet gets its own instruments, so a sound can reshape a timbre without changing it for
    // the others.
    score.instruments = Instruments();
  }
  void Note(int timbre, double atBeat, double beats, double pitch, float velocity,
            float pan = 0.0f) {
    synth::Note n;
    n.instrument = timbre;
    // Beats become seconds here: beat 3.5 at 0.6 s a beat starts at 2.1 s.
    n.start = atBeat * beat;
    n.duration = beats * beat;
    n.pitch = pitch;
    n.velocity = velocity;
    n.pan = pan;
    score.notes.push_back(n);
  }
  void Note(int timbre, double atBeat, double beats, const char* pitch, float velocity,
            float pan = 0.0f) {
    Note(timbre, atBeat, beats, Pitch(pitch), velocity, pan);
  }
  // Seconds, not beats, for effects.
  void At(int timbre, double seconds, double duration, double pitch, float velocity,
          float pan = 0.0f, double glideTo = 0.0, double glideTime = 0.1) {
    synth::Note n;
    n.instrument = timbre;
    n.start = seconds;
    n.duration = duration;
    n.pitch = pitch;
    // The target is a note number like the pitch, not an interval. Sounds that hold their pitch
    // leave it at the default 0.
    n.glideTo = glideTo;
    n.glideTime = glideTime;
    n.velocity = velocity;
    n.pan = pan;
    score.notes.push_back(n);
  }
  // Call this last, once the notes, effects and instrument changes are in the score. The length is
  // the caller's choice and is not worked out from the notes, so it must leave room for the last
  // one to ring out.
  ClipPtr Make(const std::string& name, double seconds, float peak, bool loop = false) {
    score.length = seconds;
    score.peak = peak;
    score.loop = loop;
    return synth::RenderDeferred(name, score);
  }
};

constexpr float kEffectPeak = 0.55f;
// About 1.7 dB under the other effects: 0.45 / 0.55 is 0.82.
constexpr float kButtonPeak = 0.45f;
// Music sits below the effects so that a colour change is always heard over it.
constexpr float kMusicPeak = 0.4f;

// ---- effects

// One note each, up the major scale from C5, so a sweep round the ring runs up an octave.
ClipPtr ColorSound(int colour) {
  // The colour must be 0 to 7, as it indexes this table unchecked. The peak rises with it, from
  // 0.55 for colour 0 to about 0.68 for colour 7.
  static constexpr const char* kScale[8] = {"C5", "D5", "E5", "F5", "G5", "A5", "B5", "C6"};
  Sheet s;
  s.score.effects.echoSeconds = 0.16f;
  s.score.effects.echoFeedback = 0.25f;
  s.score.effects.echoMix = 0.18f;
  // Runs from -0.35 for colour 0 to 0.35 for colour 7, so a sweep also moves from left to right.
  const float pan = -0.35f + 0.1f * float(colour);
  s.At(MALLET, 0.0, 0.08, Pitch(kScale[colour]), 1.0f, pan);
  // A faint bell an octave up brightens the mallet's attack.
  s.At(BELL, 0.0, 0.05, Pitch(kScale[colour]) + 12.0, 0.12f, pan);
  // Higher notes ring with a sharper peak for the same body; a little more peak keeps
  // the run even in loudness.
  return s.Make("se_color_" + std::to_string(colour), 0.9,
                kEffectPeak * (1.0f + 0.035f * float(colour)));
}

ClipPtr StageStartSound() {
  Sheet s;
  s.score.effects.echoSeconds = 0.18f;
  const char* run[4] = {"C5", "E5", "G5", "C6"};
  for (int i = 0; i < 4; ++i)
    s.At(MALLET, 0.07 * i, 0.1, Pitch(run[i]), 0.7f + 0.1f * i, -0.3f + 0.2f * i);
  // 0.21 is 0.07 * 3, so the bell strikes with the run's last note; change the two together.
  s.At(BELL, 0.21, 0.2, Pitch("G6"), 0.25f, 0.2f);
  return s.Make("se_stage_start", 1.3, kEffectPeak);
}

ClipPtr WalkerDiesSound() {
  // A soft falling "pew", then a low bump: sad but not harsh.
  Sheet s;
  s.score.effects.lowpassHz = 5000.0f;
  // The octave slide takes 0.2 s but the note is held for 0.18 s, so the pitch is still falling
  // when it lets go.
  s.At(BLIP, 0.0, 0.18, Pitch("A5"), 1.0f, 0.0f, Pitch("A4"), 0.2);
  // The note holds only the instrument's number and the score is handed over in Make, so this
  // still shapes the note written above.
  s.score.instruments[BLIP].decay = 0.12f;
  // Starts 0.01 s before the blip lets go, which leaves no gap between fall and bump.
  s.At(THUMP, 0.17, 0.05, Pitch("A2"), 0.6f, 0.0f, Pitch("E2"), 0.1);
  return s.Make("se_walker_dies", 0.55, kEffectPeak);
}

ClipPtr WalkerGoalSound() {
  Sheet s;
  s.score.effects.echoSeconds = 0.12f;
  s.At(BELL, 0.0, 0.06, Pitch("E6"), 0.8f, -0.15f);
  s.At(BELL, 0.07, 0.1, Pitch("A6"), 1.0f, 0.15f);
  // Cut from the bell's usual 0.8 so that both notes die away within this short clip.
  s.score.instruments[BELL].decay = 0.35f;
  return s.Make("se_walker_goal", 0.8, kEffectPeak);
}

ClipPtr StarSound() {
  Sheet s;
  s.score.effects.echoSeconds = 0.15f;
  s.score.effects.echoFeedback = 0.35f;
  // A C major arpeggio, 0.05 s a note, that grows louder and crosses from left to right; the
  // mallet's C5 below gives it a floor.
  const char* run[5] = {"C6", "E6", "G6", "C7", "E7"};
  for (int i = 0; i < 5; ++i)
    s.At(BELL, 0.05 * i, 0.08, Pitch(run[i]), 0.6f + 0.08f * i, -0.4f + 0.2f * i);
  s.At(MALLET, 0.0, 0.2, Pitch("C5"), 0.6f);
  return s.Make("se_star", 1.4, kEffectPeak);
}

ClipPtr StageClearSound() {
  // A little fanfare: three quick steps up, then a held major chord under a bell.
  Sheet s;
  s.score.effects.lowpassHz = 6000.0f;
  s.score.effects.echoSeconds = 0.2f;
  s.score.effects.echoMix = 0.2f;
  const char* steps[3] = {"G4", "C5", "E5"};
  for (int i = 0; i < 3; ++i) s.At(BRASS, 0.13 * i, 0.1, Pitch(steps[i]), 0.8f);
  // 0.39 is 0.13 * 3, the next place on the grid of the three steps, so the chord arrives in
  // rhythm. C4 is its bass.
  for (const char* n : {"C5", "E5", "G5", "C4"}) s.At(BRASS, 0.39, 1.0, Pitch(n), 0.7f);
  s.At(BELL, 0.39, 0.3, Pitch("C7"), 0.35f, 0.3f);
  s.At(BELL, 0.39, 0.3, Pitch("G6"), 0.35f, -0.3f);
  // The offsets from C6 (84) alternate 4 and 7, and the whole-number division i / 2 adds an octave
  // after two notes: 88, 91, 100, 103, which are E6, G6, E7 and G7.
  for (int i = 0; i < 4; ++i)
    s.At(MALLET, 0.39 + 0.06 * i, 0.1, Pitch("C6") + (i % 2 ? 7.0 : 4.0) + 12.0 * (i / 2), 0.35f);
  return s.Make("se_stage_clear", 2.6, kEffectPeak);
}

ClipPtr LandingSound() {
  Sheet s;
  // The pitch drops an octave in 0.1 s while the note is held for 0.06 s, so the end of the drop
  // falls in the release.
  s.At(THUMP, 0.0, 0.06, Pitch("D3"), 1.0f, 0.0f, Pitch("D2"), 0.1);
  return s.Make("se_landing", 0.35, kEffectPeak);
}

ClipPtr TitleTapSound() {
  Sheet s;
  s.score.effects.echoSeconds = 0.22f;
  s.score.effects.echoFeedback = 0.35f;
  s.At(BELL, 0.0, 0.2, Pitch("C6"), 0.9f, -0.2f);
  s.At(BELL, 0.04, 0.2, Pitch("G6"), 0.7f, 0.2f);
  // Slides up an octave to C6, the pitch of the first bell, and so melts into it.
  s.At(BLIP, 0.0, 0.1, Pitch("C5"), 0.6f, 0.0f, Pitch("C6"), 0.12);
  return s.Make("se_title_tap", 1.5, kEffectPeak);
}

// ---- button sounds: short, quiet and distinct
ClipPtr ButtonSound(int number) {
  Sheet s;
  switch (number) {
    case 0:  // open: a soft upward pop
      s.At(BLIP, 0.0, 0.06, Pitch("A5"), 1.0f, 0.0f, Pitch("E6"), 0.05);
      break;
    case 1:  // close: two steps down
      s.At(BLIP, 0.0, 0.05, Pitch("E6"), 0.9f);
      s.At(BLIP, 0.07, 0.06, Pitch("A5"), 1.0f);
      break;
    case 2:  // switch: a small tick
      s.At(BLIP, 0.0, 0.03, Pitch("G6"), 1.0f);
      s.At(MALLET, 0.0, 0.03, Pitch("G5"), 0.3f);
      break;
    case 3:  // a stage is chosen: bright up a fifth
      s.At(MALLET, 0.0, 0.08, Pitch("C6"), 0.9f);
      s.At(BELL, 0.08, 0.12, Pitch("G6"), 0.8f);
      break;
    case 4:  // retry: a rising sweep
      s.At(BLIP, 0.0, 0.14, Pitch("D5"), 1.0f, 0.0f, Pitch("D6"), 0.14);
      break;
    default:  // back: two steps down a fourth
      s.At(MALLET, 0.0, 0.08, Pitch("G5"), 0.9f);
      s.At(MALLET, 0.1, 0.1, Pitch("C5"), 1.0f);
      break;
  }
  // One length in seconds per button number, so the number must be 0 to 5. The switch's default
  // would accept others, but this table would be read out of bounds. A new button needs an entry
  // here and a larger kButtonCount.
  static constexpr double kLengths[6] = {0.25, 0.32, 0.2, 0.6, 0.38, 0.55};
  return s.Make("se_button_" + std::to_string(number), kLengths[number], kButtonPeak);
}

// ---- music

void ArpeggioBar(Sheet& s, int bar, const std::vector<double>& tones, float velocity, int timbre) {
  // Up and over the chord in eighths, gently swaying left and right.
  static constexpr int kPattern[8] = {0, 2, 1, 2, 3, 2, 1, 2};
  // Eight half-beat steps fill the bar, the odd ones softer and to the right. The pattern's
  // highest index is 3, so tones needs at least four entries, lowest first. C4 E4 G4 C5 plays as
  // C4 G4 E4 G4 C5 G4 E4 G4.
  for (int i = 0; i < 8; ++i)
    s.Note(timbre, 4.0 * bar + 0.5 * i, 0.45, tones[size_t(kPattern[i])],
           velocity * (i % 2 ? 0.8f : 1.0f), i % 2 ? 0.35f : -0.35f);
}

// One step of a tune; a pitch that starts with '-' is a rest of that many beats.
struct Melody {
  const char* pitch;
  double beats;
};

void Tune(Sheet& s, const std::vector<Melody>& line, int timbre, float velocity,
          double startBeat = 0.0) {
  double at = startBeat;
  for (const Melody& m : line) {
    // Sounding for 0.9 of its beats leaves a small gap, so repeated notes stay apart. The position
    // below moves on by the full beats, for rests too, which keeps the line on the grid.
    if (m.pitch[0] != '-') s.Note(timbre, at, m.beats * 0.9, m.pitch, velocity);
    at += m.beats;
  }
}

// Title and stage select: a light tune in C, eight bars at 100 beats a minute.
ClipPtr TitleLoop() {
  Sheet s(0.6);
  s.score.effects.lowpassHz = 7000.0f;
  // Three quarters of a beat (0.45 / 0.6), so the echoes fall in rhythm; a change of tempo needs a
  // new value here.
  s.score.effects.echoSeconds = 0.45f;
  s.score.effects.echoFeedback = 0.28f;
  s.score.effects.echoMix = 0.18f;
  struct Chord {
    const char* bass;
    std::vector<const char*> pad;
    std::vector<const char*> arp;
  };
  // One chord a bar, and the loop below reads exactly eight. The arp lists hold four tones because
  // ArpeggioBar needs them.
  const std::vector<Chord> chords = {
      {"C3", {"C4", "E4", "G4"}, {"C4", "E4", "G4", "C5"}},
      {"A2", {"C4", "E4", "A4"}, {"A3", "C4", "E4", "A4"}},
      {"F2", {"C4", "F4", "A4"}, {"F3", "A3", "C4", "F4"}},
      {"G2", {"B3", "D4", "G4"}, {"G3", "B3", "D4", "G4"}},
      {"C3", {"C4", "E4", "G4"}, {"C4", "E4", "G4", "C5"}},
      {"A2", {"C4", "E4", "A4"}, {"A3", "C4", "E4", "A4"}},
      {"D3", {"D4", "F4", "A4"}, {"D4", "F4", "A4", "D5"}},
      {"G2", {"B3", "D4", "G4"}, {"G3", "B3", "D4", "G4"}},
  };
  for (int bar = 0; bar < 8; ++bar) {
    const Chord& c = chords[size_t(bar)];
    const double root = Pitch(c.bass);
    s.Note(BASS, 4.0 * bar, 1.8, root, 0.8f);
    s.Note(BASS, 4.0 * bar + 2.0, 1.3, root, 0.65f);
    // A fifth above the root, half a beat before the bar line, to lead into the next chord: C3
    // (48) gives G3 (55).
    s.Note(BASS, 4.0 * bar + 3.5, 0.45, root + 7.0, 0.55f);
    for (const char* p : c.pad) s.Note(PAD, 4.0 * bar, 3.9, p, 0.5f);
    std::vector<double> arp;
    for (const char* p : c.arp) arp.push_back(Pitch(p));
    ArpeggioBar(s, bar, arp, 0.3f, PLUCK);
    // Shakers fall between the beats, those after the second and fourth a little louder.
    for (int b = 0; b < 4; ++b)
      s.Note(SHAKER, 4.0 * bar + b + 0.5, 0.1, 60.0, b % 2 ? 0.1f : 0.07f, 0.25f);
  }
  // Each row is one bar of four beats. The rows must add up to 32 beats, or the tune drifts from
  // the chords and the loop's length.
  Tune(s, {{"E5", 1},   {"G5", 1},   {"C6", 1.5}, {"B5", 0.5},  //
           {"A5", 1.5}, {"G5", 0.5}, {"E5", 2},                 //
           {"F5", 1},   {"A5", 1},   {"C6", 1},   {"A5", 1},    //
           {"B5", 1},   {"A5", 1},   {"G5", 2},                 //
           {"E5", 1},   {"G5", 1},   {"C6", 1},   {"E6", 1},    //
           {"D6", 1.5}, {"C6", 0.5}, {"A5", 2},                 //
           {"F5", 1},   {"A5", 1},   {"D6", 1},   {"C6", 1},    //
           {"B5", 2},   {"G5", 1},   {"D5", 1}},
       LEAD, 0.55f);
  // 32 beats at 0.6 s make 19.2 s. No time is added for the tail, because the repeat has to come
  // exactly on the beat.
  return s.Make("bgm1_title_loop", 32 * s.beat, kMusicPeak, true);
}

// The title's opening: a rising sweep, then F, G and home to C, ending where the loop begins.
ClipPtr TitleIntro() {
  Sheet s(0.6);
  s.score.effects.lowpassHz = 7000.0f;
  s.score.effects.echoSeconds = 0.45f;
  s.score.effects.echoFeedback = 0.28f;
  s.score.effects.echoMix = 0.2f;
  const char* sweep[7] = {"C4", "E4", "G4", "C5", "E5", "G5", "C6"};
  // Steps of an eighth of a beat put the last note at 0.75, just ahead of the first chord on beat
  // 1. The pan goes from -0.5 to 0.5.
  for (int i = 0; i < 7; ++i) s.Note(PLUCK, 0.125 * i, 1.5, sweep[i], 0.45f, -0.5f + i / 6.0f);
  struct Step {
    double beat, hold;
    const char* bass;
    std::vector<const char*> pad;
  };
  // Each chord begins where the one before it ends, and the last ends at beat 7.5, which the
  // clip's length below relies on.
  const std::vector<Step> steps = {
      {1.0, 2.0, "F2", {"F3", "A3", "C4", "E4"}},
      {3.0, 2.0, "G2", {"G3", "B3", "D4", "F4"}},
      {5.0, 2.5, "C3", {"C4", "E4", "G4", "C5"}},
  };
  for (const Step& st : steps) {
    s.Note(BASS, st.beat, st.hold, st.bass, 0.75f);
    for (const char* p : st.pad) s.Note(PAD, st.beat, st.hold, p, 0.55f);
  }
  // Starts with the first chord on beat 1; four single beats later the held C6 lands on beat 5
  // with the C chord.
  Tune(s, {{"A5", 1}, {"C6", 1}, {"B5", 1}, {"D6", 1}, {"C6", 2.5}}, BELL, 0.6f, 1.0);
  s.Note(BELL, 5.0, 2.0, "G5", 0.3f, 0.3f);
  // 7.5 beats are 4.5 s; the extra second lets the last notes and their echo fade, 5.5 s in all.
  return s.Make("bgm0_title_intro", 7.5 * s.beat + 1.0, kMusicPeak);
}

// The ending: a slow, warm lullaby in F, eight bars at 80 beats a minute.
ClipPtr EndingLoop() {
  Sheet s(0.75);
  s.score.effects.lowpassHz = 6000.0f;
  // Again three quarters of a beat: 0.5625 / 0.75.
  s.score.effects.echoSeconds = 0.5625f;
  s.score.effects.echoFeedback = 0.33f;
  s.score.effects.echoMix = 0.22f;
  struct Chord {
    const char* bass;
    std::vector<const char*> pad;
    std::vector<const char*> arp;
  };
  // The bass steps down F, E, D through the first bars. The Bb in the last chord makes it a C
  // seventh, which pulls back to the F where the loop begins again.
  const std::vector<Chord> chords = {
      {"F2", {"F3", "A3", "C4"}, {"F4", "A4", "C5", "F5"}},
      {"E2", {"E3", "G3", "C4"}, {"E4", "G4", "C5", "E5"}},
      {"D2", {"D3", "F3", "A3"}, {"D4", "F4", "A4", "D5"}},
      {"Bb1", {"D3", "F3", "Bb3"}, {"D4", "F4", "Bb4", "D5"}},
      {"F2", {"F3", "A3", "C4"}, {"F4", "A4", "C5", "F5"}},
      {"C2", {"E3", "G3", "C4"}, {"E4", "G4", "C5", "E5"}},
      {"Bb1", {"D3", "F3", "Bb3"}, {"D4", "F4", "Bb4", "D5"}},
      {"C2", {"E3", "G3", "Bb3"}, {"E4", "G4", "Bb4", "C5"}},
  };
  for (int bar = 0; bar < 8; ++bar) {
    const Chord& c = chords[size_t(bar)];
    s.Note(BASS, 4.0 * bar, 2.8, c.bass, 0.7f);
    // The root again an octave up on the fourth beat, as a light pickup to the next bar.
    s.Note(BASS, 4.0 * bar + 3.0, 0.9, Pitch(c.bass) + 12.0, 0.45f);
    for (const char* p : c.pad) s.Note(PAD, 4.0 * bar, 3.9, p, 0.6f);
    std::vector<double> arp;
    for (const char* p : c.arp) arp.push_back(Pitch(p));
    ArpeggioBar(s, bar, arp, 0.22f, BELL);
  }
  Tune(s, {{"A5", 2}, {"C6", 1}, {"A5", 1},              //
           {"G5", 3}, {"E5", 1},                         //
           {"F5", 2}, {"A5", 1}, {"D6", 1},              //
           {"D6", 2}, {"C6", 1}, {"Bb5", 1},             //
           {"A5", 1}, {"C6", 1}, {"F6", 2},              //
           {"E6", 1}, {"D6", 1}, {"C6", 2},              //
           {"D6", 1}, {"C6", 1}, {"Bb5", 1}, {"G5", 1},  //
           {"G5", 2}, {"E5", 1}, {"C5", 1}},
       LEAD, 0.5f);
  // 32 beats at 0.75 s make 24 s, matching the eight bars of chords and tune.
  return s.Make("bgm2_ending_loop", 32 * s.beat, kMusicPeak, true);
}

}  // namespace

std::vector<ClipPtr> AudioClipSet::All() const {
  std::vector<ClipPtr> all;
  // Sources without a clip of their own are null and are left out, so positions in the result are
  // not source numbers. Music and buttons need no test, as SynthesizeAudioClips fills all their
  // slots.
  for (const ClipPtr& c : sources)
    if (c) all.push_back(c);
  all.insert(all.end(), music.begin(), music.end());
  all.insert(all.end(), buttons.begin(), buttons.end());
  return all;
}

// Leaves the music out so that a preload does not render the long pieces.
std::vector<ClipPtr> AudioClipSet::Effects() const {
  std::vector<ClipPtr> effects;
  for (const ClipPtr& c : sources)
    if (c) effects.push_back(c);
  effects.insert(effects.end(), buttons.begin(), buttons.end());
  return effects;
}

AudioClipSet SynthesizeAudioClips() {
  AudioClipSet set;
  // The index is the number of the source that plays the clip, so the order here must match what
  // callers of the sound service ask for.
  for (int k = 0; k < 8; ++k) set.sources[size_t(k)] = ColorSound(k);
  set.sources[8] = StageStartSound();
  set.sources[9] = WalkerDiesSound();
  set.sources[10] = WalkerGoalSound();
  set.sources[11] = StarSound();
  set.sources[12] = StageClearSound();
  set.sources[13] = LandingSound();
  // The jump from 13 leaves 14 and 15 null, which All and Effects then skip.
  set.sources[16] = TitleTapSound();
  for (int b = 0; b < AudioClipSet::kButtonCount; ++b) set.buttons[size_t(b)] = ButtonSound(b);
  set.music[0] = TitleIntro();
  set.music[1] = TitleLoop();
  set.music[2] = EndingLoop();
  return set;
}

const AudioClipSet& BuiltInAudioClips() {
  // A local static is built on the first call, once even if several threads arrive together. Later
  // calls return the same set and so share its clips.
  static const AudioClipSet set = SynthesizeAudioClips();
  return set;
}

}  // namespace game
