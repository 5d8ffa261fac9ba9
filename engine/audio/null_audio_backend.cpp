/*
 * Simulates playback by the clock alone. One list logs the calls that play, stop or set a gain;
 * another holds the voices that would be sounding. A voice's end is worked out from its start time
 * and clip length whenever it is asked about, so no update per frame is needed. Queries skip
 * finished voices, and the next Play removes them.
 */
#include "engine/audio/null_audio_backend.h"

#include <algorithm>

namespace engine::audio {

bool NullAudioBackend::Voice::IsAudible(double now) const {
  if (!clip) return false;
  // An empty clip has nothing to repeat, so looping it does not count as playing.
  if (loop) return clip->FrameCount() > 0;
  // Half a sample of slack, so summed frame steps (1/60 s is inexact) end a clip in the
  // frame its last sample falls in.
  const double slack = clip->sampleRate > 0 ? 0.5 / clip->sampleRate : 0.0;
  // A one-second clip at 44100 Hz ends about 0.000011 s early, so 60 steps that sum to just under
  // 1.0 still finish it.
  return now - startTime < clip->Length() - slack;
}

void NullAudioBackend::Forget(double now) {
  // Finished voices are dropped so that a long run does not pile them up.
  std::erase_if(voices_, [now](const Voice& v) { return !v.IsAudible(now); });
}

void NullAudioBackend::Play(const PlayRequest& request, const AudioMoment& now) {
  Event e;
  e.kind = request.oneShot ? EventKind::PLAY_ONE_SHOT : EventKind::PLAY;
  e.frame = now.frame;
  e.time = now.time;
  e.source = request.source;
  e.clip = request.clip ? request.clip->name : std::string();
  e.loop = request.loop && !request.oneShot;
  e.group = request.group;
  // Recorded before the clip is checked: a play without a clip is logged with an empty name, and a
  // plain one still ends the main sound below.
  events_.push_back(std::move(e));

  Forget(now.time);
  if (!request.oneShot) {
    std::erase_if(voices_,
                  [&](const Voice& v) { return v.source == request.source && !v.oneShot; });
  }
  if (!request.clip) return;
  Voice v;
  v.source = request.source;
  v.clip = request.clip;
  v.loop = request.loop && !request.oneShot;
  v.oneShot = request.oneShot;
  v.group = request.group;
  v.startTime = now.time;
  v.startFrame = now.frame;
  voices_.push_back(std::move(v));
}

void NullAudioBackend::Stop(SourceKey source, const AudioMoment& now) {
  Event e;
  e.kind = EventKind::STOP;
  e.frame = now.frame;
  e.time = now.time;
  e.source = source;
  // Logged even when the source has no voices.
  events_.push_back(std::move(e));
  std::erase_if(voices_, [source](const Voice& v) { return v.source == source; });
}

bool NullAudioBackend::IsPlaying(SourceKey source, const AudioMoment& now) const {
  return std::any_of(voices_.begin(), voices_.end(),
                     [&](const Voice& v) { return v.source == source && v.IsAudible(now.time); });
}

void NullAudioBackend::SetGroupGain(MixerGroup group, float gain, const std::string& parameter,
                                    float decibels, const AudioMoment& now) {
  // Kept apart from the voices: a group at gain 0 still counts as playing.
  gains_[group == MixerGroup::MUSIC ? 0 : 1] = gain;
  Event e;
  e.kind = EventKind::VOLUME;
  e.frame = now.frame;
  e.time = now.time;
  e.group = group;
  e.parameter = parameter;
  e.decibels = decibels;
  e.gain = gain;
  events_.push_back(std::move(e));
}

// Returns copies, which stay valid when voices_ changes and keep their clips alive.
std::vector<NullAudioBackend::Voice> NullAudioBackend::AudibleVoices(SourceKey source,
                                                                     double now) const {
  std::vector<Voice> out;
  for (const Voice& v : voices_)
    if ((source == 0 || v.source == source) && v.IsAudible(now)) out.push_back(v);
  return out;
}

}  // namespace engine::audio
