// AudioSource: a component that plays clips. Play plays `clip` (looping with `loop`) and restarts
// it if it was playing; PlayOneShot plays any clip once on top, as many as asked, each at the
// source's volume × its own scale. Volume, pitch and mute apply at once to everything the source
// is playing; Stop, Pause and UnPause too. Sound runs on real time, so it carries on at time scale
// 0. A source that is disabled or whose object is inactive plays nothing: becoming so stops it,
// and with playOnAwake (on by default) it plays `clip` each time it becomes enabled and active. No 3D sound,
// no scheduling, no reverse playback.
#pragma once

#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Behaviour {
public:
    AudioClipPtr clip;
    bool playOnAwake = true;

    float volume() const { return volume_; }
    void set_volume(float volume);  // clamped to 0..1
    float pitch() const { return pitch_; }
    void set_pitch(float pitch);    // clamped to 0..3
    bool loop() const { return loop_; }
    void set_loop(bool loop);
    // Muted voices play on, unheard.
    bool mute() const { return mute_; }
    void set_mute(bool mute);
    // Seconds into the clip that Play started; 0 when it is not playing.
    float time() const;
    void set_time(float seconds);
    // Anything of this source playing and not paused.
    bool isPlaying() const;

    void Play();
    void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1);
    void Stop();
    void Pause();
    void UnPause();

    void OnEnable() override;
    void OnDisable() override;

private:
    struct OneShot {
        VoiceId id;
        float scale;
    };
    float VolumeFor(float scale) const;
    void RefreshVolumes();
    template <class Fn> void ForEachVoice(Fn&& fn) const;

    // Room for the one-shots a busy effects source overlaps, so playing one allocates nothing.
    static constexpr std::size_t kOneShotsReserved = 8;

    VoiceId main_ = 0;
    std::vector<OneShot> oneShots_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool mute_ = false;
};

}  // namespace engine
