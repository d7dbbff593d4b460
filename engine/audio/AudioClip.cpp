#include "engine/audio/AudioClip.h"

#include <stdexcept>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> pcm, int frequency)
    : name_(std::move(name)), pcm_(std::move(pcm)), frequency_(frequency) {
    if (frequency_ <= 0) throw std::invalid_argument("AudioClip: \"" + name_ + "\" needs a positive frequency");
}

}  // namespace engine
