// A sound device that keeps what it was asked to play, and each voice's latest volume.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace test {

class RecordingAudioBackend : public engine::AudioBackend {
public:
    struct Started {
        std::string clip;
        float volume;
        bool loop;
        engine::VoiceId voice;
    };

    void Start(engine::VoiceId voice, const engine::VoiceStart& start) override {
        started.push_back({start.clip ? start.clip->name() : std::string(), start.volume, start.loop, voice});
        volumes[voice] = start.volume;
    }
    void Stop(engine::VoiceId) override {}
    void SetVolume(engine::VoiceId voice, float volume) override { volumes[voice] = volume; }
    void SetPitch(engine::VoiceId, float) override {}
    void SetPaused(engine::VoiceId, bool) override {}

    // The last start of that clip; null when it never started.
    const Started* Last(const std::string& clip) const {
        for (auto it = started.rbegin(); it != started.rend(); ++it)
            if (it->clip == clip) return &*it;
        return nullptr;
    }

    std::vector<Started> started;
    std::map<engine::VoiceId, float> volumes;
};

}  // namespace test
