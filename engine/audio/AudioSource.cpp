/*
 * Plays clips by asking the current AudioSystem for voices and remembering their ids: one main
 * voice plus a list of one-shots with their scales. Settings live here and are pushed to those
 * voices when they change, while position and liveness are asked of the AudioSystem. Ids of ended
 * voices may linger, which works because the AudioSystem ignores ids it does not know.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"

namespace engine {

namespace {
AudioSystem& Audio() { return AudioSystem::Current(); }
}  // namespace

template <class Fn>
void AudioSource::ForEachVoice(Fn&& fn) const {
    // Id 0 means no main voice was started.
    if (main_) fn(main_, 1.f);
    for (const OneShot& s : oneShots_) fn(s.id, s.scale);
}

// The product may exceed 1, as with volume 0.5 and scale 3; the AudioSystem clamps it.
float AudioSource::VolumeFor(float scale) const { return mute_ ? 0.f : volume_ * scale; }

void AudioSource::RefreshVolumes() {
    AudioSystem& audio = Audio();
    ForEachVoice([&](VoiceId id, float scale) { audio.SetVolume(id, VolumeFor(scale)); });
}

void AudioSource::set_volume(float volume) {
    volume_ = std::clamp(volume, 0.f, 1.f);
    RefreshVolumes();
}

void AudioSource::set_mute(bool mute) {
    mute_ = mute;
    RefreshVolumes();
}

void AudioSource::set_pitch(float pitch) {
    pitch_ = std::clamp(pitch, 0.f, 3.f);
    AudioSystem& audio = Audio();
    ForEachVoice([&](VoiceId id, float) { audio.SetPitch(id, pitch_); });
}

void AudioSource::set_loop(bool loop) {
    loop_ = loop;
    // Only the main voice follows the setting, since one-shots are started without looping.
    Audio().SetLoop(main_, loop);
}

float AudioSource::time() const { return Audio().Position(main_); }

void AudioSource::set_time(float seconds) { Audio().Seek(main_, seconds); }

bool AudioSource::isPlaying() const {
    const AudioSystem& audio = Audio();
    bool playing = false;
    ForEachVoice([&](VoiceId id, float) { playing = playing || (audio.IsAlive(id) && !audio.IsPaused(id)); });
    return playing;
}

void AudioSource::Play() {
    if (!isActiveAndEnabled() || !clip) return;
    AudioSystem& audio = Audio();
    audio.Stop(main_);
    // Play returns 0 for a clip without samples, which leaves the source with no main voice.
    main_ = audio.Play(clip, {VolumeFor(1), pitch_, loop_});
}

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale) {
    if (!isActiveAndEnabled() || !oneShot) return;
    AudioSystem& audio = Audio();
    // Forget the ones that have ended, so a busy effects source does not pile up ids.
    std::erase_if(oneShots_, [&](const OneShot& s) { return !audio.IsAlive(s.id); });
    // The scale is stored without the source volume, so later volume changes can be recomputed
    // from it.
    volumeScale = std::max(0.f, volumeScale);
    VoiceId id = audio.Play(std::move(oneShot), {VolumeFor(volumeScale), pitch_, false});
    if (id) oneShots_.push_back({id, volumeScale});
}

void AudioSource::Stop() {
    // A source that has started nothing returns before looking up the AudioSystem, also when it is
    // merely being disabled.
    if (!main_ && oneShots_.empty()) return;
    AudioSystem& audio = Audio();
    ForEachVoice([&](VoiceId id, float) { audio.Stop(id); });
    main_ = 0;
    oneShots_.clear();
}

void AudioSource::Pause() {
    AudioSystem& audio = Audio();
    ForEachVoice([&](VoiceId id, float) { audio.SetPaused(id, true); });
}

void AudioSource::UnPause() {
    AudioSystem& audio = Audio();
    ForEachVoice([&](VoiceId id, float) { audio.SetPaused(id, false); });
}

void AudioSource::OnEnable() {
    oneShots_.reserve(kOneShotsReserved);
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
