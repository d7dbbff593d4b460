// AudioClips: the engine's clips by name (engine.Service<AudioClips>(), or AudioClips::Current()).
// Get makes a clip it does not have yet with SynthesizeClip and keeps it, so a name always gives
// the same clip; Register puts a clip of one's own under its name instead. Clips are made when
// first asked for, which is when a scene builder wires its sources. No files are read.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/audio/AudioClip.h"
#include "engine/core/EngineService.h"

namespace engine {

class AudioClips : public EngineService {
public:
    explicit AudioClips(Engine&) {}

    static AudioClips& Current();

    AudioClipPtr Get(const std::string& name);
    // Replaces any clip of the same name.
    void Register(AudioClipPtr clip);
    bool Contains(const std::string& name) const { return clips_.contains(name); }

private:
    std::unordered_map<std::string, AudioClipPtr> clips_;
};

}  // namespace engine
