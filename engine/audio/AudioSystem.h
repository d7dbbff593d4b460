// AudioSystem: the engine's sound facility (engine.Service<AudioSystem>()). It owns the voices that
// play, keeps their clocks on real (unscaled) frame time, applies the listener volume and passes
// everything on to the back end: a SilentAudioBackend until a front end installs its own with
// SetBackend. Game code talks to AudioSource and AudioListener; this is their plumbing. The engine
// mixes no samples itself (the back end does); no 3D positioning, no effects.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/EngineService.h"

namespace engine {

struct VoiceSettings {
    float volume = 1;  // 0..1, before the listener volume
    float pitch = 1;   // 0..3
    bool loop = false;
};

class AudioSystem : public EngineService {
public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;

    // The current engine's.
    static AudioSystem& Current();

    // The voices playing move over to the new back end where they are; null brings back the silent one.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }

    float listenerVolume() const { return listenerVolume_; }
    void set_listenerVolume(float volume);

    // 0 (no voice) for a null or empty clip.
    VoiceId Play(AudioClipPtr clip, const VoiceSettings& settings);
    void Stop(VoiceId id);
    // Until stopped or, without loop, until its clip has played to the end; paused voices count.
    bool IsAlive(VoiceId id) const;
    bool IsPaused(VoiceId id) const;
    // Seconds into the clip (0 for a dead voice).
    float Position(VoiceId id) const;
    void SetVolume(VoiceId id, float volume);
    void SetPitch(VoiceId id, float pitch);
    void SetLoop(VoiceId id, bool loop);
    void SetPaused(VoiceId id, bool paused);
    void Seek(VoiceId id, float seconds);
    int voiceCount() const { return static_cast<int>(voices_.size()); }

private:
    struct Voice {
        VoiceId id;
        AudioClipPtr clip;
        VoiceSettings settings;
        double position = 0;
        bool paused = false;
    };

    void Tick(float realDeltaSeconds);
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    void StartOnBackend(const Voice& voice);
    float HeardVolume(const Voice& voice) const;

    Engine& engine_;
    std::unique_ptr<AudioBackend> backend_;
    std::vector<Voice> voices_;  // in start order
    std::vector<VoiceId> ended_;  // the voices a tick ends, kept so a tick allocates nothing
    float listenerVolume_ = 1;
    VoiceId nextId_ = 1;
};

}  // namespace engine
