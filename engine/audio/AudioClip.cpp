#include "engine/audio/AudioClip.h"

#include <stdexcept>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> pcm, int frequency)
    : AudioClip(std::move(name), pcm.size(), nullptr, frequency) {
    pcm_ = std::move(pcm);
}

AudioClip::AudioClip(std::string name, std::size_t samples, Render render, int frequency)
    : name_(std::move(name)), samples_(samples), frequency_(frequency), render_(std::move(render)) {
    if (frequency_ <= 0) throw std::invalid_argument("AudioClip: \"" + name_ + "\" needs a positive frequency");
}

const std::vector<std::int16_t>& AudioClip::pcm() const {
    // A back end may ask from its own thread while a source asks from the game's.
    std::call_once(rendered_, [this] {
        if (!render_) return;
        pcm_ = render_();
        render_ = nullptr;
    });
    return pcm_;
}

}  // namespace engine
