// The engine's voices played through SDL2_mixer: each voice takes a mixer channel of its own,
// its clip resampled once to the device's rate and channels at the voice's pitch (cached per
// clip and pitch). The engine keeps the clock; this only plays. A pitch change restarts the
// voice at the position it had reached; a looping voice started part-way plays the rest of the
// clip, then loops from the start after at most a frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/platform/sdl/LruCache.h"

struct Mix_Chunk;

namespace engine::sdl {

class SdlAudioBackend : public AudioBackend {
public:
    // Starts SDL's audio and opens the default device; nullptr when none opens, with the reason
    // in `problem`.
    static std::unique_ptr<SdlAudioBackend> Open(std::string& problem);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    void Start(VoiceId id, const VoiceStart& voice) override;
    void Stop(VoiceId id) override;
    void SetVolume(VoiceId id, float volume) override;
    void SetPitch(VoiceId id, float pitch) override;
    void SetPaused(VoiceId id, bool paused) override;
    void Update(float realDeltaSeconds) override;

    // Voices the mixer is still playing (or holding paused).
    std::size_t voices() const { return voices_.size(); }

private:
    // A clip as the device plays it at one pitch: interleaved 16-bit frames.
    struct Resampled {
        AudioClipPtr clip;  // keeps the clip (and so the cache key's address) alive
        std::vector<std::int16_t> samples;
        int frames = 0;
    };
    struct Voice {
        VoiceStart start;
        int channel = -1;
        std::shared_ptr<const Resampled> sound;
        Mix_Chunk* chunk = nullptr;
        double playedSeconds = 0;
        bool paused = false;
        bool loopsAfterTail = false;  // started part-way into a loop: the whole clip loops next
    };
    struct SoundKey {
        const AudioClip* clip;
        int pitchStep;
        bool operator==(const SoundKey&) const = default;
    };
    struct SoundKeyHash {
        std::size_t operator()(const SoundKey& k) const {
            return std::hash<const void*>()(k.clip) ^ (static_cast<std::size_t>(k.pitchStep) * 0x9E3779B97F4A7C15ull);
        }
    };

    SdlAudioBackend(int frequency, int channels);
    std::shared_ptr<const Resampled> SoundFor(const AudioClipPtr& clip, float pitch);
    // Plays the voice from its start sample on its channel; false when nothing is left to play.
    bool Play(Voice& voice, int fromFrame, bool loop);
    void Halt(Voice& voice);
    int FreeChannel();
    // Ends voices the mixer finished and continues loops that played their first part.
    void Reap();

    int frequency_;
    int channels_;
    int mixerChannels_;
    std::unordered_map<VoiceId, Voice> voices_;
    LruCache<SoundKey, std::shared_ptr<const Resampled>, SoundKeyHash> sounds_{64};
};

}  // namespace engine::sdl
