/*
 * Keeps clips in a map by name and hands out shared pointers, so a replaced clip lives on wherever
 * it is still held.
 */
#include "engine/audio/AudioClips.h"

#include <stdexcept>

#include "engine/audio/ClipSynth.h"
#include "engine/core/Engine.h"

namespace engine {

AudioClips& AudioClips::Current() { return Engine::Current().Service<AudioClips>(); }

AudioClipPtr AudioClips::Get(const std::string& name) {
    auto [it, added] = clips_.try_emplace(name);
    if (added) it->second = SynthesizeClip(name);
    return it->second;
}

void AudioClips::Register(AudioClipPtr clip) {
    if (!clip) throw std::invalid_argument("AudioClips: cannot register a null clip");
    // Copied first, because the clip that owns the name is moved below.
    std::string name = clip->name();
    clips_[std::move(name)] = std::move(clip);
}

}  // namespace engine
