/*
 * Forwards the listener volume to the current engine's AudioSystem, which clamps and applies it.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

float AudioListener::volume() { return AudioSystem::Current().listenerVolume(); }
void AudioListener::set_volume(float volume) { AudioSystem::Current().set_listenerVolume(volume); }

}  // namespace engine
