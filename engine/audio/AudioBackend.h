// AudioBackend: what the engine asks of a sound device, one small contract so a device back end
// fits in one file. The engine keeps the clock of every voice (its position, the end of a clip
// that does not loop, pauses) and only tells the back end what to play and how; a back end never
// reports back, so the game behaves the same with a device, without one, and in tests.
//
// - Samples: `clip->pcm()`, 16-bit signed, mono, `clip->frequency()` samples a second (22050 for
//   the engine's own clips). Clips are immutable and shared, so a back end may cache a converted
//   copy per clip; holding the AudioClipPtr keeps the samples alive while they play.
// - Volume: final, 0..1, already the product of the source volume, the one-shot scale and the
//   listener volume, and 0 when muted.
// - Pitch: the playback rate, 0..3: 1 plays at the clip's frequency, 2 twice as fast (an octave up).
// - Loop: at the end of the samples go back to sample 0; without it the voice ends there (the
//   engine also calls Stop when its own clock reaches the end).
// - Ids are never reused for another voice. The engine may Start an id that is still playing, to
//   seek or to change looping: the new start replaces the old. Calls on an id the back end does not
//   know (already ended) must be ignored. Everything runs on the main thread.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace engine {

using VoiceId = std::uint32_t;

// Room kept for the voices of a busy scene playing at once, so starting one allocates nothing;
// more still play.
inline constexpr std::size_t kVoicesAtOnce = 32;

struct VoiceStart {
    AudioClipPtr clip;
    int startSample = 0;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual void Start(VoiceId id, const VoiceStart& voice) = 0;
    virtual void Stop(VoiceId id) = 0;
    virtual void SetVolume(VoiceId id, float volume) = 0;
    virtual void SetPitch(VoiceId id, float pitch) = 0;
    virtual void SetPaused(VoiceId id, bool paused) = 0;
    // Once a frame, with the frame's real seconds, before the engine ends the voices that finished.
    virtual void Update(float /*realDeltaSeconds*/) {}
};

}  // namespace engine
