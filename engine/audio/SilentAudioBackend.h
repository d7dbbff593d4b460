// SilentAudioBackend: the headless back end. Nothing is heard, but every voice is recorded with
// what the engine last told it (clip, volume, pitch, loop, pause) and how long it has played, so
// tests can check what the player would have heard. Ended voices are kept for a while, the most
// recent last; start counts per clip are kept for good. Once its lists have room for what plays
// at once and for every clip started, recording allocates nothing.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

struct VoiceRecord {
    VoiceId id = 0;
    AudioClipPtr clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool paused = false;
    int startSample = 0;
    // Real seconds heard since the voice started (not while paused; for a voice that does not
    // loop, no more than the rest of its clip takes at its pitch).
    double playedSeconds = 0;
};

class SilentAudioBackend : public AudioBackend {
public:
    static constexpr std::size_t kEndedKept = 256;

    SilentAudioBackend();

    void Start(VoiceId id, const VoiceStart& voice) override;
    void Stop(VoiceId id) override;
    void SetVolume(VoiceId id, float volume) override;
    void SetPitch(VoiceId id, float pitch) override;
    void SetPaused(VoiceId id, bool paused) override;
    void Update(float realDeltaSeconds) override;

    // In start order.
    const std::vector<VoiceRecord>& playing() const { return playing_; }
    // The most recent last.
    const std::vector<VoiceRecord>& ended() const { return ended_; }
    // The earliest started voice of that clip still playing, or null.
    const VoiceRecord* FindPlaying(std::string_view clipName) const;
    // Voices started with that clip; a voice started again (seek, loop change) counts once.
    int StartCount(std::string_view clipName) const;

private:
    VoiceRecord* Find(VoiceId id);

    static constexpr std::size_t kClipsReserved = 64;

    std::vector<VoiceRecord> playing_;
    std::vector<VoiceRecord> ended_;  // at most kEndedKept, the oldest first
    // By clip rather than by name: counting a clip's first start then copies no name.
    std::vector<std::pair<AudioClipPtr, int>> starts_;
};

}  // namespace engine
